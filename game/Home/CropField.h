// A crop field: its rocks, shown once the field is built. Field 0 stands built on every island
// after the first; fields 1 and 2 flatten their turfs from the second and the fifth island on,
// though nothing builds them. Fields are neither registered nor saved.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Crop;

class CropField : public engine::Behaviour {
public:
    static constexpr int kBuildExp = 3;
    static constexpr float kGrowStep = 0.05f;  // rock i grows i steps after the build
    // The islands (counter above) from which fields 1 and 2 flatten their turfs.
    static constexpr int kSecondFieldAfter = 1;
    static constexpr int kThirdFieldAfter = 4;

    int stage = -1;
    int index = 0;  // 0, 1 or 2
    std::vector<engine::Ref<Crop>> crops;

    void Start() override;
    void UpdateState();
    void OpenBuild();
    void DoBuild();
};
