/*
 * Makes one marker template per buff type, a flat coloured disc carrying a Buff, and the two
 * effects that the shield's template points to. The templates sit in function-local statics, built
 * on first use and kept to the end of the program, so the pointers handed out by All stay valid. A
 * type's number is its index plus one throughout.
 */
#include "Scenes/BuffPrefab.h"

#include <string>

#include "Battle/Buff.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shape.h"

namespace {

constexpr int kKinds = BuffController::kTemplates;
// Names and colours share one index, in the order of BuffType.
constexpr std::array<const char*, kKinds> kNames{"Burn", "Vulnerable", "Frozen", "Poison",
                                                 "Dizzy", "Stick", "Sheild", "Invincible"};
constexpr std::array<unsigned, kKinds> kColours{0xF2703A, 0xB070D8, 0x8FD8F2, 0x6FC24A,
                                                0xF2E04E, 0xA0744A, 0x6A8CE8, 0xFFF6C8};

// Splits 0xRRGGBB into bytes: 0xF2703A becomes 0xF2, 0x70 and 0x3A.
engine::Color Colour(unsigned rgb) {
    return engine::Color::FromRGBA32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void AddRing(engine::GameObject& root, unsigned rgb, float size) {
    auto* look = root.AddComponent<engine::Shape>();
    look->kind = engine::ShapeKind::Disc;
    look->size = engine::Vector3(size, 0, size);
    look->color = Colour(rgb);
}

const engine::Prefab& ShieldAdd() {
    static const engine::Prefab effect("Sheild_Add", [](engine::GameObject& root) { AddRing(root, 0x9FB8FF, 1.4f); });
    return effect;
}

const engine::Prefab& ShieldBreak() {
    static const engine::Prefab effect("Sheild_Break", [](engine::GameObject& root) { AddRing(root, 0xFFFFFF, 1.8f); });
    return effect;
}

const std::array<engine::Prefab, kKinds>& Templates() {
    static const std::array<engine::Prefab, kKinds> templates = [] {
        const auto make = [](int index) {
            // The index is captured by value because the builder can run after make has returned.
            return engine::Prefab(std::string("Buff_") + kNames[index], [index](engine::GameObject& root) {
                AddRing(root, kColours[index], 1.f);
                auto* buff = root.AddComponent<Buff>();
                buff->type = static_cast<BuffType>(index + 1);
                if (buff->type == BuffType::Sheild) buff->derivatives = {&ShieldAdd(), &ShieldBreak()};
            });
        };
        // A ninth kind needs its own make(8) here, besides a name and a colour.
        return std::array<engine::Prefab, kKinds>{make(0), make(1), make(2), make(3),
                                                  make(4), make(5), make(6), make(7)};
    }();
    return templates;
}

}  // namespace

// Expects a type from 1 to 8: Burn is 1 and reads index 0.
const engine::Prefab& BuffPrefab::Template(BuffType type) { return Templates()[static_cast<int>(type) - 1]; }

std::array<const engine::Prefab*, BuffController::kTemplates> BuffPrefab::All() {
    std::array<const engine::Prefab*, kKinds> all{};
    for (int i = 0; i < kKinds; ++i) all[i] = &Templates()[i];
    return all;
}
