#include "app/game/MusicScore.h"

#include <sstream>

namespace pd {

namespace {

// A melody line as text: note names with octave and a length in beats,
// "R" for a rest, e.g. "G4:1 C5:0.5 R:0.5".
void melody(Score& s, int channel, const std::string& line, int velocity, float from = 0.0f) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    std::istringstream in(line);
    float at = from;
    for (std::string word; in >> word;) {
        std::size_t colon = word.find(':');
        float length = std::stof(word.substr(colon + 1));
        std::string pitch = word.substr(0, colon);
        if (pitch != "R") {
            int key = kSemitone[pitch[0] - 'A'];
            std::size_t i = 1;
            if (pitch[i] == '#') key += 1, ++i;
            else if (pitch[i] == 'b') key -= 1, ++i;
            key += (pitch[i] - '0' + 1) * 12;
            s.notes.push_back({channel, key, at, length * 0.92f, velocity});
        }
        at += length;
    }
}

struct Chord {
    int root;                // MIDI key of the chord's root, around the third octave
    std::vector<int> tones;  // semitones above the root
};

const std::vector<int> kMajor{0, 4, 7}, kMinor{0, 3, 7}, kMajor7{0, 4, 7, 11}, kMinor7{0, 3, 7, 10},
    kDominant7{0, 4, 7, 10};

// One chord a bar: held pad or a comp on every beat, and a bass on one and three.
void harmony(Score& s, int padChannel, int bassChannel, const std::vector<Chord>& bars, bool comp, int velocity) {
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        float at = float(bar) * 4.0f;
        const Chord& c = bars[bar];
        for (int tone : c.tones) {
            if (comp)
                for (int beat = 0; beat < 4; ++beat)
                    s.notes.push_back({padChannel, c.root + 12 + tone, at + float(beat) + (beat % 2 ? 0.5f : 0.0f),
                                       0.45f, velocity - (beat % 2 ? 12 : 0)});
            else
                s.notes.push_back({padChannel, c.root + 12 + tone, at, 3.9f, velocity});
        }
        s.notes.push_back({bassChannel, c.root - 12, at, 1.8f, velocity + 10});
        s.notes.push_back({bassChannel, c.root - (bar % 2 ? 5 : 12), at + 2.0f, 1.8f, velocity});
    }
}

// Kick on one and three, snare on two and four, hats on the eighths.
void drums(Score& s, int bars, int hat, int snare, int velocity) {
    for (int bar = 0; bar < bars; ++bar) {
        float at = float(bar) * 4.0f;
        for (int eighth = 0; eighth < 8; ++eighth)
            s.notes.push_back({9, hat, at + float(eighth) * 0.5f, 0.25f, velocity - (eighth % 2 ? 25 : 10)});
        s.notes.push_back({9, 36, at, 0.5f, velocity});
        s.notes.push_back({9, 36, at + 2.0f, 0.5f, velocity - 10});
        if (snare) {
            s.notes.push_back({9, snare, at + 1.0f, 0.5f, velocity - 5});
            s.notes.push_back({9, snare, at + 3.0f, 0.5f, velocity - 5});
        }
    }
}

Score menuTheme() {
    Score s{"menu", 118.0f, 32.0f, true, {61, 48, 33}, {}};  // brass, strings, finger bass
    melody(s, 0,
           "G4:1 C5:1 E5:1 G5:1 A5:2 G5:1 E5:1 F5:1 A5:1 C6:1 A5:1 G5:3 R:1 "
           "E5:1 G5:1 C6:1 G5:1 A5:1.5 G5:0.5 E5:1 C5:1 D5:1 F5:1 E5:1 D5:1 C5:3 R:1",
           92);
    harmony(s, 1, 2, {{48, kMajor}, {45, kMinor}, {41, kMajor}, {43, kMajor}, {48, kMajor}, {45, kMinor},
                      {43, kDominant7}, {48, kMajor}},
            false, 62);
    drums(s, 8, 42, 38, 84);
    return s;
}

