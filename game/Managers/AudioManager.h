// The game's music and interface sounds, and the player's two switches: sound effects on or off,
// music on or off. It survives scene loads, and a scene that brings its own replaces the surviving
// one (the newest wins); the switches come back from the save store when it starts. Components
// with sources of their own read `sound` before they play.
#pragma once

#include <vector>

#include "Managers/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class AudioManager : public Singleton<AudioManager, SingletonRule::NewestWins> {
public:
    static constexpr float kMusicVolume = 1.f;
    static constexpr float kSoundVolume = 0.8f;
    static constexpr float kHalfMusicVolume = 0.5f;

    engine::Ref<engine::AudioSource> musicSource;  // plays the looping music
    engine::Ref<engine::AudioSource> sfxSource;    // plays the one-shot sounds
    bool sound = true;
    bool music = true;
    // Music tracks by season 0-3 (home and stage battles) and by challenge mode - 1.
    std::vector<engine::AudioClipPtr> seasonClips;
    engine::AudioClipPtr clickSound;
    engine::AudioClipPtr layer2Sound;  // a screen opening
    engine::AudioClipPtr upSound;      // an upgrade
    engine::AudioClipPtr up2Sound;     // a star-up
    engine::AudioClipPtr buySound;
    engine::AudioClipPtr buildSound;         // a building finished
    engine::AudioClipPtr constructionSound;  // a construction site opened
    engine::AudioClipPtr colletSound;        // goods collected

    void Start() override;

    // Applies the switches: music at full volume or silent, effects at 0.8 or silent.
    void RefreshSound();
    void PlayMusic(engine::AudioClipPtr clip);
    // Music at half volume (still silent with music off) until the next RefreshSound.
    void HalfMusic();
    // Once on the effects source, so a switched-off sound still plays, at volume 0.
    void PlaySound(engine::AudioClipPtr clip);
    void PlayClick();
    void PlayLayer();
    void PlayLayer2();
    void PlayUp();
    void PlayUpStar();
    void PlayBuy();
    // Lowers the music evenly to nothing over `duration` seconds of game time, then stops it and
    // puts its volume back for the next track.
    void FadeOut(float duration);

private:
    void PlayIfSet(const engine::AudioClipPtr& clip);
    engine::Routine FadeOutMusic(float duration);
};
