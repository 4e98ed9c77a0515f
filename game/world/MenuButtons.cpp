/*
 * Handles the clicks of the menus by switching panels on and off, with a few buttons also changing
 * the time scale or the scene. The buttons share no state of their own: they work together through
 * the panels they point at and the engine's time scale. Stopping time and hiding the joystick are
 * separate steps, so a button that reopens play has to undo both. Scene changes that leave the
 * arena also remove the carried objects, through GameAgain.
 */
#include "game/world/MenuButtons.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "game/state/Global.h"
#include "game/state/SceneNames.h"

namespace {
// An empty handle is skipped, so a button with a panel missing still does the rest of its work.
void Show(const PanelRef& panel, bool shown) {
    if (engine::SceneObject* o = panel.Get()) o->SetActive(shown);
}
// The world from its start, through the loading screen.
void LoadTheWorld(engine::Runtime& runtime) {
    // The name goes in before the loading scene is asked for: Loading reads it when it starts and
    // loads nothing without it.
    Global::GetInstance().loadName = std::string(SceneNames::scene1);
    runtime.LoadScene(SceneNames::loading);
}
}  // namespace

// Defines Class() for a button whose only operation is OnClick; #Name turns the class name into
// the registered text, so BackButton registers as "BackButton". A button with more operations or
// fields writes its Class() out by hand.
#define BUTTON_INFO(Name)                                           \
    const engine::ClassInfo& Name::Class() {                        \
        static const engine::ClassInfo info =                       \
            engine::ClassInfo(#Name).Op("OnClick", &Name::OnClick); \
        return info;                                                \
    }

BUTTON_INFO(BeginButton)
void BeginButton::OnClick() {
    LoadTheWorld(Engine());
}

const engine::ClassInfo& PauseButton::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("PauseButton")
                                              .Op("OnClick", &PauseButton::OnClick)
                                              .Op("PauseGame", &PauseButton::PauseGame);
    return info;
}
void PauseButton::OnClick() {
    PauseGame();
}
// Also registered as an operation, so the pause can be called by name without a click.
// ContinueButton reverses each of these steps.
void PauseButton::PauseGame() {
    Engine().SetTimeScale(0.f);
    Show(installPanel2, true);
    Show(stopPanel, true);
    Show(playerJoystick, false);
}

BUTTON_INFO(ContinueButton)
void ContinueButton::OnClick() {
    Show(installPanel, false);
    Show(stopPanel, false);
    Show(playerJoystick, true);
    Engine().SetTimeScale(1.f);
}

const engine::ClassInfo& InstallButton::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("InstallButton")
                                              .Op("OnClick", &InstallButton::OnClick)
                                              .Op("OnPauseGame", &InstallButton::OnPauseGame)
                                              .Field("paused", &InstallButton::paused);
    return info;
}
void InstallButton::OnClick() {
    Show(soundPanel, true);
    Show(installPanel, false);
    // Sent by name, so the text has to match the Op registered above for OnPauseGame to be found.
    Engine().Broadcast("OnPauseGame");
}
void InstallButton::OnPauseGame() {
    paused = true;
}

BUTTON_INFO(BackButton)
void BackButton::OnClick() {
    Show(soundPanel, false);
    Show(installPanel, true);
    // Returns to the pause menu, so time is held at 0 here whatever it was while the sound panel
    // was open.
    Engine().SetTimeScale(0.f);
}

BUTTON_INFO(HelpButton)
void HelpButton::OnClick() {
    // Time is left as it is; only the two panels change, and CloseHelpButton hides the same two.
    Show(helpPanel, true);
    Show(stopPanel, true);
}

BUTTON_INFO(CloseHelpButton)
void CloseHelpButton::OnClick() {
    Show(helpPanel, false);
    Show(stopPanel, false);
}

BUTTON_INFO(OptionButton)
void OptionButton::OnClick() {
    Show(optionPanel, true);
    Show(stopPanel, true);
}

BUTTON_INFO(CloseButton)
void CloseButton::OnClick() {
    Show(optionPanel, false);
    Show(stopPanel, false);
}

BUTTON_INFO(AttributeButton)
void AttributeButton::OnClick() {
    Show(attributePanel, true);
    Show(stopPanel, true);
    Show(playerJoyStick, false);
    // Stops time as PauseGame does. In these buttons only ContinueButton and YesToMenuButton set
    // it back to 1.
    Engine().SetTimeScale(0.f);
}

BUTTON_INFO(LeaveButton)
void LeaveButton::OnClick() {
    // Only swaps the pause menu for the question; YesToMenuButton leaves and NoTomenubutton swaps
    // the panels back.
    Show(backToMenuPanel, true);
    Show(installPane, false);
}

BUTTON_INFO(YesToMenuButton)
void YesToMenuButton::OnClick() {
    Engine().LoadScene(SceneNames::menu);
    // The pause menu left the engine's time scale at 0, and the menu scene needs time running.
    Engine().SetTimeScale(1.f);
    if (GameAgain* again = gameAgain.Get()) again->RemoveCarried();
}

BUTTON_INFO(NoTomenubutton)
void NoTomenubutton::OnClick() {
    Show(installPanel, true);
    Show(backToMenuPanel, false);
}

BUTTON_INFO(GameAgain)
void GameAgain::OnClick() {
    Engine().LoadScene(SceneNames::menu);
    RemoveCarried();
}

// Removes every object named in the handles; empty ones are skipped, so it can be called when some
// or all are already gone. A new object carried between scenes needs a handle in this list, or it
// stays behind after leaving.
void GameAgain::RemoveCarried() {
    for (const PanelRef* carried : {&uiRoot, &playerNinja, &playerCamera, &playerJoystick, &boss,
                                    &transPoint1, &transPoint2, &salseMan})
        if (engine::SceneObject* o = carried->Get()) o->Remove();
}

BUTTON_INFO(TryAgainButton)
void TryAgainButton::OnClick() {
    LoadTheWorld(Engine());
    if (GameAgain* again = gameAgain.Get()) again->RemoveCarried();
}

BUTTON_INFO(QuitGame)
void QuitGame::OnClick() {
    // Only asks: YesButton quits, and Nobutton hides the same two panels again.
    Show(stopPanel, true);
    Show(quitPanel, true);
}

BUTTON_INFO(YesButton)
void YesButton::OnClick() {
    Engine().GetService<engine::Platform>().Quit();
}

BUTTON_INFO(Nobutton)
void Nobutton::OnClick() {
    Show(stopPanel, false);
    Show(quitPanel, false);
}

BUTTON_INFO(LeaveGame)
void LeaveGame::OnClick() {
    Engine().GetService<engine::Platform>().Quit();
}
