#pragma once
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

// Turns the web and mail addresses in its object's label (http://, https://, mailto:) into
// clickable, underlined areas that open through the platform service. Follows the text when
// it changes.
class LinkText : public engine::Component {
  public:
    glm::vec4 linkColor{0.35f, 0.7f, 1.f, 1.f};

    struct Link {
        std::string address;
        ui::Rect area;  // reference pixels
    };

    ENGINE_CLASS_INFO();

    void OnStart() override;
    void OnFrame() override;

    const std::vector<Link>& Links() const { return links_; }

    // The addresses in a text, in order.
    static std::vector<std::string> FindAddresses(std::string_view text);

  private:
    void Layout();

    std::string laidOut_;
    std::vector<Link> links_;
    std::vector<engine::Ref<engine::SceneObject>> areas_;
};
