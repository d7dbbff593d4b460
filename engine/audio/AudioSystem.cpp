/*
 * Keeps the list of voices with their clocks and mirrors each change to the back end, whose state
 * is never read back. Play appends a voice and returns its id; the other calls look that id up,
 * change the voice and pass the result on. Tick, hooked into the Input phase, advances the
 * positions and stops what has ended. An id is known just as long as its voice is in the list;
 * otherwise calls on it do nothing and queries give false or 0.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float ClampPitch(float p) { return std::clamp(p, 0.f, 3.f); }
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<SilentAudioBackend>()) {
    voices_.reserve(kVoicesAtOnce);
    ended_.reserve(kVoicesAtOnce);
    // First in the frame: what played during the last frame is accounted before game code asks.
    engine.AddHook(FramePhase::Input, [this] { Tick(engine_.time().unscaledDeltaTime); });
}

AudioSystem::~AudioSystem() {
    for (const Voice& v : voices_) backend_->Stop(v.id);
}

AudioSystem& AudioSystem::Current() { return Engine::Current().Service<AudioSystem>(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The voices are stopped on the old back end but stay in the list, so the new one can take
    // them up at their current positions, paused ones included.
    for (const Voice& v : voices_) backend_->Stop(v.id);
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    for (const Voice& v : voices_) StartOnBackend(v);
}

void AudioSystem::set_listenerVolume(float volume) {
    listenerVolume_ = Clamp01(volume);
    for (const Voice& v : voices_) backend_->SetVolume(v.id, HeardVolume(v));
}

// The voice volume is clamped before the listener scales it: 1.5 under a listener at 0.5 is heard
// at 0.5, not 0.75.
float AudioSystem::HeardVolume(const Voice& v) const { return Clamp01(v.settings.volume) * listenerVolume_; }

void AudioSystem::StartOnBackend(const Voice& v) {
    VoiceStart start{v.clip, static_cast<int>(v.position * v.clip->frequency()), HeardVolume(v), v.settings.pitch,
                     v.settings.loop};
    // A position at the very end would be one past the last sample: 1 s at 22050 Hz gives 22050,
    // lowered to 22049. Play refuses empty clips, so this never becomes -1.
    start.startSample = std::min(start.startSample, v.clip->samples() - 1);
    backend_->Start(v.id, start);
    // VoiceStart carries no paused state, so a paused voice has to be paused again after each
    // restart.
    if (v.paused) backend_->SetPaused(v.id, true);
}

VoiceId AudioSystem::Play(AudioClipPtr clip, const VoiceSettings& settings) {
    if (!clip || clip->samples() == 0) return 0;
    Voice& v = voices_.emplace_back(Voice{nextId_++, std::move(clip), settings});
    v.settings.pitch = ClampPitch(v.settings.pitch);
    StartOnBackend(v);
    return v.id;
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const { return const_cast<AudioSystem*>(this)->Find(id); }

void AudioSystem::Stop(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    voices_.erase(it);
    backend_->Stop(id);
}

bool AudioSystem::IsAlive(VoiceId id) const { return Find(id) != nullptr; }

bool AudioSystem::IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->paused;
}

float AudioSystem::Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? static_cast<float>(v->position) : 0.f;
}

void AudioSystem::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) {
        v->settings.volume = volume;
        backend_->SetVolume(id, HeardVolume(*v));
    }
}

void AudioSystem::SetPitch(VoiceId id, float pitch) {
    if (Voice* v = Find(id)) {
        v->settings.pitch = ClampPitch(pitch);
        backend_->SetPitch(id, v->settings.pitch);
    }
}

void AudioSystem::SetLoop(VoiceId id, bool loop) {
    Voice* v = Find(id);
    // An unchanged setting returns early, which spares the back end a needless restart.
    if (!v || v->settings.loop == loop) return;
    v->settings.loop = loop;
    StartOnBackend(*v);
}

void AudioSystem::SetPaused(VoiceId id, bool paused) {
    Voice* v = Find(id);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    backend_->SetPaused(id, paused);
}

void AudioSystem::Seek(VoiceId id, float seconds) {
    Voice* v = Find(id);
    if (!v) return;
    // Seeking to the end is allowed; the next Tick then ends the voice, or wraps it if it loops,
    // unless it is paused.
    v->position = std::clamp<double>(seconds, 0, v->clip->length());
    StartOnBackend(*v);
}

void AudioSystem::Tick(float realDeltaSeconds) {
    backend_->Update(realDeltaSeconds);
    ended_.clear();
    for (Voice& v : voices_) {
        if (v.paused) continue;
        // Pitch scales the clock: 0.5 s at pitch 2 advances 1 s, and at pitch 0 the voice stands
        // still without ending.
        v.position += static_cast<double>(realDeltaSeconds) * v.settings.pitch;
        const double length = v.clip->length();
        if (v.position < length) continue;
        // The overshoot is kept: in a 0.8 s clip, 0.95 becomes 0.15. The back end is not told, as
        // it loops by itself.
        if (v.settings.loop) v.position = std::fmod(v.position, length);
        else ended_.push_back(v.id);
    }
    // Stop erases from voices_, which would invalidate the loop above, so the ended ids are
    // collected first.
    for (VoiceId id : ended_) Stop(id);
}

}  // namespace engine
