// Material: the values a shader is drawn with, by property name ("_Color", "_Radius",
// "_EmissionColor", ...), its shader keywords, render queue and shader name. Colours may exceed 1
// (HDR). Materials are shared by default (scene builders hand one to many renderers); a renderer
// copies one on demand so changing its copy leaves the others alone (see Renderer). There is no
// shader behind it: a property the shader would not know is simply stored.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/render/PropertyTable.h"

namespace engine {

class Material {
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    // "_Color" starts white, as on the standard shaders.
    explicit Material(std::string name = "Material", std::string shaderName = "Standard");
    static std::shared_ptr<Material> Create(std::string name, std::string shaderName = "Standard");
    // A copy of every value, named "<name> (Instance)".
    std::shared_ptr<Material> Instantiate() const;

    std::string name;
    std::string shaderName;
    int renderQueue = kGeometryQueue;

    // The main colour and texture: "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void set_color(const Color& c) { SetColor("_Color", c); }
    std::string mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(std::string_view sprite) { SetTexture("_MainTex", sprite); }

    // Ints share the float store, as they do on the GPU. Unknown names read as zero (clear, empty).
    void SetFloat(std::string_view property, float value) { floats_.Set(property, value); }
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    void SetColor(std::string_view property, const Color& value) { colors_.Set(property, value); }
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, const Vector3& value) { vectors_.Set(property, value); }
    Vector3 GetVector(std::string_view property) const;
    // Textures by sprite name.
    void SetTexture(std::string_view property, std::string_view sprite) { textures_.Set(property, std::string(sprite)); }
    std::string GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // In the order they were enabled.
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

private:
    PropertyTable<float> floats_;
    PropertyTable<Color> colors_;
    PropertyTable<Vector3> vectors_;
    PropertyTable<std::string> textures_;
    std::vector<std::string> keywords_;
};

}  // namespace engine
