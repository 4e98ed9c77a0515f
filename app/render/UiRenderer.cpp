#include "app/render/UiRenderer.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "app/render/UiIcons.h"
#include "app/render/UiStyle.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/FilledWidget.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetRoster.h"

namespace app {

namespace {

// The attribute locations 0 to 2 must match the pointers set in Init. Every vertex gets z 0, so
// what overlaps what depends on the order of the list.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Text is its glyphs' coverage in the font atlas; shapes are solid colour, and a program of
// their own spares their pixels the lookup (a software rasteriser would pay it regardless).
const char* kTextFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

const char* kSolidFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

glm::vec4 Shade(glm::vec4 color, float factor) {
    return {glm::min(glm::vec3(color) * factor, glm::vec3(1.f)), color.a};
}

// Greyed towards ink and flat: what a control that takes no taps looks like.
glm::vec4 Disabled(glm::vec4 color) {
    const float grey = glm::dot(glm::vec3(color), glm::vec3(0.3f, 0.5f, 0.2f));
    return {glm::mix(glm::vec3(grey), glm::vec3(ui_style::kInk), 0.5f), color.a};
}

// What is drawn on a disabled control: parchment at 45 %.
glm::vec4 DisabledMark(glm::vec4 color) {
    return {glm::vec3(ui_style::kParchment), color.a * ui_style::kDisabledAlpha};
}

bool Disabled(const ui::Widget& widget) {
    const auto* button = widget.Object().Get<ui::Button>();
    return button && !button->interactable;
}

// A caption sits on its button's object or is a child of it, and greys with it.
bool OnDisabledButton(const ui::Widget& label) {
    const engine::SceneObject* parent = label.Object().Parent();
    const auto* button = parent ? parent->Get<ui::Button>() : nullptr;
    return Disabled(label) || (button && !button->interactable);
}

float Corner(const ui::Rect& rect) {
    return std::min(rect.Size().x, rect.Size().y) * 0.14f;
}

// A raised face over a darker lip and a shadow; held down, it sinks onto the lip. A disabled
// button is flat and grey.
void AppendButton(std::vector<UiVertex>& out, const ui::Rect& rect, glm::vec4 color, bool enabled,
                  bool pressed) {
    namespace s = ui_style;
    const float corner = Corner(rect);
    if (!enabled) {
        AppendRoundedRect(out, rect, corner, Disabled(color));
        return;
    }
    const float lip = std::min(s::kButtonLip, rect.Size().y * 0.12f);
    // Held down, it sinks onto where its shadow lay.
    const glm::vec2 drop{0.f, pressed ? -std::min(s::kButtonPressDrop, lip) : 0.f};
    if (!pressed) {
        const glm::vec2 offset = s::kButtonShadowOffset;
        AppendRoundedRect(out, {rect.min + offset, rect.max + offset}, corner,
                          {glm::vec3(s::kShadow), s::kShadow.a * color.a});
    }
    // The lip shows only under the face's foot: an opaque face hides the rest of it, so only
    // that much is drawn (a translucent one lets all of it through).
    const float lipTop =
        color.a >= 1.f ? std::min(rect.min.y + lip + 2.f * corner, rect.max.y) : rect.max.y;
    AppendRoundedRect(out, {rect.min + drop, glm::vec2(rect.max.x, lipTop) + drop}, corner,
                      Shade(color, s::kButtonLipShade));
    const ui::Rect face{{rect.min.x, rect.min.y + lip + drop.y}, rect.max + drop};
    const glm::vec4 faceColor = pressed ? Shade(color, s::kPressedShade) : color;
    AppendRoundedRect(out, face, corner, faceColor);
    // The light catches its top edge.
    const float band = std::max(2.f, face.Size().y * 0.08f);
    AppendRect(out, {{face.min.x + corner, face.max.y - band}, {face.max.x - corner, face.max.y}},
               Shade(faceColor, s::kButtonHighlight));
}

// A dialog: its shadow, its fill and a gold frame.
void AppendFramedPanel(std::vector<UiVertex>& out, const ui::Rect& rect, glm::vec4 color) {
    namespace s = ui_style;
    const glm::vec2 drop{s::kShadowOffset, -s::kShadowOffset};
    const float a = color.a;
    AppendRect(out, {rect.min + drop, rect.max + drop}, {glm::vec3(s::kShadow), s::kShadow.a * a});
    AppendRect(out, rect, color);
    AppendOutline(out, rect, s::kFrameWidth, {glm::vec3(s::kFrame), a});
}

bool HeldOver(const ui::UiSystem* system, const ui::Widget& widget, const ui::Rect& rect) {
    if (!system) return false;
    const std::optional<glm::vec2> at = system->HeldAt(widget.Object());
    return at && rect.Contains(*at);
}

void AppendWidget(const ui::Widget& widget, ui::WidgetKind kind, const FontAtlas& font,
                  const ui::UiSystem* system, std::vector<UiVertex>& out) {
    if (kind == ui::WidgetKind::Plain) return;
    glm::vec4 color = widget.color;
    color.a *= ui::WidgetRoster::InheritedAlpha(widget);
    if (color.a <= 0.f) return;
    const ui::Rect rect = widget.ScreenRect();

    using K = ui::WidgetKind;
    if (kind == K::Label) {
        const auto* label = static_cast<const ui::Label*>(&widget);
        if (OnDisabledButton(widget)) color = DisabledMark(color);
        const FittedText fit =
            font.Fit(label->text, rect.Size(), float(label->fontSize), label->face);
        // Headings stand off what lies behind them on a shadow of their own.
        if (label->face == ui::Face::Title)
            font.Append(out, fit.text, rect.Center() + glm::vec2(2.f, -3.f), fit.size,
                        {glm::vec3(ui_style::kShadow), color.a * 0.7f}, label->face);
        font.Append(out, fit.text, rect.Center(), fit.size, color, label->face);
    } else if (kind == K::Slider) {
        const auto* slider = static_cast<const ui::Slider*>(&widget);
        const glm::vec2 c = rect.Center(), s = rect.Size();
        const ui::Rect track = ui::Rect::Centered(c, {s.x, std::max(s.y * 0.3f, 2.f)});
        AppendRect(out, track, Shade(color, 0.35f));
        AppendRect(out, FillRect(track, slider->Value()), color);
        const float x = rect.min.x + s.x * slider->Value();
        const float h = s.y;
        AppendRect(out, ui::Rect::Centered({x, c.y}, {std::max(h * 0.5f, 6.f), h}),
                   Shade(color, 1.f));
    } else if (kind == K::Joystick) {
        const auto* stick = static_cast<const ui::Joystick*>(&widget);
        const glm::vec2 c = widget.ScreenPosition();
        const float r = stick->radius;
        AppendDisc(out, c, r, {glm::vec3(color) * 0.2f, color.a * 0.25f});
        AppendRing(out, c, r * 0.92f, r, {glm::vec3(color), color.a * 0.8f});
        AppendDisc(out, c + stick->Axis() * r, r * 0.4f, {glm::vec3(color), color.a * 0.85f});
    } else if (kind == K::Button) {
        const auto* button = static_cast<const ui::Button*>(&widget);
        const bool enabled = button->interactable;
        AppendButton(out, rect, color, enabled, enabled && HeldOver(system, widget, rect));
    } else if (kind == K::Sprite || kind == K::Image) {
        const auto* filled = static_cast<const ui::FilledWidget*>(&widget);
        // A picture that is the button greys as a button does; one on a button fades as its
        // caption does.
        if (Disabled(widget))
            color = Disabled(color);
        else if (OnDisabledButton(widget))
            color = DisabledMark(color);
        if (!AppendIcon(out, filled->spriteName, rect, color, filled->FillAmount()))
            AppendRect(out, FillRect(rect, filled->FillAmount()), color);
    } else if (kind == K::Panel) {
        if (static_cast<const ui::Panel*>(&widget)->framed)
            AppendFramedPanel(out, rect, color);
        else
            AppendRect(out, rect, color);
    }
}

bool Under(const engine::SceneObject& object, const engine::SceneObject* ancestor) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

int FrontDepth(const engine::SceneObject* screen) {
    const ui::Widget* w = screen->Get<ui::Widget>();
    return w ? w->depth : INT_MIN;
}

}  // namespace

void BuildUi(const engine::Runtime& runtime, const FontAtlas& font, std::vector<UiVertex>& out) {
    BuildUi(runtime, font, ScreenFade{}, out);
}

const engine::SceneObject* FrontScreen(const engine::Runtime& runtime) {
    ui::WidgetRoster* roster = runtime.FindService<ui::WidgetRoster>();
    if (!roster) return nullptr;
    const engine::SceneObject* front = nullptr;
    for (const ui::WidgetRoster::Member& m : roster->BackToFront()) {
        if (m.kind != ui::WidgetKind::Panel || !m.widget->IsLive()) continue;
        const auto* panel = static_cast<const ui::Panel*>(m.widget);
        if (panel->modal || panel->fillsScreen) front = &panel->Object();
    }
    return front;
}

void BuildUi(const engine::Runtime& runtime, const FontAtlas& font, const ScreenFade& fade,
             std::vector<UiVertex>& out) {
    ui::WidgetRoster* roster = runtime.FindService<ui::WidgetRoster>();
    if (!roster) return;
    const ui::UiSystem* system = runtime.FindService<ui::UiSystem>();
    const bool fading = fade.screen && fade.shown < 1.f;
    const float rise = ui_style::kScreenRise * (1.f - fade.shown);
    for (const ui::WidgetRoster::Member& m : roster->BackToFront()) {
        if (!m.widget->IsLive()) continue;
        const size_t first = out.size();
        AppendWidget(*m.widget, m.kind, font, system, out);
        if (fading && Under(m.widget->Object(), fade.screen))
            for (size_t i = first; i < out.size(); ++i) {
                out[i].color.a *= fade.shown;
                out[i].position.y -= rise;
            }
    }
    // The keyboard and gamepad focus: a ring over everything, so it is never hidden.
    const engine::SceneObject* focused = system ? system->Focused() : nullptr;
    if (const ui::Widget* w = focused ? focused->Get<ui::Widget>() : nullptr) {
        const float t = ui_style::kFocusWidth;
        const ui::Rect r = w->ScreenRect();
        ui::Rect ring{r.min - t, r.max + t};
        glm::vec4 color = ui_style::kFocus;
        if (fading && Under(*focused, fade.screen)) {  // it comes up with its screen
            color.a *= fade.shown;
            ring.min.y -= rise;
            ring.max.y -= rise;
        }
        AppendRoundedOutline(out, ring, Corner(r) + t, t, color);
    }
}

void AppendCurtain(std::vector<UiVertex>& out, glm::vec2 screen, float opacity) {
    if (opacity <= 0.f) return;
    glm::vec4 color = ui_style::kCurtain;
    color.a *= std::min(opacity, 1.f);
    AppendRect(out, {{0.f, 0.f}, screen}, color);
}

float CurtainOpacity(double sinceLoad) {
    const float t = float(sinceLoad) / ui_style::kCurtainSeconds;
    if (t >= 1.f || t < 0.f) return 0.f;
    return 1.f - t * t * (3.f - 2.f * t);  // eased: out of the dusk quickly, settling slowly
}

UiRenderer::~UiRenderer() {
    // Names still 0 were never created, as when Init stopped early. The OpenGL context must still
    // be current here.
    if (texture_) glDeleteTextures(1, &texture_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool UiRenderer::Init(const std::string& bodyFont, const std::string& titleFont, std::string& error,
                      std::string& titleError) {
    if (!font_.Load(bodyFont, titleFont, error, titleError)) return false;
    if (!text_.Build(kVertex, kTextFragment, error) ||
        !solid_.Build(kVertex, kSolidFragment, error))
        return false;
    textProjection_ = text_.Uniform("uProjection");
    solidProjection_ = solid_.Uniform("uProjection");
    atlasSlot_ = text_.Uniform("uAtlas");

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.Width(), font_.Height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font_.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::Draw(const engine::Runtime& runtime, glm::ivec2 size) {
    vertices_.clear();
    drawCalls_ = 0;
    // A new scene comes up out of the curtain, a new screen over the last one fades and rises
    // in. Drawn only: the scene loaded, and the screen took input, when they were asked to.
    // Two scenes in a row never share an address (the next is built before the last is taken
    // down), so the pointer tells them apart; it is never followed.
    const engine::Scene* scene = runtime.ActiveScene();
    const double now = runtime.Time().realTime;
    const engine::SceneObject* front = FrontScreen(runtime);
    if (scene != shownScene_) {
        if (shownScene_ && transitions_) curtainFrom_ = now;
        shownScene_ = scene;
    } else if (front != frontScreen_ && front && transitions_ && FrontDepth(front) > frontDepth_) {
        // Over the last one; going back down to a screen that was there all along is a cut.
        risingScreen_ = front;
        risingFrom_ = now;
    }
    frontScreen_ = front;
    frontDepth_ = front ? FrontDepth(front) : INT_MIN;
    ScreenFade fade;
    if (transitions_ && risingScreen_ == front) {
        const float t = float(now - risingFrom_) / ui_style::kScreenSeconds;
        fade = {front, std::clamp(t, 0.f, 1.f)};
    }
    BuildUi(runtime, font_, fade, vertices_);
    const UiViewport fit = UiViewport::Fit(glm::vec2(size));
    if (transitions_) AppendCurtain(vertices_, fit.screen, CurtainOpacity(now - curtainFrom_));
    if (vertices_.empty() || size.x <= 0 || size.y <= 0) return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const glm::mat4 projection = glm::ortho(0.f, fit.screen.x, 0.f, fit.screen.y, -1.f, 1.f);
    glUseProgram(text_.Id());
    glUniformMatrix4fv(textProjection_, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(atlasSlot_, 0);
    glUseProgram(solid_.Id());
    glUniformMatrix4fv(solidProjection_, 1, GL_FALSE, glm::value_ptr(projection));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Back to front as built: one draw per run of text or of shapes.
    auto solid = [&](size_t vertex) { return vertices_[vertex].uv.x < 0.f; };
    GLuint current = solid_.Id();
    for (size_t first = 0; first < vertices_.size();) {
        const bool shape = solid(first);
        size_t end = first + 3;
        while (end < vertices_.size() && solid(end) == shape) end += 3;
        const GLuint program = shape ? solid_.Id() : text_.Id();
        if (program != current) glUseProgram(current = program);
        glDrawArrays(GL_TRIANGLES, GLint(first), GLsizei(std::min(end, vertices_.size()) - first));
        ++drawCalls_;
        first = end;
    }
    glBindVertexArray(0);
}

}  // namespace app
