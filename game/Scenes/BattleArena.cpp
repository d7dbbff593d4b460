/*
 * Builds the battle arena from code and a layout asset. Build creates the object pool, reads the
 * layout, hands sizes and templates to a GroundManager, adds a pedestal and two gates for a stage,
 * and finally puts monsters and unit effects into the pool. Templates are function-local statics
 * made on first use, so the pointers that components keep to them stay valid. BuildPreview creates
 * a separate viewer object that draws on the same monster templates.
 */
#include "Scenes/BattleArena.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "Battle/BornPlane.h"
#include "Battle/BuffController.h"
#include "Battle/CoreStage.h"
#include "Battle/Door.h"
#include "Battle/DoorTrigger.h"
#include "Battle/EnemyController.h"
#include "Battle/GroundManager.h"
#include "Battle/Props/ChestProp.h"
#include "Battle/Props/CopperProp.h"
#include "Battle/Props/HealthProp.h"
#include "Battle/VfxPreviewManager.h"
#include "Battle/WeaponChest.h"
#include "Data/CfgMonster.h"
#include "Managers/ObjectPoolManager.h"
#include "Scenes/BattleEffects.h"
#include "Scenes/BuffPrefab.h"
#include "Scenes/MonsterShotPrefab.h"
#include "Scenes/StationParts.h"
#include "Scenes/UnitEffectPrefab.h"
#include "Scenes/WeaponPrefab.h"
#include "Tools/Colour.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/ui/UiBuilder.h"

using station_parts::AddLook;
using station_parts::Child;

