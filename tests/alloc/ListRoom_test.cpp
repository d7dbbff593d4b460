// The engine's lists that grow in play have their room before a steady frame needs it: once the
// first use has made it, doing the same again, or on another record, object or body of the same
// kind, allocates nothing. Counted with the program's own operator new.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Text.h"
#include "support/HeapCount.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.f / 30.f;

template <class Fn>
long long AllocationsOf(Fn&& fn) {
    const long long before = bench::HeapAllocations();
    fn();
    return bench::HeapAllocations() - before;
}

class ListRoom : public testing::Test {
protected:
    void SetUp() override {
        engine.scenes().BuildNow("Room", [](engine::Scene&) {});
    }
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }

    engine::Engine engine;
};

// Six items: more than a fresh record's room.
void LongSequence(engine::Transform* target) {
    engine::DOTween::Sequence()
        .Append(engine::DOLocalMove(target, Vector3(1, 0, 0), 0.1f))
        .Join(engine::DOScale(target, 2.f, 0.1f))
        .AppendCallback([] {})
        .AppendCallback([] {})
        .AppendCallback([] {})
        .AppendCallback([] {});
}

TEST_F(ListRoom, ALongSequenceBuiltOnceGivesEveryRecordItsRoom) {
    engine::Transform* target = GameObject::Create("target")->transform();
    engine::DOTween::SetTweensCapacity(128, 0);
    // Plain tweens on every record first, so the runner's list of live ones has its room too.
    for (int i = 0; i < 100; ++i) engine::DOScale(target, 1.f, 0.01f);
    Frames(5);
    LongSequence(target);
    Frames(10);
    // Ten at once: they land on records that never held a sequence.
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 10; ++i) LongSequence(target);
              }),
              0);
}

TEST_F(ListRoom, ObjectsGainChildrenUpToABagfulWithoutGrowingTheList) {
    GameObject* bag = GameObject::Create("bag");
    std::vector<GameObject*> tokens;
    for (int i = 0; i < 16; ++i) tokens.push_back(GameObject::Create("token"));
    tokens[0]->transform()->SetParent(bag->transform());
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 1; i < 16; ++i) tokens[static_cast<std::size_t>(i)]->transform()->SetParent(bag->transform());
              }),
              0);
}

TEST_F(ListRoom, EveryObjectOfTheSceneCanBeDroppedLooseWithoutGrowingTheRoots) {
    GameObject* pool = GameObject::Create("pool");
    std::vector<GameObject*> tokens;
    for (int i = 0; i < 100; ++i) tokens.push_back(GameObject::Create("token", pool));
    EXPECT_EQ(AllocationsOf([&] {
                  for (GameObject* token : tokens) token->SetParent(nullptr);
              }),
              0);
}

// Arms a timer by a bound method, which a timer holds without allocating.
class Ticker : public engine::Behaviour {
public:
    void Arm(const std::string& name = "Tick") { Invoke(name, &Ticker::Tick, 1.f); }
    void Tick() {}
};

TEST_F(ListRoom, TimersSpreadOverNewOwnersFitTheRoomOfAsManyTimers) {
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 20; ++i) tickers.push_back(GameObject::Create("ticker")->AddComponent<Ticker>());
    // Twenty timers of one owner and name first: two keys held for twenty timers.
    for (int i = 0; i < 20; ++i) tickers[0]->Arm();
    Frames(40);
    EXPECT_EQ(AllocationsOf([&] {
                  for (Ticker* ticker : tickers) ticker->Arm();
                  Frames(40);
              }),
              0);
}

// What the timers did once before, and what they do then without allocating.
struct TimerRoomCase {
    std::string name;
    std::function<void(const std::vector<Ticker*>&)> before;
    std::function<void(const std::vector<Ticker*>&)> then;

    friend void PrintTo(const TimerRoomCase& c, std::ostream* out) { *out << c.name; }
};

// Longer than a string keeps without allocating.
const std::string kLongName = "LoadInterstitialAgain";

