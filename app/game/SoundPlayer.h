#pragma once
// Plays the game's sounds with SDL2_mixer: one-shot clips by name at the
// listener volume, a music theme per screen and season (rendered from our
// scores in the background at start-up; a short synthesised loop until
// then), and the running sounds of the car: its engine and its siren.
// Without an audio device the game goes on silently (logged once).

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game/MusicRenderer.h"

struct Mix_Chunk;

namespace pd {

class Audio;

class SoundPlayer {
public:
    SoundPlayer() = default;
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Opens the device and makes every clip; false (and silence) without one.
    bool open(std::string& error);
    bool isOpen() const { return open_; }
    // Routes the engine's audio calls here.
    void attach(Audio& audio);
    // Once a frame: takes the rendered music when it is ready.
    void update();

    void play(const std::string& clip, float volume);
    // A theme by name ("menu", "shop", "summer", "winter", "win") or a
    // screen's own loop; the same name keeps playing. A one-shot theme plays
    // once and leaves silence after it.
    void playMusic(const std::string& name);
    void setListenerVolume(float volume);
    // The music's share of the listener volume: 1 normally, lower while a
    // panel asks the player to decide.
    void setMusicLevel(float level);
    // The car: `speed` 0 to 1 of its top speed; off when no car is driven.
    void setEngine(bool running, float speed);
    void setSiren(bool on);
    // Steps crunch while the ground underfoot is snow.
    void setSnowUnderfoot(bool snow) { snow_ = snow; }
    bool snowUnderfoot() const { return snow_; }
    const std::string& currentMusic() const { return music_; }
    // The clip the last effect played ("door", "housedoor", "pickup"...).
    const std::string& lastEffect() const { return lastEffect_; }
    float listenerVolume() const { return listenerVolume_; }
    float musicLevel() const { return musicLevel_; }
    bool engineRunning() const { return engineOn_; }
    bool hasRenderedMusic() const { return !rendered_.empty(); }
    // Which of our clips a name the game uses maps to ("click", "footstep", "horn", "chime").
    static std::string clipFor(const std::string& gameName);

private:
    struct Clip {
        std::vector<std::int16_t> samples;  // interleaved in the device's channel count
        Mix_Chunk* chunk = nullptr;
    };
    Clip& make(const std::string& name, const std::vector<float>& mono);
    Clip& makeStereo(const std::string& name, const std::vector<float>& stereo);
    void startMusic();
    void applyVolumes();

    bool open_ = false;
    int rate_ = 44100, channels_ = 2;
    std::map<std::string, std::unique_ptr<Clip>> clips_;
    struct RenderedThemes {
        std::vector<RenderedMusic> themes;
        std::string error;  // why the rest could not be rendered
    };
    std::future<RenderedThemes> rendering_;
    std::map<std::string, bool> rendered_;  // theme name -> loops
    std::string music_, lastEffect_;
    float listenerVolume_ = 1.0f, musicLevel_ = 1.0f;
    bool engineOn_ = false, sirenOn_ = false, snow_ = false;
    float engineSpeed_ = 0.0f;
};

}  // namespace pd
