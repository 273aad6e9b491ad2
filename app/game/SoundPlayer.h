#pragma once
// Plays the game's sounds with SDL2_mixer: one-shot clips by name at the
// listener volume, and a short music loop per screen. Without an audio
// device the game goes on silently (logged once).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

    void play(const std::string& clip, float volume);
    // The loop named for a screen; the same name keeps playing.
    void playMusic(const std::string& name);
    void setListenerVolume(float volume);
    const std::string& currentMusic() const { return music_; }
    // Which of our clips a name the game uses maps to ("click", "footstep", "horn", "chime").
    static std::string clipFor(const std::string& gameName);

private:
    struct Clip {
        std::vector<std::int16_t> samples;  // interleaved in the device's channel count
        Mix_Chunk* chunk = nullptr;
    };
    Clip& make(const std::string& name, const std::vector<float>& mono);

    bool open_ = false;
    int rate_ = 44100, channels_ = 2;
    std::map<std::string, std::unique_ptr<Clip>> clips_;
    std::string music_;
    float listenerVolume_ = 1.0f;
};

}  // namespace pd
