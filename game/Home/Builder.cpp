/*
 * Drives the construction site of a building, from blueprint to price sign to finished building.
 * OpenConstruction reveals a blueprint for some machines, OpenBuild clears the ground and raises
 * the price sign, InitPence takes over the pence collected so far, and DoBuild completes the
 * building once nothing is left to pay. These steps share one tween sequence, seq_, and each kills
 * the previous one before starting its own. The building itself is changed only in callbacks
 * inside that sequence, so its changes stay in step with the camera, smoke and sound.
 */
#include "Home/Builder.h"

#include "Controller/CameraHomeController.h"
#include "Data/CfgChapter.h"
#include "Home/Building.h"
#include "Home/MachineRules.h"
#include "Home/RefineMachine.h"
#include "Home/Worker.h"
#include "Managers/AudioManager.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/SaveManager.h"
#include "Tools/Number.h"
#include "UI/LevelStarUpLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObjects.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::BigDecimal;
using engine::Vector3;

namespace {

constexpr int kRobotPriceStep = 1000;  // Miner 1000, Refiner 2000, Factory 3000, Market 4000
// Kept as text and parsed, because this amount does not fit a 32-bit int.
constexpr const char* kCustomerOfficePrice = "1000000000000";
constexpr float kTextPulse = 0.6f;
constexpr float kTextRest = 0.5f;
constexpr float kPulseSeconds = 0.2f;

CameraHomeController* HomeCamera() { return engine::FindObjectOfType<CameraHomeController>(); }

// Without a pool manager a new copy is instantiated, so callers get a usable object either way.
engine::GameObject* TakeFromPool(const engine::Prefab& prefab, engine::Transform* parent) {
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) return pool->GetObj(prefab, parent);
    return engine::Instantiate(prefab, parent->gameObject());
}

engine::CanvasGroup* GroupOf(engine::Transform* object) {
    return object ? object->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
}

// The bubble's first child holds the text as its second child.
engine::Transform* BubbleText(engine::Transform* bubble) {
    if (!bubble || bubble->childCount() == 0) return nullptr;
    engine::Transform* panel = bubble->GetChild(0);
    return panel->childCount() > 1 ? panel->GetChild(1) : nullptr;
}

// The construction bubble's first child is its progress fill.
engine::Image* BubbleFill(engine::Transform* bubble) {
    if (!bubble || bubble->childCount() == 0) return nullptr;
    return bubble->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

// Takes a pointer to the clip member instead of the clip, so the clip is read only once the
// manager is known to exist.
void PlaySound(engine::AudioClipPtr AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(audio->*clip);
}

bool GuideAtStep(int step) {
    const SaveManager* save = SaveManager::Instance();
    return SaveManager::IsGuideRunning() && save->guide.step == step;
}

}  // namespace

Building* Builder::building() const { return gameObject()->GetComponent<Building>(); }

// Computes the price from the kind of building. Whatever has no price of its own, such as an
// object without a Building or the player's own worker, gets `previous` back, which keeps the
// maximum it already had.
BigDecimal Builder::PriceOf(const engine::GameObject& object, const BigDecimal& previous) {
    const Building* site = object.GetComponent<Building>();
    if (!site) return previous;
    switch (site->buildingKind()) {
        case BuildingKind::RefineMachine: {
            const auto* machine = dynamic_cast<const GainsRefiner*>(site);
            const int raw = machine ? static_cast<int>(machine->rawType()) : -1;
            const int index = machine ? machine->index : -1;
            if (!MachineRules::IsMachine(raw, index)) return previous;
            return MachineRules::BuildPrice<BigDecimal>(MachineRules::Number(raw, index));
        }
        case BuildingKind::CropOffice: return 3000;
        case BuildingKind::OrderOffice: return 8000;
        case BuildingKind::CustomerOffice: return BigDecimal::Parse(kCustomerOfficePrice);
        case BuildingKind::WorkerOffice: return 5000;
        case BuildingKind::Airport: return 100000000;
        case BuildingKind::SmithHouse: return 10000;
        case BuildingKind::Pier: return 30000000;
        case BuildingKind::Robot: {
            const Worker* robot = object.GetComponent<Worker>();
            if (!robot || robot->IsPlayer()) return previous;
            // The worker type is the multiplier: type 3 costs 3 * 1000 = 3000.
            return static_cast<int>(robot->workerType) * kRobotPriceStep;
        }
    }
    return previous;
}

