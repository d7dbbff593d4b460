// A weapon pedestal: it shows a weapon's display model on the pedestal look of its star count,
// and can hand the model over to a weapon (an upgrade) or sink away. The battle places none yet.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class WeaponStage : public engine::Behaviour {
public:
    static constexpr int kLooks = 5;  // one pedestal look per star 1-5
    static constexpr float kModelSeconds = 0.2f;
    static constexpr float kSinkSeconds = 0.5f;

    int weaponId = 0;
    int level = 0;
    int star = 0;
    int index = 0;
    engine::Ref<engine::Transform> node;  // where the model stands
    std::array<engine::Ref<engine::GameObject>, kLooks> planes;  // the first five children
    const engine::Prefab* upgradeVfx = nullptr;
    engine::Ref<engine::GameObject> plane;  // the look in use

    void Start() override;

    // The model of weapon `id` is the pooled template named by the id in three digits; it stands
    // still, its behaviours and animation off.
    void Init(int id, int lv, int sr, int idx);
    void DoHide();
    // The model flies onto `weapon` and makes way for the upgrade effect there.
    void DoUpgrade(engine::Transform* weapon);

private:
    engine::Ref<engine::GameObject> model_;
};
