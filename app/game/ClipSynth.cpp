/*
 * Computes sound effects, loops and music as float samples from sines, seeded noise and decay
 * curves. Each method sizes its buffer from rate_, the samples per second, and fills it from a
 * time t in seconds, so length and pitch hold at another rate. The noise filters step once per
 * sample, so their tone does shift with the rate. Noise and filter state live in locals, so calls
 * do not affect each other and equal arguments give equal samples.
 */
#include "app/game/ClipSynth.h"

#include <cmath>
#include <cstdint>

#include "engine/math/Vec.h"

namespace pd {

namespace {

// A tiny deterministic noise source, so every run sounds the same.
struct Noise {
    std::uint32_t state;
    // A linear congruential step that wraps at 32 bits. The low eight bits, the least random in
    // such a generator, are dropped; the remaining 24 are scaled to run from -1 up to just below
    // 1.
    float next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 23) - 1.0f;
    }
};

// The FNV-1a hash. Reading bytes as unsigned gives the same seed whether or not plain char is
// signed.
std::uint32_t hashName(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Rises in a straight line to 1 at attack, then decays. Once length seconds have passed after the
// peak, it is down to exp(-5), about 0.7 percent, so a clip can end there without an audible cut.
float envelope(float t, float attack, float length) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) * 5.0f / length);
}

}  // namespace

std::vector<float> ClipSynth::click() const {
    // Multiplying before dividing keeps the integer result exact: 48000 samples a second give 1680
    // for 35 ms.
    int n = rate_ * 35 / 1000;
    std::vector<float> out(static_cast<std::size_t>(n));
    Noise noise{7};
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(rate_);
        float tone = std::sin(2 * kPi * 1900.0f * t) * 0.7f + noise.next() * 0.3f;
        out[static_cast<std::size_t>(i)] = tone * std::exp(-t * 140.0f) * 0.8f;
    }
    return out;
}

std::vector<float> ClipSynth::footstep(unsigned variation) const {
    int n = rate_ * 110 / 1000;
    std::vector<float> out(static_cast<std::size_t>(n));
    // The variation changes both the noise seed and the thump, whose pitch cycles through 90, 105
    // and 120 Hz.
    Noise noise{31u + variation * 977u};
    float low = 0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(rate_);
        // Low-passed noise: a soft thud rather than a hiss.
        low += (noise.next() - low) * 0.08f;
        float thump = std::sin(2 * kPi * (90.0f + 15.0f * float(variation % 3)) * t) * std::exp(-t * 45.0f);
        out[static_cast<std::size_t>(i)] = (low * 2.2f + thump * 0.6f) * envelope(t, 0.004f, 0.05f) * 0.7f;
    }
    return out;
}

std::vector<float> ClipSynth::horn() const {
    int n = rate_ * 600 / 1000;
    std::vector<float> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(rate_);
        float v = 0;
        // Two notes sound together, each with harmonics 1, 3, 5 and 7 at strength 1/h. Their sum
        // cannot exceed about 3.35, which the factor 0.22 below brings to 0.74.
        for (float f : {392.0f, 494.0f}) {
            // A few odd harmonics: brassy, like a car horn.
            for (int h = 1; h <= 7; h += 2) v += std::sin(2 * kPi * f * float(h) * t) / float(h);
        }
        // Ramps in over 20 ms and out over the last 50 ms, so neither end starts or stops with a
        // click.
        float shape = std::min(1.0f, t / 0.02f) * std::min(1.0f, (0.6f - t) / 0.05f);
        out[static_cast<std::size_t>(i)] = v * 0.22f * shape;
    }
    return out;
}

std::vector<float> ClipSynth::chime() const {
    int n = rate_ * 180 / 1000;
    std::vector<float> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(rate_);
        // The two tones stand 3 to 2, a perfect fifth, and together peak below 0.56.
        out[static_cast<std::size_t>(i)] =
            (std::sin(2 * kPi * 880.0f * t) + 0.4f * std::sin(2 * kPi * 1320.0f * t)) * envelope(t, 0.003f, 0.12f) * 0.4f;
    }
    return out;
}

std::vector<float> ClipSynth::snowStep(unsigned variation) const {
    int n = rate_ * 150 / 1000;
    std::vector<float> out(static_cast<std::size_t>(n));
    Noise noise{101u + variation * 613u};
    float high = 0, last = 0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(rate_);
        float white = noise.next();
        // High-passed, grainy noise in little bursts: crunch rather than thud.
        high = 0.7f * (high + white - last);
        last = white;
        // Swings between 0.1 and 1.0 seventy times a second. The variation shifts where the swing
        // starts, besides seeding the noise.
        float grains = 0.55f + 0.45f * std::sin(2 * kPi * 70.0f * t + float(variation));
        out[static_cast<std::size_t>(i)] = high * grains * envelope(t, 0.01f, 0.09f) * 0.6f;
    }
    return out;
}

