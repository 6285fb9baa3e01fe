#pragma once
// A generation-checked reference to a scene object. Index 0 is the null handle; the generation of a
// slot is bumped when its object is destroyed, so an old handle to a reused slot resolves to nothing.
#include <cstdint>
#include <functional>

namespace fm {

struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const ObjectHandle&) const = default;
};

}  // namespace fm
