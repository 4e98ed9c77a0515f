#include "app/driver/Driver.h"
#include "services/adnet/SdkService.h"

namespace driver {

// The simulated viewer of the ad network: fill on or off, watch the showing video to its end,
// close the showing full-screen ad now.
void AddAdsCommands(Driver& driver) {
    driver.AddAction("ads", "ads fill on|off | ads watch | ads close",
                     [](Driver& d, const Driver::Args& a) {
                         auto* service = d.Engine().FindService<adnet::SdkService>();
                         if (!service) return Outcome::Bad("no ad network in this run");
                         adnet::Viewer& viewer = service->Network().GetViewer();
                         if (a.size() == 2 && a[0] == "fill" && (a[1] == "on" || a[1] == "off")) {
                             viewer.SetFill(a[1] == "on");
                         } else if (a.size() == 1 && a[0] == "watch") {
                             viewer.WatchToEnd();
                         } else if (a.size() == 1 && a[0] == "close") {
                             viewer.CloseNow();
                         } else {
                             return Outcome::Bad("usage: ads fill on|off | ads watch | ads close");
                         }
                         return Outcome::Ok();
                     });
}

}  // namespace driver
