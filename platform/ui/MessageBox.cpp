#include "platform/ui/MessageBox.h"

#include "platform/ui/Backend.h"
#include "platform/ui/Model.h"
#include "platform/ui/Windows.h"

namespace quillora::ui {

std::vector<int> MessageBoxButtons(unsigned style) {
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        default:
            return {IDOK};
    }
}

std::u16string MessageBoxButtonLabel(int button, win::LANGID language) {
    const bool chinese = language == win::kLangChinesePRC;
    switch (button) {
        case IDOK:
            return chinese ? u"确定" : u"OK";
        case IDCANCEL:
            return chinese ? u"取消" : u"Cancel";
        case IDABORT:
            return chinese ? u"中止" : u"Abort";
        case IDRETRY:
            return chinese ? u"重试" : u"Retry";
        case IDIGNORE:
            return chinese ? u"忽略" : u"Ignore";
        case IDYES:
            return chinese ? u"是" : u"Yes";
        case IDNO:
            return chinese ? u"否" : u"No";
        default:
            return {};
    }
}

std::u16string DefaultMessageBoxCaption(win::LANGID language) {
    return language == win::kLangChinesePRC ? u"错误" : u"Error";
}

int MessageBoxIndirect(const MessageBoxParams& params) {
    MessageBoxParams resolved = params;
    if (resolved.language == 0) {
        resolved.language = win::GetThreadUILanguage();
    }
    if (!IsWindow(resolved.owner)) {
        resolved.owner = nullptr;
    }
    const std::u16string caption =
        resolved.caption ? *resolved.caption : DefaultMessageBoxCaption(resolved.language);
    auto setOwnerEnabled = [&](bool enabled) {
        if (detail::CWindowRegistry::Instance().With(
                resolved.owner, [&](detail::WindowState& s) { s.enabled = enabled; })) {
            detail::Backend().RefreshWindow(resolved.owner);
        }
    };
    setOwnerEnabled(false);
    const int answer = detail::Backend().ShowMessageBox(resolved, caption);
    setOwnerEnabled(true);
    return answer;
}

int MessageBoxEx(HWND owner, std::u16string_view text, std::optional<std::u16string_view> caption,
                 unsigned style, win::LANGID language) {
    MessageBoxParams params;
    params.owner = owner;
    params.text = text;
    if (caption) {
        params.caption = std::u16string(*caption);
    }
    params.style = style;
    params.language = language;
    return MessageBoxIndirect(params);
}

}  // namespace quillora::ui
