/*
 * Keeps a material's values in one table per type, with reads falling back to a default through
 * ValueOr, and its keywords in an ordered list without duplicates. The tables are independent, so
 * one name can hold a float and a colour at once.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

namespace {
// Returns by value because the fallback is often a temporary of the caller, which a returned
// reference would outlive.
template <class T>
T ValueOr(const PropertyTable<T>& table, std::string_view property, const T& fallback) {
    const T* value = table.Find(property);
    return value ? *value : fallback;
}
}  // namespace

Material::Material(std::string name_, std::string shaderName_)
    : name(std::move(name_)), shaderName(std::move(shaderName_)) {
    // Stored like any other property, so HasProperty finds "_Color" on a new material.
    set_color(Color::white());
}

std::shared_ptr<Material> Material::Create(std::string name, std::string shaderName) {
    return std::make_shared<Material>(std::move(name), std::move(shaderName));
}

std::shared_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    // Copying an instance adds the suffix again, giving "Rock (Instance) (Instance)".
    copy->name = name + " (Instance)";
    return copy;
}

float Material::GetFloat(std::string_view property) const { return ValueOr(floats_, property, 0.f); }
Color Material::GetColor(std::string_view property) const { return ValueOr(colors_, property, Color::clear()); }
Vector3 Material::GetVector(std::string_view property) const { return ValueOr(vectors_, property, Vector3::zero()); }
std::string Material::GetTexture(std::string_view property) const {
    return ValueOr(textures_, property, std::string());
}

bool Material::HasProperty(std::string_view property) const {
    return floats_.Has(property) || colors_.Has(property) || vectors_.Has(property) || textures_.Has(property);
}

void Material::EnableKeyword(std::string_view keyword) {
    // The check keeps each keyword single and a repeated enable from changing its place.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine
