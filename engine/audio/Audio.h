#pragma once
// Listener volume and one-shot clips. Headless, plays are only recorded; the
// windowed front end installs a player that really mixes them.

#include <functional>
#include <string>
#include <vector>

namespace pd {

class Audio {
public:
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);

    // Plays a clip by name from data/sounds once at `volume` (0..1).
    void playOneShot(const std::string& clip, float volume = 1.0f);
    void playMusic(const std::string& clip);

    struct Play { std::string clip; float volume; };
    const std::vector<Play>& played() const { return played_; }
    const std::string& music() const { return music_; }
    void setPlayer(std::function<void(const Play&)> player) { player_ = std::move(player); }
    void setMusicPlayer(std::function<void(const std::string&)> player) { musicPlayer_ = std::move(player); }

private:
    float listenerVolume_ = 1.0f;
    std::vector<Play> played_;
    std::string music_;
    std::function<void(const Play&)> player_;
    std::function<void(const std::string&)> musicPlayer_;
};

}  // namespace pd
