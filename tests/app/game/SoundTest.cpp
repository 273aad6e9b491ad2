// The game's own sounds: audible, never clipping, one tune per screen; and
// the names the scenes use find a sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/game/ClipSynth.h"
#include "app/game/MusicRenderer.h"
#include "app/game/MusicScore.h"
#include "app/game/SoundPlayer.h"
#include "app/game/SoundDirector.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "game/gameplay/Conditioner.h"
#include "game/gameplay/GameManager.h"
#include "tests/app/game/LevelSession.h"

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
        {"step", "footstep"}, {"Horn", "horn"},        {"police siren", "horn"}, {"win jingle", "chime"},
        {"door", "door"},     {"Coin", "coin"},        {"pickup", "pickup"},     {"snow step", "snowstep"}};
    for (const auto& [game, ours] : cases) EXPECT_EQ(SoundPlayer::clipFor(game), ours) << game;
}

// The themes as the soundfont plays them: each one audible without
// clipping, different from the others, as long as its bars, and a loop's
// end leads back into its start without a jump.
TEST(Sound, EveryThemeRendersWithTheSoundfont) {
    std::vector<RenderedMusic> themes;
    for (const Score& score : gameScores()) {
        SCOPED_TRACE(score.name);
        RenderedMusic music;
        std::string why;
        if (!MusicRenderer::render(score, 44100, music, why)) GTEST_SKIP() << why;
        std::size_t frames = music.stereo.size() / 2;
        if (score.loops) EXPECT_NEAR(double(frames), score.seconds() * 44100.0, 2.0);
        else EXPECT_GT(frames, std::size_t(score.seconds() * 44100.0f));
        EXPECT_GT(peak(music.stereo), 0.2f) << "too quiet";
        EXPECT_LE(peak(music.stereo), 0.851f) << "clips";
        if (score.loops) {
            float jump = std::fabs(music.stereo[0] - music.stereo[music.stereo.size() - 2]);
            EXPECT_LT(jump, 0.2f) << "the loop point jumps";
        }
        for (const RenderedMusic& other : themes) EXPECT_NE(other.stereo, music.stereo) << other.name;
        themes.push_back(std::move(music));
    }
    EXPECT_TRUE(findScore("menu") && findScore("summer") && findScore("winter") && findScore("shop") && findScore("win"));
}

// Engine loops rise in pitch with speed and every effect is audible.
TEST(Sound, EffectsAreAudibleAndTheEngineRisesWithSpeed) {
    ClipSynth synth(44100);
    for (const auto& clip : {synth.door(), synth.houseDoor(), synth.pickup(), synth.coin(), synth.sirenLoop(), synth.snowStep(0)}) {
        EXPECT_GT(peak(clip), 0.1f);
        EXPECT_LE(peak(clip), 1.0f);
    }
    // The strongest period (autocorrelation over 30 to 220 Hz) shortens as the car speeds up.
    auto period = [](const std::vector<float>& s) {
        std::size_t best = 0;
        double bestScore = -1e30;
        for (std::size_t lag = 200; lag < 1470; ++lag) {
            double sum = 0;
            for (std::size_t i = 0; i + lag < 22050; ++i) sum += double(s[i]) * double(s[i + lag]);
            if (sum > bestScore) bestScore = sum, best = lag;
        }
        return best;
    };
    EXPECT_GT(period(synth.engineLoop(0, 5)), period(synth.engineLoop(4, 5)));
}

// SDL's silent driver: the whole path runs (the device opens, every clip
// is made) and nothing is heard.
class SoundOnASilentDevice : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        if (!player.open(error)) GTEST_SKIP() << error;
    }
    SoundPlayer player;
};

// The engine's calls reach the mixer without trouble.
TEST_F(SoundOnASilentDevice, PlaysThroughTheEngine) {
    Audio audio;
    player.attach(audio);
    audio.setListenerVolume(0.5f);
    audio.playOneShot("click");
    audio.playMusic("Main Menu");
    EXPECT_EQ(player.currentMusic(), "Main Menu");
    player.playMusic("Unknown Screen");  // falls back to a loop, does not go silent or fail
    EXPECT_EQ(player.currentMusic(), "Unknown Screen");
}

// In a mission: the season's theme; when time runs out the rules mute the
// game, yet a player with sound on keeps the music, lowered, under the fail
// panel; a player who turned sound off hears nothing.
TEST_F(SoundOnASilentDevice, TheMusicGoesOnLoweredUnderTheFailPanel) {
    LevelSession level("sound");
    Engine& engine = level.engine();
    engine.store().setString("Mode", "Summer");
    engine.store().setInt("Volume_", 1);
    level.enterLevel();
    SoundDirector director;
    director.update(engine, player);
    EXPECT_EQ(player.currentMusic(), "summer");
    EXPECT_FLOAT_EQ(player.musicLevel(), 1.0f);

    level.manager()->GameFailedPanel->setActive(true);
    engine.audio().setListenerVolume(0.0f);
    director.update(engine, player);
    EXPECT_EQ(player.currentMusic(), "summer");
    EXPECT_FLOAT_EQ(player.listenerVolume(), 1.0f);
    EXPECT_LT(player.musicLevel(), 0.5f);
    EXPECT_GT(player.musicLevel(), 0.1f);

    engine.store().setInt("Volume_", 0);
    director.update(engine, player);
    EXPECT_FLOAT_EQ(player.listenerVolume(), 0.0f);
}

// Winter steps crunch in the street, not on the floor at home; summer never.
TEST_F(SoundOnASilentDevice, StepsCrunchOnWinterStreetsOnly) {
    LevelSession level("steps");
    Engine& engine = level.engine();
    engine.store().setString("Mode", "Winter");
    level.enterLevel();
    SoundDirector director;
    GameManager& m = *level.manager();
    director.update(engine, player);
    EXPECT_FALSE(player.snowUnderfoot()) << "the officer wakes up at home";
    m.Player->transform().setPosition(m.car1->transform().position() + Vec3{3, 0, 0});
    director.update(engine, player);
    EXPECT_TRUE(player.snowUnderfoot()) << "beside the police car in the street";
    engine.store().setString("Mode", "Summer");
    director.update(engine, player);
    EXPECT_FALSE(player.snowUnderfoot());
}

// The police station's door, opened as the player's "Open" button does it,
// sounds once as it swings open, and not again while it stays open.
TEST_F(SoundOnASilentDevice, ABuildingDoorSoundsAsItOpens) {
    LevelSession level("door");
    Engine& engine = level.engine();
    level.enterLevel();
    SoundDirector director;
    director.update(engine, player);
    EXPECT_NE(player.lastEffect(), "housedoor");

    GameManager& m = *level.manager();
    GameObject* env = engine.scenes().activeScene()->findRoot("Env");
    ASSERT_NE(env, nullptr);
    GameObject* door = env->findChild("PoliceStation")->findChild("Door");
    ASSERT_NE(door, nullptr);
    Conditioner* conditioner = m.Pl_Conditioner ? m.Pl_Conditioner.get() : Conditioner::instance.get();
    ASSERT_NE(conditioner, nullptr);
    conditioner->colObj = door->getComponent<Collider>();
    m.Door_Fun();
    director.update(engine, player);
    EXPECT_EQ(player.lastEffect(), "housedoor");

    player.play("pickup", 1.0f);
    director.update(engine, player);
    EXPECT_EQ(player.lastEffect(), "pickup") << "an open door stays quiet";
}

}  // namespace
}  // namespace pd
