#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"

namespace engine {

namespace {

// Calls `call` on every component of the collider's object and then of its body's object (when
// another), while `stillValid()` holds; a callback may end the pair or deactivate a receiver.
// Only components whose class overrides `callback` are called (none given: every component).
template <class StillValid, class Call>
void SendToReceivers(Collider* collider, Rigidbody* body, std::optional<Component::Callback> callback,
                     StillValid&& stillValid, Call&& call) {
    GameObject* own = collider->gameObject();
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    for (GameObject* receiver : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!receiver || (callback && !receiver->AnyComponentOverrides(*callback))) continue;
        // Index loop: a callback may add components.
        for (std::size_t i = 0; i < receiver->components().size(); ++i) {
            Component* c = receiver->components()[i].get();
            if (callback && !c->Overrides(*callback)) continue;
            if (!stillValid() || !receiver->activeInHierarchy()) break;
            call(c);
        }
    }
}

// Exactly the same floats: any change at all must be noticed, and -0 for 0 is harmless.
bool SameShape(const WorldShape& x, const WorldShape& y) {
    auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    return x.kind == y.kind && same(x.a, y.a) && same(x.b, y.b) && x.radius == y.radius &&
           x.rotation.x == y.rotation.x && x.rotation.y == y.rotation.y && x.rotation.z == y.rotation.z &&
           x.rotation.w == y.rotation.w && same(x.halfExtents, y.halfExtents);
}

// How deep a resting body sinks into what carries it: deep enough that the two keep touching,
// too shallow to see.
constexpr float kContactSlop = 0.005f;
// Pushes out of static colliders are repeated this often: one push may lead into a neighbour.
constexpr int kResolvePasses = 4;
// A body whose step comes to less than this is at rest: rounding must not make it creep.
constexpr float kRestingMove = 1e-5f;
// Room for a body's solid colliders; most bodies have one.
constexpr std::size_t kSolidSlotsReserved = 4;

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) { engine.AddHook(FramePhase::FixedStep, [this] { Step(); }); }

// ---- membership ----

void PhysicsWorld::ReserveScratch() {
    // The step's lists get room as colliders join (doubling, so a load reserves a few times):
    // otherwise a steady step that meets more than any step before grows them then. A move's
    // blockers and the statics are at most every collider; touching pairs are taken to be at most
    // two per collider.
    const std::size_t colliders = proxies_.size();
    if (blockers_.capacity() >= colliders) return;
    blockers_.reserve(2 * colliders);
    statics_.reserve(2 * colliders);
    found_.reserve(4 * colliders);
    events_.reserve(8 * colliders);  // the kept pairs and the new ones
    contacts_.Reserve(4 * colliders);
}

void PhysicsWorld::Register(Collider* collider) {
    if (collider->proxy_ >= 0) return;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(proxies_.size());
        proxies_.emplace_back();
        ReserveScratch();
    }
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    p = Proxy{};
    p.collider = collider;
    p.isController = dynamic_cast<CharacterController*>(collider) != nullptr;
    p.serial = nextSerial_++;
    p.orderIndex = order_.size();
    order_.push_back(slot);
    // A step lists each collider at most once: with room for all, no step allocates.
    if (changedSlots_.capacity() < order_.size()) changedSlots_.reserve(2 * order_.size());
    collider->proxy_ = slot;
    // A controller makes the other colliders of its object bodies too.
    if (p.isController) BodiesChanged(collider->gameObject());
    RefreshShape(slot);
}

void PhysicsWorld::Unregister(Collider* collider) {
    int slot = collider->proxy_;
    if (slot < 0) return;
    collider->proxy_ = -1;
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    bool wasController = p.isController;
    grid_.Remove(slot);
    reporters_.Remove(slot);
    order_[p.orderIndex] = -1;
    ++holes_;
    // A cleared serial makes every contact of this collider read as dead.
    p = Proxy{};
    freeSlots_.push_back(slot);
    if (wasController) BodiesChanged(collider->gameObject());
}

