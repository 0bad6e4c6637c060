#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Export.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

namespace quillora::com {

// The description of the last failure of a call on this thread.
class IErrorInfo : public IUnknown {
public:
    static constexpr IID kIid = GuidLiteral("1CF2B120-547D-101B-8E65-08002B2BD119");

    // The interface that defined the failure.
    virtual HRESULT GetGUID(GUID* guid) = 0;
    // The name of the component that failed (a ProgID, for instance).
    virtual HRESULT GetSource(BSTR* source) = 0;
    // A text for the user.
    virtual HRESULT GetDescription(BSTR* description) = 0;
    // The help file with more about the failure.
    virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
    // The topic in the help file.
    virtual HRESULT GetHelpContext(std::uint32_t* helpContext) = 0;

protected:
    ~IErrorInfo() = default;
};

// Fills in an error description before it is set on the thread.
class ICreateErrorInfo : public IUnknown {
public:
    static constexpr IID kIid = GuidLiteral("22F03340-547D-101B-8E65-08002B2BD119");

    virtual HRESULT SetGUID(const GUID& guid) = 0;
    virtual HRESULT SetSource(const char16_t* source) = 0;
    virtual HRESULT SetDescription(const char16_t* description) = 0;
    virtual HRESULT SetHelpFile(const char16_t* helpFile) = 0;
    virtual HRESULT SetHelpContext(std::uint32_t helpContext) = 0;

protected:
    ~ICreateErrorInfo() = default;
};

// Answers whether an interface of the object sets thread error information on failure.
class ISupportErrorInfo : public IUnknown {
public:
    static constexpr IID kIid = GuidLiteral("DF0B3D60-548F-101B-8E65-08002B2BD119");

    // S_OK when failures of `iid` leave an error description on the thread, else S_FALSE.
    virtual HRESULT InterfaceSupportsErrorInfo(const IID& iid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};

// A new, empty error description; ask it for IErrorInfo to set it on the thread.
QPLATFORM_API HRESULT CreateErrorInfo(ICreateErrorInfo** info);
// Makes `info` (null clears) the calling thread's error description. `reserved` must be 0.
QPLATFORM_API HRESULT SetErrorInfo(std::uint32_t reserved, IErrorInfo* info);
// Hands the calling thread's error description to the caller and clears it; S_FALSE and null
// when there is none.
QPLATFORM_API HRESULT GetErrorInfo(std::uint32_t reserved, IErrorInfo** info);

// Leaves an error description (`source`, `description`, the failing interface `iid`) on the
// thread and returns `result`, so that a member can end with `return ReportError(...)`.
QPLATFORM_API HRESULT ReportError(std::u16string_view source, std::u16string_view description,
                                  const IID& iid, HRESULT result);

}  // namespace quillora::com
