#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

// A setting kept in the store that the player steps through on one button: "Vsync: on".
// Every frame its label shows what the store holds (so a change made elsewhere, F11 or F3,
// shows at once); `Next` keeps the choice after it, `Reset` the default.
class SettingChoice : public engine::Component {
  public:
    std::string key;
    std::string caption;
    // As kept: ints as their decimal text unless `text` is set.
    std::vector<std::string> values;
    std::vector<std::string> names;  // as shown, one per value
    bool text = false;
    std::string defaultValue;
    // Shown while the store holds none of `values` (nothing kept yet, or the default when it is
    // not one of them).
    std::string unsetName;
    engine::Ref<ui::Label> label;

    ENGINE_CLASS_INFO();

    void OnFrame() override;
    void Next();
    void Reset();

    // The index in `values` of what the store holds, or -1.
    int Current() const;
    std::string Shown() const;

  private:
    void Keep(const std::string& value);
};