void PhysicsWorld::BodiesChanged(GameObject* object) {
    object->ForEachInTree([this](GameObject& o) {
        for (const auto& component : o.components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->proxy_ >= 0)
                proxies_[static_cast<std::size_t>(c->proxy_)].bodyKnown = false;
    });
}

void PhysicsWorld::BodyEnabled(Rigidbody* body) {
    // A step lists each body at most once in each of its body lists: with room for all, no step
    // allocates.
    if (++enabledBodies_ > moveQueue_.capacity()) {
        moveQueue_.reserve(2 * enabledBodies_);
        movedLastStep_.reserve(2 * enabledBodies_);
        simulated_.reserve(2 * enabledBodies_);
    }
    body->solidSlots_.reserve(kSolidSlotsReserved);
    BodiesChanged(body->gameObject());
}

void PhysicsWorld::BodyDisabled(Rigidbody* body) {
    if (enabledBodies_ > 0) --enabledBodies_;
    BodiesChanged(body->gameObject());
}

void PhysicsWorld::QueueMove(Rigidbody* body) { moveQueue_.emplace_back(body); }

void PhysicsWorld::CompactOrder() {
    if (holes_ == 0) return;
    std::erase(order_, -1);
    for (std::size_t i = 0; i < order_.size(); ++i) proxies_[static_cast<std::size_t>(order_[i])].orderIndex = i;
    holes_ = 0;
}

// ---- shapes and roles ----

inline void PhysicsWorld::RefreshShape(int slot) {
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    const Collider::Measures measures = p.collider->measures();
    if (!p.changed && p.collider->transform()->worldVersion() == p.worldVersion && measures == p.measures) return;
    ReadShape(slot, measures);
}

void PhysicsWorld::ReadShape(int slot, const Collider::Measures& measures) {
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    WorldShape shape = p.collider->worldShape();
    // Read after the shape: composing the pose leaves it current, so any later change shows.
    p.worldVersion = p.collider->transform()->worldVersion();
    p.measures = measures;
    if (SameShape(shape, p.shape) && !p.changed) return;
    p.shape = shape;
    p.bounds = p.shape.bounds();
    p.changed = true;
    grid_.Place(slot, p.bounds);
}

inline void PhysicsWorld::RefreshBody(Proxy& p) {
    if (!p.bodyKnown || p.parentSeen != p.collider->gameObject()->parent()) FindBody(p);
}

void PhysicsWorld::FindBody(Proxy& p) {
    GameObject* object = p.collider->gameObject();
    p.body = object->GetComponentInParent<Rigidbody>();
    auto* controller = object->GetComponent<CharacterController>();
    p.onControllerObject = controller && controller->proxy_ >= 0;
    auto* bodyController = !p.body ? nullptr
                           : p.body->gameObject() == object ? controller
                                                             : p.body->GetComponent<CharacterController>();
    p.bodyOnController = bodyController && bodyController->proxy_ >= 0;
    p.bodyElsewhere = p.body && p.body->gameObject() != object;
    p.parentSeen = object->parent();
    p.bodyKnown = true;
}

inline void PhysicsWorld::RefreshRoles(Proxy& p) {
    RefreshBody(p);
    Rigidbody* body = p.body.get();
    bool trigger = !IsSolid(p);
    bool mover = body || p.onControllerObject;
    bool dynamic = body && !body->isKinematic && !p.isController;
    if (body == p.bodySearched && trigger == p.trigger && mover == p.mover && dynamic == p.dynamic) return;
    p.changed = true;
    p.bodySearched = body;
    p.trigger = trigger;
    p.mover = mover;
    p.dynamic = dynamic;
}

bool PhysicsWorld::SameBody(const Proxy& a, const Proxy& b) {
    if (a.collider->gameObject() == b.collider->gameObject()) return true;
    Rigidbody* body = a.body.get();
    return body && body == b.body.get();
}

void PhysicsWorld::Refresh(Collider* collider) {
    if (collider->proxy_ >= 0) RefreshShape(collider->proxy_);
}

