/*
 * Keeps one process-wide record of the buttons drawn in a GUI pass and of the presses asked for by
 * label. The first Gui::button call of a frame clears the drawn list and drops stale presses; each
 * call then records its button and reports either a queued press or a release inside its
 * rectangle. pressByLabel() only queues: the press takes effect when a later button call with that
 * label consumes it.
 */
#include "engine/ui/Gui.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"

namespace pd {

namespace {

struct GuiState {
    std::uint64_t engine = 0;  // serial: a new engine may reuse an old one's address
    std::uint64_t frame = 0;
    std::vector<Gui::DrawnButton> drawn;
    struct Press {
        std::string label;
        std::uint64_t askedInFrame;
    };
    std::vector<Press> pendingPresses;
};

GuiState& state() {
    static GuiState s;
    return s;
}

// A new frame's pass starts a new list; another engine starts afresh.
void beginPassIfNew(GuiState& s, Engine& engine) {
    std::uint64_t frame = engine.time().frameCount();
    if (s.engine != engine.serial()) {
        s = GuiState{};
        s.engine = engine.serial();
    }
    if (s.frame != frame) {
        s.drawn.clear();
        s.frame = frame;
        // A press waits one pass for its button, not for ever.
        std::erase_if(s.pendingPresses, [frame](const GuiState::Press& p) { return p.askedInFrame + 1 < frame; });
    }
}

bool releasedInside(Engine& engine, Rect rect) {
    float screenHeight = engine.platform().screenSize.y;
    auto inside = [&](Vec2 bottomLeftPoint) {
        // Input counts y from the bottom and the rectangle from the top: on a screen 720 pixels
        // high, y = 700 becomes 20.
        return rect.contains(bottomLeftPoint.x, screenHeight - bottomLeftPoint.y);
    };
    Input& input = engine.input();
    for (const Touch& touch : input.touches())
        if (touch.phase == TouchPhase::Ended && inside(touch.position)) return true;
    return input.mouseButtonUp(0) && inside(input.mousePosition());
}

}  // namespace

bool Gui::button(Rect rect, const std::string& label) {
    Engine& engine = Engine::current();
    GuiState& s = state();
    beginPassIfNew(s, engine);
    s.drawn.push_back({rect, label});
    auto pending = std::find_if(s.pendingPresses.begin(), s.pendingPresses.end(),
                                [&](const GuiState::Press& p) { return p.label == label; });
    if (pending != s.pendingPresses.end()) {
        // One request gives one press: of two buttons sharing a label, the first to be called
        // takes it.
        s.pendingPresses.erase(pending);
        return true;
    }
    return releasedInside(engine, rect);
}

const std::vector<Gui::DrawnButton>& Gui::drawnButtons() {
    static const std::vector<DrawnButton> none;
    GuiState& s = state();
    Engine* engine = Engine::currentOrNull();
    // A list drawn in frame 10 is still returned in frame 11 and counts as gone from frame 12.
    if (!engine || s.engine != engine->serial() || s.frame + 1 < engine->time().frameCount()) return none;
    return s.drawn;
}

bool Gui::pressByLabel(const std::string& label) {
    const auto& drawn = drawnButtons();
    bool found = std::any_of(drawn.begin(), drawn.end(), [&](const DrawnButton& b) { return b.label == label; });
    // Stamped with the asking frame: asked in 10, the press survives the pass of 11 and is dropped
    // by a pass in 12.
    if (found) state().pendingPresses.push_back({label, Engine::current().time().frameCount()});
    return found;
}

}  // namespace pd
