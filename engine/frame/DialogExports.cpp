// The engine's help page and message-box exports.
#include "quillora/DialogExports.h"

#include "common/Guard.h"
#include "engine/config/ServerMessages.h"
#include "engine/dialogs/account/DialogImages.h"
#include "engine/dialogs/common/EngineMessageBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"
#include "platform/ui/Windows.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"

using quillora::engine::EngineMessageBox;
using quillora::engine::kIconProduct;

namespace {

constexpr int kStringHelpUrl = 116;

}  // namespace

extern "C" {

void Trans_ShowHelp(void) {
    quillora::RunGuarded(__func__, [&] {
        quillora::ui::OpenUrlInBrowser(quillora::win::ModuleResources().LoadString(kStringHelpUrl));
    });
}

int Trans_MessageBox(quillora::ui::HWND owner, unsigned style, int code) {
    return quillora::RunGuarded(__func__, 0, [&]() -> int {
        return EngineMessageBox(owner, quillora::engine::GetServerMessage(code), std::nullopt,
                                style);
    });
}

int PopMessage(unsigned textId, unsigned captionId, unsigned style) {
    return quillora::RunGuarded(__func__, 0, [&]() -> int {
        const quillora::win::CResourceModule& resources = quillora::win::ModuleResources();
        quillora::ui::MessageBoxParams params;
        params.owner = quillora::ui::FindHostMainWindow();
        params.text = resources.LoadString(static_cast<int>(textId));
        params.caption = resources.LoadString(static_cast<int>(captionId));
        params.style = style;
        params.language = CConfig::GetConfig()->GetLanguage();
        if (auto icon = resources.Find("ICON", kIconProduct)) {
            params.userIcon = std::string(*icon);
        }
        return quillora::ui::MessageBoxIndirect(params);
    });
}

}  // extern "C"
