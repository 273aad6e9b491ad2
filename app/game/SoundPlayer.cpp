/*
 * Synthesises the game's clips into memory at start-up and plays them through SDL_mixer. open()
 * adapts to the device and fills clips_; longer themes may be rendered on a worker that touches
 * none of the player's members, and update() takes them over on the caller's thread. Music, the
 * two engine loops and the siren sit on fixed channels, while effects take a free one among the
 * rest. The setters store state and leave the loudness of the fixed channels to applyVolumes().
 * Until open() succeeds, no sound call reaches the mixer.
 */
#include "app/game/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/game/ClipSynth.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace pd {

namespace {
// The fixed channel numbers have to stay below kReservedChannels, or an effect looking for a free
// channel could land on one of them.
constexpr int kMusicChannel = 0;
constexpr int kEngineChannels[2] = {1, 2};  // two neighbouring engine pitches, crossfaded
constexpr int kSirenChannel = 3;
constexpr int kReservedChannels = 4;
// Five loops, "engine0" to "engine4", leave four gaps to crossfade over, so the lower loop of a
// pair is at most 3.
constexpr int kEngineLevels = 5;
constexpr float kMusicLevel = 0.45f;
constexpr float kEngineLevel = 0.3f;
constexpr float kSirenLevel = 0.32f;
}  // namespace

// Waits for the render thread even when the device never opened. After a failed open() there is
// nothing else to undo, because open() cleans up after itself.
SoundPlayer::~SoundPlayer() {
    if (rendering_.valid()) rendering_.wait();
    if (!open_) return;
    // Playback stops first, since the mixer reads straight from the clips' sample vectors; the
    // chunks go next and the samples last.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) Mix_FreeChunk(clip->chunk);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundPlayer::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may have settled on another rate or channel count than the one asked for. The
    // clips are handed over raw, without conversion, so they have to be built from what it reports
    // here.
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate_, &format, &channels_) || format != AUDIO_S16SYS || channels_ < 1) {
        error = "the audio device does not take 16-bit samples";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    // Sixteen channels less the four reserved leave twelve for effects that overlap.
    Mix_AllocateChannels(16);
    Mix_ReserveChannels(kReservedChannels);  // music, engine and siren keep their own channels
    ClipSynth synth(rate_);
    make("click", synth.click());
    // The three variants have to match the "% 3" in play(), which appends 0, 1 or 2 to the name.
    for (unsigned i = 0; i < 3; ++i) make("footstep" + std::to_string(i), synth.footstep(i));
    for (unsigned i = 0; i < 3; ++i) make("snowstep" + std::to_string(i), synth.snowStep(i));
    make("horn", synth.horn());
    make("chime", synth.chime());
    make("door", synth.door());
    make("housedoor", synth.houseDoor());
    make("pickup", synth.pickup());
    make("coin", synth.coin());
    make("siren", synth.sirenLoop());
    for (int i = 0; i < kEngineLevels; ++i) make("engine" + std::to_string(i), synth.engineLoop(i, kEngineLevels));
#ifdef POLICEDAY_HAVE_FLUIDSYNTH
    // The themes take a second or two of work: rendered off the main thread,
    // the screens' short loops play until they are ready.
    int rate = rate_;
    // The worker gets its own copy of the rate and hands everything back through the future, so no
    // lock is needed. A failing score ends the loop, but the themes finished before it are still
    // returned along with the error.
    rendering_ = std::async(std::launch::async, [rate] {
        RenderedThemes out;
        for (const Score& score : gameScores()) {
            RenderedMusic music;
            if (!MusicRenderer::render(score, rate, music, out.error)) break;  // reported on the main thread
            out.themes.push_back(std::move(music));
        }
        return out;
    });
#endif
    // The "music:" prefix keeps these loops apart from effects and from the "score:" themes in the
    // same map. "Main Menu" must stay in the list, as startMusic() falls back to it.
    for (const char* screen : {"Splash", "Main Menu", "Mode Selection", "CharacterCustomization", "LevelSelection",
                               "GamePlayMain"})
        make(std::string("music:") + screen, synth.musicLoop(screen));
    return true;
}

