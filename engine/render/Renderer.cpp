/*
 * Keeps two parallel lists, the material slots and an ownership flag for each. The setters update
 * both together, because OwnCopy indexes them with the same slot number.
 */
#include "engine/render/Renderer.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const { return slots_.empty() ? nullptr : slots_[0]; }

void Renderer::set_sharedMaterial(std::shared_ptr<Material> material) {
    if (slots_.empty()) {
        slots_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    slots_[0] = std::move(material);
    // With the flag cleared, the next material() call copies the new material instead of handing
    // out the shared one.
    owned_[0] = false;
}

void Renderer::set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots_ = std::move(materials);
    owned_.assign(slots_.size(), false);
}

std::shared_ptr<Material> Renderer::material() { return slots_.empty() ? nullptr : OwnCopy(0); }

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> copies;
    copies.reserve(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) copies.push_back(OwnCopy(i));
    return copies;
}

std::shared_ptr<Material> Renderer::OwnCopy(std::size_t slot) {
    // Once the flag is set, later calls return the same copy; a null slot is returned as null.
    if (!owned_[slot] && slots_[slot]) {
        slots_[slot] = slots_[slot]->Instantiate();
        owned_[slot] = true;
    }
    return slots_[slot];
}

}  // namespace engine
