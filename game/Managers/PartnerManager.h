// The 38 partners (index = partner id - 1, the partner id being its duty) and everything read off
// them: the boost each gives at its level, the cards and copper of the next level, card grants and
// random card draws for rewards, the claim timers of the six claim partners, the HUD's partner red
// mark, and the figures of owned partners with the showcase that presents the newly recruited.
#pragma once

#include <array>
#include <vector>

#include "Managers/PartnerMeta.h"
#include "Managers/PropMeta.h"
#include "Managers/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/BigDecimal.h"
#include "engine/core/math/Vector3.h"

namespace engine {
class GameObject;
}  // namespace engine

class RefineMachine;

class PartnerManager : public Singleton<PartnerManager> {
public:
    // Starts after the HUD, whose unlock rules decide whether the red mark shows.
    static constexpr int executionOrder = 10;
    static constexpr int kPartners = 38;
    static constexpr int kFirstMachinePartner = 2;
    static constexpr int kLastRateDuty = 15;
    static constexpr int kWareDuty = 16;
    static constexpr int kLastStationPartner = 26;
    static constexpr int kFirstTraveler = 27;
    static constexpr int kTravelerProfitDuty = 32;
    static constexpr int kMaxLevel = 15;
    static constexpr int kNewPartnerCapacity = 10;
    static constexpr float kLoadFigureStep = 1.5f;  // between the figures of travelers after a load
    static constexpr float kMachineShotSeconds = 2;
    static constexpr float kOtherShotSeconds = 3;
    static constexpr float kCameraSeconds = 1;
    static constexpr float kFigureDelay = 1;
    static constexpr float kMachineFigureShiftX = -1.2f;
    static constexpr engine::Vector3 kOfficeFigureOffset{-0.55f, 0, -0.35f};
    // Draws of GetRandomCards before it falls back to the class's always-acceptable duty.
    static constexpr int kMaxDraws = 1000;

    std::array<PartnerMeta, kPartners> partners{};
    // Duties just recruited by a level-up, waiting for the showcase, oldest first.
    std::vector<int> newPartnerIds;
    std::array<engine::Ref<engine::GameObject>, kPartners> partnerList;
    std::vector<PropMeta> randomCards;
    // Where service and traveler figures start and wander.
    engine::Ref<engine::Transform> travelerOffice;
    engine::AudioClipPtr showSound;

    void Start() override;
    void OnDestroy() override;

    // The records of a new game: ids 1 to 38 with their quality, all else 0.
    void DOTest();
    // nullptr outside duties 1 to 38.
    PartnerMeta* GetPartnerByDuty(int duty);
    // The duty's column of the level row; 0 for a level without a row.
    static engine::BigDecimal GetRate(int level, int duty);
    static engine::BigDecimal GetRate(const PartnerMeta& data) { return GetRate(data.level, data.cfgId); }
    // The boost at the partner's level (level 0 included); 0 outside duties 1 to 38.
    engine::BigDecimal GetRate(int duty);
    // Cards and copper the next level costs; 0 for a level without a row.
    static int GetCostCard(const PartnerMeta& partner);
    static int GetCostCopper(const PartnerMeta& partner);
    // Grants cards; an unowned traveler is recruited with one of them. Ignores other duties.
    void AddCard(int cfgId, int count);
    // How many machine and visitor partners (ids up to 26) stand at `level` or above; level 0
    // counts as 1, so travelers and partners not owned never count.
    int GetUnlockedCount(int level) const;
    // `num` random cards of one class (0 machine, 1 service, else traveler), each its own entry;
    // the shared randomCards list, valid until the next call.
    const std::vector<PropMeta>& GetRandomCards(int quality, int num);
    // Spawns the duty's world figure; its transform, or null when no figure could be made.
    engine::Transform* ShowIdle(int duty, bool isNew, float delay);
    // The figures of every owned partner after a load: at once up to the warehouse partner, the
    // later ones one after another.
    void ShowSavedFigures();
    // Presents the duties in newPartnerIds one after another with the camera.
    void OpenIdle();
    void CheckPartnerRedMark() const;
    // A machine partner's machine now stands: its cell and the HUD mark follow.
    void MachineBuilt(int duty);
    // One second off every running claim timer.
    void UpdateTime();

    static int QualityOf(int duty);
    static bool IsClaimPartner(int duty);
    // The island's refine machine a machine partner boosts; null for other duties or none built.
    static RefineMachine* MachineOf(int duty);
    // A machine partner's machine is built; true for every other duty.
    static bool MachineReady(int duty);
    // Where the duty's figure stands when it appears.
    engine::Vector3 FigurePosition(int duty) const;

    // The HUD mark's test of one record.
    static bool RedMarkHolds(const PartnerMeta& partner, const engine::BigDecimal& copper);

private:
    // Made by the partner and traveler figures' code (its template, Init and walk-out), which joins
    // the island separately; until then no figure stands and the caller gets null.
    engine::GameObject* SpawnFigure(int duty, const engine::Vector3& position, float delay);
    void MarkChanged() const;
    int DrawDuty(int quality) const;
};
