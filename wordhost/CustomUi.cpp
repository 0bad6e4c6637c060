#include "wordhost/CustomUi.h"

#include <algorithm>
#include <pugixml.hpp>
#include <set>

#include "platform/text/Convert.h"
#include "wordhost/HostError.h"

namespace quillora::wordhost {

namespace {

constexpr char kCustomUiNamespace[] = "http://schemas.microsoft.com/office/2006/01/customui";

std::u16string Wide(const char* text) {
    return text::Utf8ToUtf16(text);
}

void Collect(const pugi::xml_node& node, const std::u16string& parentId,
             std::vector<RibbonElement>& elements, std::set<std::u16string>& ids) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        std::u16string enclosing = parentId;
        if (const pugi::xml_attribute id = child.attribute("id")) {
            RibbonElement element;
            element.kind = Wide(child.name());
            element.id = Wide(id.value());
            element.parentId = parentId;
            for (const pugi::xml_attribute& attribute : child.attributes()) {
                element.attributes.emplace(Wide(attribute.name()), Wide(attribute.value()));
            }
            if (!ids.insert(element.id).second) {
                throw CHostError("the customUI XML uses the id " + text::Utf16ToUtf8(element.id) +
                                 " twice");
            }
            enclosing = element.id;
            elements.push_back(std::move(element));
        }
        Collect(child, enclosing, elements, ids);
    }
}

}  // namespace

std::u16string RibbonElement::Attribute(std::u16string_view name) const {
    const auto it = attributes.find(std::u16string(name));
    return it == attributes.end() ? std::u16string() : it->second;
}

CCustomUi CCustomUi::Parse(std::u16string_view xml) {
    const std::string bytes = text::Utf16ToUtf8(xml);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        throw CHostError(std::string("the customUI XML does not parse: ") + parsed.description() +
                         " at offset " + std::to_string(parsed.offset));
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "customUI" ||
        std::string_view(root.attribute("xmlns").value()) != kCustomUiNamespace) {
        throw CHostError("the customUI XML has no customUI root in the 2006/01 namespace");
    }
    CCustomUi customUi;
    customUi.m_onLoad = Wide(root.attribute("onLoad").value());
    customUi.m_loadImage = Wide(root.attribute("loadImage").value());
    std::set<std::u16string> ids;
    Collect(root, {}, customUi.m_elements, ids);
    return customUi;
}

const RibbonElement* CCustomUi::Find(std::u16string_view id) const {
    const auto it = std::find_if(m_elements.begin(), m_elements.end(),
                                 [&](const RibbonElement& element) { return element.id == id; });
    return it == m_elements.end() ? nullptr : &*it;
}

bool IsCallbackAttribute(std::u16string_view name) {
    return name == u"onAction" || name == u"onChange" ||
           (name.size() > 3 && name.starts_with(u"get") && name[3] >= u'A' && name[3] <= u'Z');
}

}  // namespace quillora::wordhost
