// Renderer: what makes an object drawn with materials, and the data of its look (material slots,
// sorting order). Slots hold shared materials; material() and materials() give this renderer its
// own copies on first use (the copy then sits in the slot, so sharedMaterial() returns it too),
// which is how one object flashes without recolouring every object that shares its material.
// It draws nothing itself: the desktop shows a world object through its Shape, in the colour of
// the material slot the Shape names on a mesh renderer of the same object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/EnabledSet.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
public:
    // Slot 0, or null when there are no materials.
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces slot 0 (making it when there is none).
    void set_sharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots_; }
    void set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of slot 0 (null when there are no materials).
    std::shared_ptr<Material> material();
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();

    int sortingOrder = 0;

private:
    std::shared_ptr<Material> OwnCopy(std::size_t slot);

    std::vector<std::shared_ptr<Material>> slots_;
    std::vector<bool> owned_;  // the slot holds a copy made for this renderer
};

// The renderers whose materials colour their object's Shape; the painter finds the live ones
// through their set instead of asking every component of every shape.
class SurfaceRenderer : public Renderer {
public:
    void OnEnable() override { membership_.Join(this); }
    void OnDisable() override { membership_.Leave(this); }

private:
    EnabledSet<SurfaceRenderer>::Membership membership_;
};

class MeshRenderer : public SurfaceRenderer {};
class SkinnedMeshRenderer : public SurfaceRenderer {};

}  // namespace engine
