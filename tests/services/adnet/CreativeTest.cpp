/*
 * Checks that an ad is a pure function of its unit id: repeatable, different between units,
 * complete and readable.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "services/adnet/Creative.h"

namespace {

// The Rec. 709 weights add up to 1, so a grey of 0.5 gives 0.5, and green counts most.
float Luminance(const std::array<float, 3>& c) {
    return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
}

// The game's own units, and two that differ by one character.
const std::vector<std::string> kUnits = {"ronin-banner-menu",
                                         "ronin-rectangle-panels",
                                         "ronin-inter-exit",
                                         "ronin-inter-selection",
                                         "ronin-inter-level-end",
                                         "ronin-inter-pause",
                                         "ronin-rewarded-video",
                                         "unit-1",
                                         "unit-2"};

TEST(Creative, AUnitShowsTheSameAdEveryTimeAndEachUnitItsOwn) {
    std::set<std::string> advertisers;
    for (size_t i = 0; i < kUnits.size(); ++i) {
        SCOPED_TRACE(kUnits[i]);
        const adnet::Creative c = adnet::MakeCreative(kUnits[i]);
        // The id is passed as a fresh string, so only its text can decide the result.
        EXPECT_EQ(c, adnet::MakeCreative(std::string(kUnits[i]))) << "the same id, the same ad";
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(c, adnet::MakeCreative(kUnits[j])) << "differs from " << kUnits[j];
        EXPECT_FALSE(c.advertiser.empty() || c.headline.empty() || c.callToAction.empty());
        // The difference is signed: the accent has to be the lighter of the two.
        EXPECT_GT(Luminance(c.accent) - Luminance(c.background), 0.25f)
            << "the call to action stands out of its ground";
        advertisers.insert(c.advertiser);
    }
    // Two units may share an advertiser as long as their creatives differ somewhere, so nine units
    // need only four names.
    EXPECT_GE(advertisers.size(), 4u) << "the units spread over the catalogue";
}

}  // namespace