void PhysicsWorld::SyncTransforms() {
    for (int slot : order_)
        if (slot >= 0) RefreshShape(slot);
}

// ---- the step ----

void PhysicsWorld::Step() {
    CompactOrder();
    ApplyMoves();
    // Shapes and roles in one pass over the colliders.
    for (int slot : order_) {
        RefreshShape(slot);
        Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        RefreshRoles(p);
        if (p.dynamic && !p.trigger && !p.bodyOnController) {
            Rigidbody* body = p.body.get();
            // A body with no speed and no gravity stays where the game puts it.
            if (body->useGravity || body->velocity_ != Vector3::zero()) {
                if (body->solidSlots_.empty()) simulated_.emplace_back(body);
                body->solidSlots_.push_back(slot);
            }
        }
        if (!p.changed) continue;
        changedSlots_.push_back(slot);
        if (p.trigger || p.dynamic) reporters_.Place(slot, p.bounds);
        else reporters_.Remove(slot);
    }
    Simulate();
    FindTouchingPairs();
    // A pair of two unchanged colliders is as it was.
    contacts_.Advance(found_, [this](const ContactPair& pair) {
        const Proxy& a = proxies_[static_cast<std::size_t>(pair.first.slot)];
        const Proxy& b = proxies_[static_cast<std::size_t>(pair.second.slot)];
        return a.serial == pair.first.serial && b.serial == pair.second.serial && !a.changed && !b.changed;
    }, events_);
    for (int slot : changedSlots_) proxies_[static_cast<std::size_t>(slot)].changed = false;
    changedSlots_.clear();
    Dispatch();
}

void PhysicsWorld::ApplyMoves() {
    // A kinematic body's velocity is its last move; a dynamic body keeps its own.
    for (auto& ref : movedLastStep_)
        if (Rigidbody* body = ref.get(); body && (body->isKinematic || body->velocityOfMove_)) {
            body->velocity_ = Vector3::zero();
            body->velocityOfMove_ = false;
        }
    movedLastStep_.clear();
    float dt = Time::deltaTime();
    for (auto& ref : moveQueue_) {
        Rigidbody* body = ref.get();
        if (!body) continue;
        body->queued_ = false;
        // A body on an inactive object is out of the simulation: its move is dropped.
        if (body->gameObject()->activeInHierarchy()) {
            Transform* t = body->transform();
            if (body->positionPending_) {
                Vector3 before = t->position();
                t->set_position(body->targetPosition_);
                if (body->isKinematic) {
                    body->velocity_ = dt > 0 ? (body->targetPosition_ - before) / dt : Vector3::zero();
                    body->velocityOfMove_ = true;
                    movedLastStep_.emplace_back(body);
                }
            }
            if (body->rotationPending_) t->set_rotation(body->targetRotation_);
        }
        body->positionPending_ = body->rotationPending_ = false;
    }
    moveQueue_.clear();
}

void PhysicsWorld::Simulate() {
    const float dt = Time::deltaTime();
    for (auto& ref : simulated_)
        if (Rigidbody* body = ref.get()) {
            if (dt > 0) SimulateBody(*body, dt);
            body->solidSlots_.clear();
        }
    simulated_.clear();
}

void PhysicsWorld::SimulateBody(Rigidbody& body, float dt) {
    if (body.useGravity) body.velocity_ += Physics::gravity * dt;
    if (body.velocity_ == Vector3::zero()) return;
    const Bounds reach = SolidBounds(body);
    Vector3 move = body.velocity_ * dt;
    auto keepAboveGround = [&] {
        const float lowest = reach.min().y;
        if (lowest + move.y >= Physics::kGroundHeight) return;
        move.y = Physics::kGroundHeight - lowest;
        body.velocity_.y = Mathf::Max(body.velocity_.y, 0.0f);
    };
    keepAboveGround();
    // At rest on the ground: nothing to look up, nothing to write.
    if (move == Vector3::zero()) return;
    PushOutOfStatics(body, reach, move);
    keepAboveGround();
    if (move.sqrMagnitude() < kRestingMove * kRestingMove) return;
    Transform* t = body.transform();
    t->set_position(t->position() + move);
    for (int slot : body.solidSlots_) {
        const Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        const bool listed = p.changed;
        RefreshShape(slot);
        if (p.changed && !listed) changedSlots_.push_back(slot);
        reporters_.Place(slot, p.bounds);
    }
}

