/*
 * Keeps the lists of carriers and machines current and picks from them where a robot should
 * deliver or fetch. Each registration drops dead entries and merges in the whole scene, so a
 * single call also lists the inactive objects. The queries walk the lists in order, and that order
 * settles their last ties.
 */
#include "Home/IslandRoster.h"

#include <algorithm>

#include "Home/GainsHolders.h"
#include "Home/Slime.h"
#include "Home/Worker.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"

IslandRoster& IslandRoster::Current() { return engine::Engine::Current().Service<IslandRoster>(); }

namespace {

// Every one of the scene in hierarchy order, inactive ones included, and the item itself; each once.
template <class T>
void AddWithScene(std::vector<engine::Ref<T>>& list, T* item) {
    // Has to come first: the worker sort dereferences the entries without testing them.
    std::erase_if(list, [](const engine::Ref<T>& ref) { return !ref; });
    const auto addOnce = [&list](T* t) {
        if (std::find(list.begin(), list.end(), t) == list.end()) list.emplace_back(t);
    };
    for (T* t : engine::FindObjectsOfType<T>(true)) addOnce(t);
    addOnce(item);
}

// Built machines after this one on its line.
int LineLength(const GainsRefiner& machine) {
    int length = 0;
    for (const GainsRefiner* next = machine.GetNextRefiner(); next; next = next->GetNextRefiner()) ++length;
    return length;
}

}  // namespace

void IslandRoster::AddWorker(Worker* worker) {
    AddWithScene(workers, worker);
    std::stable_sort(workers.begin(), workers.end(), [](const engine::Ref<Worker>& a, const engine::Ref<Worker>& b) {
        return a->gameObject()->GetSiblingIndex() < b->gameObject()->GetSiblingIndex();
    });
}

void IslandRoster::AddRefineMachine(GainsRefiner* machine) { AddWithScene(refineMachines, machine); }

Worker* IslandRoster::GetWorker(WorkerType type) const {
    for (const auto& ref : workers)
        if (ref && ref->workerType == type) return ref.get();
    return nullptr;
}

bool IslandRoster::IsCropEmpty() const {
    // Empty entries count as not alive, so the field also reads as empty before its slimes are
    // listed.
    return std::none_of(slimes.begin(), slimes.end(),
                        [](const engine::Ref<Slime>& slime) { return slime && slime->state == Slime::kAlive; });
}

GainsRefiner* IslandRoster::GetLeastRawRefineMachine(WorkerType type) const {
    const GainsType product = type == WorkerType::Miner ? GainsType::Gain2 : GainsType::Gain3;
    GainsRefiner* least = nullptr;
    // A machine with exactly 100 tokens can still be chosen, since its line length of 0 or more
    // beats -1; a fuller one is passed over.
    int leastRaw = 100;
    int longestLine = -1;
    for (const auto& ref : refineMachines) {
        GainsRefiner* machine = ref.get();
        if (!machine || machine->stage <= 0 || machine->produceType() != product) continue;
        const int raw = machine->RawCount();
        const int line = LineLength(*machine);
        if (raw < leastRaw || (raw == leastRaw && line >= longestLine)) {
            least = machine;
            leastRaw = raw;
            longestLine = line;
        }
    }
    return least;
}

GainsRefiner* IslandRoster::GetMostProduceRefineMachine(WorkerType type) const {
    const auto fetchable = [type](const GainsRefiner& machine) {
        if (type == WorkerType::Refiner) return machine.produceType() == GainsType::Gain2;
        return machine.produceType() >= GainsType::Gain3 && !machine.GetNextRefiner();
    };
    GainsRefiner* most = nullptr;
    for (const auto& ref : refineMachines) {
        GainsRefiner* machine = ref.get();
        if (!machine || machine->stage <= 0 || !fetchable(*machine)) continue;
        // Product counts 4, 7, 7 give the third machine. One with no products still qualifies, so
        // null means that no built machine fits, not that all are empty.
        if (!most || machine->ProduceCount() >= most->ProduceCount()) most = machine;
    }
    return most;
}