const TimerRoomCase kTimerRoomCases[] = {
    {"MoreAliveAtOnceThanEverBefore",
     [](const auto& tickers) {
         for (int i = 0; i < 17; ++i) tickers[static_cast<std::size_t>(i)]->Arm();
     },
     [](const auto& tickers) {
         for (int i = 0; i < 30; ++i) tickers[static_cast<std::size_t>(i)]->Arm();
     }},
    {"OneOwnerTakingSeveralNamesOnARecycledKey",
     [](const auto& tickers) {
         for (int i = 0; i < 20; ++i) tickers[static_cast<std::size_t>(i)]->Arm("Tick" + std::to_string(i % 5));
     },
     [](const auto& tickers) {
         for (int i = 0; i < 5; ++i) tickers[0]->Arm("Tick" + std::to_string(i));
     }},
    {"OneNameTakingSeveralTimersOfAnOwner",
     [](const auto& tickers) {
         for (Ticker* ticker : tickers) ticker->Arm();
     },
     [](const auto& tickers) {
         for (int i = 0; i < 8; ++i) tickers[3]->Arm();
     }},
    {"ALongNameOnSlotsThatHeldShortOnes",
     [](const auto& tickers) {
         for (Ticker* ticker : tickers) ticker->Arm();
         tickers[0]->Arm(kLongName);
     },
     [](const auto& tickers) {
         for (Ticker* ticker : tickers) ticker->Arm(kLongName);
     }},
};

class TimerRoom : public ListRoom, public testing::WithParamInterface<TimerRoomCase> {};

TEST_P(TimerRoom, TimersReuseTheRoomEarlierTimersMade) {
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 32; ++i) tickers.push_back(GameObject::Create("ticker")->AddComponent<Ticker>());
    GetParam().before(tickers);
    Frames(40);
    EXPECT_EQ(AllocationsOf([&] {
                  GetParam().then(tickers);
                  Frames(40);
              }),
              0);
}

INSTANTIATE_TEST_SUITE_P(Timers, TimerRoom, testing::ValuesIn(kTimerRoomCases),
                         [](const testing::TestParamInfo<TimerRoomCase>& info) { return info.param.name; });

TEST_F(ListRoom, PlayingAndEndingSoundsKeepsToTheRoomTheyHave) {
    auto* source = GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    std::vector<engine::AudioClipPtr> clips;
    for (int i = 0; i < 8; ++i)
        clips.push_back(std::make_shared<const engine::AudioClip>("blip" + std::to_string(i),
                                                                  std::vector<std::int16_t>(100, 1000)));
    source->PlayOneShot(clips[0]);
    Frames(2);
    // New clips, overlapping voices and hundreds of ended ones, past what the back end keeps.
    EXPECT_EQ(AllocationsOf([&] {
                  for (int round = 0; round < 60; ++round) {
                      for (const auto& clip : clips) source->PlayOneShot(clip);
                      Frames(2);
                  }
              }),
              0);
}

TEST_F(ListRoom, EveryBodyMovingInOneStepFitsTheMoveLists) {
    // A wall beyond the moves: the grid's area already covers where the bodies go.
    GameObject* wall = GameObject::Create("wall");
    wall->transform()->set_position(Vector3(0, 0.5f, 10));
    wall->AddComponent<engine::BoxCollider>();
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 20; ++i) {
        GameObject* o = GameObject::Create("body");
        o->transform()->set_position(Vector3(static_cast<float>(3 * i), 0.5f, 0));
        o->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        bodies.push_back(body);
    }
    bodies[0]->MovePosition(Vector3(0, 0.5f, 1));
    Frames(2);
    EXPECT_EQ(AllocationsOf([&] {
                  for (engine::Rigidbody* body : bodies) body->MovePosition(body->position() + Vector3(0, 0, 1));
                  Frames(2);
              }),
              0);
}

TEST_F(ListRoom, ATextShownAgainListensForTheLanguageWithoutAllocating) {
    GameObject* label = GameObject::Create("label");
    label->AddComponent<engine::Text>();
    label->AddComponent<engine::LocalizedText>();
    label->SetActive(false);
    label->SetActive(true);
    label->SetActive(false);
    EXPECT_EQ(AllocationsOf([&] { label->SetActive(true); }), 0);
}

}  // namespace
