/*
 * Shades the texts of the user's corpus entries in Word, using one of two searches that must shade
 * alike. Check refetches the corpora and builds one list of texts per corpus, in the client's
 * order. MarkTerms then either runs the base class's Find pass once per entry through the pattern
 * member, or reads the scope's text once, matches every entry with CTermMatcher and shades the
 * hits through one moving range. Corpora are handled in order and each steps the progress once.
 */
#include "addin/proofread/CorporaProofread.h"

#include <algorithm>

#include "addin/proofread/DialogProgress.h"
#include "addin/proofread/ProofreadStrings.h"
#include "addin/proofread/TermMatcher.h"
#include "platform/ui/MessageLoop.h"
#include "platform/win/Resources.h"
#include "platform/word/Wrappers.h"
#include "quillora/Config.h"

namespace quillora::addin {

namespace {

// Steps the progress, when there is one, past corpus k.
void StepPast(CDialogProgress* progress, std::size_t k) {
    if (progress == nullptr) {
        return;
    }
    // The details text is empty but not null, so Step sets the details line to an empty text on
    // every step.
    const std::u16string text = win::ModuleResources().LoadString(kStringProcessing);
    const std::u16string details;
    progress->Step(static_cast<int>(k), text.c_str(), details.c_str());
}

// Shades the characters of [start, end) that no earlier corpus shaded, one stretch at a time
// through range, which is moved onto each.
void ShadeNewCharacters(const word::CRange& range, std::size_t textStart, std::size_t start,
                        std::size_t end, word::WdColor color, std::vector<bool>& shaded) {
    // Positions are document offsets and shaded is indexed from textStart. Example: [10, 15) with
    // 12 and 13 already shaded shades [10, 12), skips 12 and 13, then shades [14, 15).
    std::size_t position = start;
    while (position < end) {
        while (position < end && shaded[position - textStart]) {
            ++position;
        }
        const std::size_t stretch = position;
        while (position < end && !shaded[position - textStart]) {
            shaded[position - textStart] = true;
            ++position;
        }
        if (position > stretch) {
            range.SetRange(static_cast<std::int32_t>(stretch), static_cast<std::int32_t>(position));
            range.Font().Shading().SetBackgroundPatternColor(color);
            ui::PumpPendingMessages();
        }
    }
}

}  // namespace

// Word's Find reads ^ as the start of a special character, so each one is doubled: u"a^b" becomes
// u"a^^b".
std::u16string LiteralFindText(std::u16string_view source) {
    std::u16string text;
    text.reserve(source.size());
    for (const char16_t character : source) {
        text += character;
        if (character == u'^') {
            text += u'^';
        }
    }
    return text;
}

CCorporaProofread::CCorporaProofread(com::ComPtr<word::_Application> application, TermSearch search)
    : CProofread(std::move(application)), m_search(search) {
    // The shared corpus client gets the product's las, lasAdd and exportLas settings and the
    // login's access token before any fetch.
    CConfig* config = CConfig::GetConfig();
    CCorporaLib* corpora = config->GetCorporaLib();
    const CProduct* product = config->GetProduct();
    corpora->SetApiLas(product->las);
    corpora->SetApiLasAdd(product->lasAdd);
    corpora->SetApiExportLas(product->exportLas);
    corpora->SetAuToken(config->GetLogin()->accessToken);
}

int CCorporaProofread::GetMarkColor() {
    return style->termColor;
}

// The wildcards argument is not used: entries are searched as plain text.
void CCorporaProofread::Check(int mark, int) {
    const auto progress = OpenProgressWindow();
    CCorporaLib* corpora = CConfig::GetConfig()->GetCorporaLib();
    corpora->FetchAllItems();
    const int count = static_cast<int>(corpora->remoteList.size());
    progress->Begin(count, nullptr);
    std::vector<CorpusTerms> terms;
    // One list per corpus in remoteList order, so index k in MarkTerms names the same corpus. A
    // corpus that is not enabled, or that has 500 or more entries, gets an empty list so that the
    // indices stay aligned.
    for (const _Corpora& corpus : corpora->remoteList) {
        CorpusTerms& sources = terms.emplace_back();
        if (corpus.status == CCorporaLib::kEnabled && corpus.numItems < kMaxSearchedEntries) {
            for (const _CorporaItem& item : corpus.items) {
                sources.push_back(item.source);
            }
        }
    }
    MarkTerms(mark, terms, progress.get());
    const std::u16string done = win::ModuleResources().LoadString(kStringDone);
    progress->Finish(count, done.c_str());
}

void CCorporaProofread::MarkTerms(int mark, const std::vector<CorpusTerms>& corpora,
                                  CDialogProgress* progress) {
    if (m_search == TermSearch::EntryByEntry) {
        MarkEntryByEntry(mark, corpora, progress);
    } else {
        MarkInOnePass(mark, corpora, progress);
    }
}

void CCorporaProofread::MarkEntryByEntry(int mark, const std::vector<CorpusTerms>& corpora,
                                         CDialogProgress* progress) {
    for (std::size_t k = 0; k < corpora.size(); ++k) {
        for (const std::u16string_view source : corpora[k]) {
            // An empty text would match everywhere and nowhere.
            if (source.empty()) {
                continue;
            }
            // MarkMatches searches for what GetPattern returns, so each entry goes through the
            // pattern member. The pass runs without wildcards or progress and puts the selection
            // back afterwards.
            pattern = LiteralFindText(source);
            MarkMatches(mark, 0, nullptr);
        }
        StepPast(progress, k);
    }
}

void CCorporaProofread::MarkInOnePass(int mark, const std::vector<CorpusTerms>& corpora,
                                      CDialogProgress* progress) {
    CTermMatcher matcher;
    for (std::size_t k = 0; k < corpora.size(); ++k) {
        for (const std::u16string_view source : corpora[k]) {
            matcher.Add(source, k);
        }
    }
    matcher.Build();

    const word::CApplication word(application);
    const word::CSelection selection = word.Selection();
    const word::CDocument document = word.ActiveDocument();
    const auto storyEnd = static_cast<std::size_t>(document.Content().End());
    const auto first = static_cast<std::size_t>(selection.Start());
    const auto last = static_cast<std::size_t>(selection.End());
    // Only a caret, where start equals end, widens the scope to the whole main story, from 0 to
    // the content's end.
    const TermScope scope = first == last ? TermScope{0, storyEnd} : TermScope{first, last};
    // One character before the scope tells whether its first unit ends a surrogate pair.
    const std::size_t textStart = scope.m_start > 0 ? scope.m_start - 1 : 0;
    // The text runs to the story's end rather than the scope's, so the matcher also has the
    // characters after the scope. Hit positions are document offsets, with textStart being where
    // the text begins.
    const std::u16string text =
        document.Range(static_cast<std::int32_t>(textStart), static_cast<std::int32_t>(storyEnd))
            .Text();
    const std::vector<TermHit> hits = matcher.Find(text, textStart, scope);

    // Hits of one corpus that touch or overlap are shaded as one stretch, and what an earlier
    // corpus shaded is not shaded again.
    const word::WdColor color = mark != 0 ? GetMarkColor() : word::wdColorAutomatic;
    std::vector<bool> shaded(text.size());
    const word::CRange range = document.Range(0, 0);
    auto hit = hits.begin();
    for (std::size_t k = 0; k < corpora.size(); ++k) {
        // The walk relies on hits ordered by group and, within a group, by start. Example for
        // group 0: [5, 8), [7, 10), [10, 12) and [15, 16) give the stretches [5, 12) and [15, 16),
        // since a hit that starts at the running end still joins.
        while (hit != hits.end() && hit->m_group == k) {
            const std::size_t start = hit->m_start;
            std::size_t end = hit->m_end;
            for (++hit; hit != hits.end() && hit->m_group == k && hit->m_start <= end; ++hit) {
                end = std::max(end, hit->m_end);
            }
            ShadeNewCharacters(range, textStart, start, end, color, shaded);
        }
        // Each corpus steps the progress, even one with no hits or an empty list.
        StepPast(progress, k);
    }
}

}  // namespace quillora::addin