std::vector<float> ClipSynth::engineLoop(int level, int levels) const {
    std::vector<float> out(static_cast<std::size_t>(rate_));
    // A single level would divide by zero, so it counts as idle.
    float share = levels > 1 ? float(level) / float(levels - 1) : 0.0f;
    // The buffer lasts exactly one second, so whole-number frequencies complete whole cycles. With
    // five levels, level 2 has share 0.5: 17 + 21.5 rounds to 39, giving a base of 78 Hz and a
    // pulse of 39 Hz.
    float base = 2.0f * std::round(17.0f + 43.0f * share);  // firing rate, idle to top speed; even, so the pulse loops too
    Noise noise{977u + unsigned(level)};
    float rough = 0;
    for (int i = 0; i < rate_; ++i) {
        float t = float(i) / float(rate_);
        float v = 0;
        const float weights[] = {1.0f, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f};
        for (int h = 0; h < 6; ++h) v += weights[h] * std::sin(2 * kPi * base * float(h + 1) * t + float(h) * 0.7f);
        rough += (noise.next() - rough) * 0.05f;
        // The firing pulse: each stroke swells the sound a little.
        float pulse = 0.75f + 0.25f * std::sin(2 * kPi * base * 0.5f * t);
        out[static_cast<std::size_t>(i)] = (v * 0.16f * pulse + rough * 0.5f) * (0.8f + 0.2f * share);
    }
    return out;
}

std::vector<float> ClipSynth::sirenLoop() const {
    int n = rate_ * 2;
    std::vector<float> out(static_cast<std::size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(rate_);
        // Up and down once every two seconds, so the loop meets itself.
        float sweep = 0.5f - 0.5f * std::cos(2 * kPi * t / 2.0f);
        float f = 650.0f + 700.0f * sweep;
        // The pitch changes with each sample, so the phase is summed step by step; sin(f * t) with
        // a moving f would bend the pitch wrongly. A double keeps the long sum precise.
        phase += double(f) / double(rate_);
        float p = float(phase - std::floor(phase));
        float v = std::sin(2 * kPi * p) + 0.3f * std::sin(4 * kPi * p) + 0.15f * std::sin(6 * kPi * p);
        out[static_cast<std::size_t>(i)] = v * 0.25f;
    }
    // The phase is not whole at the end: a short crossfade hides the seam.
    int fade = rate_ / 100;
    // Scales both ends down to silence over a hundredth of a second each: at i = 0 the first and
    // last samples become zero.
    for (int i = 0; i < fade; ++i) {
        float k = float(i) / float(fade);
        out[static_cast<std::size_t>(i)] *= k;
        out[static_cast<std::size_t>(n - 1 - i)] *= k;
    }
    return out;
}

std::vector<float> ClipSynth::door() const {
    int n = rate_ * 260 / 1000;
    std::vector<float> out(static_cast<std::size_t>(n));
    Noise noise{4242};
    float low = 0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(rate_);
        low += (noise.next() - low) * 0.04f;
        float thud = std::sin(2 * kPi * 70.0f * t) * std::exp(-t * 22.0f);
        // The latch enters 30 ms after the thud, as a high tone that dies away within a few
        // hundredths of a second.
        float latch = t > 0.03f ? std::sin(2 * kPi * 2400.0f * t) * std::exp(-(t - 0.03f) * 160.0f) * 0.25f : 0.0f;
        out[static_cast<std::size_t>(i)] = (thud * 0.7f + low * 2.5f * std::exp(-t * 18.0f) + latch) * 0.8f;
    }
    return out;
}

std::vector<float> ClipSynth::houseDoor() const {
    int n = rate_ * 620 / 1000;
    std::vector<float> out(static_cast<std::size_t>(n));
    Noise noise{777};
    float low = 0, phase = 0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(rate_);
        // The filter runs from the first sample, so the noise is already settled when the knock
        // uses it after half a second.
        low += (noise.next() - low) * 0.05f;
        // The handle's latch: two quick metallic ticks.
        float latch = 0;
        for (float at : {0.0f, 0.035f})
            if (t >= at) latch += std::sin(2 * kPi * 3100.0f * (t - at)) * std::exp(-(t - at) * 220.0f) * 0.3f;
        // The hinge creaks upwards while the door swings, rough with noise.
        float creak = 0;
        // The creak fills 0.08 to 0.48 s, with s running from 0 to 1. The sin(kPi * s) factor is
        // zero at both ends, so it enters and leaves without a jump.
        if (t > 0.08f && t < 0.48f) {
            float s = (t - 0.08f) / 0.4f;
            float pitch = 420.0f + 260.0f * s + 40.0f * std::sin(2 * kPi * 7.0f * t);
            // Summed per sample because the pitch climbs from about 420 to 680 Hz with a wobble;
            // the fraction of phase then gives a sawtooth from -1 to 1.
            phase += pitch / float(rate_);
            float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
            creak = (saw * 0.5f + noise.next() * 0.15f) * std::sin(kPi * s) * 0.22f;
        }
        // It comes to rest against its stop.
        float knock = t > 0.5f ? (std::sin(2 * kPi * 95.0f * (t - 0.5f)) * 0.6f + low * 2.0f) * std::exp(-(t - 0.5f) * 30.0f) * 0.5f : 0.0f;
        out[static_cast<std::size_t>(i)] = latch + creak + knock;
    }
    return out;
}

