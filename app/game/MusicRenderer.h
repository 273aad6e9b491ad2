#pragma once
// Renders a score to stereo samples with FluidSynth and Debian's General
// MIDI soundfont. A loop's ringing tail is folded back onto its start, so
// it repeats without a gap or a click.

#include <string>
#include <vector>

#include "app/game/MusicScore.h"

namespace pd {

struct RenderedMusic {
    std::string name;
    bool loops = true;
    std::vector<float> stereo;  // interleaved left, right; -1..1
};

class MusicRenderer {
public:
    static constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

    // False (with `error`) without FluidSynth in this build or without the soundfont.
    static bool render(const Score& score, int sampleRate, RenderedMusic& out, std::string& error,
                       const std::string& soundFont = kSoundFont);
};

}  // namespace pd
