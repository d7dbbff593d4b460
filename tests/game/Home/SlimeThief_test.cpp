// The bandit slime: its flash, the product it takes at its spot by the warehouse, and what
// beating it pays and hands back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Home/CropOffice.h"
#include "Home/Gains.h"
#include "Home/ProductWareHouse.h"
#include "Home/Slime.h"
#include "Home/SlimeThief.h"
#include "Home/Worker.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Scenes/GainsPrefab.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/WareHouseStation.h"
#include "Tools/Number.h"
#include "UI/TxtPence.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "support/NavTestSupport.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Alpha is 0.8 rather than 1 so that the flash check can tell a flash that keeps the skin's own
// alpha from one that overwrites it.
const engine::Color kSkin(0.4f, 0.2f, 0.6f, 0.8f);

// Needs only a pool, an avatar with a bag and a thief with two painted renderers. The tests strike
// the thief through DoGather and read the result from its hp, its materials and the avatar's
// gainsList, so no warehouse or wallet is built here.
class SlimeThiefTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](engine::Scene&) {
            GameObject::Create("Pool")->AddComponent<ObjectPoolManager>();
            GameObject* a = GameObject::Create("Avatar");
            a->transform()->set_position(Vector3(6, 0, 0));
            avatar = a->AddComponent<Worker>();
            avatar->bagNode = GameObject::Create("Bag", a)->transform();
            GameObject* o = GameObject::Create("Thief");
            // The flash takes the second material of the first renderer and the first of the second.
            GameObject::Create("Body", o)->AddComponent<engine::MeshRenderer>()->set_sharedMaterials(
                {engine::Material::Create("Eyes"), Paint(kSkin)});
            // This is a second Paint call, so the hat has its own material object. A flash that
            // reached only the body would leave the hat at kSkin and Flashed would return false.
            GameObject::Create("Hat", o)->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(Paint(kSkin));
            thief = o->AddComponent<SlimeThief>();
        });
        // One frame passes before a test touches the thief, so the components have started by the
        // time its materials are read.
        world.StepFrames(1);
    }

    // Creates a new material on each call, so two renderers painted with the same colour still
    // don't share one.
    static std::shared_ptr<engine::Material> Paint(engine::Color color) {
        auto material = engine::Material::Create("Skin");
        material->set_color(color);
        return material;
    }

    // Compares exactly with (3, 3, 3) and the skin's alpha of 0.8. One null or unflashed entry is
    // enough for false, so both renderers have to light up together.
    bool Flashed() const {
        for (const auto& material : thief->materials) {
            if (!material || material->color() != engine::Color(3, 3, 3, kSkin.a)) return false;
        }
        return true;
    }

    test::World world;
    Worker* avatar = nullptr;
    SlimeThief* thief = nullptr;
};

TEST_F(SlimeThiefTest, FlashesOnEveryHitAndFallsHandingBackWhatItStole) {
    // The product comes from the pool, and the pointer is kept so that the end of the test can
    // tell this very object from another of the same type.
    Gains* stolen = ObjectPoolManager::Instance()
                        ->GetObj(GainsPrefab::Template(GainsType::Gain2), Vector3::zero())
                        ->GetComponent<Gains>();
    thief->GainGains(stolen);

    EXPECT_FALSE(thief->DoGather(40));
    EXPECT_TRUE(Flashed());
    // 0.12 seconds is long enough for the flash to end. The colour must then be kSkin again
    // exactly, alpha included.
    world.Step(0.12f);
    EXPECT_EQ(thief->materials[1]->color(), kSkin);
    // Unlike a slime, a thief flashes again at once.
    EXPECT_FALSE(thief->DoGather(40));
    EXPECT_TRUE(Flashed());
    // Two hits of 40 leave 20, so the thief began with 100. The third hit of 40 exceeds what is
    // left, which is why only that call returns true.
    EXPECT_FLOAT_EQ(thief->hp, 20);

    // Taken before the last blow, because the thief pointer can't be relied on once its object is
    // destroyed. The Ref turns false when that happens, which the check after the next frame uses.
    const engine::Ref<GameObject> body(thief->gameObject());
    EXPECT_TRUE(thief->DoGather(40));
    ASSERT_EQ(avatar->gainsList.size(), 1u);
    // Compares pointers: the avatar gets the same object the thief was carrying, not a new product
    // of the same kind.
    EXPECT_EQ(avatar->gainsList[0].get(), stolen);
    world.StepFrames(1);
    EXPECT_FALSE(body);
}

