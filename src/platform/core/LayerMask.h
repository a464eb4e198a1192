// LayerMask: a set of object layers (0..31) as bits. Content writes it as an array of layer names
// (declared in content/layers.json) or as a number.
#pragma once

#include <cstdint>

namespace platform {

struct LayerMask {
    uint32_t bits = 0xFFFFFFFFu; ///< every layer by default
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    static constexpr LayerMask None() { return {0}; }
    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    bool operator==(const LayerMask&) const = default;
};

} // namespace platform
