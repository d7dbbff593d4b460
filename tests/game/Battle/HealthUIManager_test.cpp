// The floating numbers: their look by hit kind, the queue of one unit's numbers, their real-time
// life in the pool, riding along with the unit; and the health bar's showing rules.
#include "Battle/HealthUIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/HealthBar.h"
#include "Battle/TxtHealth.h"
#include "Scenes/HealthPrefab.h"
#include "UnitArena.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vector3;
using unit_arena::Arena;

// In these rows type 1 is armour, 0 is health and -1 a miss. The stage changes a monster's number
// from size 50 through 60 to 65.
struct HurtCase {
    const char* name;
    int health;
    int type;
    bool isMonster;
    int stage;
    const char* text;
};

TEST(HealthUIManagerStyle, EachHitKindHasItsTextColourAndSize) {
    const std::vector<HurtCase> cases{
        {"monster armour", 7, 1, true, 0, "<size=50><color=#5ADEFF>7</color></size>"},
        {"monster plain", 40, 0, true, 0, "<size=50><color=#FFFFFF>40</color></size>"},
        {"monster critical", 123, 0, true, 1, "<size=60><color=#FFD800>123</color></size>"},
        {"monster stage 2", 9, 0, true, 2, "<size=65><color=#FFD800>9</color></size>"},
        {"monster stage 3", 9, 0, true, 3, "<size=65><color=#FFD800>9</color></size>"},
        {"hero health", 123, 0, false, 1, "<size=60><color=#FF2204>-123</color></size>"},
        {"hero armour", 5, 1, false, 0, "<size=60><color=#5ADEFF>-5</color></size>"},
        {"hero miss", 0, -1, false, 0, "<size=60><color=#E828FF>MISS</color></size>"},
    };
    // Hero numbers carry a minus sign and stay at size 60 with stage 0 or 1, and a miss shows its
    // word in place of the amount.
    for (const HurtCase& c : cases) {
        EXPECT_EQ(HealthUIManager::HurtText(c.health, c.type, c.isMonster, c.stage), c.text) << c.name;
    }
    // The first argument picks the colour, green for 2 and white for 0; a gain carries a plus sign
    // at size 50.
    EXPECT_EQ(HealthUIManager::PropText(2, 12), "<size=50><color=#69EB3C>+12</color></size>");
    EXPECT_EQ(HealthUIManager::PropText(0, 30), "<size=50><color=#FFFFFF>+30</color></size>");
}

// Fixture with the number pool built in a unit arena. The random seed is fixed before anything is
// drawn, so that every run of a test sees the same sequence.
class HealthUIManagerTest : public ::testing::Test {
protected:
    HealthUIManagerTest() {
        engine::Random::InitState(7);
        numbers = &HealthPrefab::BuildNumbers();
        // Past the first tenth of a second, so a unit's first number has no delay.
        world.Step(1);
    }

    // The live texts under the manager, in the order they were taken.
    std::vector<TxtHealth*> Live() const {
        std::vector<TxtHealth*> live;
        for (int i = 0; i < numbers->transform()->childCount(); ++i) {
            engine::GameObject* child = numbers->transform()->GetChild(i)->gameObject();
            // Texts waiting in the pool remain children of the manager but are inactive, so the
            // active flag alone tells a live number from a spare one.
            if (child->activeSelf()) live.push_back(child->GetComponent<TxtHealth>());
        }
        return live;
    }
    // A number is already active while it waits for its turn, but its content is scaled to zero; a
    // positive scale means it has become visible.
    static bool Popped(const TxtHealth* text) { return text->content->localScale().x > 0; }

    // The world must stay declared before the arena, which takes a reference to it while being
    // constructed.
    test::World world;
    Arena arena{world};
    HealthUIManager* numbers = nullptr;
};

TEST_F(HealthUIManagerTest, TwentyTextsWaitInThePoolAndABurstTakesMore) {
    EXPECT_EQ(numbers->transform()->childCount(), HealthUIManager::kPrefill);
    EXPECT_TRUE(Live().empty());
    EnemyController* monster = arena.MakeStillMonster(Vector3(2, 0, 0), 1000);
    // The 250 damage leaves the monster alive. Twenty of the numbers use up the waiting texts and
    // five are newly made, so the child count ends at 25 and not at 45.
    for (int i = 0; i < 25; ++i) monster->Hurt(10, DmgSourceType::Player, ElementType::Non, 0, false);
    EXPECT_EQ(Live().size(), 25u);
    EXPECT_EQ(numbers->transform()->childCount(), 25);
}

