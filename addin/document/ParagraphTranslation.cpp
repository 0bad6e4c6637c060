/*
 * Translates one paragraph of a bilingual document and writes the result after it as a marked,
 * shaded translation. TranslateParagraph chooses the path. Blank text returns at once. When the
 * paragraph has no source marks, or all its source marks overlap the range, the overlapping pairs
 * are deleted and the range is translated as a new pair. When only some overlap, the range gets a
 * new source mark, and TranslateSegments translates each source mark whose translation is missing.
 * Each new pair takes the next unused number from PairContext, and that number is written to the
 * document's counter before marks are added. Failures go through ReportFailure, which raises a COM
 * error and returns the code.
 */
#include "addin/document/ParagraphTranslation.h"

#include <algorithm>

#include "addin/document/BlankText.h"
#include "addin/shell/CallbackInterface.h"
#include "addin/shell/Identifiers.h"
#include "platform/com/ErrorInfo.h"
#include "platform/text/Format.h"
#include "quillora/CustomStyle.h"
#include "quillora/ResultCodes.h"

namespace quillora::addin {

namespace {

// A table cell's text ends with the end-of-cell character 7.
constexpr char16_t kCellEnd = 7;
// Texts this long or longer are reported only when ReportFailure is told to accept any length.
constexpr std::size_t kReportedTextLimit = 1024;

bool IsBreak(const std::u16string& text) {
    return text == u"\n" || text == u"\r" || text == u"\r\n";
}

// Removes a line or paragraph break that ends `at`; true when there was one.
bool TrimTrailingBreak(const word::CRange& at) {
    // Only the last character is checked, and it is deleted when it is a break.
    const word::CRange last = at.Characters().Last();
    if (IsBreak(last.Text())) {
        last.Delete(word::wdCharacter);
        return true;
    }
    return false;
}

// Whether `at` ends with the document's final paragraph mark, which no edit removes.
bool EndsWithFinalMark(const word::CDocument& document, const word::CRange& at) {
    // The Start < End test keeps an empty range at the story's end from counting.
    return at.End() == document.Content().End() && at.Start() < at.End() &&
           IsBreak(at.Characters().Last().Text());
}

// The bookmarks of a collapsed range in location order, at most one more than it counts.
std::vector<word::CBookmark> MarksAt(const word::CRange& at) {
    const word::CBookmarks marks = at.Bookmarks();
    marks.SetDefaultSorting(word::wdSortByLocation);
    std::vector<word::CBookmark> list = ListBookmarks(marks);
    // The list is cut to the collection's Count plus one.
    list.resize(std::min<std::size_t>(list.size(), static_cast<std::size_t>(marks.Count()) + 1));
    return list;
}

}  // namespace

// A refusal makes TranslateSegments stop at once instead of passing to the next segment.
bool IsRefusal(int result) {
    return result == engine::kResultUnauthorized || result == engine::kResultForbidden ||
           result == engine::kResultNoEngine;
}

CParagraphTranslation::CParagraphTranslation(word::CApplication application,
                                             CTranslationRequests& requests,
                                             const CCustomStyle& style,
                                             const CBilingualMarkup& markup,
                                             std::function<void()> onNewTranslation)
    : m_application(std::move(application)),
      m_requests(requests),
      m_style(style),
      m_markup(markup),
      m_onNewTranslation(std::move(onNewTranslation)) {}

int CParagraphTranslation::TranslateParagraph(const word::CDocument& document,
                                              const word::CParagraph& paragraph,
                                              const word::CRange& range,
                                              const std::u16string& text) const {
    if (IsBlankText(text)) {
        return kResultNothingToTranslate;
    }
    const word::CBookmarks documentMarks = document.Bookmarks();
    const word::CRange paragraphRange = paragraph.Range();
    // The end-of-cell character is moved out of the paragraph's range before its bookmarks are
    // read.
    if (paragraphRange.Information(word::wdWithInTable) != 0 &&
        paragraphRange.Text().ends_with(kCellEnd)) {
        paragraphRange.MoveEnd(word::wdCharacter, -1);
    }
    const word::CBookmarks paragraphMarks = paragraphRange.Bookmarks();
    paragraphMarks.SetDefaultSorting(word::wdSortByLocation);
    PairContext context;
    // ReadPairNumber also keeps the document's bookmarks, so NextPairNames passes over numbers
    // still in use.
    context.ReadPairNumber(document);
    const int found = context.CollectSourceSpans(paragraphMarks);
    if (found == 0) {
        return TranslateNewPair(document, paragraph, paragraphMarks, context, range, range.Text());
    }
    const std::vector<SourceSpan> overlapping =
        context.OverlappingSpans(range.Start(), range.End());
    // Each overlapping source mark is unshaded and deleted together with its translation.
    // keepParagraphMark holds only for the last of two or more. For example, with three overlaps,
    // only i = 2 keeps its paragraph mark; with one overlap, none does.
    for (std::size_t i = 0; i < overlapping.size(); ++i) {
        std::u16string partner;
        PartnerName(overlapping[i].mark.Name(), partner);
        CBilingualMarkup::ClearRange(overlapping[i].mark.Range());
        overlapping[i].mark.Delete();
        const bool keepParagraphMark = i > 0 && i + 1 == overlapping.size();
        DeleteTranslation(documentMarks, partner, keepParagraphMark);
    }
    // Some source marks lie outside the range: for example, three found and one overlapping. The
    // remaining pairs are kept and filled in segment by segment.
    if (static_cast<int>(overlapping.size()) < found) {
        std::u16string sourceName;
        std::u16string translationName;
        context.NextPairNames(sourceName, translationName);
        context.WritePairNumber(document);
        m_markup.AddSourceMark(range, paragraphMarks, sourceName);
        return TranslateSegments(document, paragraph, paragraphMarks, context, range);
    }
    return TranslateNewPair(document, paragraph, paragraphMarks, context, range, range.Text());
}

int CParagraphTranslation::TranslateNewPair(const word::CDocument& document,
                                            const word::CParagraph& paragraph,
                                            const word::CBookmarks& collection,
                                            PairContext& context, const word::CRange& range,
                                            const std::u16string& text) const {
    if (IsBlankText(text)) {
        return kResultNothingToTranslate;
    }
    const TranslatorAnswer translation = m_requests.Translate(text);
    if (translation.Empty()) {
        return ReportFailure(translation, text, false);
    }
    const std::int32_t start = range.Start();
    const std::int32_t end = range.End();
    // The source's formatting is copied here and pasted onto the translation further down.
    range.Select();
    const word::CSelection selection = m_application.Selection();
    selection.CopyFormat();

    std::u16string sourceName;
    std::u16string translationName;
    // The number is stored in the counter before the source mark is added.
    context.NextPairNames(sourceName, translationName);
    context.WritePairNumber(document);
    m_markup.AddSourceMark(range, collection, sourceName);

    // The insertion point is rebuilt from the saved positions and moved past the paragraph. When
    // another paragraph follows, it steps back before the paragraph mark. A new paragraph is then
    // inserted, and `at` is collapsed to its start.
    const word::CRange at = document.Range(start, end);
    at.EndOf(word::wdParagraph, word::wdMove);
    if (paragraph.Next()) {
        at.MoveEnd(word::wdCharacter, -1);
    }
    at.Collapse(word::wdCollapseEnd);
    at.InsertParagraphAfter();
    at.Collapse(word::wdCollapseEnd);

    // The new paragraph mark may have widened marks that touch it; give them their ends back.
    const std::int32_t atPosition = at.End();
    // Marks there that start at or before the source's end are cut back to that end. Then marks
    // reaching the new position start there. For example, with end 20 and the new paragraph at 21,
    // a source mark widened to 21 returns to 20.
    for (const word::CBookmark& mark : MarksAt(at)) {
        if (mark.Start() <= end) {
            mark.SetEnd(end);
        }
    }
    for (const word::CBookmark& mark : MarksAt(at)) {
        if (mark.End() >= atPosition) {
            mark.SetStart(atPosition);
        }
    }

    at.SetText(*translation.m_text);
    // The range is widened by one character, to take in the new paragraph mark.
    at.MoveEnd(word::wdCharacter, 1);
    at.Select();
    // When Word selected from elsewhere, the selection is set to the translation without its
    // paragraph mark.
    if (selection.Start() != at.Start()) {
        selection.SetEnd(at.End() - 1);
        selection.SetStart(at.Start());
    }
    selection.PasteFormat();
    const word::CRange selected = selection.Range();
    ApplyTranslationFont(selected);
    ApplyTranslationParagraph(selected);
    m_markup.AddTranslationMark(at, at.Bookmarks(), translationName);
    // The callback runs after every new translation pair is complete.
    m_onNewTranslation();
    return kResultTranslated;
}

int CParagraphTranslation::TranslateSegments(const word::CDocument& document,
                                             const word::CParagraph&,
                                             const word::CBookmarks& collection, PairContext&,
                                             const word::CRange& range) const {
    const word::CBookmarks documentMarks = document.Bookmarks();
    documentMarks.SetDefaultSorting(word::wdSortByLocation);
    // Walking starts right after the paragraph's mark. Each existing translation moves `at` onto
    // itself, so a missing one is written after the last translation seen.
    word::CRange at = document.Range(range.Start(), range.End());
    at.EndOf(word::wdParagraph, word::wdMove);
    at.Collapse(word::wdCollapseEnd);

    int result = kResultTranslated;
    word::CBookmark firstNew;
    word::CBookmark previousTranslation;  // the mark whose range `at` took, if any
    bool pendingFix = false;
    const std::vector<word::CBookmark> marks = ListBookmarks(collection);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const std::u16string name = marks[i].Name();
        if (!IsSourceMark(name)) {
            continue;
        }
        std::u16string partner;
        PartnerName(name, partner);
        if (documentMarks.Exists(partner)) {
            const word::CBookmark existing = documentMarks.Item(partner);
            at = existing.Range();
            previousTranslation = existing;
            // After the first source mark got a new translation, the next existing translation
            // found is made to start where that new one ends.
            if (pendingFix) {
                existing.SetStart(firstNew.End());
                pendingFix = false;
            }
            continue;
        }
        const std::u16string text = marks[i].Range().Text();
        // One blank segment ends the whole call with kResultNothingToTranslate, even after earlier
        // segments were written.
        if (IsBlankText(text)) {
            return kResultNothingToTranslate;
        }
        const TranslatorAnswer translation = m_requests.Translate(text);
        // A refusal stops the walk. Other failures skip the segment and leave their code as the
        // result.
        if (!translation.m_text) {
            result = ReportFailure(translation, text, true);
            if (IsRefusal(result)) {
                break;
            }
            continue;
        }
        std::u16string translated = *translation.m_text;
        if (EndsWithFinalMark(document, at)) {
            // The translation paragraph is the document's last: its mark cannot be taken off
            // and put back, so the text goes in front of it and the mark ends the new part.
            const std::int32_t position = at.End() - 1;
            at = document.Range(position, position);
            at.SetText(translated);
            at.MoveEnd(word::wdCharacter, 1);
            if (previousTranslation) {
                previousTranslation.SetEnd(position);
            }
        } else {
            // A break taken off the end of `at` is put back after the translated text, so the new
            // part ends with its own paragraph mark.
            const bool joined = TrimTrailingBreak(at);
            at.Collapse(word::wdCollapseEnd);
            if (joined) {
                translated += u"\r";
            }
            at.SetText(translated);
        }
        const word::CBookmark newMark = m_markup.AddTranslationMark(at, documentMarks, partner);
        previousTranslation = newMark;
        // The pending fix is armed only when the first bookmark in the list got a new translation.
        if (i == 0) {
            firstNew = newMark;
            pendingFix = true;
        }
    }
    return result;
}

