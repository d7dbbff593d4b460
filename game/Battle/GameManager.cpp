/*
 * Runs the battle's clock, waves and summons. Start takes the mode and map from the record and
 * lifts the scene's transition cover; Update then acts by state, and while fighting it fills a
 * round timer. Each time that timer is full, NotifyRoundStart summons monsters through pooled
 * markers, until isBattleEnd stops it. Stage rows are looked up by map, wave and round, so RaidUp
 * resets the round whenever it raises the wave. The list queries refill member vectors and return
 * references to them, so a result holds only until the next query that refills the same vector.
 */
#include "Battle/GameManager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Battle/BornPlane.h"
#include "Battle/CharacterControl.h"
#include "Battle/EnemyController.h"
#include "Battle/GroundManager.h"
#include "Battle/HealthUIManager.h"
#include "Battle/PlayerController.h"
#include "Battle/Props/CopperProp.h"
#include "Data/CfgBattle.h"
#include "Data/CfgChallenge.h"
#include "Managers/FabManager.h"
#include "Managers/LayerManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "UI/BattleAtmosphere.h"
#include "UI/CircleLayer.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

constexpr int kTweenCapacity = 5000;
constexpr int kListCapacity = 50;
constexpr int kFriendCapacity = 10;
constexpr float kSwipeHintDelay = 0.5f;
// Three seconds longer than the displayed cap of 60, so the clock stands at 60 at first before it
// counts down; kOtherTime does the same over 30.
constexpr float kDuelTime = 63;
constexpr float kOtherTime = 33;
constexpr int kDuelCap = 60;
constexpr int kOtherCap = 30;
constexpr int kSlimeMonster = 1;
constexpr int kCopperGain = 0;

// A ";" list entry as an integer; what does not read as one counts as 0.
int ParseEntry(std::string_view text) {
    // "-12" gives -12, while "4x", a lone "-" and an empty text give 0. A space counts as
    // unreadable too.
    int value = 0;
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// Drops index entries from the front, then cuts at the next separator: index 1 of "3;5;2" gives
// "5". An index past the end gives an empty view, which ParseEntry reads as 0.
std::string_view Entry(std::string_view list, std::size_t index) {
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t sep = list.find(';');
        if (sep == std::string_view::npos) return {};
        list.remove_prefix(sep + 1);
    }
    return list.substr(0, list.find(';'));
}

// Separators plus one, so "3;5;2" counts 3; the empty list is tested first because it would
// otherwise count as one entry.
std::size_t EntryCount(std::string_view list) {
    return list.empty() ? 0 : static_cast<std::size_t>(std::count(list.begin(), list.end(), ';')) + 1;
}

}  // namespace

void GameManager::Awake() {
    Singleton::Awake();
    aliveMonsterList.reserve(kListCapacity);
    firstMonsterList.reserve(kListCapacity);
    unbuffMonsterList.reserve(kListCapacity);
    friendList.reserve(kFriendCapacity);
}

void GameManager::Start() {
    engine::DOTween::SetTweensCapacity(kTweenCapacity, kTweenCapacity);
    engine::Time::set_timeScale(timeScale);
    // Without a record the mode and map keep the values they already have.
    if (const FabManager* record = FabManager::Instance()) {
        mode = static_cast<BattleMode>(record->mode);
        map = record->battleMap;
    }
    // Skips the waiting state, and with it NotifyRaidStart; NotifyRoundStart also returns early
    // under this flag, so no round summons anything.
    if (isNoMonster) state = BattleState::Fighting;
    TakeOverTransitionCover();
    LoadSavedCopies();
    if (mode == BattleMode::Stage && map == 1) {
        // The HUD is looked up when the delay ends, not now, so the callback holds no pointer that
        // could go stale. SetTarget ties the tween to this object, which lets it be killed by
        // target.
        engine::DOTween::DelayedCall(kSwipeHintDelay, [] {
            UIManager* hud = UIManager::Instance();
            if (hud && hud->fingerSlide) hud->fingerSlide->SetActive(true);
        }).SetTarget(this);
    }
}

