#pragma once
// The game's music as note data: a theme per screen and season, a win
// fanfare and a fail sting, written for General MIDI instruments. Loops are
// whole bars, so they repeat on the beat.

#include <string>
#include <vector>

namespace pd {

struct ScoreNote {
    int channel;     // General MIDI channel; 9 is the drum kit
    int key;         // MIDI key number
    float start;     // in beats from the top
    float length;    // in beats
    int velocity;    // 1..127
};

struct Score {
    std::string name;
    float tempo = 120.0f;  // beats per minute
    float beats = 32.0f;   // the loop's length; a one-shot ends after its last note rings out
    bool loops = true;
    std::vector<int> programs;  // by channel, -1 for unused
    std::vector<ScoreNote> notes;
    float seconds() const { return beats * 60.0f / tempo; }
};

// "menu", "shop", "summer", "winter", "win", "fail".
const std::vector<Score>& gameScores();
const Score* findScore(const std::string& name);

}  // namespace pd
