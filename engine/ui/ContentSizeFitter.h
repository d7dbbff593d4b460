// ContentSizeFitter: sizes its own rectangle to what its layout elements ask for (a text's
// preferred size, a group's summed children), per axis: Unconstrained leaves the axis alone.
// It resizes around its pivot with the current anchors.
#pragma once

#include <cstdint>

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class ContentSizeFitter : public UiBehaviour, public ILayoutSelfController, public IWatchedLayout {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool LayoutInputsChanged() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    std::uint64_t inputsHash_ = 0;
};

}  // namespace engine
