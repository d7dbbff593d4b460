/*
 * Keeps one playing index and one clock over a list of named clips. Play points the index at a
 * clip and zeroes the clock, and Update moves the clock on until the clip wraps or stops.
 */
#include "engine/anim/Animation.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"

namespace engine {

void Animation::AddClip(std::string name, float lengthSeconds, bool loop) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(lengthSeconds > 0)) throw std::invalid_argument("Animation: clip \"" + name + "\" needs a positive length");
    if (Find(name) >= 0) throw std::invalid_argument("Animation: clip \"" + name + "\" added twice");
    if (clip.empty()) clip = name;
    clips_.push_back({std::move(name), lengthSeconds, loop});
}

int Animation::Find(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(std::string_view name) {
    int index = Find(name);
    if (index < 0) return false;
    playing_ = index;
    time_ = 0;
    return true;
}

void Animation::Stop() {
    playing_ = -1;
    time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ >= 0 && clips_[playing_].name == name; }

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Update() {
    if (playing_ < 0) return;
    const Clip& c = clips_[playing_];
    time_ += Time::deltaTime();
    if (time_ < c.length) return;
    // Keeps the overshoot, so loops stay in phase: length 1 and time 1.25 continue at 0.25.
    if (c.loop) time_ = std::fmod(time_, c.length);
    else Stop();
}

}  // namespace engine
