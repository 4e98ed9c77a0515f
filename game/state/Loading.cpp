#include "game/state/Loading.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/state/Global.h"

const engine::ClassInfo& Loading::Class() {
    static const engine::ClassInfo info("Loading");
    return info;
}

std::string Loading::Text(float progress) {
    return "Loading " + std::to_string(static_cast<int>(progress * 100.f)) + "%";
}

// The scene's first picture is drawn before its first frame: the bar and label show an
// empty load from the start, not as they were authored.
void Loading::OnCreate() {
    loadingUI = Object().Get<ui::Sprite>();
    if (ui::Sprite* bar = loadingUI.Get()) bar->SetFillAmount(0.f);
    loadingLabel = Object().GetInChildren<ui::Label>();
    if (ui::Label* label = loadingLabel.Get()) label->text = Text(0.f);
}

void Loading::OnStart() {
    StartSequence(LoadScene());
}

engine::Sequence Loading::LoadScene() {
    const std::optional<std::string>& name = Global::GetInstance().loadName;
    if (!name) {
        // Only the begin button leads here, and it names the scene first.
        engine::LogError("Loading: no scene to load (Global.loadName was never set)");
        co_return;
    }
    async = Engine().LoadSceneAsync(*name);
    // Only trivially destructible captures in a co_await expression: g++ 12 destroys a
    // non-trivial one twice when a suspended sequence is destroyed.
    co_await engine::WaitUntil([load = async.get()] { return load->IsDone(); });
}

void Loading::OnFrame() {
    const float progress = async ? async->Progress() : 0.f;
    if (ui::Sprite* bar = loadingUI.Get()) bar->SetFillAmount(progress);
    if (ui::Label* label = loadingLabel.Get()) label->text = Text(progress);
}
