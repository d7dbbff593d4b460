#include "Home/IslandRoster.h"

#include <algorithm>

#include "Home/GainsHolders.h"
#include "Home/Slime.h"
#include "Home/Worker.h"

IslandRoster& IslandRoster::Current() { return engine::Engine::Current().Service<IslandRoster>(); }

void IslandRoster::AddWorker(Worker* worker) {
    if (std::find(workers.begin(), workers.end(), worker) == workers.end()) workers.emplace_back(worker);
}

Worker* IslandRoster::GetWorker(WorkerType type) const {
    for (const auto& ref : workers)
        if (ref && ref->workerType == type) return ref.get();
    return nullptr;
}

bool IslandRoster::IsCropEmpty() const {
    return std::none_of(slimes.begin(), slimes.end(),
                        [](const engine::Ref<Slime>& slime) { return slime && slime->state == Slime::kAlive; });
}

GainsRefiner* IslandRoster::GetLeastRawRefineMachine(WorkerType type) const {
    const GainsType product = type == WorkerType::Miner ? GainsType::Gain2 : GainsType::Gain3;
    GainsRefiner* least = nullptr;
    for (const auto& ref : refineMachines) {
        GainsRefiner* machine = ref.get();
        if (!machine || machine->stage <= 0 || machine->produceType() != product) continue;
        if (!least || machine->RawCount() < least->RawCount()) least = machine;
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
        if (!most || machine->ProduceCount() > most->ProduceCount()) most = machine;
    }
    return most;
}
