#pragma once

#include <array>
#include <string>

#include "quillora/Export.h"

// Colours, bilingual layout, translation paragraph format and list-number options, kept in the
// configuration file.
class QUILLORA_API CCustomStyle {
public:
    // Number of entries of the highlight palette.
    static constexpr int kPaletteSize = 15;
    // RGB (0xBBGGRR) of each palette entry, as the colour pickers draw it.
    static constexpr std::array<int, kPaletteSize> paletteRgb = {
        0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF00FF, 0xFF0000, 0x0000FF, 0x800000, 0x808000,
        0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0, 0x000000};
    // Word highlight colour index of each palette entry.
    static constexpr std::array<int, kPaletteSize> paletteWordIndex = {
        7, 4, 3, 5, 2, 6, 9, 10, 11, 12, 13, 14, 15, 16, 1};
    // Word's automatic colour, meaning "no shading".
    static constexpr int kNoColor = -16777216;

    int from = 2;               // palette index for source text
    int to = 0;                 // palette index for translations
    int fontCustom = 0;         // 1: translation paragraphs take fontName
    std::u16string fontName;    // font family of translation paragraphs
    int paragraphAlign = 0;     // 0 as is; 1 left ... 5 distributed
    int lineSpacingRule = 0;    // 0 as is; 1 single ... 6 multiple
    float lineSpacing = 12.0f;  // points (rules 4, 5) or lines (rule 6)
    int fromColor = 0x4D50C0;   // shading of source text in the document
    int toColor = 0x59BB9B;     // shading of translations
    int termColor = 0xA26480;   // shading of term-check hits
    int digitColor = 0xC6AC4B;  // shading of digit-check hits
    int PunctColor = 0x4696F7;  // shading of punctuation-check hits
    int transType = 1;          // 0 term libraries take priority; 1 machine translation alone
    int transSelListType = 1;   // selection: 0 keep list numbers, 1 turn them into text
    int transAllListType = 1;   // whole document: 0 keep list numbers, 1 turn them into text
};