// A circle wipe still shut came over from the scene we left: its carrier goes unless it is a
// battle router, and the live router's wipe opens. The live router is the one kept across a
// challenge retry, whose copy in this scene has already removed itself.
void GameManager::TakeOverTransitionCover() const {
    LayerManager* router = LayerManager::Instance();
    CircleLayer* wipe = engine::FindObjectOfType<CircleLayer>();
    if (wipe) {
        engine::Transform* carrier = wipe->transform()->parent();
        // The whole carrier object is destroyed, not just the wipe. A wipe without a parent is
        // left in place.
        if (carrier && !carrier->GetComponent<LayerManager>()) engine::Destroy(carrier->gameObject());
        if (router) router->CloseCircleLayer();
    } else if (router) {
        // With no circle wipe in the scene, the loading layer is the cover to close.
        router->CloseLoadingLayer();
    }
}

void GameManager::LoadSavedCopies() {
    const engine::SaveStore& store = GameSaveStore();
    // The diamond key stands for the whole save: without it none of the values is read and all
    // keep their defaults. SaveData always writes it, so one save is enough to pass this test.
    if (!SaveKeys::diamond.Exists(store)) return;
    SaveKeys::diamond.LoadInto(store, diamond);
    SaveKeys::adCard.LoadInto(store, adCard);
    SaveKeys::isNoAd.LoadInto(store, isNoAd);
    // Read into a local first, so a failed load leaves payMeta as it was.
    PayMeta pay;
    if (SaveKeys::pay.LoadInto(store, pay)) payMeta = pay;
}

void GameManager::SaveData() const {
    engine::SaveStore& store = GameSaveStore();
    SaveKeys::diamond.Save(store, diamond);
    SaveKeys::adCard.Save(store, adCard);
    SaveKeys::isNoAd.Save(store, isNoAd);
    if (payMeta) SaveKeys::pay.Save(store, *payMeta);
}

// Won and Lost return before the round timer. A challenge leaves Waiting by itself on its first
// frame, while a stage stays there until NotifyRaidStart is called from elsewhere.
void GameManager::Update() {
    const float dt = engine::Time::deltaTime();
    switch (state) {
        case BattleState::Won:
            ShowCopperTotal();
            return;
        case BattleState::Lost:
            return;
        case BattleState::Waiting:
            if (!IsChallenge()) return;
            timeDuration = 0;
            NotifyRaidStart();
            break;
        case BattleState::Fighting:
            if (IsTimed()) CountDown(dt);
            else if (mode == BattleMode::Stage && wave >= kLastWave) GiveLateWaveBonus(dt);
            break;
    }
    // The state is tested again because it may have changed above: a raid that has just started
    // runs its timer in this same frame, and a countdown that has just run out must not summon
    // another round.
    if (state == BattleState::Fighting) RunRoundTimer(dt);
}

void GameManager::CountDown(float dt) {
    limitTime -= dt;
    const int cap = mode == BattleMode::Duel ? kDuelCap : kOtherCap;
    // The number is cut to whole seconds and capped, the ratio is not: a duel with 61.5 seconds
    // left shows 60 and passes 1.025.
    if (UIManager* hud = UIManager::Instance()) hud->ShowTime(std::min(static_cast<int>(limitTime), cap),
                                                                limitTime / static_cast<float>(cap));
    if (limitTime > 0) return;
    bool won = false;
    if (mode == BattleMode::Duel) {
        const std::vector<EnemyController*>& alive = GetAliveMonsters();
        // At time-out a duel goes to the hero if no monster lives or if his health at least equals
        // that of the first living one. Other timed modes keep won false and report -1.
        won = alive.empty() || (player && player->hp >= alive.front()->hp);
    }
    state = BattleState::Lost;
    if (UIManager* hud = UIManager::Instance()) hud->ShowEnd(won ? 1 : -1);
}

