#pragma once
// The one-job buttons of the menu screens and the pause menu: each shows or hides its
// panels when clicked; some also stop or restart game time, the joystick, or the scene.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

using PanelRef = engine::Ref<engine::SceneObject>;

class BeginButton : public engine::Component {
  public:
    ENGINE_CLASS_INFO();
    void OnClick();
};

class PauseButton : public engine::Component {
  public:
    PanelRef installPanel1;  // unused: the pause menu is installPanel2
    PanelRef installPanel2;
    PanelRef stopPanel;
    PanelRef playerJoystick;
    ENGINE_CLASS_INFO();
    void OnClick();
    void PauseGame();
};

class ContinueButton : public engine::Component {
  public:
    PanelRef installPanel;
    PanelRef stopPanel;
    PanelRef playerJoystick;
    ENGINE_CLASS_INFO();
    void OnClick();
};

class InstallButton : public engine::Component {
  public:
    PanelRef soundPanel;
    PanelRef installPanel;
    ENGINE_CLASS_INFO();
    void OnClick();
    void OnPauseGame();
    bool Paused() const { return paused; }

  private:
    bool paused = false;
};

class BackButton : public engine::Component {
  public:
    PanelRef soundPanel;
    PanelRef installPanel;
    ENGINE_CLASS_INFO();
    void OnClick();
};

class HelpButton : public engine::Component {
  public:
    PanelRef helpPanel;
    PanelRef stopPanel;
    ENGINE_CLASS_INFO();
    void OnClick();
};

class CloseHelpButton : public engine::Component {
  public:
    PanelRef helpPanel;
    PanelRef stopPanel;
    ENGINE_CLASS_INFO();
    void OnClick();
};

class OptionButton : public engine::Component {
  public:
    PanelRef optionPanel;
    PanelRef stopPanel;
    ENGINE_CLASS_INFO();
    void OnClick();
};

class CloseButton : public engine::Component {
  public:
    PanelRef optionPanel;
    PanelRef stopPanel;
    ENGINE_CLASS_INFO();
    void OnClick();
};

class AttributeButton : public engine::Component {
  public:
    PanelRef attributePanel;
    PanelRef stopPanel;
    PanelRef playerJoyStick;
    ENGINE_CLASS_INFO();
    void OnClick();
};

class LeaveButton : public engine::Component {
  public:
    PanelRef backToMenuPanel;
    PanelRef installPane;
    ENGINE_CLASS_INFO();
    void OnClick();
};

class GameAgain;

class YesToMenuButton : public engine::Component {
  public:
    // Leaving from the arena must not take the objects carried into it along to the menu.
    engine::Ref<GameAgain> gameAgain;
    ENGINE_CLASS_INFO();
    void OnClick();
};

class NoTomenubutton : public engine::Component {
  public:
    PanelRef installPanel;
    PanelRef backToMenuPanel;
    ENGINE_CLASS_INFO();
    void OnClick();
};

// Play again after the boss: back to the menu without the objects carried into the arena.
class GameAgain : public engine::Component {
  public:
    PanelRef uiRoot, playerNinja, playerCamera, playerJoystick, boss, transPoint1, transPoint2,
        salseMan;
    ENGINE_CLASS_INFO();
    void OnClick();
    void RemoveCarried();
};

// Try again after a fall in the world: the world from its start, through the loading screen as
// from the menu, without the objects carried into the arena. The store keeps what it has.
class TryAgainButton : public engine::Component {
  public:
    engine::Ref<GameAgain> gameAgain;
    ENGINE_CLASS_INFO();
    void OnClick();
};

class QuitGame : public engine::Component {
  public:
    PanelRef stopPanel;
    PanelRef quitPanel;
    ENGINE_CLASS_INFO();
    void OnClick();
};

class YesButton : public engine::Component {
  public:
    ENGINE_CLASS_INFO();
    void OnClick();
};

class Nobutton : public engine::Component {
  public:
    PanelRef stopPanel;
    PanelRef quitPanel;
    ENGINE_CLASS_INFO();
    void OnClick();
};

class LeaveGame : public engine::Component {
  public:
    ENGINE_CLASS_INFO();
    void OnClick();
};
