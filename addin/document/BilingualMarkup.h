#pragma once

#include <cstdint>
#include <string>

#include "addin/shell/DocumentState.h"
#include "platform/word/Wrappers.h"

class CCustomStyle;

namespace quillora::addin {

// Which sides of the pairs an operation shows, colours or keeps (a bit set).
inline constexpr int kSourceSide = 1;
inline constexpr int kTranslationSide = 2;
inline constexpr int kBothSides = kSourceSide | kTranslationSide;

// The document-wide operations on the pair marks: adding and colouring marks, showing and hiding
// one side, removing one side, and the display commands built on them. Colours come from the
// custom style each time, so a colour chosen on the ribbon applies at once.
class CBilingualMarkup {
public:
    CBilingualMarkup(word::CApplication application, const CCustomStyle& style);

    // Bookmarks.Add of name over range; a mark Word placed elsewhere than the range's start is
    // added again one character shorter.
    word::CBookmark AddMark(const word::CBookmarks& collection, const std::u16string& name,
                            const word::CRange& range) const;
    void AddSourceMark(const word::CRange& range, const word::CBookmarks& collection,
                       const std::u16string& name) const;
    word::CBookmark AddTranslationMark(const word::CRange& range,
                                       const word::CBookmarks& collection,
                                       const std::u16string& name) const;
    static void ColorRange(const word::CRange& range, int color);
    static void ClearRange(const word::CRange& range);

    // Colours the sides in `which` and clears the others, pumping messages after each mark.
    void ColorPairs(const word::CBookmarks& bookmarks, int which) const;
    // Shows the sides in `mode`, hides the others, and sets reading orders when asked; the
    // number of bookmarks visited.
    int ShowPairs(const word::CBookmarks& bookmarks, int mode, bool setOrder, int sourceOrder,
                  int targetOrder) const;
    // Deletes the text of the sides not in `mode`; the number of bookmarks visited.
    int StripPairs(const word::CBookmarks& bookmarks, int mode) const;

    // Freezes the display of the active document and hands out its bookmarks.
    word::CBookmarks BeginDocumentUpdate() const;
    void EndDocumentUpdate() const;

    // The display commands "Original", "Translation", "Bilingual contrast", and the colour
    // toggle (also used after a pair colour changed). `state` is the active document's, or null.
    void ShowSource() const;
    void ShowTranslation() const;
    void ShowBilingual(const DocumentState* state) const;
    void ShowColors(bool colored) const;

    // Sets the reading orders of a new translation (covered by the selection) from the
    // document's languages and records them in `state`.
    void SetNewTranslationOrder(DocumentState& state) const;
    // The reading-order buttons: the selected paragraphs (or all) take `order`.
    void SetSelectionReadingOrder(int order) const;

private:
    word::CApplication m_application;
    const CCustomStyle& m_style;
};

}  // namespace quillora::addin
