/*
 * Applies the stored volume and drives a background load whose progress goes to a label and a
 * slider. Both take their value from clampedProgress, so they agree.
 */
#include "game/state/ScreenFlow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace pd {

void applyStoredVolume() {
    Engine& e = Engine::current();
    e.audio().setListenerVolume(e.store().getInt("Volume_") == 1 ? 1.0f : 0.0f);
}

// A progress of 0.9 already counts as full: 0.3 gives a third, shown as 33, and 0.95 is held at 1.
static float clampedProgress(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

std::string progressText(float progress, const std::string& suffix) {
    long percent = std::lround(clampedProgress(progress) * 100.0f);
    return std::to_string(percent) + suffix;
}

Routine loadInBackground(std::string levelName, Ref<Text> text, std::string suffix, Ref<Slider> slider) {
    auto load = Engine::current().scenes().loadSceneAsync(levelName);
    if (!load) co_return;
    // Written before each wait, so the first value appears at once; nothing is written after the
    // load is done.
    while (!load->isDone()) {
        if (slider) slider->value = clampedProgress(load->progress());
        if (text) text->text = progressText(load->progress(), suffix);
        co_await nextFrame();
    }
}

}  // namespace pd
