#include "wordmodel/search/PatternSyntax.h"

namespace quillora::wordmodel {

void CharSet::Seal() {
    m_ascii = {};
    for (char32_t c = 0; c < 128; ++c) {
        if (InRanges(c)) {
            m_ascii[c >> 6] |= std::uint64_t{1} << (c & 63);
        }
    }
}

bool CharSet::InRanges(char32_t c) const {
    bool member = false;
    for (const auto& [first, last] : m_ranges) {
        if (c >= first && c <= last) {
            member = true;
            break;
        }
    }
    return member != m_negated;
}

}  // namespace quillora::wordmodel
