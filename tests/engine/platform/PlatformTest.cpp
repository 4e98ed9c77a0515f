/*
 * Checks how the platform service opens addresses, asks to quit and answers permission requests.
 * The fixture replaces the opener with one that records each address and reports success, so a
 * test can tell what got past the filter without launching anything. Refusals are checked through
 * the log, and the built-in opener is tried on a separate instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "tests/support/SceneFixture.h"

using engine::Platform;

namespace {

class PlatformTest : public testing_support::SceneFixture {
  protected:
    // The runtime belongs to the base fixture, which is constructed first, so it is ready when
    // this reference is bound.
    Platform& platform = runtime.GetService<Platform>();
    std::vector<std::string> handedOver;

    PlatformTest() {
        platform.SetOpener([this](const std::string& url) {
            handedOver.push_back(url);
            return true;
        });
    }
};

TEST_F(PlatformTest, OnlyWebAndMailAddressesReachTheOpener) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"http://x", true},
        {"HTTPS://x", true},
        {"mailto:a@b", true},
        {"  http://x", false},    // nothing may precede the scheme
        {"http://x\nrm", false},  // control characters
        {"http:", false},
        {"", false},
        {"httpx://x", false},
    };
    for (const Case& c : cases) {
        handedOver.clear();
        log.Clear();
        const bool ok = platform.OpenUrl(c.url);
        EXPECT_EQ(ok, c.opened) << c.url;
        EXPECT_EQ(handedOver.size(), c.opened ? 1u : 0u) << c.url;
        if (c.opened) {
            EXPECT_EQ(handedOver.at(0), c.url);
            EXPECT_TRUE(log.Lines().empty());
        } else {
            ASSERT_EQ(log.Lines().size(), 1u) << c.url;
            // Searching backwards from position 0 can match just at the start, so this is a prefix
            // test.
            EXPECT_EQ(log.Lines()[0].rfind("error: refused to open \"", 0), 0u) << log.Lines()[0];
            EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos) << "no forged log lines";
        }
    }
}

TEST_F(PlatformTest, HeadlessDefaultOpenerLogsAndRecords) {
    // A second instance, because the fixture's has had its opener replaced.
    Platform fresh(runtime);
    EXPECT_TRUE(fresh.OpenUrl("https://example.org/rate"));
    EXPECT_TRUE(log.Contains("open url: https://example.org/rate"));
    ASSERT_EQ(fresh.Opened().size(), 1u);
    EXPECT_EQ(fresh.Opened()[0], "https://example.org/rate");
}

TEST_F(PlatformTest, QuitRequestsQuitAndPermissionsAreGranted) {
    EXPECT_FALSE(runtime.QuitRequested());
    platform.Quit();
    EXPECT_TRUE(runtime.QuitRequested());
    // Quitting sets a request with status 0; the program keeps running, so the checks that follow
    // still execute.
    EXPECT_EQ(runtime.QuitStatus(), 0);
    EXPECT_TRUE(platform.RequestPermission("WRITE_EXTERNAL_STORAGE"));
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
