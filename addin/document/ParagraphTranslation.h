#pragma once

#include <functional>
#include <string>

#include "addin/document/BilingualMarkup.h"
#include "addin/document/PairMarks.h"
#include "addin/document/TranslationRequests.h"
#include "addin/shell/DocumentState.h"
#include "platform/word/Wrappers.h"

class CCustomStyle;

namespace quillora::addin {

// Result codes of one paragraph besides the translator's own.
inline constexpr int kResultTranslated = 0;
inline constexpr int kResultNothingToTranslate = 200;
inline constexpr int kResultEmptyTranslation = 201;

// True for the service's refusals, which end a run: the account is refused, or the service has
// no engine for the direction (every later paragraph would fail alike).
bool IsRefusal(int result);

// Translates one paragraph (or the selected part of it) and writes the pair into the document:
// the source mark, the translation as a new paragraph right after the source's, formatted and
// marked. Old pairs the new source overlaps are removed first; translations of several parts
// of one paragraph share one translation paragraph, in source order.
class CParagraphTranslation {
public:
    // `onNewTranslation` runs after every pair made, with the selection on its translation.
    CParagraphTranslation(word::CApplication application, CTranslationRequests& requests,
                          const CCustomStyle& style, const CBilingualMarkup& markup,
                          std::function<void()> onNewTranslation);

    int TranslateParagraph(const word::CDocument& document, const word::CParagraph& paragraph,
                           const word::CRange& range, const std::u16string& text) const;
    int TranslateNewPair(const word::CDocument& document, const word::CParagraph& paragraph,
                         const word::CBookmarks& collection, PairContext& context,
                         const word::CRange& range, const std::u16string& text) const;
    int TranslateSegments(const word::CDocument& document, const word::CParagraph& paragraph,
                          const word::CBookmarks& collection, PairContext& context,
                          const word::CRange& range) const;
    // Removes translation mark `name` with its text (the paragraph mark kept when asked);
    // false when there is no such mark.
    bool DeleteTranslation(const word::CBookmarks& bookmarks, const std::u16string& name,
                           bool keepParagraphMark) const;
    void ApplyTranslationFont(const word::CRange& range) const;
    void ApplyTranslationParagraph(const word::CRange& range) const;

private:
    // The failed answer's code (201 for none), left as COM error information.
    static int ReportFailure(const TranslatorAnswer& answer, const std::u16string& text,
                             bool anyLength);

    word::CApplication m_application;
    CTranslationRequests& m_requests;
    const CCustomStyle& m_style;
    const CBilingualMarkup& m_markup;
    std::function<void()> m_onNewTranslation;
};

}  // namespace quillora::addin
