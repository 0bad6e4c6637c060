#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "addin/proofread/Proofread.h"

namespace quillora::addin {

// How a term check looks for the entries.
enum class TermSearch {
    // The range read once and every entry found in one walk of it.
    OnePass,
    // One Find pass an entry, as Word's own search would be used: the reference that the
    // one-pass search gives the same shading as.
    EntryByEntry,
};

// The source texts the check looks for from one corpus; a corpus the check skips has none.
using CorpusTerms = std::vector<std::u16string_view>;

// Shades every occurrence of the source text of every entry of the user's enabled corpora, with
// the corpora fetched again through the engine's corpus client.
class CCorporaProofread final : public CProofread {
public:
    // Corpora with this many entries or more are not searched.
    static constexpr int kMaxSearchedEntries = 500;

    explicit CCorporaProofread(com::ComPtr<word::_Application> application,
                               TermSearch search = TermSearch::OnePass);

    int GetMarkColor() override;
    std::u16string GetPattern() override { return pattern; }
    int GetFlags() override { return 0; }
    void SetFlags(int) override {}
    // Entries are always plain text: the term check is started without wildcards.
    void Check(int mark, int wildcards) override;

    // Shades (mark non-zero) or resets every occurrence of the corpora's texts in the selection,
    // or the whole story when there is only a caret; the progress (when given) steps once a
    // corpus. The selection is left as it was.
    void MarkTerms(int mark, const std::vector<CorpusTerms>& corpora, CDialogProgress* progress);

private:
    void MarkEntryByEntry(int mark, const std::vector<CorpusTerms>& corpora,
                          CDialogProgress* progress);
    void MarkInOnePass(int mark, const std::vector<CorpusTerms>& corpora,
                       CDialogProgress* progress);

    TermSearch m_search;
};

// An entry's source text as a plain Find text: "^" doubled so that it is matched as itself.
std::u16string LiteralFindText(std::u16string_view source);

}  // namespace quillora::addin
