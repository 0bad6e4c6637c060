#include "platform/com/TypeLibRegistration.h"

#include <cstdio>
#include <string>

#include "platform/com/Guid.h"

namespace quillora::com {

namespace {

// Interfaces reached through IDispatch are marshalled by the automation marshaller: the
// dispatch-only kind by PSDispatch, dual and automation-compatible ones by PSOAInterface.
constexpr GUID kPSDispatch = GuidLiteral("00020420-0000-0000-C000-000000000046");
constexpr GUID kPSOAInterface = GuidLiteral("00020424-0000-0000-C000-000000000046");

std::u16string Ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

std::u16string VersionOf(const TypeLibrary& library) {
    return Ascii(std::to_string(library.majorVersion) + "." + std::to_string(library.minorVersion));
}

std::u16string LibraryKey(const TypeLibrary& library) {
    return u"TypeLib\\" + FormatGuid(library.libid);
}

bool IsMarshalledByAutomation(const TypeDescription& type) {
    return type.kind == TypeKind::DispInterface ||
           (type.kind == TypeKind::Interface &&
            (type.flags & (kTypeDual | kTypeOleAutomation)) != 0);
}

}  // namespace

HRESULT RegisterTypeLib(const TypeLibrary& library, std::u16string_view path,
                        std::u16string_view helpDirectory, CRegistryTree& tree) {
    if (path.empty()) {
        return E_INVALIDARG;
    }
    const std::u16string versionKey = LibraryKey(library) + u"\\" + VersionOf(library);
    char lcid[16];
    std::snprintf(lcid, sizeof lcid, "%x", static_cast<unsigned>(library.lcid));
    const std::u16string platform = sizeof(void*) == 8 ? u"win64" : u"win32";
    constexpr auto root = RegistryRoot::ClassesRoot;

    tree.SetValue(root, versionKey, u"",
                  library.helpString.empty() ? library.name : library.helpString);
    tree.SetValue(root, versionKey + u"\\" + Ascii(lcid) + u"\\" + platform, u"",
                  std::u16string(path));
    tree.SetValue(root, versionKey + u"\\FLAGS", u"", std::u16string(u"0"));
    tree.SetValue(root, versionKey + u"\\HELPDIR", u"", std::u16string(helpDirectory));

    for (const TypeDescription& type : library.types) {
        if (!IsMarshalledByAutomation(type)) {
            continue;
        }
        const std::u16string key = u"Interface\\" + FormatGuid(type.uuid);
        const std::u16string proxy =
            FormatGuid(type.kind == TypeKind::DispInterface ? kPSDispatch : kPSOAInterface);
        tree.DeleteTree(root, key);
        tree.SetValue(root, key, u"", type.name);
        tree.SetValue(root, key + u"\\ProxyStubClsid", u"", proxy);
        tree.SetValue(root, key + u"\\ProxyStubClsid32", u"", proxy);
        tree.SetValue(root, key + u"\\TypeLib", u"", FormatGuid(library.libid));
        tree.SetValue(root, key + u"\\TypeLib", u"Version", VersionOf(library));
    }
    return S_OK;
}

HRESULT UnRegisterTypeLib(const TypeLibrary& library, CRegistryTree& tree) {
    constexpr auto root = RegistryRoot::ClassesRoot;
    const std::u16string libraryKey = LibraryKey(library);
    if (!tree.DeleteTree(root, libraryKey + u"\\" + VersionOf(library))) {
        return TYPE_E_LIBNOTREGISTERED;
    }
    if (tree.SubKeyNames(root, libraryKey).empty()) {
        tree.DeleteTree(root, libraryKey);
    }
    for (const TypeDescription& type : library.types) {
        if (IsMarshalledByAutomation(type)) {
            tree.DeleteTree(root, u"Interface\\" + FormatGuid(type.uuid));
        }
    }
    return S_OK;
}

}  // namespace quillora::com
