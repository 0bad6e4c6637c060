#include "platform/com/SafeArray.h"

#include <new>

namespace quillora::com {

namespace {

constexpr std::uint16_t FADF_VARIANT = 0x0800;

}  // namespace

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, std::int32_t lowerBound, std::uint32_t count) {
    if (type != VT_VARIANT) {
        return nullptr;
    }
    auto* array = new (std::nothrow) SAFEARRAY{};
    auto* elements = new (std::nothrow) VARIANT[count == 0 ? 1 : count];
    if (array == nullptr || elements == nullptr) {
        delete array;
        delete[] elements;
        return nullptr;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        VariantInit(&elements[i]);
    }
    array->cDims = 1;
    array->fFeatures = FADF_VARIANT;
    array->cbElements = sizeof(VARIANT);
    array->pvData = elements;
    array->rgsabound[0] = {count, lowerBound};
    return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    if (array == nullptr) {
        return S_OK;
    }
    auto* elements = static_cast<VARIANT*>(array->pvData);
    for (std::uint32_t i = 0; i < array->rgsabound[0].cElements; ++i) {
        VariantClear(&elements[i]);
    }
    delete[] elements;
    delete array;
    return S_OK;
}

VARIANT* SafeArrayElement(SAFEARRAY* array, std::int32_t index) {
    if (array == nullptr) {
        return nullptr;
    }
    const std::int64_t offset =
        static_cast<std::int64_t>(index) - static_cast<std::int64_t>(array->rgsabound[0].lLbound);
    if (offset < 0 || offset >= static_cast<std::int64_t>(array->rgsabound[0].cElements)) {
        return nullptr;
    }
    return static_cast<VARIANT*>(array->pvData) + offset;
}

}  // namespace quillora::com
