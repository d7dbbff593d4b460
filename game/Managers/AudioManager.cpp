/*
 * Loads the two switches, turns them into source volumes, and plays clips through one music source
 * and one effects source. Switching off sets a volume to 0 and doesn't stop the source, so
 * switching on again needs just RefreshSound. The fade runs as a coroutine over many frames and
 * borrows the music volume while it lasts.
 */
#include "Managers/AudioManager.h"

#include "Managers/SaveKeys.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveStore.h"

void AudioManager::Start() {
    const engine::SaveStore store(engine::Application::persistentDataPath());
    // The two switches are saved together; "sound" stands for both.
    if (SaveKeys::sound.Exists(store)) {
        SaveKeys::sound.LoadInto(store, sound);
        SaveKeys::music.LoadInto(store, music);
    }
    RefreshSound();
    engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::RefreshSound() {
    if (musicSource) musicSource->set_volume(music ? kMusicVolume : 0.f);
    if (sfxSource) sfxSource->set_volume(sound ? kSoundVolume : 0.f);
}

void AudioManager::PlayMusic(engine::AudioClipPtr clip) {
    if (!musicSource) return;
    musicSource->Stop();
    musicSource->clip = std::move(clip);
    musicSource->Play();
}

void AudioManager::HalfMusic() {
    if (musicSource) musicSource->set_volume(music ? kHalfMusicVolume : 0.f);
}

void AudioManager::PlaySound(engine::AudioClipPtr clip) {
    if (sfxSource) sfxSource->PlayOneShot(std::move(clip));
}

void AudioManager::PlayIfSet(const engine::AudioClipPtr& clip) {
    if (clip) PlaySound(clip);
}

void AudioManager::PlayClick() { PlayIfSet(clickSound); }
void AudioManager::PlayLayer() { PlayIfSet(layer2Sound); }
void AudioManager::PlayLayer2() { PlayIfSet(layer2Sound); }
void AudioManager::PlayUp() { PlayIfSet(upSound); }
void AudioManager::PlayUpStar() { PlayIfSet(up2Sound); }
void AudioManager::PlayBuy() { PlayIfSet(buySound); }

void AudioManager::FadeOut(float duration) {
    if (musicSource) StartCoroutine(FadeOutMusic(duration));
}

engine::Routine AudioManager::FadeOutMusic(float duration) {
    // FadeOut has already checked the source. From volume 1 over 2 s, a frame of 0.1 s takes off
    // 0.05, so silence comes after about 40 frames.
    const float startVolume = musicSource->volume();
    // The source is tested again after each wait, since it can be destroyed between frames. With
    // music off the volume is already 0 and the loop is skipped.
    while (musicSource && musicSource->volume() > 0) {
        // A fade of no length silences the music in one step.
        const float step = duration > 0 ? startVolume * engine::Time::deltaTime() / duration : startVolume;
        musicSource->set_volume(musicSource->volume() - step);
        co_await engine::NextFrame();
    }
    if (!musicSource) co_return;
    musicSource->Stop();
    musicSource->set_volume(startVolume);
}