Score shopTheme() {
    Score s{"shop", 100.0f, 32.0f, true, {4, 11, 32}, {}};  // electric piano, vibraphone, upright bass
    melody(s, 0,
           "A4:0.5 C5:0.5 F5:1 E5:0.5 D5:0.5 C5:1 D5:0.5 F5:0.5 A5:1.5 G5:0.5 F5:1 "
           "Bb4:0.5 D5:0.5 G5:1 F5:0.5 E5:0.5 D5:1 C5:0.5 E5:0.5 G5:1 Bb5:1 A5:1 "
           "A4:0.5 C5:0.5 F5:1 E5:0.5 D5:0.5 C5:1 D5:0.5 F5:0.5 A5:1.5 G5:0.5 F5:1 "
           "Bb4:0.5 D5:0.5 G5:1 F5:0.5 E5:0.5 D5:1 C5:1 F5:3",
           80);
    harmony(s, 1, 2, {{41, kMajor7}, {38, kMinor7}, {43, kMinor7}, {48, kDominant7}, {41, kMajor7}, {38, kMinor7},
                      {43, kMinor7}, {48, kDominant7}},
            true, 54);
    drums(s, 8, 44, 37, 62);  // pedal hats and a rim click: brushes, nearly
    return s;
}

Score summerTheme() {
    Score s{"summer", 126.0f, 32.0f, true, {12, 25, 34}, {}};  // marimba, steel guitar, picked bass
    melody(s, 0,
           "F#5:0.5 A5:0.5 D6:1 A5:0.5 F#5:0.5 D5:1 G5:0.5 B5:0.5 D6:1 B5:1 G5:1 "
           "F#5:0.5 D5:0.5 B4:1 D5:0.5 F#5:0.5 B5:1 E5:0.5 C#5:0.5 A4:1 R:2 "
           "F#5:0.5 A5:0.5 D6:1 A5:0.5 F#5:0.5 D5:1 G5:0.5 B5:0.5 D6:1 E6:2 "
           "D6:0.5 B5:0.5 F#5:1 A5:0.5 G5:0.5 E5:1 D5:3 R:1",
           88);
    harmony(s, 1, 2, {{50, kMajor}, {43, kMajor}, {47, kMinor}, {45, kMajor}, {50, kMajor}, {43, kMajor},
                      {40, kMinor7}, {50, kMajor}},
            true, 58);
    drums(s, 8, 42, 38, 80);
    return s;
}

Score winterTheme() {
    Score s{"winter", 110.0f, 32.0f, true, {9, 48, 45}, {}};  // glockenspiel, strings, pizzicato
    melody(s, 0,
           "D5:1 B5:1 A5:1 G5:1 D5:3 R:1 E5:1 C6:1 B5:1 A5:1 F#5:3 R:1 "
           "D6:1 D6:1 C6:1 A5:1 B5:2 G5:2 A5:1 B5:0.5 A5:0.5 G5:1 F#5:1 G5:3 R:1",
           84);
    harmony(s, 1, 2, {{43, kMajor}, {43, kMajor}, {48, kMajor}, {50, kMajor}, {43, kMajor}, {40, kMinor},
                      {50, kDominant7}, {43, kMajor}},
            false, 58);
    // Sleigh bells on the eighths and a soft kick; no snare.
    drums(s, 8, 54, 0, 70);
    return s;
}

Score winFanfare() {
    Score s{"win", 124.0f, 8.0f, false, {56, 61, 47}, {}};  // trumpet, brass, timpani
    melody(s, 0, "G4:0.5 C5:0.5 E5:0.5 G5:1.5 E5:0.5 G5:2.5", 110);
    melody(s, 1, "E4:0.5 G4:0.5 C5:0.5 E5:1.5 C5:0.5 E5:2.5", 96);
    for (float beat : {0.0f, 1.5f, 3.0f}) s.notes.push_back({2, 36, beat, 0.5f, 100});
    s.notes.push_back({2, 43, 3.5f, 2.0f, 90});
    return s;
}

Score failSting() {
    Score s{"fail", 90.0f, 5.0f, false, {57, 48}, {}};  // trombone, strings
    melody(s, 0, "G3:0.75 F#3:0.75 F3:0.75 E3:2.5", 92);
    s.notes.push_back({1, 40, 2.25f, 2.5f, 60});
    s.notes.push_back({1, 43, 2.25f, 2.5f, 60});
    s.notes.push_back({1, 46, 2.25f, 2.5f, 60});
    return s;
}

}  // namespace

const std::vector<Score>& gameScores() {
    static const std::vector<Score> scores{menuTheme(), shopTheme(), summerTheme(), winterTheme(), winFanfare(), failSting()};
    return scores;
}

const Score* findScore(const std::string& name) {
    for (const Score& s : gameScores())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace pd
