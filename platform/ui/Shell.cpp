#include "platform/ui/Shell.h"

#include <filesystem>

#include "platform/text/CaseFold.h"
#include "platform/text/Convert.h"
#include "platform/ui/Backend.h"

namespace quillora::ui {
bool OpenUrlInBrowser(std::u16string_view url) {
    std::u16string_view rest;
    if (text::StartsWithIgnoringAsciiCase(url, u"https://")) {
        rest = url.substr(8);
    } else if (text::StartsWithIgnoringAsciiCase(url, u"http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == u'/') {
        return false;  // no host
    }
    for (char16_t c : url) {
        if (c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    return detail::Backend().OpenWithDefaultHandler(text::Utf16ToUtf8(url));
}

bool OpenFolder(std::u16string_view path) {
    std::error_code error;
    // An absolute path cannot be taken for an option of the handler.
    const auto folder =
        std::filesystem::absolute(std::filesystem::path(text::Utf16ToUtf8(path)), error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        return false;
    }
    return detail::Backend().OpenWithDefaultHandler(folder.string());
}

}  // namespace quillora::ui
