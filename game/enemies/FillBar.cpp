/*
 * Copies a sprite's fill into the length of a world visual each frame, as long as both exist.
 */
#include "game/enemies/FillBar.h"

#include "engine/core/ClassInfo.h"

const engine::ClassInfo& FillBar::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("FillBar").Field("width", &FillBar::width);
    return info;
}
void FillBar::OnFrame() {
    const ui::Sprite* s = sprite.Get();
    engine::Visual* v = visual.Get();
    if (!s || !v) return;
    const float length = width * s->FillAmount();
    v->size.x = length;
    // At width 100 and fill 0.6 the length is 60 and the offset -20.
    v->offset.x = (length - width) * 0.5f;  // the left end stays put
}
