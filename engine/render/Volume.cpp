/*
 * Looks overrides up by a linear name search, and swaps a volume's shared profile for a private
 * copy on first use.
 */
#include "engine/render/Volume.h"

namespace engine {

VolumeOverride& VolumeProfile::Get(std::string_view name) {
    if (VolumeOverride* existing = TryGet(name)) return *existing;
    return overrides_.emplace_back(std::string(name));
}

VolumeOverride* VolumeProfile::TryGet(std::string_view name) {
    for (VolumeOverride& o : overrides_)
        if (o.name() == name) return &o;
    return nullptr;
}

const VolumeOverride* VolumeProfile::TryGet(std::string_view name) const {
    // The cast is sound because the search modifies nothing.
    return const_cast<VolumeProfile*>(this)->TryGet(name);
}

void Volume::set_sharedProfile(std::shared_ptr<VolumeProfile> profile) {
    shared_ = std::move(profile);
    // A reference from an earlier profile() call dangles after this unless something else holds
    // that copy.
    owned_ = false;
}

VolumeProfile& Volume::profile() {
    if (!owned_) {
        shared_ = shared_ ? std::make_shared<VolumeProfile>(*shared_) : std::make_shared<VolumeProfile>();
        owned_ = true;
    }
    return *shared_;
}

}  // namespace engine
