#include "platform/ui/Shell.h"

#include <filesystem>

#include "platform/text/Convert.h"
#include "platform/ui/Backend.h"

namespace quillora::ui {
namespace {

bool StartsWithScheme(std::u16string_view url, std::u16string_view scheme) {
    if (url.size() < scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        char16_t c = url[i];
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
        if (c != scheme[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool OpenUrlInBrowser(std::u16string_view url) {
    std::u16string_view rest;
    if (StartsWithScheme(url, u"https://")) {
        rest = url.substr(8);
    } else if (StartsWithScheme(url, u"http://")) {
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
