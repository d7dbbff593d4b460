// AudioClip: a named, immutable sound held as 16-bit signed PCM, mono, at `frequency` samples a
// second (22050 for everything the engine makes). Clips are shared (std::shared_ptr) between the
// sources that play them and the back end that may cache a converted copy. A clip may be given
// its length and a way to make its samples instead of the samples: they are then made on the
// first call of pcm(), so clips that are wired but never heard (all of them, without a sound
// device) cost nothing. No decoding of files, no streaming, no stereo.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultFrequency = 22050;

    AudioClip(std::string name, std::vector<std::int16_t> pcm, int frequency = kDefaultFrequency);
    // `render` must give exactly `samples` samples; it is called once, by the first pcm().
    using Render = std::function<std::vector<std::int16_t>()>;
    AudioClip(std::string name, std::size_t samples, Render render, int frequency = kDefaultFrequency);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }
    // Sample frames (one sample each, as clips are mono).
    int samples() const { return static_cast<int>(samples_); }
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    const std::vector<std::int16_t>& pcm() const;

private:
    std::string name_;
    std::size_t samples_;
    int frequency_;
    mutable Render render_;  // until pcm() has run it
    mutable std::once_flag rendered_;
    mutable std::vector<std::int16_t> pcm_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
