/*
 * Keeps a list of what would be sounding: Start adds or replaces a record, the setters edit it,
 * Update advances its time and Stop moves it to the ended list. Stop and the setters ignore an id
 * that isn't playing. Update never ends a voice, even one whose clip has run out; that takes a
 * Stop.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

SilentAudioBackend::SilentAudioBackend() {
    playing_.reserve(kVoicesAtOnce);
    // One extra, because Stop appends before it drops the oldest.
    ended_.reserve(kEndedKept + 1);
    starts_.reserve(kClipsReserved);
}

void SilentAudioBackend::Start(VoiceId id, const VoiceStart& voice) {
    VoiceRecord record{id, voice.clip, voice.volume, voice.pitch, voice.loop, false, voice.startSample, 0};
    if (VoiceRecord* again = Find(id)) {
        // Sought or re-looped: the same voice, still heard for as long as before.
        record.playedSeconds = again->playedSeconds;
        *again = std::move(record);
        return;
    }
    auto counted = std::find_if(starts_.begin(), starts_.end(), [&](const auto& s) { return s.first == voice.clip; });
    if (counted == starts_.end()) starts_.emplace_back(voice.clip, 1);
    else ++counted->second;
    playing_.push_back(std::move(record));
}

void SilentAudioBackend::Stop(VoiceId id) {
    auto it = std::find_if(playing_.begin(), playing_.end(), [id](const VoiceRecord& r) { return r.id == id; });
    if (it == playing_.end()) return;
    ended_.push_back(std::move(*it));
    playing_.erase(it);
    if (ended_.size() > kEndedKept) ended_.erase(ended_.begin());
}

VoiceRecord* SilentAudioBackend::Find(VoiceId id) {
    for (VoiceRecord& r : playing_)
        if (r.id == id) return &r;
    return nullptr;
}

void SilentAudioBackend::SetVolume(VoiceId id, float volume) {
    if (VoiceRecord* r = Find(id)) r->volume = volume;
}
void SilentAudioBackend::SetPitch(VoiceId id, float pitch) {
    if (VoiceRecord* r = Find(id)) r->pitch = pitch;
}
void SilentAudioBackend::SetPaused(VoiceId id, bool paused) {
    if (VoiceRecord* r = Find(id)) r->paused = paused;
}

void SilentAudioBackend::Update(float realDeltaSeconds) {
    for (VoiceRecord& r : playing_) {
        if (r.paused) continue;
        r.playedSeconds += realDeltaSeconds;
        // At pitch 0 the clip never reaches its end and the division below would be by zero, so
        // the time is left uncapped.
        if (!r.loop && r.pitch > 0) {
            // A clip of 88200 samples at 44100 Hz started at sample 44100 has 1 s left, heard in
            // 0.5 s at pitch 2.
            const double rest = (r.clip->samples() - r.startSample) / static_cast<double>(r.clip->frequency());
            r.playedSeconds = std::min(r.playedSeconds, rest / r.pitch);
        }
    }
}

const VoiceRecord* SilentAudioBackend::FindPlaying(std::string_view clipName) const {
    for (const VoiceRecord& r : playing_)
        if (r.clip->name() == clipName) return &r;
    return nullptr;
}

int SilentAudioBackend::StartCount(std::string_view clipName) const {
    int count = 0;
    // Starts are counted per clip object, so several clips of one name are added up.
    for (const auto& [clip, starts] : starts_)
        if (clip->name() == clipName) count += starts;
    return count;
}

}  // namespace engine
