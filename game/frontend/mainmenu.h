#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// The main menu: restores normal time, asks for every advertisement the game will show,
// shows the banner, and asks before leaving when the back key is pressed.
class mainmenu : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> exitPanel;  // inactive until the back key
    // The back key asks only while this screen is shown; elsewhere it is that screen's back.
    engine::Ref<engine::SceneObject> homeMenu;
    static inline engine::Ref<mainmenu> Instance;

    ENGINE_CLASS_INFO();

    void Play();
    void MoreApps(const std::string& Link);
    void Quit();
    void No();

    bool IsExit() const { return isexit; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnRemove() override;

  private:
    bool isexit = false;  // the exit question is open: the back key does nothing more
};
