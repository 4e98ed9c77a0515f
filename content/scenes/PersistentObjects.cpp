#include "content/scenes/PersistentObjects.h"

#include "content/scenes/HudKit.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/ads/AdScreen.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/RewardedHandler.h"
#include "game/overlays/NoticeLine.h"

namespace content {
namespace {

// Makes the ad objects once the scene it sits in has started, then goes. The objects are
// made in the persistent scene rather than in the starting scene itself, so that moving them
// out of a scene while it starts cannot disturb the start of the scene's other objects.
class PersistentAdObjectsStarter : public engine::Component {
  public:
    static const engine::ClassInfo& Class() {
        static const engine::ClassInfo info("PersistentAdObjectsStarter");
        return info;
    }
    const engine::ClassInfo& Info() const override { return Class(); }

    void OnCreate() override {
        EnsurePersistentAdObjects(Engine());
        Object().Remove();
    }
};

// A root built whole while inactive; activating it creates its components in order.
engine::SceneObject& InactiveRoot(engine::Runtime& runtime, const char* name) {
    engine::SceneObject& root = runtime.PersistentScene().CreateObject(name);
    root.SetActive(false);
    return root;
}

engine::SceneObject& AddButton(engine::SceneObject& parent, const char* name, const char* text,
                               glm::vec2 offset) {
    constexpr glm::vec2 kSize{230.f, 64.f};
    engine::SceneObject& object = parent.AddChild(name);
    auto& button = object.Add<ui::Button>();
    button.offset = offset;
    button.size = kSize;
    button.depth = 101;
    button.color = {0.85f, 0.55f, 0.1f, 1.f};
    object.Add<engine::BoxVolume>().size = {kSize.x, kSize.y, 1.f};
    auto& label = object.AddChild("Text").Add<ui::Label>();
    label.text = text;
    label.offset = offset;
    label.size = kSize;
    label.depth = 102;
    label.fontSize = 28;
    label.color = gameplay::CaptionOn(button.color);
    return object;
}

void MakeRewardFlow(engine::Runtime& runtime) {
    engine::SceneObject& root = InactiveRoot(runtime, kRewardedRoot);
    auto& handler = root.Add<RewardedHandler>();
    root.Add<engine::SoundSource>();

    // Over the upper middle of the screen, inside the HUD's corners: the level-end panels keep
    // their controls below it.
    engine::SceneObject& panel = root.AddChild("RewardedPanel");
    auto& backdrop = panel.Add<ui::Panel>();
    backdrop.offset = {0.f, 90.f};
    backdrop.size = {560.f, 280.f};
    backdrop.depth = 100;
    backdrop.modal = backdrop.framed = true;
    // Lighter than the menus it opens over, so it reads as a dialog there too.
    backdrop.color = {0.17f, 0.18f, 0.25f, 1.f};
    panel.SetActive(false);

    engine::SceneObject& message = panel.AddChild("RwdMsg");
    auto& label = message.Add<ui::Label>();
    label.offset = {0.f, 150.f};
    label.size = {500.f, 110.f};
    label.depth = 101;
    label.fontSize = 28;
    label.color = gameplay::kParchment;

    engine::SceneObject& watch = AddButton(panel, "WatchVideoBtn", "Watch Video", {-130.f, 10.f});
    watch.Get<ui::Button>()->Bind(&handler, "WatchVideo");

    engine::SceneObject& cancel = AddButton(panel, "CancelBtn", "Cancel", {130.f, 10.f});
    auto& cancelButton = *cancel.Get<ui::Button>();
    cancel.Add<ui::KeyShortcut>().key = "escape";
    cancelButton.onClick.push_back([panelRef = engine::Ref<engine::SceneObject>(&panel)] {
        if (panelRef) panelRef->SetActive(false);
    });
    cancelButton.Bind(&handler, "Cancel");

    handler.RewardedPanel = &panel;
    handler.WatchVideoBtn = &watch;
    handler.RwdMsg = &label;
    handler.BtnPress = engine::SoundBank::Get("click");

    root.SetActive(true);
}

}  // namespace

void BuildPersistentAdObjects(engine::Scene& scene) {
    scene.CreateObject("Persistent Ad Objects").Add<PersistentAdObjectsStarter>();
}

void EnsurePersistentAdObjects(engine::Runtime& runtime) {
    // The service first: the others reach it as they are created.
    if (!AdsPlugin::Instance(runtime)) {
        engine::SceneObject& root = InactiveRoot(runtime, kAdServiceObject);
        root.Add<AdsPlugin>();
        root.SetActive(true);
    }
    if (!AdsController::_Instance) {
        engine::SceneObject& root = InactiveRoot(runtime, kAdsControllerObject);
        root.Add<AdsController>();
        root.SetActive(true);
    }
    if (!RewardedHandler::_Instance) MakeRewardFlow(runtime);
}

template <class C>
void EnsureRunLong(engine::Runtime& runtime, const char* name) {
    for (const auto& root : runtime.PersistentScene().Roots())
        if (root->name == name) return;
    engine::SceneObject& root = InactiveRoot(runtime, name);
    root.Add<C>();
    root.SetActive(true);
}

void EnsureAdScreen(engine::Runtime& runtime) {
    EnsureRunLong<AdScreen>(runtime, kAdScreenObject);
}

void EnsureNoticeLine(engine::Runtime& runtime) {
    EnsureRunLong<NoticeLine>(runtime, kNoticeLineObject);
}

}  // namespace content