TEST_F(HealthUIManagerTest, AHitThroughTheDamageRoutineShowsItsStyledNumber) {
    EnemyController* monster = arena.MakeStillMonster(Vector3(2, 0, 0), 1000);
    CharacterControl* hero = arena.MakeHero(Vector3(0, 0, 0), 1000);
    // The last argument marks a critical hit, which turns the monster's number yellow at size 60.
    // The hero is hit before it is healed, so it has lost health to regain.
    monster->Hurt(123, DmgSourceType::Player, ElementType::Non, 0, true);
    hero->Hurt(123, DmgSourceType::Enemy, ElementType::Non, 0, true);
    hero->Heal(12.5f);
    const std::vector<TxtHealth*> live = Live();
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(live[0]->txt->text(), "<size=60><color=#FFD800>123</color></size>");
    EXPECT_EQ(live[1]->txt->text(), "<size=60><color=#FF2204>-123</color></size>");
    // The heal of 12.5 is shown as a whole number, +12.
    EXPECT_EQ(live[2]->txt->text(), "<size=50><color=#69EB3C>+12</color></size>");
    // Only gains show their icon.
    EXPECT_FALSE(live[0]->content->GetChild(1)->gameObject()->activeSelf());
    EXPECT_TRUE(live[2]->content->GetChild(1)->gameObject()->activeSelf());
}

TEST_F(HealthUIManagerTest, FiveHitsInOneFramePopATenthOfASecondApart) {
    EnemyController* monster = arena.MakeStillMonster(Vector3(2, 0, 0), 1000);
    for (int i = 0; i < 5; ++i) monster->Hurt(10, DmgSourceType::Player, ElementType::Non, 0, false);
    // All five texts are taken at once, in hit order, so index k is also the place in the queue.
    const std::vector<TxtHealth*> live = Live();
    ASSERT_EQ(live.size(), 5u);
    const float start = engine::Time::unscaledTime();
    // Steps to a moment counted from the start, not by a fixed amount, so the rounding of steps to
    // whole frames doesn't add up over the five turns.
    auto stepTo = [&](float t) { world.Step(start + t - engine::Time::unscaledTime()); };
    // Frames are 1/30 s: each text is checked just before and just after its turn.
    for (std::size_t k = 0; k < live.size(); ++k) {
        SCOPED_TRACE(k);
        // For k = 3 the turn is at 0.3 s: the text must be hidden at 0.25 s and visible at 0.35 s.
        // The margin of 0.05 s is wider than one frame. The first text has no wait, so it gets no
        // check before its turn.
        const float turn = 0.1f * static_cast<float>(k);
        if (k > 0) {
            stepTo(turn - 0.05f);
            EXPECT_FALSE(Popped(live[k]));
        }
        stepTo(turn + 0.05f);
        EXPECT_TRUE(Popped(live[k]));
    }
}

