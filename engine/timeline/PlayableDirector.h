#pragma once
// The timeline player: plays one TimelineAsset in game time. Giving it a new
// asset while one runs stops the old one first (its activation targets go
// inactive), then starts the new one from 0.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class TimelineAsset;

class PlayableDirector : public Component {
public:
    Ref<TimelineAsset> playableAsset;

    // Starts playableAsset from 0 (restarts it when it is already playing).
    void play();
    // Hands the player a new asset and starts it.
    void play(TimelineAsset& asset);
    void stop();

    double time() const { return time_; }
    // Jumps without running the timed calls passed over; activation and
    // paths take the new time at once.
    void setTime(double time);
    double duration() const;
    bool isPlaying() const { return playing_; }
    // The asset being played, or null.
    TimelineAsset* playing() const;

    void update() override;

private:
    void evaluate(double from, double to, bool runCalls);
    void release();

    Ref<TimelineAsset> current_;
    double time_ = 0.0;
    bool playing_ = false;
};

}  // namespace pd
