// A battle unit's status effects: one Buff per kind, pooled objects placed under the unit. The
// damage routine and the units' steps read them; weapons, traps, monsters and the revive add them.
#pragma once

#include <array>
#include <vector>

#include "Battle/BuffType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Prefab;
}

class Buff;

class BuffController : public engine::Behaviour {
public:
    static constexpr int kTemplates = 8;

    std::vector<engine::Ref<Buff>> buffList;
    // The template of kind k at k - 1, Burn to Invincible.
    std::array<const engine::Prefab*, kTemplates> buffTemplates{};

    void OnDestroy() override;

    // Adds count ticks (stacks for Sheild); casterDmg is the attack of whoever applies it.
    void AddBuff(BuffType type, int count, float casterDmg);
    Buff* GetBuff(BuffType type) const;
    bool IsHaveBuff(BuffType type) const { return GetBuff(type) != nullptr; }
    void RemoveBuff(BuffType type, int count);
    void RemoveBuff(BuffType type);
    // Every buff back to the pool at once, without the shield's follow-ups.
    void RemoveAllBuff();
    // Burn, Vulnerable, Frozen, Poison, Dizzy and Stick.
    int GetDebuffNum() const;

private:
    friend class Buff;
    // A buff whose count ran out.
    void Drop(Buff* buff);
};
