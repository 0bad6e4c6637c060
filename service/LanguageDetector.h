#pragma once

#include <string>
#include <string_view>

namespace quillora::service {

// The language of a UTF-8 text by CLD2, as the catalogue writes it ("en", "zh"); "un" when the
// text says too little.
std::string DetectLanguage(std::string_view utf8);

}  // namespace quillora::service
