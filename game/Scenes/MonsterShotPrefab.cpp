/*
 * Makes the templates of the monsters' attacks from data and hands them to monsters. The first
 * request parses the arena asset and wraps each entry in a prefab whose builder picks a function
 * by the entry's kind. Loaded keeps the result for the whole run, and Named finds a template in it
 * by name. Arm then translates a skill number into template pointers on the monster. Bullets also
 * look up their impact by name, so building one relies on loading having finished.
 */
#include "Scenes/MonsterShotPrefab.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Battle/BornPlane.h"
#include "Battle/Bullet.h"
#include "Battle/EnemyController.h"
#include "Battle/Laser.h"
#include "Battle/RangeRing.h"
#include "Battle/Trap/PoisonPlane.h"
#include "Data/CfgMonster.h"
#include "Scenes/BattleArena.h"
#include "Scenes/StationParts.h"
#include "Tools/Colour.h"
#include "Tools/ParticleAutoRecycle.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"

using station_parts::AddLook;
using station_parts::Child;

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kLayoutAsset = "Battle/arena";
constexpr float kShotHeight = 0.5f;  // bullets fly at the height of a unit's middle
constexpr float kBeamHeight = 1.2f;
// Used both as the burst's duration and as its particles' lifetime.
constexpr float kBurstSeconds = 0.4f;
constexpr float kPlaneDepth = 1.f;

// One template: its name, what kind of thing it is and how it looks and behaves.
struct ShotLook {
    std::string name;
    std::string kind;  // burst, bullet, beam, cross, spot, shell, poison, ring
    std::string color = "#FFFFFF";
    float size = 0.5f;  // across
    float length = 0;  // of a beam, ahead of its origin; of a cross's bars
    float speed = 5;  // of a bullet
    float life = 0;  // of a bullet; 0: until it leaves the arena
    std::string hit;  // a bullet's impact burst
    float timeMax = 1;  // of a plane's rounds
    int roundMax = 0;
};
// The list names the fields that are read from the data, so a new member has to be added here too.
ISLEFORGE_FIELDS(ShotLook, name, kind, color, size, length, speed, life, hit, timeMax, roundMax)
ISLEFORGE_JSON(ShotLook)

struct SkillShots {
    // These are names of templates, resolved when a monster is armed. An empty name means none.
    std::string bullet;
    std::string hitAnim;
    std::vector<std::string> derivatives;
};
ISLEFORGE_FIELDS(SkillShots, bullet, hitAnim, derivatives)
ISLEFORGE_JSON(SkillShots)

struct MonsterShotData {
    std::vector<ShotLook> monsterShots;
    std::string monsterHit;  // the impact of every hand-to-hand hit
    std::string bossWarning;
    // Keyed by the skill number written as text, such as "12".
    std::map<std::string, SkillShots> monsterSkills;
};
ISLEFORGE_FIELDS(MonsterShotData, monsterShots, monsterHit, bossWarning, monsterSkills)
ISLEFORGE_JSON(MonsterShotData)

struct Templates {
    MonsterShotData data;
    // Owns the prefabs. Holding them by pointer keeps their addresses fixed, which the list below
    // and the monsters rely on.
    std::map<std::string, std::unique_ptr<engine::Prefab>> byName;
    std::vector<const engine::Prefab*> all;

    const engine::Prefab* Find(const std::string& name) const {
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second.get();
    }
};

// Declared early because Named, and through it BuildBullet, needs it before its definition.
const Templates& Loaded();

// An empty name gives null without touching the data; an unknown name gives null after the lookup.
const engine::Prefab* Named(const std::string& name) { return name.empty() ? nullptr : Loaded().Find(name); }

// A burst of particles that goes back to the pool once it has faded.
void AddBurst(GameObject& root, const ShotLook& look) {
    auto* burst = root.AddComponent<engine::ParticleSystem>();
    burst->main.loop = false;
    burst->main.duration = kBurstSeconds;
    burst->main.startLifetime = kBurstSeconds;
    burst->main.startSpeed = 2;
    burst->main.startSize = look.size / 3;
    burst->main.startColor = Colour::HexToColor(look.color);
    // No steady stream: the eight particles come out together at the start and live 0.4 seconds,
    // so nothing is left after that. A size of 0.6 gives particles of 0.2 from a sphere of radius
    // 0.3.
    burst->emission.rateOverTime = 0;
    burst->emission.bursts.push_back(engine::ParticleSystem::Burst{0, 8});
    burst->shape.enabled = true;
    burst->shape.radius = look.size / 2;
    root.AddComponent<ParticleAutoRecycle>();
}

