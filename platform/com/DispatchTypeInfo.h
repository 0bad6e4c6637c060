#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Export.h"
#include "platform/com/Dispatch.h"
#include "platform/com/TypeLib.h"

namespace quillora::com {

// The late-binding half of one dispatch interface of a type library: finds members and
// parameters by name, and turns an Invoke call's arguments into values of the declared types.
class QPLATFORM_API CDispatchTypeInfo {
public:
    // Calls the member with one VARIANT per declared parameter, in declaration order, each of
    // the declared base type (by-reference and out parameters too: the callee writes into them).
    using Call = std::function<HRESULT(const MemberDescription& member, std::span<VARIANT> values)>;

    // The members of `interfaceName` in `library`, those of its base interfaces in the library
    // included; Valid() is false when the library has no such interface.
    CDispatchTypeInfo(const TypeLibrary& library, std::u16string_view interfaceName);

    bool Valid() const { return m_valid; }
    const std::vector<MemberDescription>& Members() const { return m_members; }
    // The member with `name` and `kind`, or null.
    const MemberDescription* Find(std::u16string_view name, MemberKind kind) const;

    // IDispatch::GetIDsOfNames: names[0] a member, names[1..] its parameters (their ids are
    // their positions). DISP_E_UNKNOWNNAME, with DISPID_UNKNOWN in place, for names not found.
    HRESULT GetIDsOfNames(char16_t** names, std::uint32_t count, DISPID* ids) const;

    // IDispatch::Invoke: converts the arguments (positional, last first, and named), runs
    // `call`, then hands out-values back through the caller's references and the return value
    // through `result`. A failing member is reported as DISP_E_EXCEPTION with `exception` filled
    // from the thread error information when the caller passed one.
    HRESULT Invoke(DISPID id, std::uint16_t flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, std::uint32_t* argumentError, const Call& call) const;

private:
    const MemberDescription* FindById(DISPID id, std::uint16_t flags, bool* idKnown) const;

    bool m_valid = false;
    std::vector<MemberDescription> m_members;
};

}  // namespace quillora::com