// A thief on an island with the real warehouse station holding two products, the registry with
// its floating income texts, the wallet and the mine office that gives the island its profit.
class SlimeThiefAtTheWarehouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](engine::Scene&) {
            navtest::Ground(Vector3(0, 0, 0), 60, 60);
            canvas = engine::ui::WorldCanvas("WorldCanvas").Build(nullptr).root();
            pool = GameObject::Create("Pool")->AddComponent<ObjectPoolManager>();
            pool->prefabs = GainsPrefab::All();
            // The pool and the build manager are given the same TxtPence template, so the income
            // text asked for by one is a prefab the other holds.
            pool->prefabs.push_back(&TxtPence::Template());
            build = GameObject::Create("BuildManager")->AddComponent<BuildManager>();
            build->txtPence = &TxtPence::Template();
            home = GameObject::Create("HomeManager")->AddComponent<HomeManager>();
            GameObject::Create("CropOffice")->AddComponent<CropOffice>();
            GameObject::Create("Avatar")->AddComponent<Worker>();
            island_layout::LayoutPiece piece;
            piece.name = piece.kind = "WareHouse";
            piece.position = {0, 0, 0};
            piece.size = {6, 3, 5};
            GameObject* o = island_layout::Place(piece, nullptr);
            BuildWareHouseStation(o, piece);
            house = o->GetComponent<ProductWareHouse>();
        });
        world.StepFrames(1);
        // Two products are the least that lets a test tell taking one from emptying the store. The
        // half second that follows lets them settle into storage before GetStorageCount is read.
        house->GenerateRaw({static_cast<int>(GainsType::Gain3), static_cast<int>(GainsType::Gain3)});
        world.Step(0.5f);
    }

    // Places the thief before adding its component and gives it a bag node. Init is left to the
    // caller, since the payment test needs no spot.
    SlimeThief* Thief(Vector3 at) {
        GameObject* o = GameObject::Create("Thief");
        o->transform()->set_position(at);
        auto* thief = o->AddComponent<SlimeThief>();
        thief->bagNode = GameObject::Create("Bag", o)->transform();
        return thief;
    }

    // The income texts on show.
    std::vector<std::string> ShownAmounts() const {
        std::vector<std::string> shown;
        // Entries without a text component are skipped, so the list can be shorter than the number
        // of TxtPence objects under the canvas.
        for (TxtPence* text : canvas->GetComponentsInChildren<TxtPence>())
            if (text->txt) shown.push_back(text->txt->text());
        return shown;
    }

    test::World world;
    GameObject* canvas = nullptr;
    ObjectPoolManager* pool = nullptr;
    BuildManager* build = nullptr;
    HomeManager* home = nullptr;
    ProductWareHouse* house = nullptr;
};

TEST_F(SlimeThiefAtTheWarehouseTest, AtItsSpotItTakesOneStoredProductAndHeadsBack) {
    ASSERT_EQ(house->GetStorageCount(), 2);
    // Read before the thief acts: it takes from the back of storageList, so the product stored
    // last goes first.
    Gains* top = house->storageList.back().get();
    // The index into kSpots and the argument to Init must be the same number, or the thief would
    // be standing at a spot other than its own.
    SlimeThief* thief = Thief(house->transform()->position() + SlimeThief::kSpots[1]);
    thief->Init(1);
    world.Step(0.3f);  // its first step ends where it stands
    EXPECT_EQ(thief->gain.get(), top);
    EXPECT_TRUE(thief->isBack);
    EXPECT_EQ(house->GetStorageCount(), 1);
    // Two more seconds give it time for a second theft, so the count staying at 1 shows that it
    // stops after one.
    world.Step(2.f);
    EXPECT_EQ(house->GetStorageCount(), 1) << "one product a thief";
}

TEST_F(SlimeThiefAtTheWarehouseTest, AwayFromItsSpotItTakesNothing) {
    // It stands 0.3 off its own spot along x. That small miss is enough to keep it from taking
    // anything for the full two seconds.
    SlimeThief* thief = Thief(house->transform()->position() + SlimeThief::kSpots[2] + Vector3(0.3f, 0, 0));
    thief->Init(2);
    world.Step(2.f);
    EXPECT_FALSE(thief->gain);
    EXPECT_FALSE(thief->isBack);
    EXPECT_EQ(house->GetStorageCount(), 2);
}

TEST_F(SlimeThiefAtTheWarehouseTest, BeatenItPaysATenthOfTheProfitPerMinuteWithTheIncomeBoost) {
    home->bonusRate = 2;
    const engine::BigDecimal profit = build->GetProgressProfit();
    // With a profit of zero the pay would be zero too, and the wallet check would pass without any
    // payment.
    ASSERT_GT(profit, engine::BigDecimal(0));
    // The tenth is written as 0.1f widened to double, which isn't the same number as the double
    // 0.1. The wallet is compared exactly, so the factor has to match to the last digit. A profit
    // of 50 with the boost of 2 pays about 10.
    const engine::BigDecimal pay = profit * engine::BigDecimal(static_cast<double>(0.1f)) * engine::BigDecimal(2.0);
    const engine::BigDecimal before = home->pence;
    SlimeThief* thief = Thief(Vector3(8, 0, 8));
    // The first 60 leaves 40 of 100 hp, so the wallet must not change yet. The second 60 finishes
    // the thief and the pay arrives within that same call, with no frame stepped in between.
    EXPECT_FALSE(thief->DoGather(60));
    EXPECT_EQ(home->pence, before);
    EXPECT_TRUE(thief->DoGather(60));
    EXPECT_EQ(home->pence, before + pay);
    const std::vector<std::string> shown = ShownAmounts();
    // Searches the whole list instead of one position, so other texts on show don't disturb the
    // check.
    EXPECT_NE(std::find(shown.begin(), shown.end(), Number::Numdispose(pay)), shown.end());
}

}  // namespace
