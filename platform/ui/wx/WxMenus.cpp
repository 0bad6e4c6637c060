#include "platform/ui/wx/WxMenus.h"

#include "platform/ui/Model.h"
#include "platform/ui/wx/WxText.h"

namespace quillora::ui::wxgui {
namespace {

// wx refuses item ids from 0x7fff up, while commands take the whole 16-bit range: every item
// gets an id of wx's own and its menu hands the item's command to the window.
void AppendMenuItems(wxMenu* menu, const std::vector<MenuItem>& items, HWND window) {
    for (const MenuItem& item : items) {
        if (item.separator) {
            menu->AppendSeparator();
        } else if (!item.items.empty()) {
            auto* popup = new wxMenu;
            AppendMenuItems(popup, item.items, window);
            menu->AppendSubMenu(popup, ToWx(item.text));
        } else {
            const wxMenuItem* added = menu->Append(wxID_ANY, ToWx(item.text));
            menu->Bind(
                wxEVT_MENU,
                [window, command = item.command](wxCommandEvent&) {
                    detail::DeliverCommand(window, command, CommandCode::Menu);
                },
                added->GetId());
        }
    }
}

}  // namespace

wxMenuBar* BuildMenuBar(const MenuTemplate& source, HWND window) {
    auto* bar = new wxMenuBar;
    for (const MenuItem& item : source.items) {
        auto* popup = new wxMenu;
        AppendMenuItems(popup, item.items, window);
        bar->Append(popup, ToWx(item.text));
    }
    return bar;
}

}  // namespace quillora::ui::wxgui
