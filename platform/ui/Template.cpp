#include "platform/ui/Template.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <array>
#include <utility>

#include "platform/json/Json.h"
#include "platform/text/Convert.h"

namespace quillora::ui {
namespace {

using Value = rapidjson::Value;

constexpr std::array<std::pair<std::string_view, ControlKind>, 12> kKinds{{
    {"label", ControlKind::Label},
    {"edit", ControlKind::Edit},
    {"button", ControlKind::Button},
    {"checkbox", ControlKind::CheckBox},
    {"radio", ControlKind::Radio},
    {"combobox", ControlKind::ComboBox},
    {"listview", ControlKind::ListView},
    {"tab", ControlKind::Tab},
    {"progress", ControlKind::Progress},
    {"updown", ControlKind::UpDown},
    {"picture", ControlKind::Picture},
    {"groupbox", ControlKind::GroupBox},
}};

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 17> kControlStyles{{
    {"hidden", kStyleHidden},
    {"disabled", kStyleDisabled},
    {"group", kStyleGroup},
    {"default", kStyleDefault},
    {"password", kStylePassword},
    {"multiline", kStyleMultiline},
    {"readonly", kStyleReadOnly},
    {"right", kStyleRight},
    {"center", kStyleCenter},
    {"sort", kStyleSort},
    {"dropdown", kStyleDropDown},
    {"ownerdraw", kStyleOwnerDraw},
    {"notify", kStyleNotify},
    {"vscroll", kStyleVScroll},
    {"wantreturn", kStyleWantReturn},
    {"centerimage", kStyleCenterImage},
    {"singlesel", kStyleSingleSel},
}};

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 4> kDialogStyles{{
    {"caption", kDialogCaption},
    {"sysmenu", kDialogSysMenu},
    {"child", kDialogChild},
    {"modalframe", kDialogModalFrame},
}};

std::string_view View(const Value& value) {
    return {value.GetString(), value.GetStringLength()};
}

std::u16string Wide(const Value& value) {
    return text::Utf8ToUtf16(View(value));
}

// Reads an optional string member; false when present with another type.
bool ReadText(const Value& object, const char* name, std::u16string& out) {
    auto found = object.FindMember(name);
    if (found == object.MemberEnd()) {
        return true;
    }
    if (!found->value.IsString()) {
        return false;
    }
    out = Wide(found->value);
    return true;
}

// Reads an array of integers of exactly `count` members into `out`.
bool ReadInts(const Value& object, const char* name, int* out, unsigned count) {
    auto found = object.FindMember(name);
    if (found == object.MemberEnd() || !found->value.IsArray() || found->value.Size() != count) {
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        if (!found->value[i].IsInt()) {
            return false;
        }
        out[i] = found->value[i].GetInt();
    }
    return true;
}

template <std::size_t N>
bool ReadFlags(const Value& object,
               const std::array<std::pair<std::string_view, std::uint32_t>, N>& names,
               std::uint32_t& out, std::string& error) {
    auto found = object.FindMember("style");
    if (found == object.MemberEnd()) {
        return true;
    }
    if (!found->value.IsArray()) {
        error = "style is not an array";
        return false;
    }
    for (const Value& flag : found->value.GetArray()) {
        if (!flag.IsString()) {
            error = "style flag is not a string";
            return false;
        }
        bool known = false;
        for (const auto& [name, bit] : names) {
            if (name == View(flag)) {
                out |= bit;
                known = true;
            }
        }
        if (!known) {
            error = "unknown style flag " + std::string(View(flag));
            return false;
        }
    }
    return true;
}

bool ReadControl(const Value& value, ControlTemplate& control, std::string& error) {
    if (!value.IsObject()) {
        error = "control is not an object";
        return false;
    }
    auto id = value.FindMember("id");
    if (id != value.MemberEnd()) {
        if (!id->value.IsInt()) {
            error = "control id is not an integer";
            return false;
        }
        control.id = id->value.GetInt();
    }
    auto kind = value.FindMember("kind");
    if (kind == value.MemberEnd() || !kind->value.IsString()) {
        error = "control without kind";
        return false;
    }
    bool known = false;
    for (const auto& [name, k] : kKinds) {
        if (name == View(kind->value)) {
            control.kind = k;
            known = true;
        }
    }
    if (!known) {
        error = "unknown control kind " + std::string(View(kind->value));
        return false;
    }
    int rect[4] = {};
    if (!ReadInts(value, "rect", rect, 4)) {
        error = "control " + std::to_string(control.id) + " needs rect [x, y, width, height]";
        return false;
    }
    control.rect = {rect[0], rect[1], rect[2], rect[3]};
    if (!ReadText(value, "text", control.text)) {
        error = "control text is not a string";
        return false;
    }
    return ReadFlags(value, kControlStyles, control.style, error);
}

bool ReadMenuItems(const Value& array, std::vector<MenuItem>& items, std::string& error) {
    if (!array.IsArray()) {
        error = "menu items are not an array";
        return false;
    }
    for (const Value& value : array.GetArray()) {
        if (!value.IsObject()) {
            error = "menu item is not an object";
            return false;
        }
        MenuItem item;
        auto separator = value.FindMember("separator");
        if (separator != value.MemberEnd() && separator->value.IsTrue()) {
            item.separator = true;
            items.push_back(std::move(item));
            continue;
        }
        if (!ReadText(value, "text", item.text)) {
            error = "menu text is not a string";
            return false;
        }
        auto children = value.FindMember("items");
        auto command = value.FindMember("id");
        if (children != value.MemberEnd()) {
            if (!ReadMenuItems(children->value, item.items, error)) {
                return false;
            }
        } else if (command != value.MemberEnd() && command->value.IsInt() &&
                   command->value.GetInt() != 0) {
            item.command = command->value.GetInt();
        } else {
            error = "menu item needs a command id or items";
            return false;
        }
        items.push_back(std::move(item));
    }
    return true;
}

const MenuItem* FindIn(const std::vector<MenuItem>& items, int command) {
    for (const MenuItem& item : items) {
        if (item.command == command && !item.separator && item.items.empty()) {
            return &item;
        }
        if (const MenuItem* found = FindIn(item.items, command)) {
            return found;
        }
    }
    return nullptr;
}

bool ParseObject(std::string_view source, rapidjson::Document& document, std::string& error) {
    if (const rapidjson::ParseResult parsed = json::Parse(source, document); parsed.IsError()) {
        error = std::string("JSON error at ") + std::to_string(parsed.Offset()) + ": " +
                rapidjson::GetParseError_En(parsed.Code());
        return false;
    }
    if (!document.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    auto id = document.FindMember("id");
    if (id == document.MemberEnd() || !id->value.IsInt()) {
        error = "missing integer id";
        return false;
    }
    return true;
}

}  // namespace

const ControlTemplate* DialogTemplate::FindControl(int controlId) const {
    if (controlId == kStaticId) {
        return nullptr;
    }
    for (const ControlTemplate& control : controls) {
        if (control.id == controlId) {
            return &control;
        }
    }
    return nullptr;
}

const MenuItem* MenuTemplate::FindCommand(int command) const {
    return FindIn(items, command);
}

std::optional<DialogTemplate> ParseDialogTemplate(std::string_view json, std::string* error) {
    std::string reason;
    rapidjson::Document document;
    DialogTemplate dialog;
    auto fail = [&](std::string why) -> std::optional<DialogTemplate> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    if (!ParseObject(json, document, reason)) {
        return fail(reason);
    }
    dialog.id = document["id"].GetInt();
    if (!ReadText(document, "caption", dialog.caption)) {
        return fail("caption is not a string");
    }
    int size[2] = {};
    if (!ReadInts(document, "size", size, 2)) {
        return fail("size must be [width, height]");
    }
    dialog.width = size[0];
    dialog.height = size[1];
    auto font = document.FindMember("font");
    if (font == document.MemberEnd() || !font->value.IsObject() ||
        !ReadText(font->value, "face", dialog.fontFace) || !font->value.HasMember("size") ||
        !font->value["size"].IsInt()) {
        return fail("font must be {\"face\": text, \"size\": points}");
    }
    dialog.fontSize = font->value["size"].GetInt();
    if (!ReadFlags(document, kDialogStyles, dialog.style, reason)) {
        return fail(reason);
    }
    auto controls = document.FindMember("controls");
    if (controls == document.MemberEnd() || !controls->value.IsArray()) {
        return fail("controls must be an array");
    }
    for (const Value& value : controls->value.GetArray()) {
        ControlTemplate control;
        if (!ReadControl(value, control, reason)) {
            return fail(reason);
        }
        dialog.controls.push_back(std::move(control));
    }
    return dialog;
}

std::optional<MenuTemplate> ParseMenuTemplate(std::string_view json, std::string* error) {
    std::string reason;
    rapidjson::Document document;
    MenuTemplate menu;
    if (ParseObject(json, document, reason)) {
        menu.id = document["id"].GetInt();
        auto items = document.FindMember("items");
        if (items == document.MemberEnd()) {
            reason = "missing items";
        } else if (ReadMenuItems(items->value, menu.items, reason)) {
            return menu;
        }
    }
    if (error != nullptr) {
        *error = reason;
    }
    return std::nullopt;
}

std::optional<DialogTemplate> LoadDialogTemplate(const win::CResourceModule& module, int id,
                                                 win::LANGID language) {
    auto bytes = module.Find("DIALOG", id, language);
    return bytes ? ParseDialogTemplate(*bytes) : std::nullopt;
}

std::optional<MenuTemplate> LoadMenuTemplate(const win::CResourceModule& module, int id,
                                             win::LANGID language) {
    auto bytes = module.Find("MENU", id, language);
    return bytes ? ParseMenuTemplate(*bytes) : std::nullopt;
}

}  // namespace quillora::ui