Bounds PhysicsWorld::SolidBounds(const Rigidbody& body) const {
    Bounds all = proxies_[static_cast<std::size_t>(body.solidSlots_.front())].bounds;
    for (int slot : body.solidSlots_) {
        const Bounds& b = proxies_[static_cast<std::size_t>(slot)].bounds;
        all = Bounds::FromMinMax(Vector3::Min(all.min(), b.min()), Vector3::Max(all.max(), b.max()));
    }
    return all;
}

void PhysicsWorld::PushOutOfStatics(Rigidbody& body, const Bounds& reach, Vector3& move) {
    const Bounds swept =
        Bounds::FromMinMax(Vector3::Min(reach.min(), reach.min() + move), Vector3::Max(reach.max(), reach.max() + move));
    CollectStatics(swept.Expanded(kContactSlop));
    for (int pass = 0; pass < kResolvePasses && !statics_.empty(); ++pass) {
        bool pushed = false;
        for (int slot : body.solidSlots_) {
            const Proxy& p = proxies_[static_cast<std::size_t>(slot)];
            for (const Blocker& blocker : statics_) {
                Penetration contact;
                const WorldShape here = p.shape.Translated(move);
                if (!here.bounds().Intersects(blocker.bounds) || !PenetrateAny(here, blocker.shape, contact) ||
                    contact.depth <= kContactSlop)
                    continue;
                move += contact.normal * (contact.depth - kContactSlop);
                const float into = Vector3::Dot(body.velocity_, contact.normal);
                if (into < 0.0f) body.velocity_ -= contact.normal * into;
                pushed = true;
            }
        }
        if (!pushed) return;
    }
}

void PhysicsWorld::CollectStatics(const Bounds& area) {
    statics_.clear();
    grid_.Query(area, [&](int slot) {
        Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        if (!area.Intersects(p.bounds) || !IsSolid(p) || p.isController || p.onControllerObject) return;
        RefreshBody(p);
        if (p.body) return;
        statics_.push_back(Blocker{p.collider, nullptr, p.shape, p.bounds, p.serial});
    });
    // The same pushes whatever order the grid gives them in.
    std::sort(statics_.begin(), statics_.end(), [](const Blocker& a, const Blocker& b) { return a.serial < b.serial; });
}

void PhysicsWorld::FindTouchingPairs() {
    found_.clear();
    // In any order: the found pairs are sorted, and which side of a pair reports it depends only
    // on which sides changed.
    for (int slot : changedSlots_) SearchFrom(slot);
}

void PhysicsWorld::SearchFrom(int slot) {
    const Proxy& a = proxies_[static_cast<std::size_t>(slot)];
    SpatialGrid& candidates = a.trigger || a.dynamic ? grid_ : reporters_;
    candidates.Query(a.bounds, [&](int other) {
        if (other == slot) return;
        const Proxy& b = proxies_[static_cast<std::size_t>(other)];
        // When both sides changed, the earlier registration reports the pair.
        if (b.changed && b.serial < a.serial) return;
        ContactPair::Kind kind = ContactPair::Kind::Collision;
        if (a.trigger || b.trigger) {
            if (!a.mover && !b.mover) return;
            kind = ContactPair::Kind::Trigger;
        } else if (!a.dynamic && !b.dynamic) {
            return;
        }
        // The boxes first: they are at hand, the bodies a pointer away.
        if (!a.bounds.Intersects(b.bounds) || SameBody(a, b) || !Overlap(a.shape, b.shape)) return;
        ContactEnd ea{a.serial, slot};
        ContactEnd eb{b.serial, other};
        found_.push_back(a.serial < b.serial ? ContactPair{ea, eb, kind} : ContactPair{eb, ea, kind});
    });
}

