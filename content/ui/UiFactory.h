#pragma once
// Small builders for the interface of every screen, so scene files read as
// a list of what is on screen and where.

#include <string>

#include "engine/ui/Theme.h"

#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace pd {

class GameObject;
class Scene;
class Text;
class Button;
class Image;
class Slider;
class InputField;

namespace ui {

// Anchors on the parent, as fractions.
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};
inline constexpr Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vec2 kBottomRight{1.0f, 0.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f};
inline constexpr Vec2 kRight{1.0f, 0.5f};

GameObject& canvas(Scene& scene, const std::string& name, int sortOrder = 0);
// A full-screen (stretched) panel with a background colour.
GameObject& panel(GameObject& parent, const std::string& name, Color background, bool active = true);
// A full-screen shade for a dialog, closed at first: open, it draws above
// and blocks everything else of the screen (see ModalPanel).
GameObject& modal(GameObject& parent, const std::string& name, Color shade);
// A sized box at an anchor.
GameObject& box(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                Color background);
// An empty positioned group (no graphic).
GameObject& group(GameObject& parent, const std::string& name, Vec2 anchor = kCenter, Vec2 position = {},
                  Vec2 size = {1280, 720});
Text& text(GameObject& parent, const std::string& name, const std::string& content, Vec2 anchor, Vec2 position,
           Vec2 size, int fontSize = 28, Color color = Color::white());
// A button with a background and a child "Text" label.
Button& button(GameObject& parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 position,
               Vec2 size = {220, 80}, Color background = theme::kPrimary);
// An icon-font glyph at the left of a button, its word moved over.
void addIcon(Button& button, const char* glyph, Color color = Color::white());
// The gold coin that stands beside every cash amount.
Text& coinIcon(GameObject& parent, Vec2 anchor, Vec2 position, float side = 40.0f);
Image& image(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 position,
             Vec2 size, Color tint = Color::white());
Slider& slider(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
InputField& inputField(GameObject& parent, const std::string& name, const std::string& placeholder, Vec2 anchor,
                       Vec2 position, Vec2 size);

// The loading panel every screen carries: hidden, with a percentage text.
struct LoadingPanel {
    GameObject* panel;
    Text* text;
    Slider* slider;
};
LoadingPanel loadingPanel(GameObject& parent, bool withSlider = false);

}  // namespace ui
}  // namespace pd
