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
    // Footsteps that crunch, for snow.
    std::vector<float> snowStep(unsigned variation) const;
    // One second of engine at `level` 0 (idle) to 1 (top speed), looping
    // seamlessly: every partial is a whole number of hertz.
    std::vector<float> engineLoop(int level, int levels) const;
    // Two seconds of the police siren's wail, looping.
    std::vector<float> sirenLoop() const;
    std::vector<float> door() const;    // a car door shutting
    // A wooden door swinging open: the latch, a short creak of the hinge, a soft knock.
    std::vector<float> houseDoor() const;
    std::vector<float> pickup() const;  // a task done, a thing picked up
    std::vector<float> coin() const;    // cash coming in
    // A short loop for a screen: the same name always gives the same tune.
    std::vector<float> musicLoop(const std::string& screen) const;

    int sampleRate() const { return rate_; }

private:
    int rate_;
};

}  // namespace pd
