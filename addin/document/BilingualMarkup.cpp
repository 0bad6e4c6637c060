/*
 * Adds and shades the bookmarks that pair a source text with its translation, and runs the display
 * commands that show, hide, colour or set the reading order of either side of every pair. Each
 * display command brackets its work between BeginDocumentUpdate and EndDocumentUpdate.
 * BeginDocumentUpdate turns off hidden-text and formatting-mark display and screen updating, and
 * hands out the active document's bookmarks. ShowPairs and StripPairs share VisitPairMarks, which
 * sorts each bookmark by its name prefix into source or translation side. Colours are read from
 * the custom style reference on every call.
 */
#include "addin/document/BilingualMarkup.h"

#include <algorithm>

#include "addin/document/PairMarks.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageLoop.h"
#include "quillora/CustomStyle.h"

namespace quillora::addin {

namespace {

// Only these two codes count as right-to-left; any other code, an empty one included, is treated
// as left-to-right.
bool IsRightToLeft(std::u16string_view language) {
    return language == u"ug" || language == u"ar";
}

// Calls visit(mark, side) for every pair mark among bookmarks; returns how many bookmarks it
// walked, pair marks or not.
template <typename Visit>
int VisitPairMarks(const word::CBookmarks& bookmarks, Visit visit) {
    int visited = 0;
    // The bookmarks are listed before any visit, so a visitor that deletes marked text, as
    // StripPairs does, walks a fixed list.
    for (const word::CBookmark& mark : ListBookmarks(bookmarks)) {
        ++visited;
        const std::u16string name = mark.Name();
        if (IsSourceMark(name)) {
            visit(mark, kSourceSide);
        } else if (IsTranslationMark(name)) {
            visit(mark, kTranslationSide);
        }
    }
    return visited;
}

}  // namespace

CBilingualMarkup::CBilingualMarkup(word::CApplication application, const CCustomStyle& style)
    : m_application(std::move(application)), m_style(style) {}

word::CBookmark CBilingualMarkup::AddMark(const word::CBookmarks& collection,
                                          const std::u16string& name,
                                          const word::CRange& range) const {
    word::CBookmark mark = collection.Add(name, range);
    // When Word put the mark at another start, the mark is deleted and added once more over the
    // range shortened by one character. For example, a range [10, 20) is retried as [10, 19). Only
    // one retry is made, and the second mark is returned whatever its start. SetEnd moves the
    // caller's own range, which AddSourceMark and AddTranslationMark then colour.
    if (mark.Start() != range.Start()) {
        const std::int32_t end = mark.End();
        mark.Delete();
        // std::max keeps the end at 0 or above when the mark ended at position 0.
        range.SetEnd(std::max(end - 1, 0));
        mark = collection.Add(name, range);
    }
    return mark;
}

void CBilingualMarkup::AddSourceMark(const word::CRange& range, const word::CBookmarks& collection,
                                     const std::u16string& name) const {
    AddMark(collection, name, range);
    // The whole range is shaded in the style's source colour after the mark is added.
    ColorRange(range, m_style.fromColor);
}

word::CBookmark CBilingualMarkup::AddTranslationMark(const word::CRange& range,
                                                     const word::CBookmarks& collection,
                                                     const std::u16string& name) const {
    word::CBookmark mark = AddMark(collection, name, range);
    ColorRange(range, m_style.toColor);
    return mark;
}

// Shading goes on the range's font, as the background pattern colour.
void CBilingualMarkup::ColorRange(const word::CRange& range, int color) {
    range.Font().Shading().SetBackgroundPatternColor(color);
}

void CBilingualMarkup::ClearRange(const word::CRange& range) {
    // wdColorAutomatic takes the pair colour off again.
    ColorRange(range, word::wdColorAutomatic);
}

// `which` is a bit set: 0 clears both sides, and kBothSides shades both. Bookmarks that are not
// pair marks are left as they are.
void CBilingualMarkup::ColorPairs(const word::CBookmarks& bookmarks, int which) const {
    for (const word::CBookmark& mark : ListBookmarks(bookmarks)) {
        const std::u16string name = mark.Name();
        if (IsSourceMark(name)) {
            (which & kSourceSide) != 0 ? ColorRange(mark.Range(), m_style.fromColor)
                                       : ClearRange(mark.Range());
        } else if (IsTranslationMark(name)) {
            (which & kTranslationSide) != 0 ? ColorRange(mark.Range(), m_style.toColor)
                                            : ClearRange(mark.Range());
        }
        // Pending window messages are handled after every bookmark, pair mark or not, so a long
        // document keeps the interface responsive.
        ui::PumpPendingMessages();
    }
}

int CBilingualMarkup::ShowPairs(const word::CBookmarks& bookmarks, int mode, bool setOrder,
                                int sourceOrder, int targetOrder) const {
    return VisitPairMarks(bookmarks, [&](const word::CBookmark& mark, int side) {
        const word::CRange range = mark.Range();
        if (setOrder) {
            // Reading order is set per side only when asked, on all paragraphs the mark's range
            // touches.
            range.Paragraphs().SetReadingOrder(side == kSourceSide ? sourceOrder : targetOrder);
        }
        // A side absent from `mode` is hidden. For example, with mode kSourceSide (1), a
        // translation (2) gives 1 & 2 = 0, so it gets hidden 1.
        range.Font().SetHidden((mode & side) != 0 ? 0 : 1);
    });
}

// With mode kTranslationSide, every source mark's text is deleted and translations stay.
int CBilingualMarkup::StripPairs(const word::CBookmarks& bookmarks, int mode) const {
    return VisitPairMarks(bookmarks, [&](const word::CBookmark& mark, int side) {
        if ((mode & side) == 0) {
            mark.Range().Delete();
        }
    });
}

// Hidden text must not be displayed, or hiding one side would show nothing. Every caller must
// follow with EndDocumentUpdate to restore screen updating.
word::CBookmarks CBilingualMarkup::BeginDocumentUpdate() const {
    const word::CDocument document = m_application.ActiveDocument();
    const word::CView view = document.ActiveWindow().View();
    view.SetShowHiddenText(false);
    view.SetShowAll(false);
    m_application.SetScreenUpdating(false);
    ui::SetCursor(ui::CursorKind::Wait);
    return document.Bookmarks();
}

void CBilingualMarkup::EndDocumentUpdate() const {
    // Only screen updating and the cursor are restored; the view's hidden-text and show-all
    // settings stay off.
    m_application.SetScreenUpdating(true);
    ui::SetCursor(ui::CursorKind::Arrow);
}

void CBilingualMarkup::ShowSource() const {
    const word::CBookmarks bookmarks = BeginDocumentUpdate();
    ShowPairs(bookmarks, kSourceSide, false, 0, 0);
    // In a single-language view, both sides lose their shading.
    ColorPairs(bookmarks, 0);
    EndDocumentUpdate();
}

void CBilingualMarkup::ShowTranslation() const {
    const word::CBookmarks bookmarks = BeginDocumentUpdate();
    ShowPairs(bookmarks, kTranslationSide, false, 0, 0);
    ColorPairs(bookmarks, 0);
    EndDocumentUpdate();
}

void CBilingualMarkup::ShowBilingual(const DocumentState* state) const {
    // Without a state, both orders are left-to-right, so ShowPairs sets no reading order.
    const int sourceOrder = state != nullptr ? state->sourceReadOrder : word::wdReadingOrderLtr;
    const int targetOrder = state != nullptr ? state->targetReadOrder : word::wdReadingOrderLtr;
    const word::CBookmarks bookmarks = BeginDocumentUpdate();
    // Reading orders are only written when the two sides differ. For example, an "ar" source
    // beside an "en" target gets Rtl and Ltr.
    ShowPairs(bookmarks, kBothSides, sourceOrder != targetOrder, sourceOrder, targetOrder);
    ColorPairs(bookmarks, kBothSides);
    EndDocumentUpdate();
}

void CBilingualMarkup::ShowColors(bool colored) const {
    const word::CBookmarks bookmarks = BeginDocumentUpdate();
    ColorPairs(bookmarks, colored ? kBothSides : 0);
    EndDocumentUpdate();
}

void CBilingualMarkup::SetNewTranslationOrder(DocumentState& state) const {
    const word::CParagraphFormat format = m_application.Selection().ParagraphFormat();
    // The selection's paragraph format is changed directly, and both orders are recorded for
    // ShowBilingual. When both languages are right-to-left, the reset to Ltr here is overridden by
    // the Rtl set below.
    if (IsRightToLeft(state.sourceLanguage)) {
        // The translation copied its source paragraph's right-to-left order; undo that.
        format.SetReadingOrder(word::wdReadingOrderLtr);
        state.sourceReadOrder = word::wdReadingOrderRtl;
    } else {
        state.sourceReadOrder = word::wdReadingOrderLtr;
    }
    if (IsRightToLeft(state.targetLanguage)) {
        format.SetReadingOrder(word::wdReadingOrderRtl);
        state.targetReadOrder = word::wdReadingOrderRtl;
    } else {
        state.targetReadOrder = word::wdReadingOrderLtr;
    }
}

void CBilingualMarkup::SetSelectionReadingOrder(int order) const {
    const word::CSelection selection = m_application.Selection();
    // A selection longer than one character sets the order of its own paragraphs. A collapsed or
    // one-character selection, say [5, 6), sets it for the whole document.
    const word::CParagraphs paragraphs = selection.End() - selection.Start() > 1
                                             ? selection.Paragraphs()
                                             : m_application.ActiveDocument().Paragraphs();
    paragraphs.SetReadingOrder(order);
}

}  // namespace quillora::addin
