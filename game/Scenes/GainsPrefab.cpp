/*
 * Builds the placeholder looks of the goods tokens and the pallet from plain shapes and keeps them
 * as reusable templates. A template pairs a name with a builder function that fills an empty root
 * object. The five token templates sit in one array indexed by the kind's number, and the token
 * builder picks its colour by that same number, so the enum, the colours and the array have to
 * stay in one order.
 */
#include "Scenes/GainsPrefab.h"

#include <array>

#include "Home/Gains.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Shape.h"

namespace {

constexpr int kKinds = 5;
// One colour per kind, raw goods first.
constexpr std::array<unsigned, kKinds> kColours{0x8BD17C, 0xF2C14E, 0xE86A5A, 0x6A8CE8, 0xB070D8};

// Splits a packed 0xRRGGBB value by shifting and masking: 0x8BD17C gives 139, 209 and 124.
engine::Color Colour(unsigned rgb) {
    return engine::Color::FromRGBA32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void AddLook(engine::GameObject* object, engine::ShapeKind kind, engine::Vector3 size, engine::Color color) {
    auto* look = object->AddComponent<engine::Shape>();
    look->kind = kind;
    look->size = size;
    look->color = color;
}

void BuildToken(engine::GameObject& root, GainsType type) {
    engine::GameObject* model = engine::GameObject::Create("Model", &root);
    AddLook(model, engine::ShapeKind::Box, engine::Vector3(0.4f, 0.3f, 0.4f), Colour(kColours[static_cast<int>(type)]));
    model->AddComponent<engine::Animator>();
    engine::GameObject::Create("Body", model);
    engine::GameObject* outline = engine::GameObject::Create("Outline", model);
    AddLook(outline, engine::ShapeKind::Disc, engine::Vector3(0.7f, 0.f, 0.7f), engine::Color(1, 1, 1, 0.6f));
    // The outline and the tail start switched off, so a new token shows its box alone.
    outline->SetActive(false);
    engine::GameObject* tail = engine::GameObject::Create("Tail", &root);
    tail->SetActive(false);
    root.AddComponent<Gains>()->type = type;
}

const std::array<engine::Prefab, kKinds>& Tokens() {
    // Built once, on the first call, and kept until the program ends, so the references and
    // pointers given out by Template and All stay valid.
    static const std::array<engine::Prefab, kKinds> tokens = [] {
        const auto make = [](GainsType type) {
            // The builder captures the kind by value because it outlives this call to make.
            return engine::Prefab(Gains::TemplateName(type), [type](engine::GameObject& root) { BuildToken(root, type); });
        };
        return std::array<engine::Prefab, kKinds>{make(GainsType::Gain1), make(GainsType::Gain2),
                                                  make(GainsType::Gain3), make(GainsType::Gain4),
                                                  make(GainsType::Gain5)};
    }();
    return tokens;
}

}  // namespace

// The kind is used as an index without a range check; a value outside 0 to 4 would read past the
// array.
const engine::Prefab& GainsPrefab::Template(GainsType type) { return Tokens()[static_cast<int>(type)]; }

const engine::Prefab& GainsPrefab::Pallet() {
    static const engine::Prefab pallet("Pallet", [](engine::GameObject& root) {
        AddLook(&root, engine::ShapeKind::Box, engine::Vector3(0.6f, 0.08f, 0.6f), Colour(0xA0744A));
    });
    return pallet;
}

// Returns kKinds + 1 = 6 pointers, tokens first and the pallet last. They point at the static
// templates, so the caller must not delete them.
std::vector<const engine::Prefab*> GainsPrefab::All() {
    std::vector<const engine::Prefab*> all;
    for (const auto& token : Tokens()) all.push_back(&token);
    all.push_back(&Pallet());
    return all;
}
