/*
 * Makes a fixed set of clips for the audio device and plays them through SDL_mixer. open() must
 * succeed first: it learns the device's rate and channel count, which ClipSynth and make() need,
 * and fills clips_. attach() routes the engine's calls into play() and playMusic(), which look
 * clips up by name and do nothing while open_ is false. Channel 0 carries the music, the others
 * the one-shot clips.
 */
#include "app/game/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "app/game/ClipSynth.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace pd {

namespace {
constexpr int kMusicChannel = 0;
constexpr float kMusicLevel = 0.35f;
}  // namespace

SoundPlayer::~SoundPlayer() {
    if (!open_) return;
    // Playback stops before the chunks are freed; a channel still playing would read freed
    // samples.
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
    Uint16 format = 0;
    // The device may settle on another rate or channel count than asked for, so the clips are made
    // from what it reports.
    if (!Mix_QuerySpec(&rate_, &format, &channels_) || format != AUDIO_S16SYS || channels_ < 1) {
        error = "the audio device does not take 16-bit samples";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(16);
    Mix_ReserveChannels(1);  // the music loop keeps its own channel
    ClipSynth synth(rate_);
    make("click", synth.click());
    for (unsigned i = 0; i < 3; ++i) make("footstep" + std::to_string(i), synth.footstep(i));
    make("horn", synth.horn());
    make("chime", synth.chime());
    for (const char* screen : {"Splash", "Main Menu", "Mode Selection", "CharacterCustomization", "LevelSelection",
                               "GamePlayMain"})
        make(std::string("music:") + screen, synth.musicLoop(screen));
    return true;
}

SoundPlayer::Clip& SoundPlayer::make(const std::string& name, const std::vector<float>& mono) {
    auto clip = std::make_unique<Clip>();
    clip->samples.reserve(mono.size() * static_cast<std::size_t>(channels_));
    for (float v : mono) {
        // Full scale is 32000, a little under the 16-bit limit: 0.5 becomes 16000, stored once for
        // each device channel.
        auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000.0f));
        for (int c = 0; c < channels_; ++c) clip->samples.push_back(s);
    }
    // The chunk points into clip->samples without a copy, so the vector must not change from here
    // on.
    clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                    static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t)));
    Clip& ref = *clip;
    clips_[name] = std::move(clip);
    return ref;
}

void SoundPlayer::attach(Audio& audio) {
    // Both callbacks hold `this`, so the player must outlive their use by `audio`.
    audio.setPlayer([this](const Audio::Play& p) { play(p.clip, p.volume); });
    audio.setMusicPlayer([this](const std::string& clip) { playMusic(clip); });
    setListenerVolume(audio.listenerVolume());
}

std::string SoundPlayer::clipFor(const std::string& gameName) {
    std::string lower = gameName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The first match wins: "ButtonStep" gives "click", not "footstep".
    if (lower.find("click") != std::string::npos || lower.find("button") != std::string::npos) return "click";
    if (lower.find("step") != std::string::npos || lower.find("foot") != std::string::npos) return "footstep";
    if (lower.find("horn") != std::string::npos || lower.find("siren") != std::string::npos) return "horn";
    return "chime";
}

void SoundPlayer::play(const std::string& clip, float volume) {
    if (!open_) return;
    std::string name = clipFor(clip);
    if (name == "chime") Log::warningOnce("clip:" + clip, "No sound made for the clip \"" + clip + "\"; a chime plays instead.");
    if (name == "footstep") name += std::to_string(SDL_GetTicks() % 3);
    auto it = clips_.find(name);
    if (it == clips_.end()) return;
    int channel = Mix_PlayChannel(-1, it->second->chunk, 0);
    // A channel keeps the volume of its last clip, so each play sets it: 0.5 at listener volume
    // 0.5 gives 32 of 128. With all channels busy the result is -1 and the clip is dropped.
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(volume * listenerVolume_ * MIX_MAX_VOLUME)));
}

void SoundPlayer::playMusic(const std::string& name) {
    if (!open_ || name == music_) return;
    // The requested name is kept even when the Main Menu loop stands in for it, so repeating the
    // request does not restart the loop.
    music_ = name;
    auto it = clips_.find("music:" + name);
    if (it == clips_.end()) it = clips_.find("music:Main Menu");
    Mix_HaltChannel(kMusicChannel);
    if (it == clips_.end()) return;
    Mix_PlayChannel(kMusicChannel, it->second->chunk, -1);
    setListenerVolume(listenerVolume_);
}

void SoundPlayer::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_Volume(kMusicChannel, static_cast<int>(std::lround(listenerVolume_ * kMusicLevel * MIX_MAX_VOLUME)));
}

}  // namespace pd
