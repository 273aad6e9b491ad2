/*
 * Moves one timeline asset forward by the frame's delta time and applies it to the scene: path
 * poses first, then activation spans, then timed calls. Starting, seeking during playback and
 * updating all go through evaluate(), which takes a time window. Activations and calls can
 * re-enter the player, so evaluate() stops once current_ is no longer the asset it began with.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/timeline/TimelineAsset.h"

namespace pd {

void PlayableDirector::play() {
    if (!playableAsset) return;
    play(*playableAsset);
}

void PlayableDirector::play(TimelineAsset& asset) {
    release();
    playableAsset = &asset;
    current_ = &asset;
    time_ = 0.0;
    playing_ = true;
    // Calls keyed at 0 run now, as the first frame of the asset.
    evaluate(-1.0, 0.0, true);
}

void PlayableDirector::stop() { release(); }

// Playback state is cleared before the targets are switched off, so code that setActive(false)
// triggers already sees a stopped player. time_ keeps its last value.
void PlayableDirector::release() {
    TimelineAsset* asset = current_.get();
    playing_ = false;
    current_.reset();
    if (!asset) return;
    // A stopped asset leaves nothing it switched on behind, so its event
    // objects report their end.
    for (const ActivationSpan& span : asset->activations)
        if (span.target) span.target->setActive(false);
}

double PlayableDirector::duration() const {
    if (TimelineAsset* asset = current_.get()) return asset->duration;
    return playableAsset ? playableAsset->duration : 0.0;
}

TimelineAsset* PlayableDirector::playing() const { return playing_ ? current_.get() : nullptr; }

void PlayableDirector::setTime(double time) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    time_ = std::clamp(time, 0.0, std::max(0.0, duration()));
    if (playing_) evaluate(time_, time_, false);
}

void PlayableDirector::update() {
    if (!playing_) return;
    if (!current_) {
        playing_ = false;
        return;
    }
    double from = time_;
    double end = current_->duration;
    // Capping at the end still lets calls keyed exactly there run: with end 5.0, a step from 4.9
    // by 0.2 evaluates (4.9, 5.0].
    time_ = std::min(end, time_ + Engine::current().time().deltaTime());
    evaluate(from, time_, true);
    // A call may have stopped the player or restarted it at 0, so both values are read again here.
    if (playing_ && time_ >= end) release();
}

void PlayableDirector::evaluate(double from, double to, bool runCalls) {
    // Hold the asset: a call may hand the player a new one mid-evaluation.
    Ref<TimelineAsset> held = current_;
    TimelineAsset* asset = held.get();
    if (!asset) return;
    for (const TransformPath& path : asset->paths) {
        if (!path.target || path.keys.empty()) continue;
        Vec3 position = path.target->transform().position();
        Quat rotation = path.target->transform().rotation();
        TimelineAsset::samplePath(path, to, position, rotation);
        path.target->transform().setPosition(position);
        path.target->transform().setRotation(rotation);
    }
    for (const ActivationSpan& span : asset->activations) {
        if (current_.get() != asset) return;  // an event object's start handed over a new asset
        // The end is exclusive: a span from 1 to 2 is on at 1.0 and off at 2.0.
        if (span.target) span.target->setActive(to >= span.start && to < span.end);
    }
    if (!runCalls) return;
    for (const TimedCall& call : asset->calls) {
        if (current_.get() != asset) return;  // replaced by a call
        // Excluding from keeps a call from running twice across adjoining windows; play() passes
        // -1 so that key 0 is included.
        if (call.time > from && call.time <= to) call.call.invoke();
    }
}

PD_REFLECT(PlayableDirector) {
    r.field("playableAsset", &PlayableDirector::playableAsset)
        .property("time", &PlayableDirector::time)
        .property("duration", &PlayableDirector::duration)
        .property("isPlaying", &PlayableDirector::isPlaying)
        .method("play", static_cast<void (PlayableDirector::*)()>(&PlayableDirector::play))
        .method("stop", &PlayableDirector::stop);
}

}  // namespace pd