std::vector<float> ClipSynth::pickup() const {
    int n = rate_ * 420 / 1000;
    std::vector<float> out(static_cast<std::size_t>(n), 0.0f);
    const float notes[] = {784.0f, 988.0f, 1175.0f, 1568.0f};  // G, B, D, G: up and bright
    for (int k = 0; k < 4; ++k) {
        int start = rate_ * 60 * k / 1000;
        // The notes start 60 ms apart and ring on to the end, so they are added, not assigned.
        // Even all four at full strength stay below 1: 4 * 1.3 * 0.18 is 0.936.
        for (int i = start; i < n; ++i) {
            float t = float(i - start) / float(rate_);
            out[static_cast<std::size_t>(i)] +=
                (std::sin(2 * kPi * notes[k] * t) + 0.3f * std::sin(4 * kPi * notes[k] * t)) * envelope(t, 0.004f, 0.2f) * 0.18f;
        }
    }
    return out;
}

std::vector<float> ClipSynth::coin() const {
    int n = rate_ * 380 / 1000;
    std::vector<float> out(static_cast<std::size_t>(n), 0.0f);
    for (int k = 0; k < 2; ++k) {
        int start = rate_ * 80 * k / 1000;
        float f = k == 0 ? 1976.0f : 2637.0f;  // B then E: the classic "ka-ching" step
        for (int i = start; i < n; ++i) {
            float t = float(i - start) / float(rate_);
            // The second partial, at 2.76 times the note, is not a whole multiple, which gives the
            // ring its metallic colour.
            float v = std::sin(2 * kPi * f * t) + 0.5f * std::sin(2 * kPi * f * 2.76f * t);
            out[static_cast<std::size_t>(i)] += v * envelope(t, 0.002f, 0.25f) * 0.22f;
        }
    }
    return out;
}

std::vector<float> ClipSynth::musicLoop(const std::string& screen) const {
    // Eight bars of four beats on a pentatonic scale: cheerful, and the loop
    // point falls on a bar line so it repeats without a click.
    static const float kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    // The screen name alone decides the tune. The remainder by 5 sets tempo and key together: 2
    // gives 112 beats a minute and a root two semitones above 220 Hz.
    std::uint32_t seed = hashName(screen);
    Noise pick{seed};
    float tempo = 96.0f + float(seed % 5) * 8.0f;
    float beat = 60.0f / tempo;
    int beats = 16;
    float root = 220.0f * std::pow(2.0f, float(seed % 5) / 12.0f);
    int n = static_cast<int>(beat * float(beats) * float(rate_));
    std::vector<float> out(static_cast<std::size_t>(n), 0.0f);
    for (int b = 0; b < beats; ++b) {
        // Maps the noise from -1..1 to an index of 0 to 7. The factor 7.99 keeps it inside kScale:
        // a draw of 0 gives 3.995, hence index 3, seven semitones up.
        int degree = static_cast<int>((pick.next() * 0.5f + 0.5f) * 7.99f);
        float melody = root * 2.0f * std::pow(2.0f, kScale[degree] / 12.0f);
        // The bass holds the root for four beats, then moves five semitones up for the next four,
        // in turn.
        float bass = root * 0.5f * std::pow(2.0f, (b / 4 % 2 ? 5.0f : 0.0f) / 12.0f);
        // Each start is computed from the beat number, not by adding lengths, so the fraction lost
        // in rounding does not build up.
        int start = static_cast<int>(float(b) * beat * float(rate_));
        int length = static_cast<int>(beat * float(rate_));
        for (int i = 0; i < length && start + i < n; ++i) {
            float t = float(i) / float(rate_);
            float note = std::sin(2 * kPi * melody * t) * envelope(t, 0.01f, beat * 0.8f) * 0.22f;
            float low = std::sin(2 * kPi * bass * t) * envelope(t, 0.02f, beat) * 0.18f;
            out[static_cast<std::size_t>(start + i)] += note + low;
        }
    }
    // Fade the last few milliseconds into the first sample's silence.
    int fade = rate_ / 200;
    for (int i = 0; i < fade && i < n; ++i) out[static_cast<std::size_t>(n - 1 - i)] *= float(i) / float(fade);
    return out;
}

}  // namespace pd
