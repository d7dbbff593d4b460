// Animation: the plain player for objects that only play whole clips, with no state machine. Clips
// are added by name with a length; playing one replaces the one before. A clip that does not loop
// stops after its length; a looping one plays until stopped or replaced. Time is scaled frame time.
// With playAutomatically the default clip (the first added, unless `clip` is set) starts whenever
// the component becomes enabled and active. AddClip throws std::invalid_argument for a length
// that is not positive or a name added twice. No events, no blending, no queueing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"

namespace engine {

class Animation : public Behaviour {
public:
    // Same place in the frame as the Animator.
    static constexpr int executionOrder = Animator::executionOrder;

    // The default clip's name.
    std::string clip;
    bool playAutomatically = true;

    void AddClip(std::string name, float lengthSeconds, bool loop = false);
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // Starts the default clip, or the named one, from its beginning; false when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the playing clip (0 when stopped).
    float time() const { return time_; }

    void OnEnable() override;
    void Update() override;

private:
    struct Clip {
        std::string name;
        float length;
        bool loop;
    };
    int Find(std::string_view name) const;

    std::vector<Clip> clips_;
    int playing_ = -1;
    float time_ = 0;
};

}  // namespace engine
