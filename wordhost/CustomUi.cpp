/*
 * Parses an add-in's customUI XML into a flat list of ribbon elements. Parse checks the root
 * element and its namespace, keeps the root's onLoad and loadImage names, and has Collect walk the
 * tree without recursion. Collect records every element that has an id, together with its
 * attributes and the id of its nearest enclosing element that has one. Find and
 * IsCallbackAttribute answer lookups on the result.
 */
#include "wordhost/CustomUi.h"

#include <algorithm>
#include <pugixml.hpp>
#include <set>

#include "platform/text/Convert.h"
#include "wordhost/HostError.h"

namespace quillora::wordhost {

namespace {

// Compared byte for byte against the root's xmlns attribute.
constexpr char kCustomUiNamespace[] = "http://schemas.microsoft.com/office/2006/01/customui";

std::u16string Wide(const char* text) {
    return text::Utf8ToUtf16(text);
}

// Takes every element with an id in document order, walking the tree without recursion: an
// add-in's customUI may nest as deep as it likes, and the host's stack must not care.
void Collect(const pugi::xml_node& root, std::vector<RibbonElement>& elements) {
    // Every id seen so far, used to reject duplicates anywhere in the tree.
    std::set<std::u16string> ids;
    // The enclosing elements that have an id, innermost last.
    std::vector<std::pair<pugi::xml_node, std::u16string>> enclosing;
    // Walks in document order: first child, then next sibling, then back up through parents.
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            if (const pugi::xml_attribute id = node.attribute("id")) {
                RibbonElement element;
                element.kind = Wide(node.name());
                element.id = Wide(id.value());
                // Elements without an id are skipped as parents: in tab id=t, group without id,
                // button id=b, the button's parent is t.
                element.parentId = enclosing.empty() ? std::u16string() : enclosing.back().second;
                for (const pugi::xml_attribute& attribute : node.attributes()) {
                    element.attributes.emplace(Wide(attribute.name()), Wide(attribute.value()));
                }
                // A second element with the same id stops the parse, so the ids in the list are
                // unique.
                if (!ids.insert(element.id).second) {
                    throw CHostError("the customUI XML uses the id " +
                                     text::Utf16ToUtf8(element.id) + " twice");
                }
                // Kept so that leaving this node later pops it from the enclosing stack.
                enclosing.emplace_back(node, element.id);
                elements.push_back(std::move(element));
            }
            // Children are entered for every element, even one without an id; nodes that are not
            // elements are never entered.
            if (const pugi::xml_node child = node.first_child()) {
                node = child;
                continue;
            }
        }
        // Leave the node, and every ancestor it was the last child of, for the next sibling.
        while (node != root) {
            // Pops only when the node being left is the innermost element that has an id.
            if (!enclosing.empty() && enclosing.back().first == node) {
                enclosing.pop_back();
            }
            if (const pugi::xml_node next = node.next_sibling()) {
                node = next;
                break;
            }
            node = node.parent();
        }
        // Reaching the root again means the whole tree has been walked.
        if (node == root) {
            break;
        }
    }
}

}  // namespace

// A missing attribute reads as an empty string.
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
    // Only an unprefixed customUI root whose xmlns is exactly the 2006/01 namespace is accepted.
    if (std::string_view(root.name()) != "customUI" ||
        std::string_view(root.attribute("xmlns").value()) != kCustomUiNamespace) {
        throw CHostError("the customUI XML has no customUI root in the 2006/01 namespace");
    }
    CCustomUi customUi;
    // A missing attribute gives an empty value, which ResolveCallbacks skips.
    customUi.m_onLoad = Wide(root.attribute("onLoad").value());
    customUi.m_loadImage = Wide(root.attribute("loadImage").value());
    Collect(root, customUi.m_elements);
    return customUi;
}

// A linear search; the ids are unique, so at most one element matches.
const RibbonElement* CCustomUi::Find(std::u16string_view id) const {
    const auto it = std::find_if(m_elements.begin(), m_elements.end(),
                                 [&](const RibbonElement& element) { return element.id == id; });
    return it == m_elements.end() ? nullptr : &*it;
}

// onAction and onChange, plus get followed by an upper-case letter: getLabel is a callback, get
// and getter are not.
bool IsCallbackAttribute(std::u16string_view name) {
    return name == u"onAction" || name == u"onChange" ||
           (name.size() > 3 && name.starts_with(u"get") && name[3] >= u'A' && name[3] <= u'Z');
}

}  // namespace quillora::wordhost
