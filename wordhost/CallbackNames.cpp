/*
 * Maps the callback names used in a ribbon's customUI to the dispatch ids the add-in gives them,
 * asking the add-in through GetIDsOfNames. ResolveCallbacks walks the root's onLoad and loadImage
 * and every callback attribute of every element. Each distinct name is resolved once, and the
 * first unknown name fails with a CHostError that says where the name is used.
 */
#include "wordhost/CallbackNames.h"

#include "platform/text/Convert.h"
#include "wordhost/HostError.h"

namespace quillora::wordhost {

com::DISPID ResolveCallbackName(com::IDispatch* addIn, std::u16string_view name,
                                std::u16string_view where) {
    // Copies the name because GetIDsOfNames takes mutable, NUL-terminated strings and a
    // string_view may be neither.
    std::u16string text(name);
    char16_t* names[] = {text.data()};
    com::DISPID id = com::DISPID_UNKNOWN;
    // Asks for one name with no member names, in the user's default locale.
    const com::HRESULT hr =
        addIn->GetIDsOfNames(com::GUID_NULL, names, 1, com::LOCALE_USER_DEFAULT, &id);
    if (com::Failed(hr)) {
        throw CHostError(text::Utf16ToUtf8(where) + " names " + text::Utf16ToUtf8(name) +
                             ", which the add-in does not know",
                         hr);
    }
    return id;
}

std::map<std::u16string, com::DISPID> ResolveCallbacks(com::IDispatch* addIn,
                                                       const CCustomUi& customUi) {
    std::map<std::u16string, com::DISPID> callbacks;
    const auto resolve = [&](const std::u16string& name, const std::u16string& where) {
        // Empty names (attributes not given) are skipped, and a name used by several controls is
        // asked for once; an error names only its first use.
        if (!name.empty() && !callbacks.contains(name)) {
            callbacks.emplace(name, ResolveCallbackName(addIn, name, where));
        }
    };
    resolve(customUi.OnLoad(), u"customUI attribute onLoad");
    resolve(customUi.LoadImage(), u"customUI attribute loadImage");
    for (const RibbonElement& element : customUi.Elements()) {
        for (const auto& [attribute, value] : element.attributes) {
            // Only attributes that IsCallbackAttribute accepts are resolved; labels, ids and other
            // plain values are left alone.
            if (IsCallbackAttribute(attribute)) {
                resolve(value, u"control " + element.id + u" attribute " + attribute);
            }
        }
    }
    return callbacks;
}

}  // namespace quillora::wordhost
