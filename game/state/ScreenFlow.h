#pragma once
// Pieces every screen controller shares: the sound rule at screen start and
// the background half of the loading routine.

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Object.h"

namespace pd {

class Text;
class Slider;

// Full volume when "Volume_" is 1, silence otherwise.
void applyStoredVolume();

// Starts the background load of `levelName` and, once per frame until it
// completes, writes the progress (divided by 0.9, clamped, rounded) with
// `suffix` to `text` and to `slider` when given. Ends with the loading panel
// still up when the scene is unknown.
Routine loadInBackground(std::string levelName, Ref<Text> text, std::string suffix, Ref<Slider> slider = {});

// The percentage text for a load progress: 0.45 gives "50" + suffix.
std::string progressText(float progress, const std::string& suffix);

}  // namespace pd
