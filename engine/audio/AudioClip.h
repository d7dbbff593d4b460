// AudioClip: a named, immutable sound held as 16-bit signed PCM, mono, at `frequency` samples a
// second (22050 for everything the engine makes). Clips are shared (std::shared_ptr) between the
// sources that play them and the back end that may cache a converted copy. No decoding of files,
// no streaming, no stereo.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultFrequency = 22050;

    AudioClip(std::string name, std::vector<std::int16_t> pcm, int frequency = kDefaultFrequency);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return static_cast<float>(pcm_.size()) / static_cast<float>(frequency_); }
    // Sample frames (one sample each, as clips are mono).
    int samples() const { return static_cast<int>(pcm_.size()); }
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    const std::vector<std::int16_t>& pcm() const { return pcm_; }

private:
    std::string name_;
    std::vector<std::int16_t> pcm_;
    int frequency_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