void BuildBurst(GameObject& root, const ShotLook& look) {
    AddLook(&root, engine::ShapeKind::Sphere, Vector3::one() * look.size, Colour::HexToColor(look.color),
            Vector3(0, kShotHeight, 0));
    AddBurst(root, look);
}

void BuildBullet(GameObject& root, const ShotLook& look) {
    auto* bullet = root.AddComponent<Bullet>();
    bullet->speed = look.speed;
    bullet->timeMax = look.life;
    bullet->isAffectPlayer = true;
    // Looked up when the bullet is built, not while the data is read, so the impact may stand
    // later in the data than the bullet.
    bullet->hitAnim = Named(look.hit);
    auto* body = root.AddComponent<engine::SphereCollider>();
    body->isTrigger = true;
    body->radius = look.size / 2;
    // The collider and the model share centre and diameter, so the bullet hits where it is seen.
    body->center = Vector3(0, kShotHeight, 0);
    AddLook(Child("Model", &root), engine::ShapeKind::Sphere, Vector3::one() * look.size, Colour::HexToColor(look.color),
            Vector3(0, kShotHeight, 0));
    auto* trail = Child("Trail", &root, Vector3(0, kShotHeight, 0))->AddComponent<engine::ParticleSystem>();
    trail->main.startLifetime = 0.3f;
    trail->main.startSpeed = 0;
    trail->main.startSize = look.size / 2;
    trail->main.startColor = Colour::HexToColor(look.color);
    // Twenty a second, each living 0.3 seconds, keep about six particles in the trail.
    trail->emission.rateOverTime = 20;
}

engine::BoxCollider* AddBeamBox(GameObject& root, Vector3 size, Vector3 center) {
    auto* box = root.AddComponent<engine::BoxCollider>();
    // A trigger reports overlaps without pushing the units it touches.
    box->isTrigger = true;
    box->size = size;
    box->center = center;
    return box;
}

// A beam hurts the hero's side for a tenth of a second and fades with its burst.
Laser* AddLaser(GameObject& root, const ShotLook& look) {
    auto* laser = root.AddComponent<Laser>();
    laser->isAffectPlayer = true;
    AddBurst(root, look);
    return laser;
}

void BuildBeam(GameObject& root, const ShotLook& look) {
    const Vector3 size(look.size, kBeamHeight, look.length);
    // Moved ahead by half its length so that the beam starts at the origin: length 8 covers 0 to 8
    // forward, and the height runs from 0 to 1.2.
    const Vector3 center(0, kBeamHeight / 2, look.length / 2);
    AddBeamBox(root, size, center);
    AddLook(Child("Model", &root), engine::ShapeKind::Box, size, Colour::HexToColor(look.color), center);
    AddLaser(root, look);
}

void BuildCross(GameObject& root, const ShotLook& look) {
    const Vector3 center(0, kBeamHeight / 2, 0);
    // With length 6 and size 1 the bars are 6 by 1 and 1 by 6, crossing at the origin. Both
    // colliders sit on the root, so the one laser added after the loop serves both.
    for (const Vector3& size : {Vector3(look.length, kBeamHeight, look.size), Vector3(look.size, kBeamHeight, look.length)}) {
        AddBeamBox(root, size, center);
        AddLook(Child("Bar", &root), engine::ShapeKind::Box, size, Colour::HexToColor(look.color), center);
    }
    AddLaser(root, look);
}

void BuildSpot(GameObject& root, const ShotLook& look) {
    auto* spot = root.AddComponent<engine::CapsuleCollider>();
    spot->isTrigger = true;
    spot->radius = look.size / 2;
    // A capsule cannot be shorter than its diameter. Size 1 keeps the height of 2.4, while size 3
    // raises it to 3; the centre is half of that, so the spot stands on the ground.
    spot->height = std::max(kBeamHeight * 2, look.size);
    spot->center = Vector3(0, spot->height / 2, 0);
    AddLook(Child("Model", &root), engine::ShapeKind::Cylinder, Vector3(look.size, spot->height, look.size),
            Colour::HexToColor(look.color), spot->center);
    AddLaser(root, look);
}

void BuildShell(GameObject& root, const ShotLook& look) {
    // Just a look, with no collider or behaviour of its own, centred on the root instead of raised
    // to shot height.
    AddLook(&root, engine::ShapeKind::Sphere, Vector3::one() * look.size, Colour::HexToColor(look.color));
}

