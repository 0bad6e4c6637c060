#pragma once

#include <string>
#include <string_view>

#include "addin/proofread/Proofread.h"

namespace quillora::addin {

// Shades every occurrence of the source text of every entry of the user's enabled corpora, one
// pass an entry, with the corpora fetched again through the engine's corpus client.
class CCorporaProofread final : public CProofread {
public:
    // Corpora with this many entries or more are not searched.
    static constexpr int kMaxSearchedEntries = 500;

    explicit CCorporaProofread(com::ComPtr<word::_Application> application);

    int GetMarkColor() override;
    std::u16string GetPattern() override { return pattern; }
    int GetFlags() override { return 0; }
    void SetFlags(int) override {}
    void Check(int mark, int wildcards) override;
};

// An entry's source text as a plain Find text: "^" doubled so that it is matched as itself.
std::u16string LiteralFindText(std::u16string_view source);

}  // namespace quillora::addin
