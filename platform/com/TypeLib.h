#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Export.h"
#include "platform/HResult.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"
#include "platform/com/Variant.h"

namespace quillora::com {

// How a parameter passes its value.
enum class ParamDirection { In, Out, InOut, RetVal };

// One parameter: its automation type and whether the callee receives a pointer to it.
struct ParamDescription {
    std::u16string name;
    VARTYPE type = VT_EMPTY;  // the base type: VT_I4, VT_BOOL, VT_BSTR, VT_DISPATCH, ...
    bool byReference = false;
    ParamDirection direction = ParamDirection::In;
};

enum class MemberKind { Method, PropertyGet, PropertyPut };

struct MemberDescription {
    std::u16string name;
    DISPID id = DISPID_UNKNOWN;
    MemberKind kind = MemberKind::Method;
    std::vector<ParamDescription> params;
};

enum class TypeKind { Interface, DispInterface, CoClass };

// Attribute flags of a type, as the library source declares them.
enum TypeFlags : std::uint32_t {
    kTypeDual = 0x1,
    kTypeOleAutomation = 0x2,
    kTypeCreatable = 0x4,
    kTypeControl = 0x8,
    kTypeHidden = 0x10,
};

// An interface a coclass implements.
struct ImplementedInterface {
    std::u16string name;
    bool isDefault = false;
    bool isSource = false;
};

struct TypeDescription {
    TypeKind kind = TypeKind::Interface;
    std::u16string name;
    GUID uuid{};
    std::u16string helpString;
    std::uint32_t flags = 0;
    std::u16string base;                            // interfaces: the interface derived from
    std::vector<MemberDescription> members;         // interfaces: own members, slot order
    std::vector<ImplementedInterface> implemented;  // coclasses
};

// A type library: the names, ids, members and parameter kinds of the interfaces and classes a
// server offers, the description that drives its IDispatch and its registration.
struct TypeLibrary {
    std::u16string name;
    GUID libid{};
    std::uint16_t majorVersion = 1;
    std::uint16_t minorVersion = 0;
    LCID lcid = 0;
    std::u16string helpString;
    std::vector<TypeDescription> types;

    // The type named `name` (case-insensitive, as automation names are), or null.
    QPLATFORM_API const TypeDescription* Find(std::u16string_view name) const;
    // The type with id `uuid`, or null.
    QPLATFORM_API const TypeDescription* Find(const GUID& uuid) const;
};

// Reads a library from its source, a JSON document (UTF-8):
//   { "name", "uuid", "version": "1.0", "lcid", "helpstring",
//     "types": [ { "kind": "interface" | "dispinterface" | "coclass", "name", "uuid",
//                  "helpstring", "flags": ["dual", "oleautomation", "creatable", "control",
//                  "hidden"], "base",
//                  "members": [ { "name", "id", "kind": "method" | "propget" | "propput",
//                                 "params": [ { "name", "type", "dir" } ] } ],
//                  "interfaces": [ { "name", "default": bool, "source": bool } ] } ] }
// A parameter type is an automation type name followed by one "*" per indirection: "long",
// "short", "float", "double", "VARIANT_BOOL", "BSTR", "VARIANT", "HRESULT", "IUnknown*",
// "IDispatch*", "IPictureDisp*", "SAFEARRAY(VARIANT)*" or an interface of the library; "dir"
// is "in" (the default), "out", "in,out" or "out,retval". TYPE_E_CANTLOADLIBRARY when the text
// is not such a document, with `error` saying what is wrong.
QPLATFORM_API HRESULT LoadTypeLibrary(std::string_view source, TypeLibrary* library,
                                      std::string* error = nullptr);

}  // namespace quillora::com
