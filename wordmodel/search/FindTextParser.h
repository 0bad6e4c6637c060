#pragma once

#include <string_view>

#include "wordmodel/search/FindOptions.h"
#include "wordmodel/search/PatternSyntax.h"

namespace quillora::wordmodel {

// Reads a plain find text: every character stands for itself except the "^" codes.
FindError ParsePlainText(std::u16string_view text, PatternSyntax& syntax);

// Reads a find text in Word's wildcard syntax.
FindError ParseWildcards(std::u16string_view text, PatternSyntax& syntax);

}  // namespace quillora::wordmodel
