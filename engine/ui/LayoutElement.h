// LayoutElement: overrides the sizes an object asks of its parent's layout group (any value of
// 0 or more wins over the object's text or image; -1 leaves it to them), or takes the object out
// of the group's layout entirely with ignoreLayout. The parent group notices changes by itself.
#pragma once

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class LayoutHash;

class LayoutElement : public UiBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void set_ignoreLayout(bool value) { ignoreLayout_ = value; }
    float minWidth() const override { return minWidth_; }
    void set_minWidth(float value) { minWidth_ = value; }
    float minHeight() const override { return minHeight_; }
    void set_minHeight(float value) { minHeight_ = value; }
    float preferredWidth() const override { return preferredWidth_; }
    void set_preferredWidth(float value) { preferredWidth_ = value; }
    float preferredHeight() const override { return preferredHeight_; }
    void set_preferredHeight(float value) { preferredHeight_ = value; }
    float flexibleWidth() const override { return flexibleWidth_; }
    void set_flexibleWidth(float value) { flexibleWidth_ = value; }
    float flexibleHeight() const override { return flexibleHeight_; }
    void set_flexibleHeight(float value) { flexibleHeight_ = value; }
    int layoutPriority() const override { return layoutPriority_; }
    void set_layoutPriority(int value) { layoutPriority_ = value; }

    void HashInputs(LayoutHash& hash) const;

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace engine
