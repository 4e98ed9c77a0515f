#pragma once
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Volume.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "tests/support/SceneFixture.h"

// A runtime with a "UI Root", and a pointer to poke it with.
class UiFixture : public testing_support::SceneFixture {
  protected:
    std::vector<std::string> events;  // "<object> press|release|click"

    engine::Input& Input() { return runtime.GetService<engine::Input>(); }
    ui::UiSystem& System() { return runtime.GetService<ui::UiSystem>(); }

    // A widget of type W centred at screen point `at`, with a box volume of `box` pixels
    // (none if zero) and a listener that records its notifications.
    template <class W = ui::Widget>
    static W& AddWidget(engine::SceneObject& parent, const std::string& name, glm::vec2 at,
                        glm::vec2 box, std::vector<std::string>* events, int depth = 0) {
        engine::SceneObject& o = parent.AddChild(name);
        W& w = o.Add<W>();
        w.offset = at - ui::AnchorPoint(ui::Anchor::Center);
        w.depth = depth;
        if (box != glm::vec2(0.f)) {
            w.size = box;
            o.Add<engine::BoxVolume>().size = glm::vec3(box, 1.f);
        }
        if (events) {
            auto& l = o.Add<ui::EventListener>();
            l.onPress = [events](engine::SceneObject& obj, bool down) {
                events->push_back(obj.name + (down ? " press" : " release"));
            };
            l.onClick = [events](engine::SceneObject& obj) {
                events->push_back(obj.name + " click");
            };
        }
        return w;
    }

    void Pointer(glm::vec2 at, bool down, int frames = 1) {
        Input().SetPointer(at, down);
        Frames(frames);
    }
    void Tap(glm::vec2 at) {
        Pointer(at, true);
        Pointer(at, false);
    }
};