void Builder::ResetPence() {
    penceMax = PriceOf(*gameObject(), penceMax);
    penceCollect = BigDecimal();
    // Marks the price as known. OnEnable and InitPence reset only while this is false, so pence
    // restored before the object is enabled are not wiped by enabling it.
    priced_ = true;
}

void Builder::OnEnable() {
    if (!priced_) ResetPence();
    TakeSign();
    // Shows what is still owed, not the full price: 8000 with 3000 collected reads as 5000.
    UpdateCost(penceMax - penceCollect);
}

void Builder::TakeSign() {
    // The sign is taken once and kept; later calls only place it again and restore its size.
    if (!uiBuilder && builderPrefab) {
        const BuildManager* build = BuildManager::Instance();
        engine::Transform* parent = build && build->worldCanvas ? build->worldCanvas->transform() : transform();
        if (engine::GameObject* sign = TakeFromPool(*builderPrefab, parent)) {
            uiBuilder = sign->transform();
            // The natural size is remembered before any tween touches it, because OpenBuild and
            // DoBuild both shrink the sign to zero and later growth needs a target.
            signScale_ = sign->transform()->localScale();
        }
    }
    if (!uiBuilder) return;
    uiBuilder->set_eulerAngles(Vector3(kSignRotation, 0, 0));
    if (trigger) uiBuilder->set_position(trigger->position());
    // The sign's children have fixed roles: child 0 is the icon, child 1 the price text that
    // UpdateCost writes.
    if (uiBuilder->childCount() > 0) {
        if (auto* image = uiBuilder->GetChild(0)->gameObject()->GetComponent<engine::Image>()) image->set_sprite(icon);
    }
    uiBuilder->set_localScale(signScale_);
}

void Builder::Start() { MakeBubbles(); }

void Builder::MakeBubbles() {
    const auto* machine = dynamic_cast<const RefineMachine*>(building());
    // The test on bpBubble keeps a second call from making another pair of bubbles.
    if (!machine || !bpBubblePrefab || bpBubble) return;
    const HomeManager* home = HomeManager::Instance();
    // Chapter rows count from 1 while the island counter starts at 0, so the first island reads
    // row 1.
    const ChapterData* chapter = CfgChapter::Instance().GetData((home ? home->circulate : 0) + 1);
    const int id = machine->MachineId();
    // Only the machines named as new in the island's chapter get a blueprint; others open straight
    // to the price sign.
    if (!chapter || (id != chapter->newMac1 && id != chapter->newMac2 && id != chapter->newMac3)) return;
    const BuildManager* build = BuildManager::Instance();
    engine::Transform* canvas = build && build->worldCanvas ? build->worldCanvas->transform() : transform();
    const Vector3 here = transform()->position();
    engine::GameObject* blueprint = engine::Instantiate(*bpBubblePrefab, canvas->gameObject());
    blueprint->transform()->set_position(here);
    // Present but invisible: OpenConstruction fades it in, and BlueprintShown reads this same
    // alpha.
    if (auto* group = GroupOf(blueprint->transform())) group->alpha = 0;
    bpBubble = blueprint->transform();
    if (!bubblePrefab) return;
    engine::GameObject* progress = engine::Instantiate(*bubblePrefab, canvas->gameObject());
    progress->transform()->set_position(here + Vector3::up() * kBubbleHeight);
    // Stored now because the build animation sets the scale to zero and then grows the bubble back
    // to this size.
    bubbleScale_ = progress->transform()->localScale();
    progress->SetActive(false);
    bubble = progress->transform();
}

bool Builder::BlueprintShown() const {
    const engine::CanvasGroup* group = GroupOf(bpBubble.get());
    // A blueprint still fading in does not count as shown; the alpha has to reach 1.
    return group && group->alpha >= 1;
}

void Builder::UpdateCost(const BigDecimal& cost) {
    if (!uiBuilder || uiBuilder->childCount() < 2) return;
    if (auto* text = uiBuilder->GetChild(1)->gameObject()->GetComponent<engine::Text>())
        text->set_text(Number::Numdispose(cost));
}

