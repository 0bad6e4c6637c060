#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillora::engine {

enum class ChineseScript { Simplified, Traditional };

// Phrase-aware conversion of Chinese text to one script; nothing when the conversion tables
// cannot be loaded.
std::optional<std::u16string> ConvertChineseScript(std::u16string_view text, ChineseScript target);

}  // namespace quillora::engine