namespace {

constexpr const char* kLayoutAsset = "Battle/arena";

// width and height are half extents, which BuildLands doubles. With the default height of 12 the
// south edge is at z -12, so the default gateZ lies half a unit inside it.
struct ArenaLayout {
    int width = 12;
    int height = 12;
    std::vector<std::string> lands;
    std::vector<std::string> challengeLands;
    float gateZ = -11.5f;
};
ISLEFORGE_FIELDS(ArenaLayout, width, height, lands, challengeLands, gateZ)
ISLEFORGE_JSON(ArenaLayout)

ArenaLayout LoadArena() {
    // Starts from the defaults, which remain if the asset is absent or does not parse. Both colour
    // lists are then empty and BuildLands paints each land grey.
    ArenaLayout layout;
    if (const auto text = engine::Assets::LoadText(kLayoutAsset))
        if (const auto json = engine::ParseJson(*text)) engine::ReadValue(*json, layout);
    return layout;
}

engine::Prefab MarkerPrefab(const std::string& name, engine::ShapeKind kind, engine::Vector3 size, const char* hex,
                            void (*extra)(engine::GameObject&) = nullptr) {
    // The lambda copies its captures, but for hex that is only the pointer, and it can run after
    // this function has returned. hex must therefore point to text that outlives the prefab, as
    // the string literals passed here do.
    return engine::Prefab(name, [=](engine::GameObject& root) {
        AddLook(&root, kind, size, Colour::HexToColor(hex));
        if (extra) extra(root);
    });
}

const engine::Prefab& BornPrefab() {
    static const engine::Prefab prefab =
        MarkerPrefab(std::string(BornPlane::kPoolKey), engine::ShapeKind::Disc, engine::Vector3(1.4f, 0, 1.4f), "#E04A3A",
                     [](engine::GameObject& root) { root.AddComponent<BornPlane>(); });
    return prefab;
}

const engine::Prefab& ChestBornPrefab() {
    static const engine::Prefab prefab = MarkerPrefab("Chest_born", engine::ShapeKind::Disc, engine::Vector3(1.4f, 0, 1.4f), "#F2C14E");
    return prefab;
}

// The pickups: the copper coin, the heart and the chest.
const std::array<engine::Prefab, 3>& PropPrefabs() {
    // The order matters: Build copies entry i into ground->props[i], so the coin is 0, the heart 1
    // and the chest 2. A props array longer than three would read past the end.
    static const std::array<engine::Prefab, 3> prefabs{
        MarkerPrefab("Copper", engine::ShapeKind::Cylinder, engine::Vector3(0.4f, 0.08f, 0.4f), "#D98B3A",
                     [](engine::GameObject& root) { root.AddComponent<CopperProp>(); }),
        MarkerPrefab("Heart", engine::ShapeKind::Sphere, engine::Vector3(0.4f, 0.4f, 0.4f), "#E8456B",
                     [](engine::GameObject& root) { root.AddComponent<HealthProp>(); }),
        MarkerPrefab("Chest", engine::ShapeKind::Box, engine::Vector3(0.6f, 0.5f, 0.5f), "#A0703A",
                     [](engine::GameObject& root) { root.AddComponent<ChestProp>(); }),
    };
    return prefabs;
}

std::shared_ptr<engine::Material> Paint(const char* name, const char* hex) {
    auto material = engine::Material::Create(name);
    material->set_color(Colour::HexToColor(hex));
    return material;
}

// The Slime challenge's slime: a jelly and a face, each drawn with two materials whose second
// flashes when the slime is hit; the jelly's covers it, so the jelly shows that one.
engine::Shape* BuildSlimeModel(engine::GameObject* model) {
    engine::GameObject* jelly = Child("Jelly", model);
    engine::Shape* look = AddLook(jelly, engine::ShapeKind::Sphere, engine::Vector3(1.f, 0.8f, 1.f),
                                  Colour::HexToColor("#7BD389"), engine::Vector3(0, 0.4f, 0));
    // Slots count from 0, so 1 selects SlimeJelly, whose colour is the same as the one given to
    // the look.
    look->materialSlot = 1;
    jelly->AddComponent<engine::MeshRenderer>()->set_sharedMaterials(
        {Paint("SlimeShade", "#4E9A5B"), Paint("SlimeJelly", "#7BD389")});
    engine::GameObject* face = Child("Face", model, engine::Vector3(0, 0.5f, 0.45f));
    AddLook(face, engine::ShapeKind::Box, engine::Vector3(0.4f, 0.1f, 0.05f), Colour::HexToColor("#2B2D42"));
    face->AddComponent<engine::MeshRenderer>()->set_sharedMaterials(
        {Paint("SlimeEyes", "#2B2D42"), Paint("SlimeGloss", "#C8F5CF")});
    // The jelly's shape is returned, not the face's, because BuildMonster writes the name label on
    // it.
    return look;
}

// Bosses (type 2 and up) stand larger; the skill picks the templates of the attacks.
void BuildMonster(engine::GameObject& root, int id, const std::string& figure, int type, int skill) {
    root.set_tag("Enemy");
    // Scales the capsule and the controller's centre together: a boss capsule is 1.44 wide and
    // 2.88 high with its centre at 1.44, so its feet stay on the ground.
    const float size = type >= 2 ? 1.8f : 1.f;
    engine::GameObject* model = Child("Model", &root);
    engine::Shape* look = id == EnemyController::kSlimeId
        ? BuildSlimeModel(model)
        : AddLook(model, engine::ShapeKind::Capsule, engine::Vector3(0.8f, 1.6f, 0.8f) * size,
                  Colour::HexToColor("#6A4FB0"), engine::Vector3(0, 0.8f * size, 0));
    // Drops everything up to and including the first underscore, so "a_b" is shown as "b". Without
    // an underscore find returns npos, and npos + 1 wraps to 0, which keeps the whole name.
    look->label = figure.substr(figure.find('_') + 1);
    look->labelSize = 14;
    model->AddComponent<engine::Animator>();
    root.AddComponent<engine::CharacterController>()->center = engine::Vector3(0, 0.8f * size, 0);
    root.AddComponent<BuffController>()->buffTemplates = BuffPrefab::All();
    MonsterShotPrefab::Arm(*root.AddComponent<EnemyController>(), skill);
}

// Every land is a flat slab the size of the arena; only the battle's own stays active.
void BuildLands(GroundManager& ground, engine::GameObject* parent, const std::vector<std::string>& colours) {
    for (int i = 0; i < GroundManager::kLands; ++i) {
        // The slab is 0.5 thick and centred at -0.25, so its top lies at the parent's height 0.
        engine::GameObject* land = Child("Land" + std::to_string(i), parent, engine::Vector3(0, -0.25f, 0));
        // The colour list may be shorter than kLands; lands past its end get the grey fallback and
        // extra colours are ignored.
        const std::string hex = static_cast<std::size_t>(i) < colours.size() ? colours[static_cast<std::size_t>(i)] : "#808080";
        // A half extent of 12 gives a slab 26 long, which reaches 1 past the arena on each side.
        AddLook(land, engine::ShapeKind::Box,
                engine::Vector3(2.f * static_cast<float>(ground.width) + 2, 0.5f, 2.f * static_cast<float>(ground.height) + 2),
                Colour::HexToColor(hex));
        ground.lands[static_cast<std::size_t>(i)] = land;
    }
}

WeaponChest* BuildChest(engine::GameObject* pedestal) {
    // The pedestal's cylinder is 0.6 high with its base at 0, so this puts the chest on its top.
    engine::GameObject* object = Child("WeaponChest", pedestal, engine::Vector3(0, 0.6f, 0));
    auto* chest = object->AddComponent<WeaponChest>();
    engine::GameObject* model = Child("Model", object);
    AddLook(model, engine::ShapeKind::Box, engine::Vector3(1.2f, 0.8f, 0.8f), Colour::HexToColor("#C08A3E"),
            engine::Vector3(0, 0.4f, 0));
    chest->anim = model->AddComponent<engine::Animator>();
    Child("Lid", object, engine::Vector3(0, 0.8f, 0));
    auto* box = Child("Trigger", object)->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = engine::Vector3(1.5f, 1.5f, 1.5f);
    chest->col = box;
    engine::GameObject* beam = Child("Lights", object, engine::Vector3::zero());
    // The beam is 6 high, and the offset of 3 makes it rise from the chest's base instead of being
    // centred on it.
    AddLook(beam, engine::ShapeKind::Cylinder, engine::Vector3(0.6f, 6, 0.6f), Colour::HexToColor("#FFF2A860"),
            engine::Vector3(0, 3, 0));
    chest->lights = beam->transform();
    const engine::ui::Built bar = engine::ui::WorldCanvas("ChestBar").Children({
        engine::ui::Image("Bar").Size(120, 16).Color(Colour::HexToColor("#202020")).Active(false).Children({
            engine::ui::Image("Fill").Anchor(engine::ui::Stretch).Size(0, 0).Color(Colour::HexToColor("#F2C14E"))
                .Fill(engine::Image::FillMethod::Horizontal, 0),
        }),
    }).Build(object);
    bar.root()->transform()->set_localPosition(engine::Vector3(0, 2.2f, 0));
    // The canvas is laid out in pixels, and this scale turns the 120 by 16 bar into 1.2 by 0.16
    // world units.
    bar.root()->transform()->set_localScale(engine::Vector3::one() * 0.01f);
    // Only the fill is handed over. It starts at amount 0 inside an inactive Bar, so the bar has
    // to be activated before progress can be seen.
    chest->progressBox = bar.Get<engine::Image>("Bar/Fill");
    chest->openClip = engine::AudioClips::Current().Get("chest_open");
    return chest;
}

CoreStage* BuildPedestal(engine::GameObject* parent) {
    engine::GameObject* object = Child("CoreStage", parent);
    AddLook(object, engine::ShapeKind::Cylinder, engine::Vector3(2.4f, 0.6f, 2.4f), Colour::HexToColor("#9A8F80"),
            engine::Vector3(0, 0.3f, 0));
    auto* pedestal = object->AddComponent<CoreStage>();
    // The chest is a child of the pedestal, so it moves with it, and CoreStage reaches it through
    // this pointer.
    pedestal->chest = BuildChest(object);
    pedestal->boxSound = engine::AudioClips::Current().Get("chest_show");
    return pedestal;
}

// A gate sunk in the ground at the arena's south edge: its frame, its door and its barrier
// (child 2), and the trigger the hero walks through facing north.
Door* BuildGate(engine::GameObject* parent, const std::string& name, int id, float x, float z) {
    // The whole gate is lowered through its root. The parts below have heights relative to it, so
    // raising the root brings them all up together.
    engine::GameObject* object = Child(name, parent, engine::Vector3(x, Door::kSunkHeight, z));
    auto* door = object->AddComponent<Door>();
    door->id = id;
    AddLook(Child("Frame", object), engine::ShapeKind::Box, engine::Vector3(4, 0.4f, 0.4f), Colour::HexToColor("#5A4A3A"),
            engine::Vector3(0, 0.2f, 0));
    // Facing out of the arena: the hero walking in faces away from it.
    engine::GameObject* trigger = Child("Trigger", object, engine::Vector3(0, 1, 1.5f));
    // The trigger is 1.5 north of the frame, at z -10 for a gate at -11.5. The turn affects only
    // its facing, since the position was set in the gate's space.
    trigger->transform()->set_localRotation(engine::Quaternion::Euler(0, 180, 0));
    station_parts::AddTriggerBox(trigger, engine::Vector3(4, 0, 1));
    trigger->AddComponent<DoorTrigger>();
    // Has to be created after Frame and Trigger to keep child index 2; a child added before it
    // would shift that index.
    engine::GameObject* barrier = Child("Barrier", object);
    AddLook(barrier, engine::ShapeKind::Box, engine::Vector3(4, 1.2f, 0.2f), Colour::HexToColor("#E04A3AA0"),
            engine::Vector3(0, 0.6f, 0));
    barrier->SetActive(false);
    return door;
}

// One hidden copy of each figure's template handed to the pool, so spawns find it by its key.
void RegisterMonsters(ObjectPoolManager& pool) {
    const CfgMonster& monsters = CfgMonster::Instance();
    // Ids start at 1, so the bound is inclusive. An id without a row is skipped.
    for (int id = 1; id <= monsters.RowCount(); ++id) {
        const MonsterData* found = monsters.GetData(id);
        if (!found) continue;
        const MonsterData& row = *found;
        const std::string key = std::string(BornPlane::kMonsterPrefix) + row.figure;
        // Rows can share a figure and so a key. A key the pool already knows is skipped, which
        // avoids a second copy.
        if (pool.CheckPrefabs(key)) continue;
        pool.RecycleObj(engine::Instantiate(BattleArena::MonsterTemplate(row), pool.transform()->gameObject()));
    }
}

}  // namespace

