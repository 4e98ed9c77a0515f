/*
 * Keeps two frame-rate labels in step with a flag in the store. OnFrame handles the key first and
 * reads the flag afterwards, so a press takes effect in the same frame; a label that is not set is
 * skipped.
 */
#include "game/overlays/FrameRateDisplay.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/FrameTiming.h"
#include "engine/store/Store.h"
#include "game/state/StoreKeys.h"

const engine::ClassInfo& FrameRateDisplay::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("FrameRateDisplay")
                                              .Op("Toggle", &FrameRateDisplay::Toggle)
                                              .Field("toggleKey", &FrameRateDisplay::toggleKey);
    return info;
}

bool FrameRateDisplay::Shown(engine::Runtime& runtime) {
    return engine::Store::Of(runtime).GetInt(StoreKeys::ShowFps, 0) != 0;
}

void FrameRateDisplay::Toggle() {
    engine::Store::Of(Engine()).SetInt(StoreKeys::ShowFps, Shown(Engine()) ? 0 : 1);
}

namespace {
// Any nonzero `decimals` gives exactly one decimal. A rate of 59.96 with 1 becomes 600 tenths and
// reads "60.0"; with 0 it reads "60". The rate must not be negative, or the remainder would carry
// a minus sign of its own.
std::string Rounded(float rate, int decimals) {
    const float scale = decimals ? 10.f : 1.f;
    const long tenths = std::lround(rate * scale);
    std::string text = std::to_string(tenths / static_cast<long>(scale));
    if (decimals) text += "." + std::to_string(tenths % 10);
    return text;
}
}  // namespace

void FrameRateDisplay::OnFrame() {
    if (!toggleKey.empty() && Engine().GetService<engine::Input>().GetKeyDown(toggleKey)) Toggle();
    const bool shown = Shown(Engine());
    const auto& timing = Engine().GetService<engine::FrameTiming>();
    if (lastLabel) {
        lastLabel->Object().SetActive(shown);
        if (shown) lastLabel->text = Rounded(timing.LastRate(), 0) + " fps";
    }
    if (averageLabel) {
        averageLabel->Object().SetActive(shown);
        if (shown) averageLabel->text = "avg " + Rounded(timing.AverageRate(), 1) + " fps";
    }
}
