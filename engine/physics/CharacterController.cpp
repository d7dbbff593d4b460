#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// A move goes in steps of at most half the radius, so no wall thinner than the capsule is skipped.
constexpr int kMaxSubsteps = 64;
// Pushes out of overlaps are repeated this often per step: one push may lead into a neighbour.
constexpr int kResolvePasses = 4;
// Feet this close below a top already stand on it.
constexpr float kStandingTolerance = 1e-4f;

Bounds Union(const Bounds& x, const Bounds& y) {
    return Bounds::FromMinMax(Vector3::Min(x.min(), y.min()), Vector3::Max(x.max(), y.max()));
}

// Holds one nesting level's hit list for the length of a move.
class HitListLease {
public:
    explicit HitListLease(PhysicsWorld& world) : world_(world), hits(world.AcquireHitList()) {}
    ~HitListLease() { world_.ReleaseHitList(); }
    HitListLease(const HitListLease&) = delete;
    HitListLease& operator=(const HitListLease&) = delete;

private:
    PhysicsWorld& world_;

public:
    std::vector<ControllerColliderHit>& hits;
};

// The lowest point of an upright capsule.
float Feet(const WorldShape& capsule) { return Mathf::Min(capsule.a.y, capsule.b.y) - capsule.radius; }

// One move: small horizontal steps, each followed by pushes out of the blockers, then the vertical
// part. A blocker whose top is at most `maxRise` above the feet is stepped onto instead.
class Walk {
public:
    Walk(CharacterController& controller, const WorldShape& startShape, Vector3 start, float slopeLimit,
         const std::vector<PhysicsWorld::Blocker>& blockers, Vector3 moveDirection,
         std::vector<ControllerColliderHit>& hits)
        : position(start),
          maxRise(Mathf::Max(controller.stepOffset, 0.0f)),
          controller_(controller),
          startShape_(startShape),
          start_(start),
          groundCos_(std::cos(Mathf::Clamp(slopeLimit, 0.0f, 89.0f) * Mathf::Deg2Rad)),
          blockers_(blockers),
          moveDirection_(moveDirection),
          hits_(hits) {}

    void Advance(Vector3 stride) {
        position += stride;
        for (int pass = 0; pass < kResolvePasses; ++pass)
            if (!PushOut()) return;
    }

    // Up or down in steps no longer than `stepLength`; coming down it lands on the first top it
    // meets, which may lie up to a step below the feet.
    void Climb(float rise, float stepLength) {
        const int steps = std::clamp(static_cast<int>(std::ceil(Mathf::Abs(rise) / stepLength)), 1, kMaxSubsteps);
        const float stride = rise / static_cast<float>(steps);
        const float stepOffset = maxRise;
        if (stride < 0.0f) maxRise -= stride;
        for (int step = 0; step < steps; ++step) {
            if (stride < 0.0f && position.y <= CharacterController::kGroundHeight) break;  // the floor from here
            Advance(Vector3(0, stride, 0));
        }
        maxRise = stepOffset;
    }

    Vector3 position;
    float maxRise;
    CollisionFlags flags = CollisionFlags::None;

private:
    // One pass over the blockers; true when any of them pushed the capsule.
    bool PushOut() {
        bool pushed = false;
        WorldShape here = startShape_.Translated(position - start_);
        Bounds hereBounds = here.bounds();
        for (const PhysicsWorld::Blocker& blocker : blockers_) {
            Penetration contact;
            if (!hereBounds.Intersects(blocker.bounds) || !Penetrate(here, blocker.shape, contact)) continue;
            Vector3 sideways(contact.normal.x, 0.0f, contact.normal.z);
            float across = sideways.magnitude();
            const float rise = blocker.bounds.max().y - Feet(here);
            if (rise > kStandingTolerance && rise <= maxRise) {
                // A step: up onto its top.
                flags |= CollisionFlags::Below;
                position.y += rise;
                here = startShape_.Translated(position - start_);
                hereBounds = here.bounds();
                pushed = true;
            } else if (Mathf::Abs(contact.normal.y) >= groundCos_ || across < 1e-4f) {
                // Ground and ceiling contacts do not stop a walk over flat ground.
                flags |= contact.normal.y >= 0 ? CollisionFlags::Below : CollisionFlags::Above;
            } else {
                flags |= CollisionFlags::Sides;
                // Far enough sideways to clear the overlap along the contact normal.
                position += sideways * (contact.depth / (across * across));
                here = startShape_.Translated(position - start_);
                hereBounds = here.bounds();
                pushed = true;
            }
            Record(blocker, contact);
        }
        return pushed;
    }

    // The first contact with each collider is its hit.
    void Record(const PhysicsWorld::Blocker& blocker, const Penetration& contact) {
        for (const ControllerColliderHit& h : hits_)
            if (h.collider == blocker.collider) return;
        ControllerColliderHit hit;
        hit.controller = &controller_;
        hit.collider = blocker.collider;
        hit.gameObject = blocker.collider->gameObject();
        hit.transform = blocker.collider->transform();
        hit.rigidbody = blocker.body;
        hit.point = contact.point;
        hit.normal = contact.normal;
        hit.moveDirection = moveDirection_;
        hit.moveLength = (position - start_).magnitude();
        hits_.push_back(hit);
    }

    CharacterController& controller_;
    const WorldShape& startShape_;
    const Vector3 start_;
    const float groundCos_;
    const std::vector<PhysicsWorld::Blocker>& blockers_;
    const Vector3 moveDirection_;
    std::vector<ControllerColliderHit>& hits_;
};

