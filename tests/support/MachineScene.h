// A small island for the refine machine and construction site tests: flat walkable ground, the
// real pool with the token and site templates, the world canvas, the registry, the wallet and
// refine machines built by their station builder, plus a carrier standing in for the avatar.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Home/Builder.h"
#include "Home/Gains.h"
#include "Home/RefineMachine.h"
#include "Home/Worker.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Scenes/GainsPrefab.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/RefineMachineStation.h"
#include "Scenes/SitePrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiBuilder.h"
#include "support/NavTestSupport.h"
#include "support/World.h"

namespace machinetest {

using engine::Vector3;

struct MachineSetup {
    GainsType produceType;
    int index;
    int stage;
};

inline const char* KindName(GainsType type) {
    switch (type) {
        case GainsType::Gain2: return "Gain2";
        case GainsType::Gain3: return "Gain3";
        case GainsType::Gain4: return "Gain4";
        case GainsType::Gain5: return "Gain5";
        default: return "Gain1";
    }
}

class MachineScene : public ::testing::Test {
protected:
    static constexpr float kSpacing = 8;

    // Machine i stands at x = 8 i; `extra` adds more to the scene while it is built.
    void Build(const std::vector<MachineSetup>& setups, const std::function<void()>& extra = {}) {
        world.Build([&](engine::Scene&) {
            navtest::Ground(Vector3(0, 0, 0), 80, 40);
            pool = engine::GameObject::Create("Pool")->AddComponent<ObjectPoolManager>();
            pool->prefabs = GainsPrefab::All();
            for (const engine::Prefab* prefab : SitePrefabs::All()) pool->prefabs.push_back(prefab);
            engine::ui::WorldCanvas("WorldCanvas").Build(nullptr);
            build = engine::GameObject::Create("BuildManager")->AddComponent<BuildManager>();
            home = engine::GameObject::Create("HomeManager")->AddComponent<HomeManager>();
            for (std::size_t i = 0; i < setups.size(); ++i) {
                island_layout::LayoutPiece piece;
                piece.name = "RefineMachine" + std::to_string(i + 1);
                piece.kind = "RefineMachine";
                piece.position = {kSpacing * static_cast<float>(i), 0, 0};
                piece.size = {3, 2.5f, 3};
                piece.produceType = KindName(setups[i].produceType);
                piece.index = setups[i].index;
                RefineMachine* machine = BuildRefineMachineStation(island_layout::Place(piece, nullptr), piece);
                machine->stage = setups[i].stage;
                machines.push_back(machine);
            }
            if (extra) extra();
        });
        world.StepFrames(1);
    }

    // A carrier that plays the avatar: the "Player" tag, a bag, a body the zones feel.
    Worker* MakeAvatar(Vector3 at, int bagMax = 4) {
        engine::GameObject* o = engine::GameObject::Create("Avatar");
        o->set_tag("Player");
        o->transform()->set_position(at);
        o->AddComponent<engine::NavMeshAgent>()->speed = 4.5f;
        o->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* avatar = o->AddComponent<Worker>();
        avatar->workerType = WorkerType::Player;
        avatar->bagMax = bagMax;
        avatar->bagNode = engine::GameObject::Create("Bag", o)->transform();
        return avatar;
    }

    // Fills the carrier's bag with tokens of a kind, as a restored bag.
    void Carry(Worker* carrier, GainsType type, int count) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject* o = pool->GetObj(GainsPrefab::Template(type), carrier->transform()->position());
            o->GetComponent<Gains>()->GenerateInWorker(carrier);
        }
    }

    // Steps frame by frame until the condition holds or the seconds run out; true when it held.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            if (done()) return true;
            world.StepFrames(1);
        }
        return done();
    }

    test::World world;
    ObjectPoolManager* pool = nullptr;
    BuildManager* build = nullptr;
    HomeManager* home = nullptr;
    std::vector<RefineMachine*> machines;
};

}  // namespace machinetest