Collider* PhysicsWorld::LiveCollider(ContactEnd end) const {
    if (end.slot < 0 || static_cast<std::size_t>(end.slot) >= proxies_.size()) return nullptr;
    const Proxy& p = proxies_[static_cast<std::size_t>(end.slot)];
    return p.serial == end.serial ? p.collider : nullptr;
}

void PhysicsWorld::Dispatch() {
    // Index loop over a list nothing else touches: callbacks may register and drop colliders.
    // An event of a collider that left the world (before or during the dispatch) is skipped, so
    // leaving never sends an exit.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        ContactTracker::Event event = events_[i];
        // Most pairs stay in touch with no one on either side hearing it.
        if (event.phase == ContactTracker::Phase::Stay && !HearsStay(event.pair)) continue;
        Deliver(event, event.pair.first, event.pair.second);
        Deliver(event, event.pair.second, event.pair.first);
    }
}

bool PhysicsWorld::HearsStay(const ContactPair& pair) const {
    if (pair.kind != ContactPair::Kind::Trigger) return false;  // no per-step collision callback
    // Slots of a pair stay in range: the proxy list never shrinks.
    const Proxy& first = proxies_[static_cast<std::size_t>(pair.first.slot)];
    const Proxy& second = proxies_[static_cast<std::size_t>(pair.second.slot)];
    if (first.serial != pair.first.serial || second.serial != pair.second.serial) return false;
    auto hears = [](const Proxy& p) {
        if (p.collider->gameObject()->AnyComponentOverrides(Component::kTriggerStay)) return true;
        // A body on the collider's own object has just been asked.
        if (!p.bodyElsewhere) return false;
        const Rigidbody* body = p.body.get();
        return body && body->gameObject()->AnyComponentOverrides(Component::kTriggerStay);
    };
    return hears(first) || hears(second);
}

void PhysicsWorld::Deliver(const ContactTracker::Event& event, ContactEnd self, ContactEnd other) {
    Collider* me = LiveCollider(self);
    Collider* them = LiveCollider(other);
    if (!me || !them) return;
    auto stillValid = [&] { return LiveCollider(self) == me && LiveCollider(other) == them; };
    Rigidbody* myBody = proxies_[static_cast<std::size_t>(self.slot)].body.get();
    using Phase = ContactTracker::Phase;
    if (event.pair.kind == ContactPair::Kind::Trigger) {
        const Component::Callback callback = event.phase == Phase::Enter ? Component::kTriggerEnter
                                             : event.phase == Phase::Stay  ? Component::kTriggerStay
                                                                           : Component::kTriggerExit;
        SendToReceivers(me, myBody, callback, stillValid, [&](Component* c) {
            switch (event.phase) {
                case Phase::Enter: c->OnTriggerEnter(them); break;
                case Phase::Stay: c->OnTriggerStay(them); break;
                case Phase::Exit: c->OnTriggerExit(them); break;
            }
        });
        return;
    }
    if (event.phase == Phase::Stay) return;  // no per-step collision callback
    Collision collision;
    collision.collider = them;
    collision.gameObject = them->gameObject();
    collision.rigidbody = proxies_[static_cast<std::size_t>(other.slot)].body.get();
    SendToReceivers(me, myBody, std::nullopt, stillValid, [&](Component* c) {
        if (event.phase == Phase::Enter) c->OnCollisionEnter(collision);
        else c->OnCollisionExit(collision);
    });
}

// ---- queries ----

