/*
 * Plays voices through SDL_mixer, each on a channel of its own. Start picks a channel, gets the
 * clip resampled to the device rate and the wanted pitch from an LRU cache, and hands Play a chunk
 * that points into those samples. A change of pitch restarts the voice from the position it has
 * reached, which Update tracks by adding up unpaused time. Reap removes finished voices, and their
 * channels become free only then, because FreeChannel goes by voices_.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;
constexpr float kPitchSteps = 100;  // pitches closer than 1% share a resampled sound

// Clamping gives steps 1 to 300: pitch 1.004 becomes 100, the same as pitch 1.
int PitchStep(float pitch) { return std::max(1, static_cast<int>(std::lround(std::clamp(pitch, 0.01f, 3.f) * kPitchSteps))); }

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = SDL_GetError();
        return nullptr;
    }
    // The device may settle on another frequency or channel count, so both are read back below. A
    // change of format is not allowed, which is why 16-bit samples can be handed over directly.
    if (Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        problem = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kFirstChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, channels));
}

SdlAudioBackend::SdlAudioBackend(int frequency, int channels)
    : frequency_(frequency), channels_(channels), mixerChannels_(kFirstChannels) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Voices go first, since the mixer is still reading their samples; the device closes after the
    // last chunk is freed, and the subsystem that Open started quits last.
    for (auto& [id, voice] : voices_) Halt(voice);
    voices_.clear();
    sounds_.Clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The result is shared, so a sound the cache drops stays alive while a voice still plays it.
std::shared_ptr<const SdlAudioBackend::Resampled> SdlAudioBackend::SoundFor(const AudioClipPtr& clip, float pitch) {
    const int step = PitchStep(pitch);
    SoundKey key{clip.get(), step};
    if (auto* found = sounds_.Find(key)) return *found;

    // Linear interpolation is plenty for the engine's synthesised clips.
    auto sound = std::make_shared<Resampled>();
    // The key holds only the clip's address; keeping the clip here stops another clip from taking
    // that address while the entry is cached.
    sound->clip = clip;
    const std::vector<std::int16_t>& pcm = clip->pcm();
    // Uses the rounded step, not the raw pitch, so the result fits every pitch sharing the key. A
    // 22050 Hz clip at pitch 1 on a 44100 Hz device advances 0.5 samples a frame, and 1000 samples
    // become 2000 frames.
    const double sourcePerFrame = clip->frequency() * (step / static_cast<double>(kPitchSteps)) / frequency_;
    sound->frames = pcm.empty() ? 0 : static_cast<int>(std::ceil(static_cast<double>(pcm.size()) / sourcePerFrame));
    sound->samples.reserve(static_cast<std::size_t>(sound->frames) * static_cast<std::size_t>(channels_));
    for (int frame = 0; frame < sound->frames; ++frame) {
        double at = frame * sourcePerFrame;
        std::size_t i = std::min(static_cast<std::size_t>(at), pcm.size() - 1);
        // Past the last sample there is nothing to blend towards, so that sample is held.
        std::size_t next = std::min(i + 1, pcm.size() - 1);
        double t = at - static_cast<double>(i);
        auto value = static_cast<std::int16_t>(std::lround(pcm[i] + (pcm[next] - pcm[i]) * t));
        // The same value goes to every output channel, interleaved.
        sound->samples.insert(sound->samples.end(), static_cast<std::size_t>(channels_), value);
    }
    return sounds_.Insert(key, std::move(sound));
}

int SdlAudioBackend::FreeChannel() {
    std::vector<bool> taken(static_cast<std::size_t>(mixerChannels_), false);
    for (const auto& [id, voice] : voices_)
        if (voice.channel >= 0 && voice.channel < mixerChannels_) taken[static_cast<std::size_t>(voice.channel)] = true;
    auto free = std::find(taken.begin(), taken.end(), false);
    if (free != taken.end()) return static_cast<int>(free - taken.begin());
    if (mixerChannels_ >= kMostChannels) return -1;
    int first = mixerChannels_;
    // Doubles from 32 up to 256. The first new channel is the old count, usable only if the mixer
    // really added some.
    mixerChannels_ = Mix_AllocateChannels(mixerChannels_ * 2);
    return first < mixerChannels_ ? first : -1;
}

bool SdlAudioBackend::Play(Voice& voice, int fromFrame, bool loop) {
    const Resampled& sound = *voice.sound;
    if (fromFrame >= sound.frames) {
        if (!loop) return false;
        fromFrame = 0;
    }
    const std::size_t offset = static_cast<std::size_t>(fromFrame) * static_cast<std::size_t>(channels_);
    const auto bytes = static_cast<Uint32>((sound.samples.size() - offset) * sizeof(std::int16_t));
    // The chunk points into the shared samples; the voice holds them until the chunk is freed.
    voice.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(sound.samples.data() + offset)),
                                    bytes);
    if (!voice.chunk) return false;
    // The mixer repeats a chunk from the chunk's own start, so looping from mid-sound would repeat
    // only the tail. The tail plays once instead, and Reap then starts the endless loop from frame
    // 0.
    voice.loopsAfterTail = loop && fromFrame > 0;
    Mix_Volume(voice.channel, static_cast<int>(std::lround(std::clamp(voice.start.volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(voice.channel, voice.chunk, loop && fromFrame == 0 ? -1 : 0) < 0) {
        Mix_FreeChunk(voice.chunk);
        voice.chunk = nullptr;
        return false;
    }
    // A newly started channel runs, so a paused voice has to be paused again.
    if (voice.paused) Mix_Pause(voice.channel);
    return true;
}

// Frees the chunk but not the samples, which belong to voice.sound. Clearing the pointer lets this
// follow a failed Play without freeing twice.
void SdlAudioBackend::Halt(Voice& voice) {
    if (voice.channel >= 0) Mix_HaltChannel(voice.channel);
    if (voice.chunk) Mix_FreeChunk(voice.chunk);
    voice.chunk = nullptr;
}

void SdlAudioBackend::Start(VoiceId id, const VoiceStart& start) {
    // Comes first so that the id is free for emplace below; a start without a clip therefore still
    // silences the old voice.
    Stop(id);
    if (!start.clip) return;
    Reap();
    Voice voice;
    voice.start = start;
    voice.channel = FreeChannel();
    if (voice.channel < 0) return;  // every channel busy: this sound is dropped
    voice.sound = SoundFor(start.clip, start.pitch);
    // Converts clip samples to device frames: for 22050 Hz at pitch 1 on a 44100 Hz device the
    // factor is 2, so sample 1000 is frame 2000.
    const double framesPerSample = frequency_ / (start.clip->frequency() * (PitchStep(start.pitch) / kPitchSteps));
    const int fromFrame = static_cast<int>(std::max(0, start.startSample) * framesPerSample);
    if (Play(voice, fromFrame, start.loop)) voices_.emplace(id, std::move(voice));
}

void SdlAudioBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Halt(it->second);
    voices_.erase(it);
}

void SdlAudioBackend::SetVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // Remembered as well as applied, because Play sets the volume from here whenever the voice is
    // restarted.
    it->second.start.volume = volume;
    Mix_Volume(it->second.channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::SetPitch(VoiceId id, float pitch) {
    auto it = voices_.find(id);
    if (it == voices_.end() || PitchStep(pitch) == PitchStep(it->second.start.pitch)) return;
    Voice& voice = it->second;
    const AudioClip& clip = *voice.start.clip;
    // Half a second of a 22050 Hz clip at pitch 2 moves the position on by 22050 samples. A loop
    // wraps it into the clip; otherwise a position past the end makes Play refuse and the voice
    // ends.
    double reached = voice.start.startSample + voice.playedSeconds * clip.frequency() * voice.start.pitch;
    if (voice.start.loop && clip.samples() > 0) reached = std::fmod(reached, clip.samples());
    // A copy is needed: Start first stops this id, which destroys `voice` and its start data.
    VoiceStart again = voice.start;
    again.startSample = static_cast<int>(reached);
    again.pitch = pitch;
    bool paused = voice.paused;
    Start(id, again);
    if (paused) SetPaused(id, true);
}

void SdlAudioBackend::SetPaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    if (paused) Mix_Pause(it->second.channel);
    else Mix_Resume(it->second.channel);
}

void SdlAudioBackend::Reap() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        // Mix_Playing also reports paused channels as playing, so paused voices are kept.
        if (Mix_Playing(voice.channel)) {
            ++it;
            continue;
        }
        bool continued = false;
        if (voice.loopsAfterTail) {
            Mix_FreeChunk(voice.chunk);
            voice.chunk = nullptr;
            // Starting at frame 0 clears loopsAfterTail, so this handover happens once per start.
            continued = Play(voice, 0, true);
        }
        if (continued) {
            ++it;
        } else {
            Halt(voice);
            it = voices_.erase(it);
        }
    }
}

void SdlAudioBackend::Update(float realDeltaSeconds) {
    for (auto& [id, voice] : voices_)
        if (!voice.paused) voice.playedSeconds += realDeltaSeconds;
    Reap();
}

}  // namespace engine::sdl
