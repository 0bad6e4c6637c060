#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::wordhost {

// One element of a customUI document that has an id: a tab, group, box or control.
struct RibbonElement {
    std::u16string kind;  // the element's name: "button", "toggleButton", "dropDown", ...
    std::u16string id;
    std::u16string parentId;  // the nearest enclosing element with an id; empty at the top
    std::map<std::u16string, std::u16string> attributes;

    // The attribute's value, or empty.
    std::u16string Attribute(std::u16string_view name) const;
};

// A customUI document as Office reads it: the root's callbacks and the elements with ids.
class CCustomUi {
public:
    // Parses the XML an add-in handed over; throws CHostError when it is not a customUI
    // document of the 2006/01 schema or an id occurs twice.
    static CCustomUi Parse(std::u16string_view xml);

    // The root's onLoad and loadImage callback names (empty when absent).
    const std::u16string& OnLoad() const { return m_onLoad; }
    const std::u16string& LoadImage() const { return m_loadImage; }
    // Elements with an id, in document order.
    const std::vector<RibbonElement>& Elements() const { return m_elements; }
    // The element with `id`, or null.
    const RibbonElement* Find(std::u16string_view id) const;

private:
    std::u16string m_onLoad;
    std::u16string m_loadImage;
    std::vector<RibbonElement> m_elements;
};

// True for the attributes whose value names a callback ("onAction", "getLabel", ...).
bool IsCallbackAttribute(std::u16string_view name);

}  // namespace quillora::wordhost
