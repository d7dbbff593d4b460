/*
 * Sets the arena up when the scene starts and answers placement questions while the battle runs.
 * Start shows one land with its music, then fills the pool that later hands out the markers and
 * pickups. The random searches share one pattern: draw a point, test it, and after kMaxDraws
 * misses return a fallback, so a caller gets a point in every case. Missing managers are tolerated
 * throughout, and the step that needed them is skipped.
 */
#include "Battle/GroundManager.h"

#include <algorithm>

#include "Battle/CharacterControl.h"
#include "Battle/Door.h"
#include "Battle/GameManager.h"
#include "Battle/Props/Prop.h"
#include "Data/CfgReward.h"
#include "Managers/AudioManager.h"
#include "Managers/FabManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Tools/Direction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {

constexpr int kMarkerCopies = 20;
constexpr int kChestMarkerCopies = 2;
// Paired with props by index, so the first prop gets 20 copies and the other two get 2 each.
// Reordering props moves these amounts to other pickups.
constexpr std::array<int, 3> kPropCopies{20, 2, 2};
// A ring search keeps more than this from its centre unless the middle is allowed.
constexpr float kRingHole = 1.f;
// Keeps a fallback strictly inside the arena's open bounds.
constexpr float kEdgeInset = 0.01f;

// All copies are taken out before the first goes back. Returning each one at once would let the
// pool hand out the same object again, leaving one idle copy instead of 20.
void Prefill(ObjectPoolManager& pool, const engine::Prefab* prefab, int copies) {
    if (!prefab) return;
    std::vector<engine::GameObject*> made;
    made.reserve(static_cast<std::size_t>(copies));
    for (int i = 0; i < copies; ++i) made.push_back(pool.GetObj(*prefab));
    for (engine::GameObject* copy : made) pool.RecycleObj(copy);
}

}  // namespace

void GroundManager::Start() {
    InitBuild();
    PrefillPool();
}

void GroundManager::OnDestroy() {
    Singleton::OnDestroy();
    enemyList.Clear();
    minionList.Clear();
}

void GroundManager::InitBuild() {
    // The record's mode is the battle's, whether or not the battle has copied it yet.
    const FabManager* record = FabManager::Instance();
    const int mode = record ? record->mode : 0;
    // Challenge modes count from 1 while lands count from 0, so mode 1 shows land 0 and mode 3
    // shows land 2. Mode 0 is a stage battle and uses the season; with no record at all the result
    // is land 0.
    const int land = mode > 0 ? mode - 1 : (record ? record->season : 0);
    for (int i = 0; i < kLands; ++i)
        if (lands[static_cast<std::size_t>(i)]) lands[static_cast<std::size_t>(i)]->SetActive(i == land);
    AudioManager* audio = AudioManager::Instance();
    // A land with no clip of its own starts no music.
    if (audio && land >= 0 && static_cast<std::size_t>(land) < audio->seasonClips.size())
        audio->PlayMusic(audio->seasonClips[static_cast<std::size_t>(land)]);
}

void GroundManager::PrefillPool() const {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool) return;
    Prefill(*pool, warningPlane, kMarkerCopies);
    Prefill(*pool, warningArrowPlane, kMarkerCopies);
    Prefill(*pool, bornPlane, kMarkerCopies);
    Prefill(*pool, chestBornPlane, kChestMarkerCopies);
    for (std::size_t i = 0; i < props.size(); ++i) Prefill(*pool, props[i], kPropCopies[i]);
}

void GroundManager::CloseWave(int closing) {
    const GameManager* game = GameManager::Instance();
    // A trigger with closing 3 raises the gate while the wave is 2 and does nothing once wave 3
    // has been reached. Without reward data the normal gate is used.
    if (!game || game->wave >= closing) return;
    const RewardData* reward = CfgReward::Instance().GetData(game->map);
    const std::size_t gate = reward && reward->hard ? 1 : 0;
    if (gate < doors.size() && doors[gate]) doors[gate]->DoUp();
}