TEST_F(HealthUIManagerTest, ANumberLivesOnRealTimeThroughSlowMotionThenReturnsToThePool) {
    EnemyController* monster = arena.MakeStillMonster(Vector3(2, 0, 0), 1000);
    arena.game->SetTimeScale(0.25f);
    monster->Hurt(10, DmgSourceType::Player, ElementType::Non, 0, false);
    TxtHealth* text = Live().at(0);
    // These 0.9 s of real time are just 0.225 s at quarter speed. By the last check 1.2 s have
    // passed, or 0.3 s slowed, so a number living on scaled time would still be showing.
    world.Step(0.9f);
    EXPECT_TRUE(text->gameObject()->activeSelf());
    // By now the number must have risen by about 0.4 of kHurtWidth.
    EXPECT_GT(text->content->localPosition().y, 0.4f * HealthUIManager::kHurtWidth - 0.01f);
    world.Step(0.3f);
    EXPECT_FALSE(text->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(text->canvasGroup->alpha, 0);
    // The pool hands the same text out again, reset.
    monster->Hurt(10, DmgSourceType::Player, ElementType::Non, 0, false);
    // The fade left alpha at 0, so a reused text would be invisible without the reset. The frame
    // lets the number start before its alpha is read.
    world.StepFrames(1);
    EXPECT_EQ(Live().size(), 1u);
    EXPECT_FLOAT_EQ(Live()[0]->canvasGroup->alpha, 1);
}

TEST_F(HealthUIManagerTest, ANumberRidesWithItsUnitAndStaysWhereTheUnitWasWhenItIsGone) {
    EnemyController* monster = arena.MakeStillMonster(Vector3(2, 0, 0), 1000);
    monster->Hurt(10, DmgSourceType::Player, ElementType::Non, 0, false);
    TxtHealth* text = Live().at(0);
    monster->transform()->set_position(Vector3(4, 0, 1));
    world.StepFrames(1);
    // The number takes the unit's x and z and stands at kLift above the ground.
    EXPECT_EQ(text->transform()->position(), Vector3(4, TxtHealth::kLift, 1));
    engine::Destroy(monster->gameObject());
    // Three frames are about a tenth of a second, well within the number's life, so it must still
    // be active and must keep the last position without reading the destroyed unit.
    world.StepFrames(3);
    EXPECT_EQ(text->transform()->position(), Vector3(4, TxtHealth::kLift, 1));
    EXPECT_TRUE(text->gameObject()->activeSelf());
}

// One state of the bar against a maximum health of 100. armorFill is compared only in rows where
// the armour is shown.
struct BarCase {
    const char* name;
    float health;
    float armor;
    bool shown;
    bool armorShown;
    float armorFill;
};

TEST_F(HealthUIManagerTest, TheBarShowsForArmourOrAHurtLivingUnit) {
    CharacterControl* hero = arena.MakeHero(Vector3(0, 0, 0), 100);
    // The hero is switched off while the component is added, so the template is in place before
    // the bar is enabled. Enabling then creates UIbar at once, as the next check demands.
    hero->gameObject()->SetActive(false);
    auto* bar = hero->gameObject()->AddComponent<HealthBar>();
    bar->healthUITemplate = &HealthPrefab::Bar();
    hero->gameObject()->SetActive(true);
    ASSERT_TRUE(bar->UIbar);
    EXPECT_EQ(bar->UIbar->transform()->parent(), numbers->transform());
    const std::vector<BarCase> cases{
        {"full with armour", 100, 30, true, true, 0.3f},
        {"armour above the maximum", 100, 250, true, true, 1.f},
        {"full without armour", 100, 0, false, false, 0},
        {"hurt", 40, 0, true, false, 0},
        {"dead", 0, 0, false, false, 0},
    };
    // Armour is measured against maximum health: 30 of 100 fills 0.3, and 250 is capped at 1. The
    // health fill is checked even while the bar is hidden, so it must be kept up to date then too.
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        bar->UpdateHealthBar(c.health, 100, c.armor);
        EXPECT_EQ(bar->UIbar->activeSelf(), c.shown);
        EXPECT_EQ(bar->armorNode->activeSelf(), c.armorShown);
        if (c.armorShown) {
            EXPECT_FLOAT_EQ(bar->armorSlider->fillAmount(), c.armorFill);
        }
        EXPECT_FLOAT_EQ(bar->healthSlider->fillAmount(), c.health / 100);
    }
    hero->transform()->set_position(Vector3(3, 0, -2));
    world.StepFrames(1);
    EXPECT_NEAR(bar->UIbar->transform()->position().y, HealthBar::kLift, 0.11f);
    EXPECT_NEAR(bar->UIbar->transform()->position().x, 3, 0.11f);
    // Enabled again, the unit keeps a single bar.
    hero->gameObject()->SetActive(false);
    hero->gameObject()->SetActive(true);
    int active = 0;
    // The last row left the bar hidden, so a hurt state is needed to show it. No one was hit in
    // this test, so the pooled texts are inactive and a second bar would be the only thing to
    // raise the count above 1.
    bar->UpdateHealthBar(40, 100, 0);
    for (int i = 0; i < numbers->transform()->childCount(); ++i)
        active += numbers->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
}

}  // namespace