// Interleaves a left/right signal for the device's channel count and stores it under `name`,
// releasing the chunk of an earlier clip of that name.
SoundPlayer::Clip& SoundPlayer::makeStereo(const std::string& name, const std::vector<float>& stereo) {
    auto clip = std::make_unique<Clip>();
    std::size_t frames = stereo.size() / 2;
    clip->samples.reserve(frames * static_cast<std::size_t>(channels_));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels_; ++c) {
            // Even channels take the left sample and odd ones the right: six channels get L R L R
            // L R, a mono device only the left.
            float v = stereo[i * 2 + (c % 2)];
            clip->samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000.0f)));
        }
    // The chunk points into the vector and does not copy it, so `samples` must not grow or be
    // freed while the chunk lives. Holding the Clip by pointer keeps it in place.
    clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                    static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t)));
    Clip& ref = *clip;
    if (auto old = clips_.find(name); old != clips_.end()) Mix_FreeChunk(old->second->chunk);
    clips_[name] = std::move(clip);
    return ref;
}

// Polls with a zero timeout, so a frame never waits for the renderer. get() leaves the future
// invalid, which makes the takeover happen once.
void SoundPlayer::update() {
    if (!open_ || !rendering_.valid() ||
        rendering_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    RenderedThemes done = rendering_.get();
    if (!done.error.empty()) Log::warning("The music is our short loops: " + done.error);
    for (RenderedMusic& music : done.themes) {
        // The clip and its rendered_ entry are added together; play() and startMusic() look in
        // rendered_ and then use the "score:" clip without checking it.
        makeStereo("score:" + music.name, music.stereo);
        rendered_[music.name] = music.loops;
    }
    // The theme asked for while it was rendering starts now.
    startMusic();
}

SoundPlayer::Clip& SoundPlayer::make(const std::string& name, const std::vector<float>& mono) {
    auto clip = std::make_unique<Clip>();
    clip->samples.reserve(mono.size() * static_cast<std::size_t>(channels_));
    for (float v : mono) {
        // Clamping comes before scaling, so a sample of 1.5 becomes 32000 instead of overflowing
        // 16 bits.
        auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000.0f));
        for (int c = 0; c < channels_; ++c) clip->samples.push_back(s);
    }
    clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                    static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t)));
    Clip& ref = *clip;
    clips_[name] = std::move(clip);
    return ref;
}

// The callbacks capture this player, so it has to outlive any call `audio` can still make through
// them.
void SoundPlayer::attach(Audio& audio) {
    audio.setPlayer([this](const Audio::Play& p) { play(p.clip, p.volume); });
    audio.setMusicPlayer([this](const std::string& clip) { playMusic(clip); });
    setListenerVolume(audio.listenerVolume());
}

// Matches parts of the lower-cased name, and the first hit wins, so the order matters: "SnowStep"
// must meet "snow" before "step", and "HouseDoor" must meet the pair before plain "door".
std::string SoundPlayer::clipFor(const std::string& gameName) {
    std::string lower = gameName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.find("click") != std::string::npos || lower.find("button") != std::string::npos) return "click";
    if (lower.find("snow") != std::string::npos) return "snowstep";
    if (lower.find("house") != std::string::npos && lower.find("door") != std::string::npos) return "housedoor";
    if (lower.find("door") != std::string::npos) return "door";
    if (lower.find("coin") != std::string::npos || lower.find("cash") != std::string::npos) return "coin";
    if (lower.find("pick") != std::string::npos || lower.find("task") != std::string::npos) return "pickup";
    if (lower.find("step") != std::string::npos || lower.find("foot") != std::string::npos) return "footstep";
    if (lower.find("horn") != std::string::npos || lower.find("siren") != std::string::npos) return "horn";
    return "chime";
}

void SoundPlayer::play(const std::string& clip, float volume) {
    if (!open_) return;
    // A one-shot theme (the fail sting) plays over the music as an effect.
    if (auto sting = rendered_.find(clip); sting != rendered_.end() && !sting->second) {
        int channel = Mix_PlayChannel(-1, clips_["score:" + clip]->chunk, 0);
        // The check matters because -1, returned when no channel is free, would make Mix_Volume
        // change every channel at once.
        if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(volume * listenerVolume_ * kMusicLevel * MIX_MAX_VOLUME)));
        return;
    }
    std::string name = clipFor(clip);
    // Stored before the snow swap and the variant number, so a step on snow is still reported as
    // "footstep".
    lastEffect_ = name;
    if (name == "chime") Log::warningOnce("clip:" + clip, "No sound made for the clip \"" + clip + "\"; a chime plays instead.");
    if (name == "footstep" && snow_) name = "snowstep";
    if (name == "footstep" || name == "snowstep") name += std::to_string(SDL_GetTicks() % 3);
    auto it = clips_.find(name);
    if (it == clips_.end()) return;
    int channel = Mix_PlayChannel(-1, it->second->chunk, 0);
    // A channel keeps the volume of its previous clip, so each effect sets its own: volume 0.5 at
    // listener volume 0.5 gives 32 of 128. Later listener changes do not reach an effect already
    // playing.
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(volume * listenerVolume_ * MIX_MAX_VOLUME)));
}

