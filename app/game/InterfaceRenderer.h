#pragma once
// Draws every canvas by sort order on the 1280 x 720 virtual screen: images,
// texts, buttons with pressed and disabled looks, sliders, input fields with
// a text cursor, and scroll lists clipped to their frame.

#include <map>
#include <vector>
#include <string>
#include <vector>

#include "app/game/FrameRecord.h"
#include "app/game/MinimapPainter.h"
#include "app/game/Painter2D.h"
#include "app/game/PointerState.h"
#include "engine/ui/InterfaceLayers.h"
#include "engine/ui/Text.h"

namespace pd {

class Canvas;
class GameObject;
class Image;
class ImageCache;
class TextCache;

class InterfaceRenderer {
public:
    InterfaceRenderer(Painter2D& painter, TextCache& texts, ImageCache& images)
        : painter_(painter), texts_(texts), images_(images), minimap_(painter) {}

    // Canvases with a negative sort order are backdrops and draw behind the
    // world; the rest, and the immediate-mode buttons, in front of it.
    enum class Layer { BehindWorld, InFront };
    void draw(Layer layer, const Viewport& viewport, const PointerState& pointer, double time, FrameRecord& record);
    // A text inside a rectangle, as a Text component would show it; also
    // used for the HUD's distance labels and the immediate-mode buttons.
    void drawText(const Rect& rect, const std::string& utf8, int fontSize, TextAlignment alignment, Color color,
                  const Viewport& viewport, TextFont face = TextFont::Body);

    // The panels and buttons laid straight on a canvas in the last frame,
    // full-screen ones aside: what the HUD under them must keep clear of.
    const std::vector<Rect>& hudPanels() const { return panels_; }

private:
    void drawElement(GameObject& object, const Viewport& viewport, FrameRecord& record);
    // What a text shows this frame: a counting number's current step.
    std::string animatedText(const Text& text);
    void drawKeyCap(const Rect& button, const char* cap, bool pressed, const Viewport& viewport);
    void drawSkinnedBox(const Rect& rect, const Image& image, Color colour, bool pressed, float fill);

    Painter2D& painter_;
    TextCache& texts_;
    ImageCache& images_;
    MinimapPainter minimap_;
    std::vector<InterfaceLayer> layers_;  // this frame's, in draw order
    bool haveLayers_ = false;             // found by this frame's backdrop pass
    const PointerState* pointer_ = nullptr;
    double time_ = 0;
    // Counting numbers: what each shows now and where it is going.
    struct Count { double shown = 0, from = 0, target = 0, since = 0, seen = 0; };
    std::map<const Text*, Count> counts_;
    // When each panel came on screen, for its fade-in; panels not drawn in
    // a frame are forgotten, so they fade in again next time.
    std::map<const GameObject*, double> appeared_, appearedNow_;
    float fade_ = 1.0f;  // of the element being drawn, from its panel
    double lastDraw_ = -1.0;
    float slide_ = 0.0f;  // virtual pixels the element is drawn below its place
    std::vector<Rect> panels_, panelsNow_;
    bool skipModals_ = false;  // the layer being drawn leaves its open modal panels for a later one
};

}  // namespace pd