engine::Vector3 GroundManager::GetRandomEmptyPos(float padding) const {
    const GameManager* game = GameManager::Instance();
    const CharacterControl* hero = game ? game->player.get() : nullptr;
    // The sizes are half extents: width 12 with padding 1 draws x from -11 to 11. Padding has to
    // stay below both sizes.
    const float w = static_cast<float>(width) - padding;
    const float h = static_cast<float>(height) - padding;
    // Past the draw limit the point farthest from the hero wins.
    engine::Vector3 best;
    // No distance is below zero, so the first rejected draw always replaces this and best is set
    // before the fallback can return it.
    float bestDistance = -1;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const engine::Vector3 pos(engine::Random::Range(-w, w), 0, engine::Random::Range(-h, h));
        if (!hero) return pos;
        const float distance = engine::Vector3::Distance(pos, hero->transform()->position());
        if (distance >= kHeroClearance) return pos;
        if (distance > bestDistance) {
            best = pos;
            bestDistance = distance;
        }
    }
    return best;
}

// Points are drawn in a square of side 2 x range and kept only within the circle, which spreads
// them evenly over it. Without the middle, a range of 1 or less can never pass, so every draw is
// spent and the fallback is returned.
engine::Vector3 GroundManager::GetRoundRandomPos(engine::Vector3 vector, float range, bool isIncludeMid) const {
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        engine::Vector3 pos = vector;
        pos.x += engine::Random::Range(-range, range);
        pos.z += engine::Random::Range(-range, range);
        const float distance = engine::Vector3::Distance(pos, vector);
        if (distance < range && (isIncludeMid || distance > kRingHole) && CheckPosAvailable(pos)) return pos;
    }
    return HeldInside(vector);
}

bool GroundManager::CheckPosAvailable(engine::Vector3 pos) const {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    return -w < pos.x && pos.x < w && -h < pos.z && pos.z < h;
}

// Unlike the ring search, the point lies the full range away, so near an edge only directions
// leading inward pass. From the centre of a 12 by 12 arena the corners are about 17 away, so a
// range of 20 ends in the fallback.
engine::Vector3 GroundManager::GetAvailableRandomPos(engine::Vector3 vector, float range) const {
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const engine::Vector3 pos = vector + Direction::GetRandomDir() * range;
        if (CheckPosAvailable(pos)) return pos;
    }
    return HeldInside(vector);
}

engine::Vector3 GroundManager::HeldInside(engine::Vector3 pos) const {
    const float w = static_cast<float>(width) - kEdgeInset;
    const float h = static_cast<float>(height) - kEdgeInset;
    // With width 12, an x of 15 becomes 11.99, which CheckPosAvailable accepts; 12 itself would
    // fail its strict test. The height is left alone.
    pos.x = std::clamp(pos.x, -w, w);
    pos.z = std::clamp(pos.z, -h, h);
    return pos;
}

void GroundManager::CreateCopper(engine::Vector3 pos) const {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    engine::GameObject* coin = pool ? pool->GetObj("Copper", pos) : nullptr;
    if (!coin) return;
    // A pooled coin may have been used before, so Init runs on every drop.
    if (Prop* prop = coin->GetComponent<Prop>()) prop->Init();
    engine::Transform* model = coin->transform();
    // The turn goes to the first grandchild when the prefab has one, leaving the root unturned;
    // otherwise the root itself turns.
    if (model->childCount() > 0 && model->GetChild(0)->childCount() > 0) model = model->GetChild(0)->GetChild(0);
    model->set_localRotation(engine::Quaternion::Euler(0, static_cast<float>(engine::Random::Range(0, 360)), 0));
}

void GroundManager::CreateHeart(engine::Vector3 pos) const {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    engine::GameObject* heart = pool ? pool->GetObj("Heart", pos) : nullptr;
    if (Prop* prop = heart ? heart->GetComponent<Prop>() : nullptr) prop->Init();
}
