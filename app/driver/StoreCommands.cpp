/*
 * Script commands to write, print and check entries of the settings store. Script words become
 * typed values on the way in, and stored values become text on the way out, both for printing and
 * for comparing.
 */
#include <cmath>

#include "app/driver/Driver.h"
#include "engine/store/Store.h"

namespace driver {
namespace {

// The generic lambda is instantiated for each type a StoreValue can hold, so a type added there
// needs a matching engine::Value constructor.
engine::Value ToValue(const engine::StoreValue& v) {
    return std::visit([](const auto& x) { return engine::Value(x); }, v);
}

// Text as the script writes it: an int when it reads as one, else a float, else text.
engine::StoreValue FromText(const std::string& text) {
    int i = 0;
    float f = 0;
    // The order matters: a whole number such as 3 also reads as a float, and would be stored as
    // one if ParseFloat went first.
    if (ParseInt(text, i)) return i;
    if (ParseFloat(text, f)) return f;
    return text;
}

}  // namespace

void AddStoreCommands(Driver& driver) {
    driver.AddCommand("store", "store set KEY VALUE | store get KEY",
                      [](Driver& d, const Driver::Args& a) {
                          engine::Store& store = engine::Store::Of(d.Engine());
                          if (a.size() == 3 && a[0] == "set") {
                              const engine::StoreValue v = FromText(a[2]);
                              if (auto* i = std::get_if<int>(&v))
                                  store.SetInt(a[1], *i);
                              else if (auto* f = std::get_if<float>(&v))
                                  store.SetFloat(a[1], *f);
                              else
                                  store.SetString(a[1], std::get<std::string>(v));
                              return Outcome::Ok();
                          }
                          if (a.size() == 2 && a[0] == "get") {
                              // A missing key is printed as absent and is no error.
                              const engine::StoreValue* v = store.Find(a[1]);
                              d.Out() << a[1] << " = "
                                      << (v ? engine::FormatValue(ToValue(*v)) : "absent") << "\n";
                              return Outcome::Ok();
                          }
                          return Outcome::Bad("usage: store set KEY VALUE | store get KEY");
                      });
    driver.AddExpect(
        "store", "expect store KEY VALUE          an absent key matches 0 or absent",
        [](Driver& d, const Driver::Args& a) {
            if (a.size() != 2) return Outcome::Bad("usage: expect store KEY VALUE");
            const engine::StoreValue* v = engine::Store::Of(d.Engine()).Find(a[0]);
            if (!v) {
                // Compared as text, so 0 matches a missing key but 0.0 does not.
                if (a[1] == "0" || a[1] == "absent") return Outcome::Ok();
                return Outcome::Failed("expected store " + a[0] + " " + a[1] + ", saw absent");
            }
            const std::string seen = engine::FormatValue(ToValue(*v));
            bool same = seen == a[1];
            float want = 0;
            // Floats are compared as numbers, because their printed form may differ from what the
            // script wrote. The tolerance is relative above 1 and absolute below: 0.025 for a
            // wanted 250, 0.0001 for 0.5. If the script's word is no number, the text comparison
            // stands.
            if (auto* f = std::get_if<float>(v); f && ParseFloat(a[1], want))
                same = std::fabs(*f - want) <= 1e-4f * std::max(1.f, std::fabs(want));
            if (same) return Outcome::Ok();
            return Outcome::Failed("expected store " + a[0] + " " + a[1] + ", saw " + seen);
        });
}

}  // namespace driver
