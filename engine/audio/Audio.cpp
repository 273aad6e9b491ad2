#include "engine/audio/Audio.h"

#include <algorithm>

namespace pd {

void Audio::setListenerVolume(float volume) { listenerVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void Audio::playOneShot(const std::string& clip, float volume) {
    Play play{clip, std::clamp(volume, 0.0f, 1.0f)};
    // Keep the record bounded: a long autopilot run plays thousands of steps.
    if (played_.size() >= 4096) played_.erase(played_.begin(), played_.begin() + 2048);
    played_.push_back(play);
    if (player_) player_(play);
}

void Audio::playMusic(const std::string& clip) {
    if (music_ == clip) return;
    music_ = clip;
    if (musicPlayer_) musicPlayer_(clip);
}

}  // namespace pd
