#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Export.h"

namespace quillora::com {

// Automation string: UTF-16 text preceded by its byte length in 32 bits and followed by a zero.
// A null BSTR is an empty string. Every BSTR comes from SysAlloc... and goes back to
// SysFreeString, so that strings can change hands between modules.
using BSTR = char16_t*;

// A new BSTR holding a copy of the zero-terminated `text`; null for a null `text`.
QPLATFORM_API BSTR SysAllocString(const char16_t* text);
// A new BSTR of `length` characters copied from `text` (zero-filled when `text` is null).
QPLATFORM_API BSTR SysAllocStringLen(const char16_t* text, std::uint32_t length);
// Frees a BSTR; null is accepted.
QPLATFORM_API void SysFreeString(BSTR text);
// Number of characters, embedded zeros included; 0 for null.
QPLATFORM_API std::uint32_t SysStringLen(BSTR text);
// Number of bytes, as the length prefix holds it; 0 for null.
QPLATFORM_API std::uint32_t SysStringByteLen(BSTR text);

// The characters of a BSTR as a view (empty for null).
inline std::u16string_view BstrView(BSTR text) {
    return text == nullptr ? std::u16string_view{} : std::u16string_view(text, SysStringLen(text));
}

// Owns one BSTR and frees it at the end of its life.
class CComBSTR {
public:
    CComBSTR() = default;
    CComBSTR(std::u16string_view text)
        : m_str(SysAllocStringLen(text.data(), static_cast<std::uint32_t>(text.size()))) {}
    CComBSTR(const char16_t* text) : m_str(SysAllocString(text)) {}
    CComBSTR(const CComBSTR& other) : m_str(other.Copy()) {}
    CComBSTR(CComBSTR&& other) noexcept : m_str(std::exchange(other.m_str, nullptr)) {}
    ~CComBSTR() { SysFreeString(m_str); }

    CComBSTR& operator=(CComBSTR other) noexcept {
        std::swap(m_str, other.m_str);
        return *this;
    }

    // A new BSTR with the same text, for handing out through an out-parameter.
    BSTR Copy() const {
        return m_str == nullptr ? nullptr : SysAllocStringLen(m_str, SysStringLen(m_str));
    }
    // Takes ownership of a BSTR the caller hands over.
    void Attach(BSTR text) {
        SysFreeString(m_str);
        m_str = text;
    }
    // Gives up ownership without freeing.
    BSTR Detach() { return std::exchange(m_str, nullptr); }
    // Frees what is held and offers the slot to a call that hands out a BSTR.
    BSTR* Put() {
        Attach(nullptr);
        return &m_str;
    }

    BSTR Get() const { return m_str; }
    std::uint32_t Length() const { return SysStringLen(m_str); }
    std::u16string_view View() const { return BstrView(m_str); }
    std::u16string ToString() const { return std::u16string(View()); }
    friend bool operator==(const CComBSTR& a, std::u16string_view b) { return a.View() == b; }

private:
    BSTR m_str = nullptr;
};

}  // namespace quillora::com