namespace BattleArena {

const engine::Prefab& MonsterTemplate(const MonsterData& row) {
    static std::map<std::string, std::unique_ptr<engine::Prefab>> templates;
    // For a new figure the lookup inserts an empty pointer, and the reference lets it be filled in
    // place. The first row asked for fixes id, type and skill for its figure: if a type 1 row
    // comes first, a later type 2 row with the same figure gets the same template, at size 1.
    std::unique_ptr<engine::Prefab>& made = templates[row.figure];
    if (!made) {
        // The builder captures copies of the row's values, so it does not depend on row still
        // existing when the prefab is instantiated.
        made = std::make_unique<engine::Prefab>(
            std::string(BornPlane::kMonsterPrefix) + row.figure,
            [id = row.id, figure = row.figure, type = row.type, skill = row.skill](engine::GameObject& root) {
                BuildMonster(root, id, figure, type, skill);
            });
    }
    return *made;
}

void BuildPreview() {
    engine::GameObject* object = engine::GameObject::Create("VfxPreviewManager");
    Child("Stage", object);
    auto* preview = object->AddComponent<VfxPreviewManager>();
    preview->weaponTemplates = WeaponPrefab::All();
    const CfgMonster& monsters = CfgMonster::Instance();
    for (int id = 1; id <= monsters.RowCount(); ++id) {
        const MonsterData* row = monsters.GetData(id);
        if (!row) continue;
        const engine::Prefab* made = &MonsterTemplate(*row);
        // Rows with the same figure get the same template address from MonsterTemplate, so
        // comparing pointers is enough to list each template once.
        if (std::find(preview->monsterTemplates.begin(), preview->monsterTemplates.end(), made) == preview->monsterTemplates.end())
            preview->monsterTemplates.push_back(made);
    }
}

GroundManager& Build(bool isStage) {
    auto* pool = engine::GameObject::Create("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
    pool->prefabs.insert(pool->prefabs.end(), {&BattleEffects::Die(), &BattleEffects::Crit()});
    const ArenaLayout layout = LoadArena();
    engine::GameObject* object = engine::GameObject::Create("GroundManager");
    auto* ground = object->AddComponent<GroundManager>();
    // Both sizes must be set before BuildLands, which reads them from ground to size the slabs.
    ground->width = layout.width;
    ground->height = layout.height;
    BuildLands(*ground, object, isStage ? layout.lands : layout.challengeLands);
    ground->bornPlane = &BornPrefab();
    ground->warningPlane = &BattleEffects::Range();
    ground->warningArrowPlane = &BattleEffects::RangeArrow();
    ground->warningBossPlane = MonsterShotPrefab::BossWarning();
    ground->chestBornPlane = &ChestBornPrefab();
    for (std::size_t i = 0; i < ground->props.size(); ++i) ground->props[i] = &PropPrefabs()[i];
    // Only a stage gets a pedestal and gates. For a challenge, coreStage and doors keep what
    // GroundManager gave them.
    if (isStage) {
        ground->coreStage = BuildPedestal(object);
        // Both gates have id 1 and stand at the same spot; here only their names and their order
        // in doors, plain first and hard second, tell them apart.
        ground->doors.emplace_back(BuildGate(object, "Door", 1, 0, layout.gateZ));
        ground->doors.emplace_back(BuildGate(object, "DoorHard", 1, 0, layout.gateZ));
    }
    RegisterMonsters(*pool);
    // One instance of each unit effect is made and handed straight to the pool, as
    // RegisterMonsters does for monsters, so it is there before the battle asks for it.
    for (const engine::Prefab* effect : UnitEffectPrefab::All())
        pool->RecycleObj(engine::Instantiate(*effect, pool->gameObject()));
    return *ground;
}

}  // namespace BattleArena
