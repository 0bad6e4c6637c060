#include "wordmodel/search/CharFolding.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <array>
#include <memory>

namespace quillora::wordmodel {

namespace {

constexpr std::size_t kBmpSize = 0x10000;

// A half-width or full-width compatibility form stands for the one character it decomposes to:
// U+FF21 (Ａ) for A, U+3000 for the space, U+FF76 (ｶ) for カ.
char32_t FoldWidth(char32_t c) {
    const auto type = static_cast<UDecompositionType>(
        u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_DECOMPOSITION_TYPE));
    if (type != U_DT_WIDE && type != U_DT_NARROW) {
        return c;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfkc = unorm2_getNFKCInstance(&status);
    UChar decomposition[4];
    const int32_t length =
        unorm2_getRawDecomposition(nfkc, static_cast<UChar32>(c), decomposition, 4, &status);
    if (U_FAILURE(status) || length <= 0) {
        return c;
    }
    int32_t index = 0;
    UChar32 target;
    U16_NEXT(decomposition, index, length, target);
    return index == length ? static_cast<char32_t>(target) : c;
}

char32_t FoldCase(char32_t c) {
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

char32_t FoldBoth(char32_t c, CaseFolding caseFolding, WidthFolding widthFolding) {
    if (widthFolding == WidthFolding::On) {
        c = FoldWidth(c);
    }
    if (caseFolding == CaseFolding::On) {
        const char32_t folded = FoldCase(c);
        // A folding that would change the length in UTF-16 would shift every later offset.
        if ((folded < 0x10000) == (c < 0x10000)) {
            c = folded;
        }
    }
    return c;
}

using BmpTable = std::array<char16_t, kBmpSize>;

std::unique_ptr<BmpTable> BuildTable(CaseFolding caseFolding, WidthFolding widthFolding) {
    auto table = std::make_unique<BmpTable>();
    for (std::size_t c = 0; c < kBmpSize; ++c) {
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        (*table)[c] = static_cast<char16_t>(
            surrogate ? c : FoldBoth(static_cast<char32_t>(c), caseFolding, widthFolding));
    }
    return table;
}

const char16_t* TableFor(CaseFolding caseFolding, WidthFolding widthFolding) {
    // Built once per combination on first use; static initialisation is thread-safe.
    static const std::unique_ptr<BmpTable> caseOnly =
        BuildTable(CaseFolding::On, WidthFolding::Off);
    static const std::unique_ptr<BmpTable> widthOnly =
        BuildTable(CaseFolding::Off, WidthFolding::On);
    static const std::unique_ptr<BmpTable> both = BuildTable(CaseFolding::On, WidthFolding::On);
    if (caseFolding == CaseFolding::On) {
        return widthFolding == WidthFolding::On ? both->data() : caseOnly->data();
    }
    return widthFolding == WidthFolding::On ? widthOnly->data() : nullptr;
}

}  // namespace

CCharFolder::CCharFolder(CaseFolding caseFolding, WidthFolding widthFolding)
    : m_bmp(nullptr), m_case(caseFolding) {
    if (caseFolding == CaseFolding::On || widthFolding == WidthFolding::On) {
        m_bmp = TableFor(caseFolding, widthFolding);
    }
}

char32_t CCharFolder::Fold(char32_t c) const {
    if (m_bmp == nullptr) {
        return c;
    }
    if (c < kBmpSize) {
        return m_bmp[c];
    }
    // Width forms all live in the BMP; above it only case can differ.
    return m_case == CaseFolding::On ? FoldBoth(c, CaseFolding::On, WidthFolding::Off) : c;
}

char32_t DecodeAt(std::u16string_view text, std::size_t index, std::size_t limit,
                  std::size_t& length) {
    const char16_t unit = text[index];
    if (U16_IS_LEAD(unit) && index + 1 < limit && U16_IS_TRAIL(text[index + 1])) {
        length = 2;
        return static_cast<char32_t>(U16_GET_SUPPLEMENTARY(unit, text[index + 1]));
    }
    length = 1;
    return unit;
}

char32_t DecodeBefore(std::u16string_view text, std::size_t index) {
    if (index == 0) {
        return 0;
    }
    const char16_t unit = text[index - 1];
    if (U16_IS_TRAIL(unit) && index >= 2 && U16_IS_LEAD(text[index - 2])) {
        return static_cast<char32_t>(U16_GET_SUPPLEMENTARY(text[index - 2], unit));
    }
    return unit;
}

bool IsWordCharacter(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    return u_hasBinaryProperty(cp, UCHAR_ALPHABETIC) || u_isdigit(cp) ||
           (U_GET_GC_MASK(cp) & U_GC_M_MASK) != 0;
}

}  // namespace quillora::wordmodel