// Bit for bit: a walk from -0 ends on other bits than one from 0.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(const Vector3& a, const Vector3& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Same(const Quaternion& a, const Quaternion& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}
bool Same(const Bounds& a, const Bounds& b) { return Same(a.center, b.center) && Same(a.extents, b.extents); }
bool Same(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && Same(a.a, b.a) && Same(a.b, b.b) && Same(a.radius, b.radius) &&
           Same(a.rotation, b.rotation) && Same(a.halfExtents, b.halfExtents);
}
bool Same(const PhysicsWorld::Blocker& a, const PhysicsWorld::Blocker& b) {
    // The serial is new for every collider the world registers, so a collider freed and another
    // made at its address is no match.
    return a.collider == b.collider && a.body == b.body && a.serial == b.serial && Same(a.shape, b.shape) &&
           Same(a.bounds, b.bounds);
}

// What a walk's outcome hangs on.
struct WalkInputs {
    Vector3 start;
    WorldShape shape;
    Vector3 motion;
    float stepOffset;
    float slopeLimit;

    bool operator==(const WalkInputs& o) const {
        return Same(start, o.start) && Same(shape, o.shape) && Same(motion, o.motion) &&
               Same(stepOffset, o.stepOffset) && Same(slopeLimit, o.slopeLimit);
    }
};

}  // namespace

// The last walk that ended where it began. A walk depends on nothing but its inputs and the
// blockers it meets, so while those stay the same (a character standing still, or walking into a
// wall, frame after frame) it ends the same way and is not walked again.
class CharacterController::StandingWalk {
public:
    // A walk against more blockers than this is walked again each time, so that keeping one
    // never allocates in play.
    static constexpr std::size_t kRoom = 16;

    StandingWalk() {
        blockers_.reserve(kRoom);
        hits.reserve(kRoom);
    }

    bool Repeats(const WalkInputs& inputs, const std::vector<PhysicsWorld::Blocker>& blockers) const {
        return kept_ && inputs == inputs_ && std::equal(blockers.begin(), blockers.end(), blockers_.begin(), blockers_.end(),
                                                        [](const auto& a, const auto& b) { return Same(a, b); });
    }
    void Keep(const WalkInputs& inputs, const std::vector<PhysicsWorld::Blocker>& blockers, CollisionFlags flags,
              const std::vector<ControllerColliderHit>& hits) {
        kept_ = blockers.size() <= kRoom && hits.size() <= kRoom;
        if (!kept_) return;
        inputs_ = inputs;
        blockers_ = blockers;
        this->flags = flags;
        this->hits = hits;
    }

    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerColliderHit> hits;

private:
    bool kept_ = false;
    WalkInputs inputs_;
    std::vector<PhysicsWorld::Blocker> blockers_;
};

// Made with the controller, so that standing still for the first time allocates nothing.
CharacterController::CharacterController() : standing_(std::make_unique<StandingWalk>()) {}
CharacterController::~CharacterController() = default;

WorldShape CharacterController::worldShape() const {
    const Transform* t = transform();
    Vector3 scale = t->lossyScale();
    float across = Mathf::Max(Mathf::Abs(scale.x), Mathf::Abs(scale.z));
    return CapsuleAlong(t->TransformPoint(center), Vector3::up(), Mathf::Abs(radius) * across,
                        Mathf::Abs(height) * Mathf::Abs(scale.y));
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    PhysicsWorld& world = Engine::Current().Service<PhysicsWorld>();
    Transform* t = transform();
    const Vector3 start = t->position();
    const WorldShape startShape = worldShape();
    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    const float stepLength = Mathf::Max(startShape.radius * 0.5f, 0.01f);
    const int steps = std::clamp(static_cast<int>(std::ceil(horizontal.magnitude() / stepLength)), 1, kMaxSubsteps);

    std::vector<PhysicsWorld::Blocker>& blockers = world.blockerScratch();
    Bounds path = Union(startShape.bounds(), startShape.Translated(motion).bounds()).Expanded(stepLength);
    path.extents.y += Mathf::Max(stepOffset, 0.0f);
    world.CollectBlockers(*this, path, blockers);

    HitListLease lease(world);
    const WalkInputs inputs{start, startShape, motion, stepOffset, slopeLimit};
    Vector3 position = start;
    CollisionFlags flags;
    if (standing_->Repeats(inputs, blockers)) {
        flags = standing_->flags;
        lease.hits = standing_->hits;
    } else {
        Walk walk(*this, startShape, start, slopeLimit, blockers, motion.normalized(), lease.hits);
        for (int step = 0; step < steps; ++step) walk.Advance(horizontal / static_cast<float>(steps));
        if (motion.y != 0.0f) walk.Climb(motion.y, stepLength);

        position = walk.position;
        flags = walk.flags;
        if (position.y <= kGroundHeight) {
            position.y = kGroundHeight;
            if (motion.y <= 0.0f) flags |= CollisionFlags::Below;
        }
        if (Same(position, start)) standing_->Keep(inputs, blockers, flags, lease.hits);
    }
    t->set_position(position);
    world.Refresh(this);
    float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? (position - start) / dt : Vector3::zero();
    collisionFlags_ = flags;

    // Only now, with the controller in place, may behaviours react (and move things themselves).
    GameObject* self = gameObject();
    for (const ControllerColliderHit& hit : lease.hits)
        for (std::size_t i = 0; i < self->components().size(); ++i) {
            if (!self->activeInHierarchy()) return flags;
            self->components()[i]->OnControllerColliderHit(hit);
        }
    return flags;
}

}  // namespace engine
