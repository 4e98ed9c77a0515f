#include "app/driver/Driver.h"
#include "services/analytics/Analytics.h"

namespace driver {

// expect analytics progression|design NAME: the name of the last event of that kind;
// expect analytics Start|Complete|Fail NAME: the last progression event, status and name.
void AddAnalyticsCommands(Driver& driver) {
    driver.AddExpect(
        "analytics", "expect analytics progression|design|Start|Complete|Fail NAME",
        [](Driver& d, const Driver::Args& a) {
            if (a.size() != 2) return Outcome::Bad("usage: expect analytics KIND NAME");
            const bool status = a[0] == "Start" || a[0] == "Complete" || a[0] == "Fail";
            if (!status && a[0] != "progression" && a[0] != "design")
                return Outcome::Bad(
                    "analytics kind is progression, design, Start, Complete or Fail");
            const auto* last =
                analytics::Analytics::Of(d.Engine()).Last(status ? "progression" : a[0]);
            const std::string seen =
                !last ? "no event" : (status ? last->status + " " : "") + last->name;
            const std::string want = status ? a[0] + " " + a[1] : a[1];
            if (last && seen == want) return Outcome::Ok();
            return Outcome::Failed("expected last " + (status ? "progression" : a[0]) + " event " +
                                   want + ", saw " + seen);
        });
}

}  // namespace driver
