#pragma once

#include <cstdint>

namespace quillora::word {

// Word's constants keep Word's names and values: documents and add-in code written against the
// object model use them as they are.

// A colour with red in the low byte, then green, then blue; wdColorAutomatic means none.
using WdColor = std::int32_t;
inline constexpr WdColor wdColorAutomatic = -16777216;
// What a property reads when its value differs across the range.
inline constexpr std::int32_t wdUndefined = 9999999;
// Booleans that Word reports as numbers (Font.Hidden, Information).
inline constexpr std::int32_t wdTrue = -1;
inline constexpr std::int32_t wdFalse = 0;

enum WdUnits : std::int32_t {
    wdCharacter = 1,
    wdWord = 2,
    wdSentence = 3,
    wdParagraph = 4,
    wdLine = 5,
    wdStory = 6,
};

enum WdMovementType : std::int32_t { wdMove = 0, wdExtend = 1 };

enum WdCollapseDirection : std::int32_t { wdCollapseEnd = 0, wdCollapseStart = 1 };

enum WdInformation : std::int32_t { wdWithInTable = 12 };

enum WdBookmarkSortBy : std::int32_t { wdSortByName = 0, wdSortByLocation = 1 };

enum WdFindWrap : std::int32_t { wdFindStop = 0, wdFindContinue = 1, wdFindAsk = 2 };

enum WdReplace : std::int32_t { wdReplaceNone = 0, wdReplaceOne = 1, wdReplaceAll = 2 };

enum WdSelectionType : std::int32_t {
    wdNoSelection = 0,
    wdSelectionIP = 1,
    wdSelectionNormal = 2,
    wdSelectionFrame = 3,
    wdSelectionColumn = 4,
    wdSelectionRow = 5,
    wdSelectionBlock = 6,
    wdSelectionInlineShape = 7,
    wdSelectionShape = 8,
};

enum WdListType : std::int32_t {
    wdListNoNumbering = 0,
    wdListListNumOnly = 1,
    wdListBullet = 2,
    wdListSimpleNumbering = 3,
    wdListOutlineNumbering = 4,
    wdListMixedNumbering = 5,
    wdListPictureBullet = 6,
};

enum WdParagraphAlignment : std::int32_t {
    wdAlignParagraphLeft = 0,
    wdAlignParagraphCenter = 1,
    wdAlignParagraphRight = 2,
    wdAlignParagraphJustify = 3,
    wdAlignParagraphDistribute = 4,
};

enum WdLineSpacing : std::int32_t {
    wdLineSpaceSingle = 0,
    wdLineSpace1pt5 = 1,
    wdLineSpaceDouble = 2,
    wdLineSpaceAtLeast = 3,
    wdLineSpaceExactly = 4,
    wdLineSpaceMultiple = 5,
};

enum WdReadingOrder : std::int32_t { wdReadingOrderRtl = 0, wdReadingOrderLtr = 1 };

enum WdSaveOptions : std::int32_t {
    wdDoNotSaveChanges = 0,
    wdSaveChanges = -1,
    wdPromptToSaveChanges = -2
};

enum MsoFileDialogType : std::int32_t {
    msoFileDialogOpen = 1,
    msoFileDialogSaveAs = 2,
    msoFileDialogFilePicker = 3,
    msoFileDialogFolderPicker = 4,
};

// FileDialog.Show: the user chose a file (-1) or cancelled (0).
inline constexpr std::int32_t kFileDialogChosen = -1;
inline constexpr std::int32_t kFileDialogCancelled = 0;

}  // namespace quillora::word
