#include "platform/ui/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>

#include "platform/text/CaseFold.h"
#include "platform/text/Convert.h"
#include "platform/ui/BackendChoice.h"

namespace quillora::ui {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

void InitFontconfig() {
    static std::once_flag once;
    std::call_once(once, [] {
        FcInit();
        // Hand the font system's caches back at exit, or leak checkers report them. Real
        // windows keep using them until the very end, so only windows in memory can.
        if (ActiveUiBackend() == UiBackend::Headless) {
            std::atexit(FcFini);
        }
    });
}

std::string FamilyOf(FcPattern* pattern) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) != FcResultMatch || family == nullptr) {
        return {};
    }
    return reinterpret_cast<const char*>(family);
}

// Chinese faces of Windows; the font system may not know them by these names.
bool IsChineseFace(std::u16string_view face) {
    static const std::u16string_view kNames[] = {u"simsun",          u"nsimsun", u"simhei",
                                                 u"microsoft yahei", u"kaiti",   u"fangsong"};
    if (std::any_of(face.begin(), face.end(), [](char16_t c) { return c >= 0x2E80; })) {
        return true;  // a face named in Chinese characters
    }
    return std::any_of(std::begin(kNames), std::end(kNames), [&](std::u16string_view name) {
        return text::EqualsIgnoringAsciiCase(face, name);
    });
}

std::u16string Trim(std::u16string_view text) {
    const auto first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(u' ');
    return std::u16string(text.substr(first, last - first + 1));
}

bool IsInstalled(const std::u16string& face) {
    for (const FontFamily& family : EnumFontFamilies()) {
        if (text::EqualsIgnoringAsciiCase(family.faceName, face)) {
            return true;
        }
    }
    return false;
}

// The family the font system substitutes for a face.
std::u16string Match(const std::u16string& face) {
    InitFontconfig();
    Pattern pattern(FcPatternCreate());
    const bool chinese = IsChineseFace(face);
    // Windows' Chinese dialog faces are serif (宋体) or sans (黑体, 雅黑); both map to CJK
    // families.
    const std::string family = chinese ? (face.find(u'黑') != std::u16string::npos ||
                                                  face.find(u'雅') != std::u16string::npos
                                              ? "sans-serif"
                                              : "serif")
                                       : text::Utf16ToUtf8(face);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (chinese) {
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    }
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    return match ? text::Utf8ToUtf16(FamilyOf(match.get())) : std::u16string();
}

}  // namespace

std::vector<FontFamily> EnumFontFamilies() {
    InitFontconfig();
    Pattern pattern(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_OUTLINE, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()));
    std::vector<FontFamily> families;
    if (!fonts) {
        return families;
    }
    std::set<std::string> seen;
    for (int i = 0; i < fonts->nfont; ++i) {
        const std::string name = FamilyOf(fonts->fonts[i]);
        if (name.empty() || !seen.insert(name).second) {
            continue;
        }
        FontFamily family;
        family.faceName = text::Utf8ToUtf16(name);
        FcChar8* format = nullptr;
        FcBool outline = FcFalse;
        FcPatternGetBool(fonts->fonts[i], FC_OUTLINE, 0, &outline);
        if (FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch) {
            const std::string_view kind(reinterpret_cast<const char*>(format));
            family.openType = kind == "CFF";
            family.trueType = outline == FcTrue && (kind == "TrueType" || family.openType);
        }
        families.push_back(std::move(family));
    }
    return families;
}

std::u16string ResolveFontFace(const std::u16string& face) {
    std::u16string_view rest = face;
    std::u16string first;
    while (true) {
        const auto comma = rest.find(u',');
        std::u16string alternative = Trim(rest.substr(0, comma));
        if (first.empty()) {
            first = alternative;
        }
        if (!alternative.empty() && IsInstalled(alternative)) {
            return alternative;
        }
        if (comma == std::u16string_view::npos) {
            break;
        }
        rest = rest.substr(comma + 1);
    }
    return Match(first);
}

}  // namespace quillora::ui
