/*
 * Starts the game the way a normal launch does and checks which scene is active, by name or by
 * build index.
 */
#include "app/driver/Driver.h"

namespace driver {

void AddSceneCommands(Driver& driver) {
    driver.AddCommand(
        "start", "start                           as the game starts: the scene at build index 0",
        [](Driver& d, const Driver::Args& a) {
            if (!a.empty()) return Outcome::Bad("usage: start");
            // Checked first because an empty name makes the default load ask for the scene at
            // index 0.
            if (d.Engine().SceneCount() == 0) return Outcome::Bad("the build has no scene");
            d.StartScene({});
            // The first frame runs at once, so the next line sees the scene after one step.
            d.Frames(1);
            return Outcome::Ok();
        });
    driver.AddExpect("scene", "expect scene NAME | expect scene index N   the active scene",
                     [](Driver& d, const Driver::Args& a) {
                         const engine::Scene* active = d.Engine().ActiveScene();
                         const std::string seenName = active ? active->Name() : "(none)";
                         // With no active scene the index reads -1 and the name "(none)", so both
                         // forms can be compared without a null check.
                         const int seenIndex = active ? active->BuildIndex() : -1;
                         // Two words select the index form; `expect scene index` alone asks for a
                         // scene named "index".
                         if (a.size() == 2 && a[0] == "index") {
                             int want = 0;
                             if (!ParseInt(a[1], want))
                                 return Outcome::Bad("usage: expect scene index N");
                             if (seenIndex == want) return Outcome::Ok();
                             return Outcome::Failed("expected scene index " + a[1] + ", saw " +
                                                    std::to_string(seenIndex) + " (" + seenName +
                                                    ")");
                         }
                         if (a.size() != 1)
                             return Outcome::Bad("usage: expect scene NAME | expect scene index N");
                         if (seenName == a[0]) return Outcome::Ok();
                         return Outcome::Failed("expected scene " + a[0] + ", saw " + seenName);
                     });
}

}  // namespace driver