bool PhysicsWorld::Accepts(const Proxy& p, LayerMask layerMask, bool includeTriggers) const {
    int layer = p.collider->gameObject()->layer();
    if (layer < 0 || layer > 31 || (static_cast<unsigned>(layerMask) & (1u << layer)) == 0) return false;
    return includeTriggers || IsSolid(p);
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask layerMask, bool includeTriggers,
                                 std::vector<Collider*>& results) {
    results.clear();
    WorldShape probe = WorldShape::Sphere(center, radius);
    Bounds area = probe.bounds();
    grid_.Query(area, [&](int slot) {
        const Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        if (Accepts(p, layerMask, includeTriggers) && area.Intersects(p.bounds) && Overlap(probe, p.shape))
            results.push_back(p.collider);
    });
    std::sort(results.begin(), results.end(), [this](const Collider* a, const Collider* b) {
        return proxies_[static_cast<std::size_t>(a->proxy_)].serial < proxies_[static_cast<std::size_t>(b->proxy_)].serial;
    });
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                           bool includeTriggers, RaycastHit& hit) {
    Vector3 unit = direction.normalized();
    if (unit == Vector3::zero() || !(maxDistance >= 0.0f)) return false;
    bool found = false;
    std::uint32_t foundSerial = 0;
    float best = maxDistance;
    grid_.QueryRay(origin, unit, maxDistance, [&](int slot) {
        const Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        float distance;
        Vector3 normal;
        if (!Accepts(p, layerMask, includeTriggers) || !RaycastShape(p.shape, origin, unit, best, distance, normal))
            return best;
        // Equal distances go to the earlier registration, so the answer never depends on the grid.
        if (!found || distance < best || (distance == best && p.serial < foundSerial)) {
            found = true;
            foundSerial = p.serial;
            best = distance;
            hit = RaycastHit{p.collider, origin + unit * distance, normal, distance};
        }
        return best;
    });
    return found;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                              bool includeTriggers, std::vector<RaycastHit>& hits) {
    hits.clear();
    Vector3 unit = direction.normalized();
    if (unit == Vector3::zero() || !(maxDistance >= 0.0f)) return;
    grid_.QueryRay(origin, unit, maxDistance, [&](int slot) {
        const Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        float distance;
        Vector3 normal;
        if (Accepts(p, layerMask, includeTriggers) && RaycastShape(p.shape, origin, unit, maxDistance, distance, normal))
            hits.push_back(RaycastHit{p.collider, origin + unit * distance, normal, distance});
        return maxDistance;
    });
    std::sort(hits.begin(), hits.end(), [this](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return proxies_[static_cast<std::size_t>(a.collider->proxy_)].serial <
               proxies_[static_cast<std::size_t>(b.collider->proxy_)].serial;
    });
}

// ---- character controllers ----

void PhysicsWorld::CollectBlockers(const Collider& mover, const Bounds& area, std::vector<Blocker>& out) {
    out.clear();
    // A controller not yet in the world (its object is still being built) still collides; one in
    // it has its body at hand.
    Rigidbody* moverBody = nullptr;
    if (mover.proxy_ >= 0) {
        Proxy& self = proxies_[static_cast<std::size_t>(mover.proxy_)];
        RefreshBody(self);
        moverBody = self.body.get();
    } else {
        moverBody = mover.attachedRigidbody();
    }
    grid_.Query(area, [&](int slot) {
        Proxy& p = proxies_[static_cast<std::size_t>(slot)];
        // The bounds first: they are at hand, the collider is a pointer away.
        if (!area.Intersects(p.bounds)) return;
        if (p.collider == &mover || !IsSolid(p) || p.collider->gameObject() == mover.gameObject()) return;
        RefreshBody(p);
        Rigidbody* body = p.body.get();
        if (moverBody && body == moverBody) return;
        out.push_back(Blocker{p.collider, body, p.shape, p.bounds, p.serial});
    });
    std::sort(out.begin(), out.end(), [](const Blocker& a, const Blocker& b) { return a.serial < b.serial; });
}

std::vector<ControllerColliderHit>& PhysicsWorld::AcquireHitList() {
    if (hitDepth_ == hitLists_.size()) hitLists_.emplace_back();
    std::vector<ControllerColliderHit>& list = hitLists_[hitDepth_++];
    list.clear();
    // A move hits each collider at most once.
    if (list.capacity() < proxies_.size()) list.reserve(2 * proxies_.size());
    return list;
}

void PhysicsWorld::ReleaseHitList() { --hitDepth_; }

}  // namespace engine
