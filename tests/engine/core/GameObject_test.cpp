/*
 * Exercises the object tree: child order and paths, searches for components, poses under a new
 * parent, and active state passed down from above. Each test starts from an empty scene and builds
 * its own tree by hand. Many expected lists differ on purpose from the order of creation, so a
 * search that merely followed creation order would fail. Destruction takes effect only when a
 * frame is stepped, so the tests step one before they look again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "support/World.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

struct Tagged : engine::Behaviour {
    std::string id;
};

class HierarchyTest : public ::testing::Test {
protected:
    void SetUp() override { world.Build([](engine::Scene&) {}); }

    // The tolerance is absolute and applies per axis, which suits the small coordinates used here;
    // rotations make exact equality too strict.
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }

    test::World world;
};

TEST_F(HierarchyTest, ChildrenKeepTheirOrderAndPathsFindThem) {
    GameObject* root = GameObject::Create("HomeCanvas");
    GameObject* hud = GameObject::Create("HUD", root);
    GameObject::Create("btnShop", hud);
    GameObject* other = GameObject::Create("btnTask", hud);
    EXPECT_EQ(root->Find("HUD/btnTask"), other);
    EXPECT_EQ(root->Find("HUD/missing"), nullptr);
    EXPECT_EQ(hud->GetChild(1), other);
    // Moving to index 0 pushes btnShop to 1, and moving last reverses that. An index past the end
    // gives null below.
    other->SetSiblingIndex(0);
    EXPECT_EQ(hud->GetChild(0), other);
    EXPECT_EQ(other->GetSiblingIndex(), 0);
    other->SetAsLastSibling();
    EXPECT_EQ(hud->GetChild(1), other);
    EXPECT_EQ(hud->GetChild(5), nullptr);
}

TEST_F(HierarchyTest, ComponentsInChildrenComeInHierarchyOrder) {
    GameObject* root = GameObject::Create("root");
    auto add = [](GameObject* parent, const std::string& id) {
        GameObject* o = GameObject::Create(id, parent);
        o->AddComponent<Tagged>()->id = id;
        return o;
    };
    GameObject* a = add(root, "a");
    add(a, "a1");
    GameObject* b = add(root, "b");
    // Made after b but placed under a, so that tree order and creation order differ. Being
    // inactive, it appears only when the search is passed true.
    add(a, "a2")->SetActive(false);
    std::vector<std::string> ids;
    for (Tagged* t : root->GetComponentsInChildren<Tagged>()) ids.push_back(t->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "a1", "b"}));
    ids.clear();
    for (Tagged* t : root->GetComponentsInChildren<Tagged>(true)) ids.push_back(t->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "a1", "a2", "b"}));
    // The search upward begins at the object itself, so b finds its own tag. The root carries
    // none, so the search downward goes on to a.
    EXPECT_EQ(b->GetComponentInParent<Tagged>()->id, "b");
    EXPECT_EQ(root->GetComponentInChildren<Tagged>()->id, "a");
}

TEST_F(HierarchyTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->set_position(Vector3(10, 0, 0));
    parent->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->set_localScale(Vector3(2, 2, 2));

    GameObject* kept = GameObject::Create("kept");
    kept->transform()->set_position(Vector3(1, 2, 3));
    // Keeping the world pose means the local one must undo the parent: the local position becomes
    // (-1.5, 1, -4.5) and the local scale one half, which the parent's turn, doubling and shift
    // bring back to (1, 2, 3) at scale 1.
    kept->SetParent(parent, true);
    ExpectNear(kept->transform()->position(), Vector3(1, 2, 3));
    ExpectNear(kept->transform()->lossyScale(), Vector3(1, 1, 1));

    GameObject* local = GameObject::Create("local");
    local->transform()->set_position(Vector3(0, 0, 1));
    local->SetParent(parent, false);
    ExpectNear(local->transform()->localPosition(), Vector3(0, 0, 1));
    // Forward one unit in the parent's frame: rotated to +x and doubled.
    ExpectNear(local->transform()->position(), Vector3(12, 0, 0));

    Vector3 p(3, -4, 5);
    ExpectNear(local->transform()->InverseTransformPoint(local->transform()->TransformPoint(p)), p);
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentDeactivatesInTheHierarchy) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* o = GameObject::Create("o");
    o->SetParent(hidden);
    // The object's own flag is untouched by the hidden parent; only the combined state changes, so
    // moving it back to the root makes it active again without a call to SetActive.
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FALSE(o->activeInHierarchy());
    o->SetParent(nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_EQ(hidden->childCount(), 0);
}

TEST_F(HierarchyTest, AnObjectCannotBecomeItsOwnDescendant) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    // This would close a loop of parents. The call leaves both links as they were and throws
    // nothing.
    a->SetParent(b);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(HierarchyTest, LookAtFacesTheTarget) {
    GameObject* o = GameObject::Create("o");
    o->transform()->set_position(Vector3(1, 0, 1));
    o->transform()->LookAt(Vector3(1, 0, 5));
    ExpectNear(o->transform()->forward(), Vector3(0, 0, 1));
    o->transform()->LookAt(Vector3(5, 0, 1));
    ExpectNear(o->transform()->forward(), Vector3(1, 0, 0));
    // Facing +x with the right side toward -z pins the handedness of the axes, which the forward
    // vector alone would not.
    ExpectNear(o->transform()->right(), Vector3(0, 0, -1));
}


// A subclass is found by its base too.
struct SpecialTagged : Tagged {};

TEST_F(HierarchyTest, ObjectsOfATypeAreFoundInTreeOrderWhateverTheOrderTheyWereMade) {
    GameObject* arena = GameObject::Create("Arena");
    GameObject* b = GameObject::Create("b", arena);
    GameObject* a = GameObject::Create("a", arena);
    GameObject* deep = GameObject::Create("deep", b);
    auto tag = [](GameObject* o, const char* id) { o->AddComponent<Tagged>()->id = id; };
    tag(deep, "deep");
    tag(a, "a");
    b->AddComponent<SpecialTagged>()->id = "b";
    tag(b, "b2");
    tag(arena, "arena");
    // Puts a ahead of b although b was made first. Components on one object keep the order they
    // were added in, hence "b" before "b2" in the list.
    a->SetAsFirstSibling();
    GameObject* later = GameObject::Create("later");
    tag(later, "later");
    auto ids = [] {
        std::vector<std::string> found;
        for (Tagged* t : engine::FindObjectsOfType<Tagged>(true)) found.push_back(t->id);
        return found;
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"arena", "a", "b", "b2", "deep", "later"}));
    EXPECT_EQ(engine::FindObjectsOfType<SpecialTagged>().size(), 1u);

    // After these changes a keeps its place without a tag of its own, and later is found beneath
    // it. Switching b off hides b, b2 and deep from the search for active ones, but not from ids,
    // which passes true.
    later->SetParent(a);
    b->SetActive(false);
    engine::Destroy(a->GetComponent<Tagged>());
    world.StepFrames(1);
    std::vector<std::string> active;
    for (Tagged* t : engine::FindObjectsOfType<Tagged>()) active.push_back(t->id);
    EXPECT_EQ(active, (std::vector<std::string>{"arena", "later"}));
    EXPECT_EQ(ids(), (std::vector<std::string>{"arena", "later", "b", "b2", "deep"}));
    EXPECT_EQ(engine::FindObjectOfType<Tagged>()->id, "arena");
    // By now later belongs to this tree as well, so destroying its root leaves no tagged object at
    // all.
    engine::Destroy(arena);
    world.StepFrames(1);
    EXPECT_EQ(engine::FindObjectOfType<Tagged>(true), nullptr);
}

}  // namespace
