// The game's own sounds: audible, never clipping, one tune per screen; and
// the names the scenes use find a sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/game/ClipSynth.h"
#include "app/game/SoundPlayer.h"
#include "engine/audio/Audio.h"

namespace pd {
namespace {

float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(Sound, EveryClipIsAudibleAndNeverClips) {
    ClipSynth synth(44100);
    const std::pair<const char*, std::vector<float>> clips[] = {
        {"click", synth.click()},         {"footstep", synth.footstep(1)}, {"horn", synth.horn()},
        {"chime", synth.chime()},         {"menu music", synth.musicLoop("Main Menu")}};
    for (const auto& [name, samples] : clips) {
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_GT(peak(samples), 0.1f) << name << " is too quiet to hear";
        EXPECT_LE(peak(samples), 1.0f) << name << " clips";
    }
    // A loop ends near silence, so its repeat does not click.
    std::vector<float> loop = synth.musicLoop("GamePlayMain");
    EXPECT_LT(std::fabs(loop.back()), 0.01f);
}

TEST(Sound, EachScreenHasItsOwnTuneAndKeepsIt) {
    ClipSynth synth(44100);
    EXPECT_EQ(synth.musicLoop("LevelSelection"), synth.musicLoop("LevelSelection"));
    EXPECT_NE(synth.musicLoop("LevelSelection"), synth.musicLoop("GamePlayMain"));
}

TEST(Sound, GameClipNamesFindOurSounds) {
    const std::pair<const char*, const char*> cases[] = {
        {"click", "click"}, {"ButtonClick", "click"}, {"FootStep_Grass", "footstep"},
        {"step", "footstep"}, {"Horn", "horn"},        {"police siren", "horn"}, {"win jingle", "chime"}};
    for (const auto& [game, ours] : cases) EXPECT_EQ(SoundPlayer::clipFor(game), ours) << game;
}

// With SDL's silent driver the whole path runs: the device opens, every
// clip is made, and the engine's calls reach the mixer without trouble.
TEST(Sound, PlaysThroughTheEngineOnASilentDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundPlayer player;
    std::string error;
    if (!player.open(error)) GTEST_SKIP() << error;
    Audio audio;
    player.attach(audio);
    audio.setListenerVolume(0.5f);
    audio.playOneShot("click");
    audio.playMusic("Main Menu");
    EXPECT_EQ(player.currentMusic(), "Main Menu");
    player.playMusic("Unknown Screen");  // falls back to a loop, does not go silent or fail
    EXPECT_EQ(player.currentMusic(), "Unknown Screen");
}

}  // namespace
}  // namespace pd