bool CParagraphTranslation::DeleteTranslation(const word::CBookmarks& bookmarks,
                                              const std::u16string& name,
                                              bool keepParagraphMark) const {
    // A missing translation mark is a no-op and returns false.
    if (!bookmarks.Exists(name)) {
        return false;
    }
    const word::CBookmark mark = bookmarks.Item(name);
    const word::CRange target = mark.Range();
    CBilingualMarkup::ClearRange(target);
    // The paragraph mark is kept out of the deletion only when the text ends with one.
    if (keepParagraphMark && target.Text().ends_with(u'\r')) {
        target.MoveEnd(word::wdCharacter, -1);
    } else if (target.End() == m_application.ActiveDocument().Content().End() &&
               target.Start() > 0) {
        // The document's final paragraph mark outlives any deletion and would stay behind as
        // an empty paragraph; the mark before the translation goes instead.
        target.SetStart(target.Start() - 1);
    }
    mark.Delete();
    // The mark goes first, then the text its range covered.
    target.Delete(word::wdCharacter, 1);
    return true;
}

void CParagraphTranslation::ApplyTranslationFont(const word::CRange& range) const {
    if (m_style.fontCustom != 0) {
        range.Font().SetName(m_style.fontName);
    }
}

void CParagraphTranslation::ApplyTranslationParagraph(const word::CRange& range) const {
    // The style keeps each setting one above the value passed to Word, and 0 leaves the setting
    // unchanged. For example, paragraphAlign 1 sets alignment 0.
    if (m_style.paragraphAlign < 1 && m_style.lineSpacingRule < 1) {
        return;
    }
    const word::CParagraphFormat format = range.ParagraphFormat();
    if (m_style.paragraphAlign >= 1) {
        format.SetAlignment(m_style.paragraphAlign - 1);
    }
    if (m_style.lineSpacingRule >= 1) {
        format.SetLineSpacingRule(m_style.lineSpacingRule - 1);
        // Rules 4 and 5 take the spacing in points as stored. Rule 6 takes a count of lines,
        // converted to points.
        if (m_style.lineSpacingRule == 4 || m_style.lineSpacingRule == 5) {
            format.SetLineSpacing(m_style.lineSpacing);
        } else if (m_style.lineSpacingRule == 6) {
            format.SetLineSpacing(m_application.LinesToPoints(m_style.lineSpacing));
        }
    }
}

int CParagraphTranslation::ReportFailure(const TranslatorAnswer& answer, const std::u16string& text,
                                         bool anyLength) {
    int code = answer.m_errorCode;
    // An answer without an error code is reported as kResultEmptyTranslation.
    if (code == 0) {
        code = kResultEmptyTranslation;
    }
    if (anyLength || text.size() < kReportedTextLimit) {
        com::ReportError(kConnectProgId, text::Format(u"[ERROR][source][err:%d]\n%s\n", code, text),
                         IQuilloraPluginCallback::kIid, com::E_FAIL);
    }
    return code;
}

}  // namespace quillora::addin
