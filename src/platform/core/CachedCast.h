// CachedCast: `dynamic_cast<T*>(p)` with the answer remembered per dynamic type. A cast that
// fails walks the class's bases comparing type names, and searches by type (components on an
// object, modules of the engine) fail far more often than they match. A small open-addressed
// table per (T, From), keyed by the dynamic type's type_info and never evicting, replaces the
// walk with a pointer comparison after the first cast of each class; should it ever fill up,
// the cast is made as before.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace platform {

template <class T, class From> T* CachedCast(From* p) {
    if constexpr (!std::is_base_of_v<From, T> || std::is_same_v<T, From>) {
        return dynamic_cast<T*>(p);
    } else {
        if (!p) return nullptr;
        // Each entry is the type_info's address with the answer in its lowest bit (type_info
        // objects are aligned to at least 8 bytes); 0 is a free entry.
        constexpr std::size_t Size = 128;
        constexpr std::size_t MaxProbes = 16;
        thread_local std::array<uintptr_t, Size> table{};
        const auto type = reinterpret_cast<uintptr_t>(&typeid(*p));
        std::size_t at = static_cast<std::size_t>((type * 0x9E3779B97F4A7C15ull) >> 57);
        for (std::size_t probe = 0; probe < MaxProbes; ++probe, at = (at + 1) % Size) {
            const uintptr_t e = table[at];
            if ((e & ~uintptr_t{1}) == type) return (e & 1) ? static_cast<T*>(p) : nullptr;
            if (e == 0) {
                T* t = dynamic_cast<T*>(p);
                table[at] = type | (t ? 1 : 0);
                return t;
            }
        }
        return dynamic_cast<T*>(p);
    }
}

} // namespace platform
