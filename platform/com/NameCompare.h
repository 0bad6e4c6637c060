#pragma once

#include <string_view>

#include "platform/text/CaseFold.h"

namespace quillora::com {

// Automation names (members, parameters, types) compare without regard to case. They are
// ASCII identifiers, so folding ASCII letters is enough.
inline bool NamesEqual(std::u16string_view a, std::u16string_view b) {
    return text::EqualsIgnoringAsciiCase(a, b);
}

}  // namespace quillora::com
