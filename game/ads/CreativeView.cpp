/*
 * Draws a creative with widgets that are made once and then recoloured, refilled and placed again
 * on each Show. Build has to run first, because Show uses the stored widget pointers without
 * checking them. Show picks one of three layouts from the box's width to height ratio and gives
 * each part a centre measured from the middle of the box, so the parts all share the caller's
 * anchor. The view keeps bare pointers and deletes nothing, so the widgets must outlive its use of
 * them.
 */
#include "game/ads/CreativeView.h"

#include <algorithm>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr glm::vec4 kBadge{0.95f, 0.78f, 0.25f, 1.f};
constexpr glm::vec4 kInk{0.08f, 0.07f, 0.1f, 1.f};
constexpr glm::vec4 kText{1.f, 0.98f, 0.94f, 1.f};
constexpr glm::vec4 kSubtle{0.85f, 0.85f, 0.85f, 1.f};

template <class W>
W& Part(engine::SceneObject& parent, const char* name, int depth, glm::vec4 color) {
    W& w = parent.AddChild(name).Add<W>();
    w.depth = depth;
    w.color = color;
    return w;
}

// The offset is the box's centre measured from the anchor, and the centre is the part's own place
// measured from the middle of the box, with y growing upward. A box at (0, 100) and a part at
// (-50, 10) give a widget offset of (-50, 110).
void Put(ui::Widget& w, ui::Anchor anchor, glm::vec2 offset, glm::vec2 centre, glm::vec2 size) {
    w.anchor = anchor;
    w.offset = offset + centre;
    w.size = size;
}

glm::vec4 Rgba(const std::array<float, 3>& c) {
    return {c[0], c[1], c[2], 1.f};
}

}  // namespace

void CreativeView::Build(engine::SceneObject& parent, int depth, ui::Widget* ground) {
    // A ground supplied by the caller keeps its own depth. The parts take up to depth + 3, with
    // the badge above the picture because the two can overlap.
    ground_ = ground ? ground : &Part<ui::Sprite>(parent, "Ground", depth, glm::vec4(1.f));
    picture_ = &Part<ui::Sprite>(parent, "Picture", depth + 1, glm::vec4(1.f));
    advertiser_ = &Part<ui::Label>(parent, "Advertiser", depth + 1, kSubtle);
    headline_ = &Part<ui::Label>(parent, "Headline", depth + 1, kText);
    action_ = &Part<ui::Sprite>(parent, "Action", depth + 1, glm::vec4(1.f));
    action_->spriteName = "pill";
    actionText_ = &Part<ui::Label>(action_->Object(), "Text", depth + 2, kInk);
    badge_ = &Part<ui::Sprite>(parent, "Badge", depth + 2, kBadge);
    badge_->spriteName = "pill";
    badgeText_ = &Part<ui::Label>(badge_->Object(), "Text", depth + 3, kInk);
    badgeText_->text = "Ad";
}

