// AudioListener: the game's one ear. Its volume (0..1, default 1) scales every voice of the
// current engine at once. There is no listener object to place: sound is not positional here.
#pragma once

namespace engine {

class AudioListener {
public:
    static float volume();
    static void set_volume(float volume);
};

}  // namespace engine