// Takes the collected total, not an added amount. With a price of 3000, a total of 1200 shows 1800
// on the sign, while 3000 or more leaves nothing to pay and starts the build at once.
void Builder::InitPence(const BigDecimal& pence) {
    if (!priced_) ResetPence();
    penceCollect = pence;
    const BigDecimal remaining = penceMax - penceCollect;
    UpdateCost(remaining);
    if (remaining.sign() <= 0) DoBuild();
}

void Builder::FlattenTurfs(const engine::Sequence& seq) const {
    if (turfs.empty()) return;
    bool first = true;
    for (const auto& turf : turfs) {
        if (!turf || !turf->activeSelf()) continue;
        const engine::Tween flatten = engine::DOScale(turf->transform(), Vector3(1, 0, 1), kFlatten);
        // The first visible turf is appended and the others join it, so they all flatten together.
        // Appending each one would make the wait grow with the number of turfs.
        if (first) {
            seq.Append(flatten);
        } else {
            seq.Join(flatten);
        }
        first = false;
    }
    seq.AppendInterval(kFlatten);
}

// Adds the blueprint's part of the opening to the caller's sequence: the count pulses, the
// blueprint sinks and fades, then the progress bubble grows, fills and shrinks away. It needs a
// blueprint bubble, which OpenBuild checks beforehand.
void Builder::AppendBlueprintBuild(const engine::Sequence& seq) {
    engine::Transform* blueprint = bpBubble.get();
    engine::Transform* text = BubbleText(blueprint);
    if (text) {
        if (auto* label = text->gameObject()->GetComponent<engine::Text>()) label->set_text("1/1");
        seq.Append(engine::DOScale(text, kTextPulse, kPulseSeconds)).Append(engine::DOScale(text, kTextRest, kPulseSeconds));
    }
    seq.Append(engine::DOMoveY(blueprint, transform()->position().y, kFlatten))
        .Join(engine::DOFade(GroupOf(blueprint), 0, kFlatten));
    // The callbacks run later in the sequence, so they capture checked handles instead of raw
    // pointers.
    const engine::Ref<RefineMachine> machine(dynamic_cast<RefineMachine*>(building()));
    const engine::Ref<engine::Transform> progress = bubble;
    seq.AppendCallback([machine, progress] {
        if (machine && machine->vfxConstruction) machine->vfxConstruction->SetActive(true);
        if (progress) {
            progress->gameObject()->SetActive(true);
            // Set to zero size and empty here, just before the tweens that grow and fill it, so
            // the bubble does not flash at full size.
            progress->set_localScale(Vector3::zero());
            if (engine::Image* fill = BubbleFill(progress.get())) fill->set_fillAmount(0);
        }
        PlaySound(&AudioManager::constructionSound);
    });
    if (!progress) return;
    seq.Append(engine::DOScale(progress.get(), bubbleScale_, kFlatten));
    if (engine::Image* fill = BubbleFill(progress.get())) {
        const engine::Ref<engine::Image> image(fill);
        // If the image is gone, the getter reports 1, which is already the target, and the setter
        // does nothing.
        seq.Append(engine::DOTween::To([image] { return image ? image->fillAmount() : 1.f; },
                                       [image](float f) { if (image) image->set_fillAmount(f); }, 1.f,
                                       kConstructionFill)
                       .SetTarget(fill));
    }
    seq.AppendCallback([machine] {
        if (machine && machine->vfxConstruction) machine->vfxConstruction->SetActive(false);
        if (HomeManager* home = HomeManager::Instance()) home->RemoveMoveLock();
    });
    seq.Append(engine::DOScale(progress.get(), 0.f, kFlatten));
}

