#include "wordmodel/search/PatternSyntax.h"

namespace quillora::wordmodel {

bool CharSet::Contains(char32_t c) const {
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
