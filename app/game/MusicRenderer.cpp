/*
 * Turns a score's beat-timed notes into normalised stereo samples. Each note becomes an on and an
 * off event at a sample frame; the sorted events are fed to the synthesiser between blocks of
 * rendered audio, and the finished buffers are folded if the score loops, scaled and interleaved.
 * `out` is written only at the very end, so a failed render leaves it untouched. Without
 * FluidSynth compiled in, the same entry point just reports an error.
 */
#include "app/game/MusicRenderer.h"

#include <algorithm>
#include <cmath>

#ifdef POLICEDAY_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif

namespace pd {

#ifdef POLICEDAY_HAVE_FLUIDSYNTH

namespace {

struct Event {
    long frame;
    bool on;
    int channel, key, velocity;
};

// The synthesiser for one render; freed on every path out.
struct Synth {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    // The synthesiser goes first because it was built on the settings and still refers to them.
    ~Synth() {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

}  // namespace

bool MusicRenderer::render(const Score& score, int sampleRate, RenderedMusic& out, std::string& error,
                           const std::string& soundFont) {
    // FluidSynth reports a missing file itself on stderr; we report it once, our way.
    fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    Synth s;
    if (!s.settings) {
        error = "FluidSynth could not start";
        return false;
    }
    // Settings come before the synthesiser, which reads its sample rate when it is created.
    fluid_settings_setnum(s.settings, "synth.sample-rate", double(sampleRate));
    fluid_settings_setnum(s.settings, "synth.gain", 0.45);
    fluid_settings_setint(s.settings, "synth.reverb.active", 1);
    fluid_settings_setint(s.settings, "synth.chorus.active", 0);
    s.synth = new_fluid_synth(s.settings);
    if (!s.synth) {
        error = "FluidSynth could not start";
        return false;
    }
    if (fluid_synth_sfload(s.synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        error = "no soundfont at " + soundFont;
        return false;
    }
    for (std::size_t channel = 0; channel < score.programs.size(); ++channel)
        if (score.programs[channel] >= 0) fluid_synth_program_change(s.synth, int(channel), score.programs[channel]);

    // At 120 beats per minute and 44100 Hz, a beat is 60 / 120 * 44100 = 22050 frames.
    const double framesPerBeat = 60.0 / double(score.tempo) * double(sampleRate);
    std::vector<Event> events;
    float lastEnd = 0.0f;
    for (const ScoreNote& n : score.notes) {
        events.push_back({long(std::lround(n.start * framesPerBeat)), true, n.channel, n.key, n.velocity});
        events.push_back({long(std::lround((n.start + n.length) * framesPerBeat)), false, n.channel, n.key, 0});
        lastEnd = std::max(lastEnd, n.start + n.length);
    }
    // On the same frame, offs go before ons; otherwise the end of one note would silence a repeat
    // of its key starting right there.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame < b.frame || (a.frame == b.frame && !a.on && b.on);
    });
    const long loopFrames = long(std::lround(double(score.beats) * framesPerBeat));
    const long tail = sampleRate * 2;  // reverb and releases ring on this long
    const long total = std::max(loopFrames, long(std::lround(double(lastEnd) * framesPerBeat))) + tail;

    std::vector<float> left(std::size_t(total), 0.0f), right(std::size_t(total), 0.0f);
    long at = 0;
    std::size_t next = 0;
    while (at < total) {
        while (next < events.size() && events[next].frame <= at) {
            const Event& e = events[next++];
            if (e.on) fluid_synth_noteon(s.synth, e.channel, e.key, e.velocity);
            else fluid_synth_noteoff(s.synth, e.channel, e.key);
        }
        // Render only up to the next event, so each note starts on its exact frame rather than at
        // a block's edge.
        long until = next < events.size() ? std::min(total, std::max(at + 1, events[next].frame)) : total;
        long frames = std::min<long>(until - at, 4096);
        fluid_synth_write_float(s.synth, int(frames), left.data() + at, 0, 1, right.data() + at, 0, 1);
        at += frames;
    }

    // A one-shot keeps its tail. In a loop of 705600 frames, frame 705600 is added to frame 0,
    // 705601 to frame 1, and so on.
    long length = score.loops ? loopFrames : total;
    if (score.loops)
        for (long i = loopFrames; i < total; ++i) {
            left[std::size_t(i - loopFrames)] += left[std::size_t(i)];
            right[std::size_t(i - loopFrames)] += right[std::size_t(i)];
        }
    // Measured after the fold, since the added tail can raise the peak. A peak of 0.5 gives a gain
    // of 1.7; silence keeps 1, avoiding a division by zero.
    float peak = 0.0f;
    for (long i = 0; i < length; ++i) peak = std::max({peak, std::fabs(left[std::size_t(i)]), std::fabs(right[std::size_t(i)])});
    // Every theme at the same loudness; the mixer sets the music's level.
    float gain = peak > 0.0f ? 0.85f / peak : 1.0f;
    out.name = score.name;
    out.loops = score.loops;
    out.stereo.resize(std::size_t(length) * 2);
    for (long i = 0; i < length; ++i) {
        out.stereo[std::size_t(i) * 2] = left[std::size_t(i)] * gain;
        out.stereo[std::size_t(i) * 2 + 1] = right[std::size_t(i)] * gain;
    }
    return true;
}

#else

bool MusicRenderer::render(const Score&, int, RenderedMusic&, std::string& error, const std::string&) {
    error = "this build has no FluidSynth";
    return false;
}

#endif

}  // namespace pd