void Builder::OpenBuild(bool isWatch, bool isFixed) {
    LayerHomeManager* router = LayerHomeManager::Instance();
    HomeManager* home = HomeManager::Instance();
    // The star level-up screen has the stage: the opening waits its turn in the presentation queue.
    if (router && home && router->levelStarUpLayer && router->levelStarUpLayer->gameObject()->activeSelf()) {
        engine::Ref<Builder> self(this);
        home->AddCallBack([self] {
            if (self) self->OpenBuild(true, false);
        });
        return;
    }
    if (isWatch && router) router->CloseLayers();
    CameraHomeController* camera = HomeCamera();
    if (!isFixed && camera && trigger) camera->WatchTarget(*trigger, kCameraSeconds);
    // An opening still in progress is dropped, so two sequences never move the same sign and
    // turfs.
    seq_.Kill();
    seq_ = engine::DOTween::Sequence().SetTarget(this);
    // The blueprint animation takes the place of the plain wait; both paths then go on to flatten
    // the turfs and raise the sign.
    if (bpBubble && BlueprintShown()) {
        AppendBlueprintBuild(seq_);
    } else {
        seq_.AppendInterval(kOpenWait);
    }
    FlattenTurfs(seq_);
    seq_.AppendCallback([this] {
        // The price is reset only when the ground is clear, so a fresh opening starts with nothing
        // collected.
        ResetPence();
        UpdateCost(penceMax);
        if (Building* site = building()) site->OpenBuild();
        // Hidden after the building has opened, because the tween that follows grows the sign from
        // zero to its stored size.
        if (uiBuilder) uiBuilder->set_localScale(Vector3::zero());
    });
    if (uiBuilder) seq_.Append(engine::DOScale(uiBuilder.get(), signScale_, kSignGrow));
    if (isWatch) {
        seq_.AppendInterval(1.f).AppendCallback([] {
            if (CameraHomeController* cam = HomeCamera()) cam->WatchPlayer(kCameraSeconds);
        });
    }
}

// Shows the site as under construction, without a price sign. For a machine with a blueprint it
// also brings that blueprint to full alpha, which is what makes the next OpenBuild play the
// blueprint animation.
void Builder::OpenConstruction() {
    CameraHomeController* camera = HomeCamera();
    if (camera && trigger) camera->WatchTarget(*trigger, kCameraSeconds);
    seq_.Kill();
    seq_ = engine::DOTween::Sequence().SetTarget(this).AppendInterval(kOpenWait);
    FlattenTurfs(seq_);
    seq_.AppendCallback([this] {
        if (smokeVfx) TakeFromPool(*smokeVfx, transform());
        if (Building* site = building()) site->OpenConstruction();
        PlaySound(&AudioManager::buildSound);
    });
    if (engine::Transform* blueprint = bpBubble.get()) {
        // The blueprint rises by the bubble height while it fades in; AppendBlueprintBuild later
        // brings it back down to the ground.
        seq_.Append(engine::DOMoveY(blueprint, transform()->position().y + kBubbleHeight, kFlatten))
            .Join(engine::DOFade(GroupOf(blueprint), 1, kFlatten));
    }
    seq_.AppendInterval(kBuildRelease).AppendCallback([] {
        if (CameraHomeController* cam = HomeCamera()) cam->WatchPlayer(kCameraSeconds);
    });
}

void Builder::DoBuild() {
    // Taken before the sequence starts and handed on by ReleaseAfterBuild at its end, so that last
    // callback has to stay in the sequence.
    if (HomeManager* home = HomeManager::Instance()) home->AddMoveLock();
    seq_.Kill();
    seq_ = engine::DOTween::Sequence().SetTarget(this).AppendInterval(kBuildWait);
    if (uiBuilder) seq_.Append(engine::DOScale(uiBuilder.get(), 0.f, kBuildWait));
    seq_.AppendCallback([this] {
        if (smokeVfx) TakeFromPool(*smokeVfx, transform());
        // Runs after the sign has shrunk, under cover of the smoke, and passes true to mark a
        // newly finished building as opposed to a restored one.
        if (Building* site = building()) site->DoBuild(true);
        PlaySound(&AudioManager::buildSound);
    });
    seq_.AppendInterval(kBuildRelease).AppendCallback([this] { ReleaseAfterBuild(); });
}

// Decides who gives back the move lock taken in DoBuild. Normally it is released here; at the crop
// gathering step the camera does it, and a refining machine finished at the first refiner step
// leaves it held. If there is no camera at the gathering step, the second branch releases it
// instead.
void Builder::ReleaseAfterBuild() {
    const bool isMachine = dynamic_cast<RefineMachine*>(building()) != nullptr;
    CameraHomeController* camera = HomeCamera();
    if (GuideAtStep(kGuideGatherCrops) && camera) {
        // The camera hands the lock back once it is over the avatar again.
        camera->WatchPlayer(kCameraSeconds);
    } else if (!(isMachine && GuideAtStep(kGuideOpenRefiner1))) {
        if (HomeManager* home = HomeManager::Instance()) home->RemoveMoveLock();
    }
    // Saved on every path, after the building has been completed, so the finished state is what
    // gets stored.
    if (SaveManager* save = SaveManager::Instance()) save->SaveData();
}
