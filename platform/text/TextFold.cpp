#include "platform/text/TextFold.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <array>
#include <memory>

namespace quillora::text {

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

char32_t FoldCodePoint(char32_t c, unsigned flags) {
    if ((flags & kFoldWidth) != 0) {
        c = FoldWidth(c);
    }
    if ((flags & kFoldCase) != 0) {
        const auto folded =
            static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
        // A folding that would change the length in UTF-16 would shift every later offset.
        if ((folded < 0x10000) == (c < 0x10000)) {
            c = folded;
        }
    }
    return c;
}

using BmpTable = std::array<char16_t, kBmpSize>;

std::unique_ptr<BmpTable> BuildTable(unsigned flags) {
    auto table = std::make_unique<BmpTable>();
    for (std::size_t c = 0; c < kBmpSize; ++c) {
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        (*table)[c] =
            static_cast<char16_t>(surrogate ? c : FoldCodePoint(static_cast<char32_t>(c), flags));
    }
    return table;
}

const char16_t* TableFor(unsigned flags) {
    // Built once per combination on first use; static initialisation is thread-safe.
    static const std::unique_ptr<BmpTable> caseOnly = BuildTable(kFoldCase);
    static const std::unique_ptr<BmpTable> widthOnly = BuildTable(kFoldWidth);
    static const std::unique_ptr<BmpTable> both = BuildTable(kFoldCase | kFoldWidth);
    switch (flags & (kFoldCase | kFoldWidth)) {
        case kFoldCase:
            return caseOnly->data();
        case kFoldWidth:
            return widthOnly->data();
        case kFoldCase | kFoldWidth:
            return both->data();
        default:
            return nullptr;
    }
}

}  // namespace

CTextFolder::CTextFolder(unsigned flags) : m_bmp(TableFor(flags)), m_flags(flags) {}

char32_t CTextFolder::FoldSupplementary(char32_t c) const {
    // Width forms all live in the BMP; above it only case can differ.
    return (m_flags & kFoldCase) != 0 ? FoldCodePoint(c, kFoldCase) : c;
}

std::u16string FoldString(unsigned flags, std::u16string_view source) {
    const char16_t* table = TableFor(flags);
    std::u16string folded(source);
    if (table == nullptr) {
        return folded;
    }
    const CTextFolder folder(flags);
    const std::size_t size = folded.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t unit = folded[i];
        if (!U16_IS_LEAD(unit) || i + 1 == size || !U16_IS_TRAIL(folded[i + 1])) {
            folded[i] = table[unit];
            continue;
        }
        const char32_t c = folder.Fold(U16_GET_SUPPLEMENTARY(unit, folded[i + 1]));
        folded[i] = U16_LEAD(c);
        folded[i + 1] = U16_TRAIL(c);
        ++i;
    }
    return folded;
}

}  // namespace quillora::text
