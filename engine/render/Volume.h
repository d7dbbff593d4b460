// Post-processing: a Volume blends a profile of named overrides ("Bloom", "Vignette", ...) into
// the picture with a weight. Each override holds named parameters (float, colour or bool; a
// four-component setting such as lift or gain is stored as a colour) and an active flag. Like
// materials, profiles are shared by default and a volume copies its own on first use of
// profile(). The values are turned into a frame's colour grade in ColorGrade.h.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/render/EnabledSet.h"
#include "engine/render/PropertyTable.h"

namespace engine {

class VolumeOverride {
public:
    explicit VolumeOverride(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    bool active = true;

    void SetFloat(std::string_view parameter, float value) { parameters_.Set(parameter, value); }
    void SetColor(std::string_view parameter, const Color& value) { parameters_.Set(parameter, value); }
    void SetBool(std::string_view parameter, bool value) { parameters_.Set(parameter, value); }
    // A missing parameter, or one of another type, reads as the fallback.
    float GetFloat(std::string_view parameter, float fallback = 0) const { return Get(parameter, fallback); }
    Color GetColor(std::string_view parameter, const Color& fallback = Color::clear()) const {
        return Get(parameter, fallback);
    }
    bool GetBool(std::string_view parameter, bool fallback = false) const { return Get(parameter, fallback); }
    bool Has(std::string_view parameter) const { return parameters_.Has(parameter); }

private:
    using Value = std::variant<float, Color, bool>;
    template <class T>
    T Get(std::string_view parameter, const T& fallback) const {
        const Value* value = parameters_.Find(parameter);
        const T* typed = value ? std::get_if<T>(value) : nullptr;
        return typed ? *typed : fallback;
    }

    std::string name_;
    PropertyTable<Value> parameters_;
};

class VolumeProfile {
public:
    // The override of that name, added (active, with no parameters) when missing.
    VolumeOverride& Get(std::string_view name);
    // Null when the profile has no such override.
    VolumeOverride* TryGet(std::string_view name);
    const VolumeOverride* TryGet(std::string_view name) const;
    bool Has(std::string_view name) const { return TryGet(name) != nullptr; }
    // In the order they were added.
    const std::deque<VolumeOverride>& overrides() const { return overrides_; }

private:
    // A deque: references handed out stay valid as more overrides are added.
    std::deque<VolumeOverride> overrides_;
};

class Volume : public Behaviour {
public:
    float weight = 1;
    bool isGlobal = true;
    float priority = 0;
    float blendDistance = 0;  // local volumes only

    const std::shared_ptr<VolumeProfile>& sharedProfile() const { return shared_; }
    void set_sharedProfile(std::shared_ptr<VolumeProfile> profile);
    // This volume's own copy of the shared profile (an empty profile when it has none).
    VolumeProfile& profile();

    void OnEnable() override { membership_.Join(this); }
    void OnDisable() override { membership_.Leave(this); }

private:
    EnabledSet<Volume>::Membership membership_;
    std::shared_ptr<VolumeProfile> shared_;
    bool owned_ = false;
};

}  // namespace engine