void CreativeView::Show(const adnet::Creative& creative, ui::Anchor anchor, glm::vec2 offset,
                        glm::vec2 size, float drift) {
    // The ground, picture and button start out white; the ground and the button get their colour
    // from the creative here, on each call.
    ground_->color = Rgba(creative.background);
    Put(*ground_, anchor, offset, {0.f, 0.f}, size);
    picture_->spriteName = std::string("ad-") + adnet::PictureName(creative.picture);
    advertiser_->text = creative.advertiser;
    headline_->text = creative.headline;
    action_->color = Rgba(creative.accent);
    actionText_->text = creative.callToAction;

    const glm::vec2 half = size * 0.5f;
    // The height is held to at least 1 so that an empty box does not divide by zero. A 320 by 50
    // box gives 6.4, a strip; 300 by 250 gives 1.2, a tall card; 1280 by 720 gives about 1.8, a
    // wide card.
    const float aspect = size.x / std::max(size.y, 1.f);
    // The tall card keeps this size; the other two layouts replace it.
    glm::vec2 badgeSize{34.f, 20.f};
    if (aspect >= 3.f) {
        // A strip: the picture at the left, the words in the middle, the button at the right.
        const float pad = size.y * 0.1f, side = size.y - 2.f * pad;
        const glm::vec2 action{std::min(size.x * 0.3f, 110.f), size.y - 3.f * pad};
        // The words fill what the picture and the button leave. At 320 by 50 the pad is 5, the
        // picture 40 and the button 96 wide, so the text runs from -110 to 54: 164 wide, centred
        // at -28.
        const float textLeft = -half.x + 2.f * pad + side,
                    textRight = half.x - 2.f * pad - action.x;
        const float textWidth = textRight - textLeft, textX = (textLeft + textRight) * 0.5f;
        Put(*picture_, anchor, offset, {-half.x + pad + side * 0.5f + drift, 0.f}, {side, side});
        Put(*headline_, anchor, offset, {textX, size.y * 0.14f}, {textWidth, size.y * 0.5f});
        Put(*advertiser_, anchor, offset, {textX, -size.y * 0.26f}, {textWidth, size.y * 0.36f});
        Put(*action_, anchor, offset, {half.x - pad - action.x * 0.5f, 0.f}, action);
        headline_->fontSize = 18;
        advertiser_->fontSize = 13;
        actionText_->fontSize = 16;
        badgeSize = {26.f, 16.f};
    } else if (aspect < 1.4f) {
        // A tall card: the picture on top, the words under it, the button at the foot.
        const float side = size.y * 0.42f;
        Put(*picture_, anchor, offset, {drift, half.y - 14.f - side * 0.5f}, {side, side});
        // The picture's bottom edge, from which the words are stacked downward. In a 300 by 250
        // box the picture is 105 high and this is 6, so the advertiser sits at -10 and the
        // headline at -44, clear of the button at -95.
        const float below = half.y - 14.f - side;
        Put(*advertiser_, anchor, offset, {0.f, below - 16.f}, {size.x - 24.f, 24.f});
        Put(*headline_, anchor, offset, {0.f, below - 50.f}, {size.x - 24.f, 40.f});
        Put(*action_, anchor, offset, {0.f, -half.y + 30.f},
            {std::min(size.x - 60.f, 180.f), 40.f});
        advertiser_->fontSize = 16;
        headline_->fontSize = 21;
        actionText_->fontSize = 20;
    } else {
        // A wide card: the picture at the left, the words and the button in a column beside it.
        const float side = size.y * 0.7f, pad = size.y * 0.1f;
        Put(*picture_, anchor, offset, {-half.x + pad + side * 0.5f + drift, 0.f}, {side, side});
        // The middle of the space between the picture and the right margin. At 1280 by 720 that
        // space runs from 8 to 568, so the column is centred at 288 and is 560 wide.
        const float columnX = (-half.x + 2.f * pad + side + half.x - pad) * 0.5f;
        const float columnWidth = half.x - pad - (-half.x + 2.f * pad + side);
        Put(*advertiser_, anchor, offset, {columnX, size.y * 0.26f}, {columnWidth, 50.f});
        Put(*headline_, anchor, offset, {columnX, size.y * 0.06f}, {columnWidth, 90.f});
        Put(*action_, anchor, offset, {columnX, -size.y * 0.26f},
            {std::min(columnWidth, 260.f), 70.f});
        advertiser_->fontSize = 44;
        advertiser_->face = ui::Face::Title;
        headline_->fontSize = 34;
        actionText_->fontSize = 30;
        badgeSize = {48.f, 28.f};
    }
    // The badge in the top left corner, as the networks put it.
    Put(*badge_, anchor, offset,
        {-half.x + badgeSize.x * 0.5f + 4.f, half.y - badgeSize.y * 0.5f - 4.f}, badgeSize);
    // Each text copies the box of its pill, so this must come after both pills are placed.
    for (ui::Label* text : {actionText_, badgeText_}) {
        const ui::Widget& on = text == actionText_ ? static_cast<ui::Widget&>(*action_)
                                                   : static_cast<ui::Widget&>(*badge_);
        text->anchor = on.anchor;
        text->offset = on.offset;
        text->size = on.size;
    }
    // Follows the badge's height, cut to a whole number: 28 gives 19 and 16 gives 11.
    badgeText_->fontSize = int(badgeSize.y * 0.7f);
}