void GameManager::GiveLateWaveBonus(float dt) {
    monsterBonusTime += dt;
    // Each full period adds one step until the cap is reached; after that the monsters are not
    // called again.
    if (monsterBonusTime < kBonusPeriod || monsterBonus >= kBonusCap) return;
    monsterBonusTime = 0;
    monsterBonus += kBonusStep;
    if (GroundManager* ground = GroundManager::Instance())
        for (EnemyController* monster : ground->enemyList) monster->BonusWave();
}

// Time left over when a round starts is dropped, so rounds are at least roundTime apart.
// NotifyRoundStart may set isBattleEnd, which stops the timer from the next frame on.
void GameManager::RunRoundTimer(float dt) {
    if (isBattleEnd) return;
    timeDuration += dt;
    if (timeDuration < roundTime) return;
    NotifyRoundStart();
    timeDuration = 0;
}

void GameManager::CollectAllProps() {
    for (Prop* prop : engine::FindObjectsOfType<Prop>())
        if (prop->IsDrawn()) prop->DoPickUp();
}

// Once the last coin has come in, the copper counted so far shows over the hero.
void GameManager::ShowCopperTotal() {
    HealthUIManager* counter = HealthUIManager::Instance();
    // Coins still in the scene hold the display back, so the total appears once instead of in
    // parts.
    if (!counter || counter->copperAddUp <= 0 || engine::FindObjectOfType<CopperProp>()) return;
    if (UnitNumbers* numbers = UnitNumbers::Instance())
        numbers->ShowProp(kCopperGain, engine::Mathf::RoundToInt(counter->copperAddUp), player.get());
    // Update comes here every frame after a win; clearing the sum keeps the number from showing
    // again.
    counter->copperAddUp = 0;
}

void GameManager::NotifyRaidStart() {
    state = BattleState::Fighting;
    // Only a stage raises the wave here. Horde and slime challenges raise it in
    // SummonChallengeWave, so doing it here as well would skip a wave.
    if (mode == BattleMode::Stage) ++wave;
    if (UIManager* hud = UIManager::Instance()) {
        if (hud->atmosphere) hud->atmosphere->Show();
        hud->UpdateWave(wave);
    }
    limitTime = mode == BattleMode::Duel ? kDuelTime : kOtherTime;
    if (PlayerController* hero = player ? player->GetComponent<PlayerController>() : nullptr) hero->NotifyStart();
}

void GameManager::NotifyRoundStart() {
    if (isNoMonster) return;
    // Raised before the lookup, so the first round of a wave is 1 after RaidUp has set it to 0.
    ++round;
    if (IsChallenge()) {
        if (mode == BattleMode::Horde || mode == BattleMode::Slime) SummonChallengeWave();
        return;
    }
    SummonStageRound();
}

void GameManager::SummonChallengeWave() {
    RaidUp();
    if (wave > kChallengeWaves) {
        isBattleEnd = true;
        return;
    }
    const ChallengeData* challengeData = CfgChallenge::Instance().GetData(map);
    const int monsterId = mode == BattleMode::Slime ? kSlimeMonster : (challengeData ? challengeData->deck : 0);
    GroundManager* ground = GroundManager::Instance();
    // The group grows by two monsters a wave: 8 in wave 1, 12 in wave 3.
    for (int i = 0; i < 2 * wave + 6; ++i)
        SummonMonster(monsterId, ground ? ground->GetRandomEmptyPos(0) : engine::Vector3::zero());
}

