/*
 * Finds addresses in a label's text and lays a clickable underline over each. The first layout
 * runs on start; after that each frame compares the label's text with the copy last laid out and
 * rebuilds everything when they differ. A layout measures where each address falls, records it in
 * links_, then makes a child object per link with an underline, a box to press and a listener.
 * FindAddresses runs the same scan without a label.
 */
#include "game/overlays/LinkText.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextMetrics.h"

namespace {

constexpr std::string_view kSchemes[] = {"https://", "http://", "mailto:"};

// An address runs to the next space or to closing punctuation that ends a sentence.
size_t AddressEnd(std::string_view text, size_t start) {
    size_t end = start;
    while (end < text.size() && text[end] > ' ') ++end;
    while (end > start &&
           std::string_view(".,;:!?)]}\"'").find(text[end - 1]) != std::string_view::npos)
        --end;
    return end;
}

// The first address at or after `from`: its start and end, or npos.
std::pair<size_t, size_t> NextAddress(std::string_view text, size_t from) {
    size_t best = std::string_view::npos, bestEnd = 0;
    for (std::string_view scheme : kSchemes) {
        const size_t at = text.find(scheme, from);
        // The earliest start wins, whatever the order of the schemes.
        if (at == std::string_view::npos || at >= best) continue;
        const size_t end = AddressEnd(text, at);
        // At least one character must follow the scheme: a lone "mailto:" is trimmed to "mailto"
        // and not taken.
        if (end > at + scheme.size()) best = at, bestEnd = end;
    }
    return {best, bestEnd};
}

}  // namespace

const engine::ClassInfo& LinkText::Class() {
    static const engine::ClassInfo info = engine::ClassInfo("LinkText");
    return info;
}

std::vector<std::string> LinkText::FindAddresses(std::string_view text) {
    std::vector<std::string> out;
    for (size_t from = 0;;) {
        const auto [at, end] = NextAddress(text, from);
        if (at == std::string_view::npos) return out;
        out.emplace_back(text.substr(at, end - at));
        // An address is never empty, so `from` moves forward on each round and the loop ends.
        from = end;
    }
}

void LinkText::OnStart() {
    Layout();
}

void LinkText::OnFrame() {
    const ui::Label* label = Object().Get<ui::Label>();
    if (label && label->text != laidOut_) Layout();
}

void LinkText::Layout() {
    // The old areas go before new ones are made, or a changed text would leave stale underlines
    // that still open their addresses.
    for (auto& area : areas_)
        if (area) area->Remove();
    areas_.clear();
    links_.clear();
    const ui::Label* label = Object().Get<ui::Label>();
    if (!label) return;
    laidOut_ = label->text;

    // Lines centred on the label, the block centred vertically: as labels are drawn.
    const auto& metrics = Engine().GetService<ui::TextMetrics>();
    const float size = static_cast<float>(label->fontSize);
    const float lineHeight = metrics.lineHeight(size);
    std::vector<std::string_view> lines;
    // The views in `lines` point into laidOut_, which must stay unchanged while they are in use. A
    // trailing newline adds an empty last line, which counts in the block's height.
    for (std::string_view rest = laidOut_;;) {
        const size_t nl = rest.find('\n');
        lines.push_back(rest.substr(0, nl));
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    const glm::vec2 centre = label->ScreenPosition();
    // Y runs upward. With two lines of height 40 centred on y 100, top starts at 140: the first
    // line spans 140 to 100, the second 100 to 60.
    float top = centre.y + lineHeight * static_cast<float>(lines.size()) * 0.5f;
    for (std::string_view line : lines) {
        const float left = centre.x - metrics.width(line, size) * 0.5f;
        for (size_t from = 0;;) {
            const auto [at, end] = NextAddress(line, from);
            if (at == std::string_view::npos) break;
            const float x0 = left + metrics.width(line.substr(0, at), size);
            const float x1 = x0 + metrics.width(line.substr(at, end - at), size);
            links_.push_back(
                {std::string(line.substr(at, end - at)), {{x0, top - lineHeight}, {x1, top}}});
            from = end;
        }
        top -= lineHeight;
    }

    // Each link: an underline the width of the address, whose box volume covers the address.
    for (const Link& link : links_) {
        engine::SceneObject& area = Object().AddChild("Link");
        area.layer = Object().layer;
        auto& underline = area.Add<ui::Image>();
        underline.anchor = label->anchor;
        underline.depth = label->depth + 1;
        underline.color = linkColor;
        underline.size = {link.area.Size().x, 2.f};
        const glm::vec2 underlineAt{link.area.Center().x, link.area.min.y + 2.f};
        underline.offset = label->offset + (underlineAt - centre);
        auto& box = area.Add<engine::BoxVolume>();
        box.size = {link.area.Size().x, link.area.Size().y, 1.f};
        // The box hangs on the underline, so it is shifted up to cover the text: for an area from
        // y 60 to 100 the underline is at 62 and the centre at 80, a shift of 18.
        box.center = {0.f, link.area.Center().y - underlineAt.y, 0.f};
        // The listener keeps its own copy, since links_ is cleared on the next layout.
        const std::string address = link.address;
        area.Add<ui::EventListener>().onClick = [address](engine::SceneObject& o) {
            o.Engine().GetService<engine::Platform>().OpenUrl(address);
        };
        areas_.emplace_back(&area);
    }
}
