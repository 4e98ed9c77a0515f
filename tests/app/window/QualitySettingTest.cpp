#include <gtest/gtest.h>

#include "app/window/QualitySetting.h"
#include "engine/store/Store.h"
#include "game/state/StoreKeys.h"
#include "tests/support/TempDir.h"

namespace {

using app::Quality;

// The first start measures and keeps what it chose; later starts use what is kept without
// measuring again; a quality asked for wins and is kept; a kept name the game does not know
// is measured afresh.
TEST(QualitySetting, MeasuredOnceThenKeptUnlessAskedFor) {
    const struct {
        const char* kept;  // nullptr: nothing kept
        std::optional<Quality> asked;
        double fillMs;
        Quality expected;
        bool measures;
    } cases[] = {
        {nullptr, std::nullopt, 0.05, Quality::High, true},    // a GPU
        {nullptr, std::nullopt, 0.3, Quality::Medium, true},   // between
        {nullptr, std::nullopt, 0.5, Quality::Low, true},      // one core of software GL
        {"low", std::nullopt, 0.05, Quality::Low, false},      // kept: not measured again
        {"medium", Quality::High, 1.4, Quality::High, false},  // asked for
        {"ultra", std::nullopt, 0.05, Quality::High, true},    // a broken value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept ? c.kept : "(none)");
        testing_support::TempDir dir;
        engine::Store store(dir.path() / "settings");
        if (c.kept) store.SetString(StoreKeys::Quality, c.kept);
        int measured = 0;
        const Quality q = app::ResolveQuality(store, c.asked, [&] {
            ++measured;
            return c.fillMs;
        });
        EXPECT_EQ(q, c.expected);
        EXPECT_EQ(measured, c.measures ? 1 : 0);
        EXPECT_EQ(store.GetString(StoreKeys::Quality), app::NameOf(c.expected)) << "kept";
    }
}

}  // namespace
