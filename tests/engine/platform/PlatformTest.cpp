/*
 * Checks how Platform passes addresses to an opener, and what it logs or tells the player when
 * that fails. The first fixture swaps in an opener that records addresses, so no test there starts
 * a program. The second goes through the real desktop path, with PATH pointing at a temporary
 * directory that holds a small script or nothing. There a failure can arrive in two ways: at once
 * from OpenUrl, or some frames later as a notice.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using engine::Platform;

namespace {

class PlatformTest : public testing_support::SceneFixture {
  protected:
    Platform& platform = runtime.GetService<Platform>();
    std::vector<std::string> handedOver;

    PlatformTest() {
        // Returning true reports success to OpenUrl. The lambda holds this fixture, whose list is
        // destroyed before the runtime in the base class, so the opener must not be called during
        // teardown.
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
        // Both records pile up across calls, so they are emptied per row to let the counts below
        // speak for one address.
        handedOver.clear();
        log.Clear();
        const bool ok = platform.OpenUrl(c.url);
        EXPECT_EQ(ok, c.opened) << c.url;
        EXPECT_EQ(handedOver.size(), c.opened ? 1u : 0u) << c.url;
        if (c.opened) {
            EXPECT_EQ(handedOver.at(0), c.url);
            EXPECT_TRUE(log.Lines().empty());
        } else {
            // Fatal, because the lines below index the first entry.
            ASSERT_EQ(log.Lines().size(), 1u) << c.url;
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the line begins with this text.
            EXPECT_EQ(log.Lines()[0].rfind("error: refused to open \"", 0), 0u) << log.Lines()[0];
            EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos) << "no forged log lines";
        }
    }
}

TEST_F(PlatformTest, HeadlessDefaultOpenerLogsAndRecords) {
    // A second Platform on the same runtime still has its default opener, as the fixture replaced
    // only that of the service.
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
    EXPECT_EQ(runtime.QuitStatus(), 0);
    EXPECT_TRUE(platform.RequestPermission("WRITE_EXTERNAL_STORAGE"));
    EXPECT_TRUE(log.Lines().empty());
}

// The desktop's opener is whatever "xdg-open" is on the PATH: here a script that records its
// argument and exits with `status`, or none at all.
class DesktopOpener : public PlatformTest {
  protected:
    testing_support::TempDir bin;
    // Saved before a test changes it. The null check matters because a string can't be built from
    // a null pointer.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";

    DesktopOpener() { platform.UseDesktopOpener(); }
    // The environment belongs to the whole process, so PATH is put back here, where a failed
    // ASSERT can't skip it.
    ~DesktopOpener() override { setenv("PATH", path.c_str(), 1); }

    void FakeOpener(int status) {
        const auto script = bin.path() / "xdg-open";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it can be run. printf '%s' writes the argument as it is, with no newline added.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \""
                              << (bin.path() / "opened").string() << "\"\nexit " << status << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("PATH", bin.path().c_str(), 1);
    }
    // Gives an empty string when the script hasn't run, since a file that can't be opened reads as
    // ended.
    std::string Opened() {
        std::ifstream in(bin.path() / "opened");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Frames until `count` notices are in (the opener's end is told from its own thread), or
    // a second passes.
    bool AwaitNotices(size_t count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (platform.Notices().size() < count && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return platform.Notices().size() >= count;
    }
};

TEST_F(DesktopOpener, TheAddressReachesTheOpenerAsOneArgumentWithNoShell) {
    FakeOpener(0);
    const std::string url = "https://example.org/a b;touch x$(id)`id`'\"";
    EXPECT_TRUE(platform.OpenUrl(url));
    // Waits out the full second, which also gives the script time to write its file before it is
    // read below. The message is evaluated only on failure, so front() isn't called on an empty
    // list.
    EXPECT_FALSE(AwaitNotices(1)) << platform.Notices().front();
    EXPECT_EQ(Opened(), url);
    EXPECT_FALSE(std::filesystem::exists("x"));
}

// A player who pressed a link hears in the window why nothing opened, and where to go.
TEST_F(DesktopOpener, NoOpenerOrNoBrowserIsToldInTheWindow) {
    setenv("PATH", bin.path().c_str(), 1);  // nothing there
    // With no program to start, the call itself fails, and the notice is there without a frame
    // being run.
    EXPECT_FALSE(platform.OpenUrl("https://example.org/privacy"));
    ASSERT_EQ(platform.Notices().size(), 1u);
    EXPECT_EQ(platform.Notices()[0],
              "No web browser could be opened: visit https://example.org/privacy");

    FakeOpener(3);  // xdg-open's "no program for this address"
    // The script does start, so the call succeeds. Its exit status turns up later as a second
    // notice, the first still being in the list.
    EXPECT_TRUE(platform.OpenUrl("https://example.org/privacy"));
    ASSERT_TRUE(AwaitNotices(2));
    EXPECT_EQ(platform.Notices()[1],
              "No web browser could be opened: visit https://example.org/privacy");
}

}  // namespace
