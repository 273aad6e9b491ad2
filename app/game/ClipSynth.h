#pragma once
// The game's sounds, made in code at start-up: nothing is downloaded or
// shipped as a recording. Samples are mono floats in -1..1.

#include <string>
#include <vector>

namespace pd {

class ClipSynth {
public:
    explicit ClipSynth(int sampleRate) : rate_(sampleRate) {}

    std::vector<float> click() const;
    std::vector<float> footstep(unsigned variation) const;
    std::vector<float> horn() const;
    std::vector<float> chime() const;  // any clip the game names that we did not make
    // A short loop for a screen: the same name always gives the same tune.
    std::vector<float> musicLoop(const std::string& screen) const;

    int sampleRate() const { return rate_; }

private:
    int rate_;
};

}  // namespace pd