void GameManager::SummonStageRound() {
    // A missing row means the stage has no more rounds, and the flag then stops the timer for
    // good.
    const BattleData* battleData = CfgBattle::Instance().GetData(map, wave, round);
    if (!battleData) {
        isBattleEnd = true;
        return;
    }
    GroundManager* ground = GroundManager::Instance();
    const std::size_t kinds = EntryCount(battleData->count);
    for (std::size_t i = 0; i < kinds; ++i) {
        const int count = ParseEntry(Entry(battleData->count, i));
        // Counts and ids are matched by position: counts "3;2" with ids "1;4" summon three of
        // monster 1 and two of monster 4. A count of 0 or below summons none.
        const int monsterId = ParseEntry(Entry(battleData->monsterId, i));
        for (int n = 0; n < count; ++n)
            SummonMonster(monsterId, ground ? ground->GetRandomEmptyPos(0) : engine::Vector3::zero());
    }
    // Looks one round ahead, so the wave moves on as soon as its last round is summoned, without
    // waiting for the kills. In the last wave RaidUp does nothing, the round keeps counting, and
    // the next lookup finds no row and ends the summoning.
    if (!CfgBattle::Instance().GetData(map, wave, round + 1)) RaidUp();
}

void GameManager::RaidUp() {
    if (wave >= kLastWave) return;
    ++wave;
    round = 0;
    if (UIManager* hud = UIManager::Instance()) hud->UpdateWave(wave);
}

void GameManager::SummonMonster(int monsterId, engine::Vector3 pos) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool) return;
    // Only a marker is placed here, lifted above the ground point; it receives the monster id
    // through Init. An empty pool result is skipped.
    engine::GameObject* marker = pool->GetObj(std::string(BornPlane::kPoolKey), pos + engine::Vector3::up() * kSummonLift);
    if (BornPlane* born = marker ? marker->GetComponent<BornPlane>() : nullptr) born->Init(monsterId);
}

// Scales from the stored base, not from the current engine value, so repeated calls don't pile up:
// with a base of 2, calling it twice with 0.5 gives 1 both times.
void GameManager::SetTimeScale(float scale) { engine::Time::set_timeScale(timeScale * scale); }

const std::vector<EnemyController*>& GameManager::GetAliveMonsters() {
    aliveMonsterList.clear();
    if (const GroundManager* ground = GroundManager::Instance())
        for (EnemyController* monster : ground->enemyList)
            if (monster->hp > 0) aliveMonsterList.push_back(monster);
    return aliveMonsterList;
}

EnemyController* GameManager::GetRandomMonster() {
    const std::vector<EnemyController*>& alive = GetAliveMonsters();
    if (alive.empty()) return nullptr;
    return alive[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(alive.size())))];
}

const std::vector<EnemyController*>& GameManager::GetRandomMonsters(int count) {
    const std::vector<EnemyController*>& alive = GetAliveMonsters();
    // A negative count, or one that reaches the number alive, returns the full list. Otherwise the
    // leading entries are copied in enemyList order: a count of 3 gives the first three living
    // monsters.
    if (count < 0 || static_cast<std::size_t>(count) >= alive.size()) return alive;
    firstMonsterList.assign(alive.begin(), alive.begin() + count);
    return firstMonsterList;
}

const std::vector<CharacterControl*>& GameManager::GetFriendlyCharacters() {
    friendList.clear();
    // The hero is added whatever his health and comes first; minions must be alive and of one of
    // the two types below.
    if (player) friendList.push_back(player.get());
    if (const GroundManager* ground = GroundManager::Instance())
        for (MinionController* minion : ground->minionList)
            if (minion->hp > 0 && (minion->minionType == MinionType::Statue || minion->minionType == MinionType::Hurtable))
                friendList.push_back(minion);
    return friendList;
}

EnemyController* GameManager::GetUnbuffMonster() {
    unbuffMonsterList.clear();
    if (const GroundManager* ground = GroundManager::Instance())
        for (EnemyController* monster : ground->enemyList)
            if (monster->hp > 0 && monster->atkBonus <= 0) unbuffMonsterList.push_back(monster);
    // Null when no living monster is without an attack bonus, so callers must test the result.
    if (unbuffMonsterList.empty()) return nullptr;
    return unbuffMonsterList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(unbuffMonsterList.size())))];
}

void GameManager::OnDestroy() {
    Singleton::OnDestroy();
    aliveMonsterList.clear();
    firstMonsterList.clear();
    unbuffMonsterList.clear();
    friendList.clear();
    weapons.clear();
}