// Asking for the current name changes nothing, so a one-shot theme that has ended is not started
// again by repeating it.
void SoundPlayer::playMusic(const std::string& name) {
    if (!open_ || name == music_) return;
    music_ = name;
    startMusic();
}

// Starts music_ from its beginning with the best clip at hand. playMusic() calls it for a new name
// and update() once the rendered themes have arrived.
void SoundPlayer::startMusic() {
    if (!open_ || music_.empty()) return;
    Mix_HaltChannel(kMusicChannel);
    auto theme = rendered_.find(music_);
    if (theme != rendered_.end()) {
        Mix_PlayChannel(kMusicChannel, clips_["score:" + music_]->chunk, theme->second ? -1 : 0);
    } else {
        // A theme still rendering, or a screen's name: the short loops stand in.
        auto it = clips_.find("music:" + music_);
        if (it == clips_.end()) it = clips_.find("music:Main Menu");
        if (it != clips_.end()) Mix_PlayChannel(kMusicChannel, it->second->chunk, -1);
    }
    applyVolumes();
}

void SoundPlayer::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolumes();
}

void SoundPlayer::setMusicLevel(float level) {
    level = std::clamp(level, 0.0f, 1.0f);
    if (level == musicLevel_) return;
    musicLevel_ = level;
    applyVolumes();
}

// Maps the speed onto the five loops and keeps the two nearest playing. Speed 0.6 gives 2.4, so
// "engine2" and "engine3" run; speed 1 gives 4, held to the pair 3 and 4.
void SoundPlayer::setEngine(bool running, float speed) {
    if (!open_) return;
    speed = std::clamp(speed, 0.0f, 1.0f);
    float at = speed * float(kEngineLevels - 1);
    int low = std::min(int(at), kEngineLevels - 2);
    int previousLow = std::min(int(engineSpeed_ * float(kEngineLevels - 1)), kEngineLevels - 2);
    // The loops restart only when the engine is switched or the pair changes; within a pair only
    // the volumes move. The old pair is worked out from engineSpeed_, which is why that is updated
    // afterwards.
    if (running != engineOn_ || low != previousLow) {
        for (int k = 0; k < 2; ++k) {
            Mix_HaltChannel(kEngineChannels[k]);
            if (running) Mix_PlayChannel(kEngineChannels[k], clips_["engine" + std::to_string(low + k)]->chunk, -1);
        }
    }
    engineOn_ = running;
    engineSpeed_ = speed;
    applyVolumes();
}

void SoundPlayer::setSiren(bool on) {
    if (!open_ || on == sirenOn_) return;
    sirenOn_ = on;
    Mix_HaltChannel(kSirenChannel);
    if (on) Mix_PlayChannel(kSirenChannel, clips_["siren"]->chunk, -1);
    applyVolumes();
}

// Recomputes the volumes of all four fixed channels from the stored state, so callers update their
// fields first.
void SoundPlayer::applyVolumes() {
    if (!open_) return;
    auto level = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); };
    Mix_Volume(kMusicChannel, level(listenerVolume_ * musicLevel_ * kMusicLevel));
    float at = engineSpeed_ * float(kEngineLevels - 1);
    // The upper loop's share: at 2.4 it is 0.4, and the lower loop gets 0.6. At full speed it
    // reaches 1 and only "engine4" is heard.
    float blend = at - float(std::min(int(at), kEngineLevels - 2));
    // An idling engine keeps 60 percent of its level and rises to all of it at top speed.
    float engine = engineOn_ ? listenerVolume_ * kEngineLevel * (0.6f + 0.4f * engineSpeed_) : 0.0f;
    Mix_Volume(kEngineChannels[0], level(engine * (1.0f - blend)));
    Mix_Volume(kEngineChannels[1], level(engine * blend));
    Mix_Volume(kSirenChannel, level(sirenOn_ ? listenerVolume_ * kSirenLevel : 0.0f));
}

}  // namespace pd