void BuildPoison(GameObject& root, const ShotLook& look) {
    auto* plane = root.AddComponent<PoisonPlane>();
    plane->timeMax = look.timeMax;
    plane->roundMax = look.roundMax;
    // The picture is a flat disc, but the trigger reaches from the ground to a height of 1 so that
    // it overlaps units standing on it. It is square, with the disc's diameter as its side.
    AddBeamBox(root, Vector3(look.size, kPlaneDepth, look.size), Vector3(0, kPlaneDepth / 2, 0));
    AddLook(&root, engine::ShapeKind::Disc, Vector3(look.size, 0, look.size), Colour::HexToColor(look.color));
}

// A ring laid flat that fades in, stays and fades out like the small warnings.
void BuildRing(GameObject& root, const ShotLook& look) {
    // Lifted slightly so that the ring does not flicker against the ground at the same height. The
    // turn by 90 degrees lays the upright sprite down.
    GameObject* picture = Child("Sprite", &root, Vector3(0, 0.02f, 0));
    picture->transform()->set_localRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    sprite->form = engine::SpriteForm::Ring;
    sprite->size = engine::Vector2(look.size, look.size);
    sprite->color = Colour::HexToColor(look.color);
    root.AddComponent<RangeRing>();
}

void Build(GameObject& root, const ShotLook& look) {
    using Builder = void (*)(GameObject&, const ShotLook&);
    static const std::map<std::string, Builder> kinds{
        {"burst", BuildBurst}, {"bullet", BuildBullet}, {"beam", BuildBeam},     {"cross", BuildCross},
        {"spot", BuildSpot},   {"shell", BuildShell},   {"poison", BuildPoison}, {"ring", BuildRing},
    };
    const auto found = kinds.find(look.kind);
    // An unknown kind leaves the root bare, yet its template still exists and can be found by
    // name.
    if (found != kinds.end()) found->second(root, look);
}

// False when the data is not there: the next call looks again.
bool Load(Templates& made) {
    const auto text = engine::Assets::LoadText(kLayoutAsset);
    const auto json = text ? engine::ParseJson(*text) : std::nullopt;
    // Returns before anything is written to the templates, so a later attempt starts from an empty
    // set.
    if (!json) return false;
    engine::ReadValue(*json, made.data);
    for (const ShotLook& look : made.data.monsterShots) {
        // The look is captured by copy, so the builder does not depend on the vector it came from.
        auto prefab = std::make_unique<engine::Prefab>(look.name, [look](GameObject& root) { Build(root, look); });
        // Taken before the move below, which leaves the local pointer empty.
        made.all.push_back(prefab.get());
        made.byName[look.name] = std::move(prefab);
    }
    return true;
}

// Loaded once: monster templates keep pointers to these.
const Templates& Loaded() {
    static Templates templates;
    static bool loaded = false;
    // Until loading succeeds, callers get the empty set and the next call tries again. After that
    // the set no longer changes.
    if (!loaded) loaded = Load(templates);
    return templates;
}

// A monster template named "Monster_" + its figure.
const engine::Prefab* MonsterNamed(const std::string& name) {
    const CfgMonster& monsters = CfgMonster::Instance();
    // Ids run from 1 up to and including the row count, and an id without a row is skipped. The
    // first row whose figure matches wins.
    for (int id = 1; id <= monsters.RowCount(); ++id) {
        const MonsterData* row = monsters.GetData(id);
        if (row && std::string(BornPlane::kMonsterPrefix) + row->figure == name) return &BattleArena::MonsterTemplate(*row);
    }
    return nullptr;
}

}  // namespace

const std::vector<const engine::Prefab*>& MonsterShotPrefab::All() { return Loaded().all; }

const engine::Prefab* MonsterShotPrefab::BossWarning() { return Named(Loaded().data.bossWarning); }

void MonsterShotPrefab::Arm(EnemyController& monster, int skill) {
    const MonsterShotData& data = Loaded().data;
    // Set before the skill is looked up, so a monster whose skill has no entry still gets the
    // common impact. Its bullet and derivatives are then left as they were.
    monster.hitAnim = Named(data.monsterHit);
    const auto found = data.monsterSkills.find(std::to_string(skill));
    if (found == data.monsterSkills.end()) return;
    const SkillShots& shots = found->second;
    monster.bullet = Named(shots.bullet);
    // Replaces the common impact only when the skill names its own.
    if (!shots.hitAnim.empty()) monster.hitAnim = Named(shots.hitAnim);
    for (const std::string& name : shots.derivatives) {
        const engine::Prefab* part = Named(name);
        // Attack templates come first, and monsters are searched when none has the name. A name
        // that matches neither is added as null, so the entries keep the data's order and count.
        // The list is appended to, not replaced, so arming is meant to happen once per monster.
        monster.derivatives.push_back(part ? part : MonsterNamed(name));
    }
}
