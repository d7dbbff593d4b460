// PhysicsWorld: the engine's physics facility (engine.Service<PhysicsWorld>()). It keeps every
// live collider in one spatial grid and runs the physics step after each fixed step's
// FixedUpdate: pending MovePosition/MoveRotation are applied, the shape of every collider whose
// transform or measures changed is read again, dynamic bodies move by their velocity (see
// Rigidbody.h), the touching pairs are brought up to date, and only then are their callbacks
// sent, in a stable order (see ContactTracker.h). Pairs are kept from step to step: only a
// collider whose shape or role changed since it was last tested searches the grid again; a pair
// of two unchanged colliders keeps touching or not touching as it did.
//
// - Triggers: OnTriggerEnter/Stay/Exit pass between a trigger and any other collider when either
//   side is a body: it has an attached Rigidbody or its object has a CharacterController.
// - Collisions: OnCollisionEnter/Exit pass between two solid colliders when either has a
//   non-kinematic body (a character controller's own capsule never does: it reports through
//   OnControllerColliderHit).
// - Each side's object, and its body's object when that is another one, gets the callback on all
//   of its components, disabled ones included (so a callback can enable them). Colliders of one
//   object or one body never meet.
// - A collider that leaves the world (disabled, deactivated, destroyed) loses its contacts with
//   no exit; back in the world it enters again on the next step. Callbacks may move, create,
//   disable or destroy anything: an event whose collider left during the dispatch is skipped.
//
// Dynamic bodies fall and come to rest on static colliders and the ground; nothing is pushed
// by them and nothing bounces.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shape.h"
#include "engine/physics/SpatialGrid.h"

namespace engine {

class GameObject;

class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);

    // The physics step; the engine runs it in every fixed step.
    void Step();
    // Reads every live collider's shape from its transform again.
    void SyncTransforms();

    // Queries (see Physics.h).
    void OverlapSphere(Vector3 center, float radius, LayerMask layerMask, bool includeTriggers,
                       std::vector<Collider*>& results);
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask, bool includeTriggers,
                 RaycastHit& hit);
    void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask, bool includeTriggers,
                    std::vector<RaycastHit>& hits);

    // Pairs touching as of the last step.
    std::size_t contactCount() const { return contacts_.size(); }

    // For colliders, bodies and controllers.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    // A body or a controller came or went on this object: its colliders look again.
    void BodiesChanged(GameObject* object);
    // A body joins or leaves; its object's colliders look again.
    void BodyEnabled(Rigidbody* body);
    void BodyDisabled(Rigidbody* body);
    void QueueMove(Rigidbody* body);

    // For character controllers: the solid colliders a move may run into, in registration order.
    struct Blocker {
        Collider* collider;
        Rigidbody* body;
        WorldShape shape;
        Bounds bounds;
        std::uint32_t serial;
    };
    void CollectBlockers(const Collider& mover, const Bounds& area, std::vector<Blocker>& out);
    // Reads one collider's shape again (after a controller moved it).
    void Refresh(Collider* collider);
    // Scratch lists for a move: blockers are done with before any callback, hits are kept one
    // list per nesting level (a hit callback may move another controller).
    std::vector<Blocker>& blockerScratch() { return blockers_; }
    std::vector<ControllerColliderHit>& AcquireHitList();
    void ReleaseHitList();

private:
    void ReserveScratch();

    struct Proxy {
        Collider* collider = nullptr;  // null while the slot is free
        bool isController = false;
        std::uint32_t serial = 0;
        std::size_t orderIndex = 0;
        WorldShape shape;
        Bounds bounds;
        // What the shape was read from: it is read again only when one of them changed.
        std::uint32_t worldVersion = 0;
        Collider::Measures measures;
        // What makes the collider a body; looked up again after BodiesChanged or a new parent.
        Ref<Rigidbody> body;
        bool onControllerObject = false;
        bool bodyOnController = false;  // its body is a controller's, moved by it alone
        bool bodyElsewhere = false;     // its body is on another object (an ancestor)
        bool bodyKnown = false;
        const GameObject* parentSeen = nullptr;
        // Roles in this step's search.
        bool trigger = false;  // a trigger (a controller never is)
        bool mover = false;    // a body, for triggers
        bool dynamic = false;  // a non-kinematic body, for collisions
        // Its shape or roles changed since its pairs were last tested (or it is new).
        bool changed = true;
        const Rigidbody* bodySearched = nullptr;  // the body as of that test (only compared)
    };

    void CompactOrder();
    void ApplyMoves();
    // Reads the shape again when the transform or the measures changed (ReadShape does the work).
    void RefreshShape(int slot);
    void ReadShape(int slot, const Collider::Measures& measures);
    // Looks the body up again after BodiesChanged or a new parent (FindBody does the work).
    void RefreshBody(Proxy& p);
    void FindBody(Proxy& p);
    void RefreshRoles(Proxy& p);
    // The dynamic bodies' own motion, after the shapes and roles pass gathered their colliders.
    void Simulate();
    void SimulateBody(Rigidbody& body, float dt);
    Bounds SolidBounds(const Rigidbody& body) const;
    // Turns `move` back out of the static colliders it runs into, to a contact slop deep, and
    // takes the speed into them off the body.
    void PushOutOfStatics(Rigidbody& body, const Bounds& reach, Vector3& move);
    void CollectStatics(const Bounds& area);
    void FindTouchingPairs();
    void SearchFrom(int slot);
    void Dispatch();
    // Whether a stay of the pair would reach any component (both sides live, one side hears it).
    bool HearsStay(const ContactPair& pair) const;
    void Deliver(const ContactTracker::Event& event, ContactEnd self, ContactEnd other);
    Collider* LiveCollider(ContactEnd end) const;
    bool Accepts(const Proxy& p, LayerMask layerMask, bool includeTriggers) const;
    static bool IsSolid(const Proxy& p) { return p.isController || !p.collider->isTrigger; }
    static bool SameBody(const Proxy& a, const Proxy& b);

    SpatialGrid grid_;
    // Triggers and dynamic bodies only: a changed collider that is neither can only pair with
    // those, so it searches here.
    SpatialGrid reporters_;
    std::vector<Proxy> proxies_;
    std::vector<int> freeSlots_;
    std::vector<int> order_;  // slots in registration order; -1 marks a hole until the next step
    std::size_t holes_ = 0;
    std::uint32_t nextSerial_ = 1;

    std::size_t enabledBodies_ = 0;
    std::vector<Ref<Rigidbody>> moveQueue_;
    std::vector<Ref<Rigidbody>> movedLastStep_;

    ContactTracker contacts_;
    std::vector<int> changedSlots_;   // this step's changed colliders, the only ones that search
    std::vector<ContactPair> found_;  // this step's touching pairs with a changed side
    std::vector<ContactTracker::Event> events_;

    std::vector<Ref<Rigidbody>> simulated_;  // this step's dynamic bodies with solid colliders
    std::vector<Blocker> statics_;

    std::vector<Blocker> blockers_;
    std::deque<std::vector<ControllerColliderHit>> hitLists_;  // a deque keeps outer levels in place
    std::size_t hitDepth_ = 0;
};

}  // namespace engine
