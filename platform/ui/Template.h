#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Export.h"
#include "platform/win/Resources.h"

namespace quillora::ui {

// The id that labels and other controls nobody addresses share.
inline constexpr int kStaticId = -1;

// What a control of a template is.
enum class ControlKind {
    Label,     // static text
    Edit,      // text field
    Button,    // push button
    CheckBox,  // two-state check box
    Radio,     // radio button; a group starts at a control with ControlStyle::Group
    ComboBox,  // drop-down list (or drop-down with an edit field)
    ListView,  // report-mode list of rows and columns
    Tab,       // row of tabs showing one page window each
    Progress,  // progress bar
    UpDown,    // spin arrows attached to a buddy edit
    Picture,   // static image
    GroupBox,  // frame with a title around other controls
};

// Style flags of a control, as a bit set.
enum ControlStyle : std::uint32_t {
    kStyleNone = 0,
    kStyleHidden = 1u << 0,        // created invisible
    kStyleDisabled = 1u << 1,      // created disabled
    kStyleGroup = 1u << 2,         // starts a group (radio buttons)
    kStyleDefault = 1u << 3,       // the default push button (Enter presses it)
    kStylePassword = 1u << 4,      // edit shows bullets
    kStyleMultiline = 1u << 5,     // edit with several lines
    kStyleReadOnly = 1u << 6,      // edit the user cannot change
    kStyleRight = 1u << 7,         // text aligned right
    kStyleCenter = 1u << 8,        // text centred
    kStyleSort = 1u << 9,          // combo keeps its items sorted
    kStyleDropDown = 1u << 10,     // combo with an edit field instead of a plain list
    kStyleOwnerDraw = 1u << 11,    // combo items drawn each in its own face (font pickers)
    kStyleNotify = 1u << 12,       // label reports clicks
    kStyleVScroll = 1u << 13,      // vertical scroll bar
    kStyleWantReturn = 1u << 14,   // multi-line edit takes Enter as a line break
    kStyleCenterImage = 1u << 15,  // picture centred in its rectangle
    kStyleSingleSel = 1u << 16,    // list view selects one row at a time
};

// A rectangle in dialog units: x, y, width, height.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One control of a dialog template.
struct ControlTemplate {
    int id = kStaticId;
    ControlKind kind = ControlKind::Label;
    std::u16string text;
    DialogRect rect;
    std::uint32_t style = kStyleNone;
};

// Window style of a dialog template.
enum DialogStyle : std::uint32_t {
    kDialogNone = 0,
    kDialogCaption = 1u << 0,     // has a caption bar
    kDialogSysMenu = 1u << 1,     // has a system menu (close box)
    kDialogChild = 1u << 2,       // a child pane: property page or tab page
    kDialogModalFrame = 1u << 3,  // thick dialog frame
};

// A dialog described as a resource of type "DIALOG": sizes in dialog units of its font.
struct QPLATFORM_API DialogTemplate {
    int id = 0;
    std::u16string caption;
    std::u16string fontFace;
    int fontSize = 8;  // points
    int width = 0;
    int height = 0;
    std::uint32_t style = kDialogNone;
    std::vector<ControlTemplate> controls;

    // The control with this id, or null (kStaticId finds nothing).
    const ControlTemplate* FindControl(int controlId) const;
};

// One entry of a menu: a command, a separator or a popup with entries of its own.
struct MenuItem {
    std::u16string text;
    int command = 0;  // 0 for separators and popups
    bool separator = false;
    std::vector<MenuItem> items;
};

// A menu bar described as a resource of type "MENU".
struct QPLATFORM_API MenuTemplate {
    int id = 0;
    std::vector<MenuItem> items;

    // The command item with this id, or null.
    const MenuItem* FindCommand(int command) const;
};

// Parses the JSON text of a DIALOG resource; nullopt with a reason in `error` when malformed.
QPLATFORM_API std::optional<DialogTemplate> ParseDialogTemplate(std::string_view json,
                                                                std::string* error = nullptr);
// Parses the JSON text of a MENU resource; nullopt with a reason in `error` when malformed.
QPLATFORM_API std::optional<MenuTemplate> ParseMenuTemplate(std::string_view json,
                                                            std::string* error = nullptr);

// The dialog template `id` of a module in `language` (0: the thread UI language).
QPLATFORM_API std::optional<DialogTemplate> LoadDialogTemplate(const win::CResourceModule& module,
                                                               int id, win::LANGID language = 0);
// The menu template `id` of a module in `language` (0: the thread UI language).
QPLATFORM_API std::optional<MenuTemplate> LoadMenuTemplate(const win::CResourceModule& module,
                                                           int id, win::LANGID language = 0);

}  // namespace quillora::ui
