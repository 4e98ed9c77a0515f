/*
 * Shows the platform's latest notice on a single line that OnCreate builds and hides. OnFrame
 * notices news by the list having grown, and uses the pointers OnCreate set.
 */
#include "game/overlays/NoticeLine.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Sprite.h"

namespace {
constexpr int kDepth = 950;  // over the full-screen ads too
constexpr glm::vec2 kSize{1160.f, 60.f};
constexpr glm::vec2 kAt{0.f, 44.f};  // just above the bottom edge
}  // namespace

const engine::ClassInfo& NoticeLine::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("NoticeLine");
    return info;
}

void NoticeLine::OnCreate() {
    engine::SceneObject& line = Object().AddChild("Notice");
    auto& pill = line.Add<ui::Sprite>();
    pill.anchor = ui::Anchor::Bottom;
    pill.offset = kAt;
    pill.size = kSize;
    pill.depth = kDepth;
    pill.color = {0.f, 0.f, 0.f, 0.75f};
    pill.spriteName = "pill";
    auto& text = line.AddChild("Text").Add<ui::Label>();
    text.anchor = ui::Anchor::Bottom;
    text.offset = kAt;
    text.size = kSize - glm::vec2(40.f, 12.f);
    text.depth = kDepth + 1;
    text.fontSize = 24;
    text.color = {1.f, 0.85f, 0.45f, 1.f};
    line_ = &line;
    text_ = &text;
    line.SetActive(false);
}

void NoticeLine::OnFrame() {
    const auto& notices = Engine().GetService<engine::Platform>().Notices();
    // When several notices arrive between two frames only the last is shown, and it restarts the
    // full time. Since told_ starts at 0, notices given before this component existed count as new
    // on its first frame.
    if (notices.size() > told_) {
        told_ = notices.size();
        text_->text = notices.back();
        left_ = kShownSeconds;
    }
    // Real time, so the line still runs out while the game's own clock stands still.
    left_ -= Engine().Time().realDeltaTime;
    line_->SetActive(left_ > 0.f);
}
