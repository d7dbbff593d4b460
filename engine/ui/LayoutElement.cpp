/*
 * Feeds the active state and every setting into the parent group's hash, so plain setters need no
 * notification.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutHash.h"

namespace engine {

void LayoutElement::HashInputs(LayoutHash& hash) const {
    hash.Add(isActiveAndEnabled()).Add(ignoreLayout_).Add(minWidth_).Add(minHeight_).Add(preferredWidth_);
    hash.Add(preferredHeight_).Add(flexibleWidth_).Add(flexibleHeight_).Add(layoutPriority_);
}

}  // namespace engine
