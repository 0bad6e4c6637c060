#pragma once

#include <cstdint>

#include "platform/Export.h"
#include "platform/com/Variant.h"

namespace quillora::com {

struct SAFEARRAYBOUND {
    std::uint32_t cElements;
    std::int32_t lLbound;
};

// A one-dimensional array of VARIANTs, the only kind automation calls here pass (the custom
// argument array of add-in notifications).
struct SAFEARRAY {
    std::uint16_t cDims;
    std::uint16_t fFeatures;
    std::uint32_t cbElements;
    std::uint32_t cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[1];
};

// A new array of `count` empty VARIANTs whose first index is `lowerBound`; null for another type.
QPLATFORM_API SAFEARRAY* SafeArrayCreateVector(VARTYPE type, std::int32_t lowerBound,
                                               std::uint32_t count);
// Clears every element and frees the array; null is accepted.
QPLATFORM_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
// The element at `index`, or null when the index is outside the bounds.
QPLATFORM_API VARIANT* SafeArrayElement(SAFEARRAY* array, std::int32_t index);

}  // namespace quillora::com
