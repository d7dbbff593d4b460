/*
 * Keeps a unit's effects at one per kind: AddBuff tops up the listed buff or takes a new one from
 * the pool, and RemoveBuff passes the loss to the buff itself. A buff that reaches zero calls back
 * into Drop, so buffList can shrink during RemoveBuff and must not be walked around that call.
 */
#include "Battle/BuffController.h"

#include <algorithm>

#include "Battle/Buff.h"
#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"

namespace {

const engine::Vector3 kBuffPlace(0, 0.2f, 0);

}  // namespace

void BuffController::OnDestroy() {
    for (const engine::Ref<Buff>& buff : buffList) {
        if (buff) engine::Destroy(buff->gameObject());
    }
    buffList.clear();
}

Buff* BuffController::GetBuff(BuffType type) const {
    for (const engine::Ref<Buff>& buff : buffList) {
        if (buff && buff->type == type) return buff.get();
    }
    return nullptr;
}

void BuffController::AddBuff(BuffType type, int count, float casterDmg) {
    if (count <= 0) return;
    if (Buff* buff = GetBuff(type)) {
        buff->AddCount(count, false, casterDmg);
        return;
    }
    // Burn (1) uses slot 0 and Invincible (8) slot 7, while Non gives -1 and is refused. A
    // template's own type must match its slot, since GetBuff searches by it and nothing here sets
    // it.
    const int index = static_cast<int>(type) - 1;
    if (index < 0 || index >= kTemplates || !buffTemplates[index]) return;
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool) return;
    engine::GameObject* object = pool->GetObj(*buffTemplates[index], transform());
    if (!object) return;
    object->transform()->set_localPosition(kBuffPlace);
    Buff* buff = object->GetComponent<Buff>();
    // Listed before AddCount, which may add another kind to this same list. The template must
    // carry a Buff.
    buffList.emplace_back(buff);
    buff->AddCount(count, true, casterDmg);
}

void BuffController::RemoveBuff(BuffType type, int count) {
    if (Buff* buff = GetBuff(type)) buff->RemoveCount(count);
}

void BuffController::RemoveBuff(BuffType type) {
    // Takes the count to exactly zero, so a shield removed this way still breaks with its effects.
    if (Buff* buff = GetBuff(type)) buff->RemoveCount(buff->count);
}

void BuffController::RemoveAllBuff() {
    // Emptied first: a buff's disabling must not find itself still listed.
    std::vector<engine::Ref<Buff>> buffs;
    buffs.swap(buffList);
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    for (const engine::Ref<Buff>& buff : buffs) {
        if (!buff) continue;
        buff->casterAtk = 0;
        if (pool) pool->RecycleObj(buff->gameObject());
    }
    buffs.clear();
    buffList.swap(buffs);  // keeps the list's room
}

int BuffController::GetDebuffNum() const {
    return static_cast<int>(std::count_if(buffList.begin(), buffList.end(), [](const engine::Ref<Buff>& buff) {
        // Counts kinds, not ticks: a burn with 5 left and a poison with 2 give 2.
        return buff && buff->type < BuffType::Sheild && buff->type != BuffType::Non;
    }));
}

void BuffController::Drop(Buff* buff) {
    std::erase_if(buffList, [buff](const engine::Ref<Buff>& listed) { return listed.get() == buff; });
    buff->casterAtk = 0;
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->RecycleObj(buff->gameObject());
}
