#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/ContentDirectory.h"
#include "tests/content/scenes/GamePlayFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;

// The game's content, copied, with one music score broken; the game reads it from there.
class BrokenScore {
  public:
    explicit BrokenScore(const std::string& score) {
        fs::copy(engine::ContentDirectory(), dir_.path(), fs::copy_options::recursive);
        std::ofstream(dir_.path() / "data" / "music" / (score + ".json"))
            << R"({"tempo": 5, "beats": 4})";
        if (const char* was = std::getenv("RONIN_CONTENT_DIR")) was_ = was;
        setenv("RONIN_CONTENT_DIR", dir_.path().c_str(), 1);
    }
    ~BrokenScore() {
        if (was_.empty())
            unsetenv("RONIN_CONTENT_DIR");
        else
            setenv("RONIN_CONTENT_DIR", was_.c_str(), 1);
    }

  private:
    testing_support::TempDir dir_;
    std::string was_;
};

class SceneSounds : public GamePlayFixture {};

// Music is part of a scene's content: a score that does not load leaves the scene showing the
// problem, as a broken table does, instead of playing on in silence.
TEST_F(SceneSounds, ABrokenScoreGivesTheSceneAnErrorNamingTheFile) {
    const struct {
        const char* scene;
        const char* score;
    } cases[] = {{"MainMenu", "music_menu"},
                 {"TankSelection", "music_menu"},
                 {"GamePlay", "music_level"},
                 {"Menu", "music_menu"},
                 {"Scene1", "music_world"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        BrokenScore broken(c.score);
        log.Clear();
        ASSERT_TRUE(runtime.LoadSceneNow(c.scene));
        EXPECT_THAT(Errors(), Contains(HasSubstr("music/" + std::string(c.score) +
                                                 ".json: tempo: expected beats a minute")));
        EXPECT_NE(runtime.Find("Content Error"), nullptr) << "the scene shows the problem";
    }
}

}  // namespace
