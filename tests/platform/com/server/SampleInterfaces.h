#pragma once

#include <cstdint>

#include "platform/com/Dispatch.h"

namespace quillora::com {

inline constexpr CLSID kSampleClsid = GuidLiteral("6C1F3A52-9B7E-4D20-A8C4-3E5F7A9B1C01");
inline constexpr CLSID kOtherClsid = GuidLiteral("6C1F3A52-9B7E-4D20-A8C4-3E5F7A9B1C09");

// The dual interface of the sample server that the in-process server tests load.
class ISample : public IDispatch {
public:
    static constexpr IID kIid = GuidLiteral("6C1F3A52-9B7E-4D20-A8C4-3E5F7A9B1C02");

    virtual HRESULT Add(std::int32_t a, std::int32_t b, std::int32_t* sum) = 0;
    virtual HRESULT Name(BSTR* name) = 0;

protected:
    ~ISample() = default;
};

}  // namespace quillora::com
