/*
 * Passes each slime the blade rests in to its carrier's GatherCrop, then decides separately
 * whether the cutting sound is due.
 */
#include "Home/Harvester.h"

#include "Home/Slime.h"
#include "Home/Worker.h"
#include "Managers/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace {

constexpr const char* kSlimeTag = "Enemy";
// The blade hits every physics step; its sound plays at most this often.
constexpr float kCutSoundSeconds = 0.5f;

}  // namespace

void Harvester::Awake() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void Harvester::OnTriggerStay(engine::Collider* other) {
    if (!other->CompareTag(kSlimeTag)) return;
    Slime* slime = other->GetComponent<Slime>();
    if (worker && slime) worker->GatherCrop(slime);
    const AudioManager* audio = AudioManager::Instance();
    const float now = engine::Time::time();
    // cutTime moves only when the sound plays: after a cut at 10.0 s, steps up to 10.5 s stay
    // silent while the harvesting above goes on.
    if (audio && audio->sound && audioSource && now - cutTime > kCutSoundSeconds) {
        audioSource->Play();
        cutTime = now;
    }
}
