#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "quillora/Translate.h"

namespace quillora::engine {

// The translation request for text under a setting: compact UTF-8 JSON, members in the
// service's order, the term-library members only when they carry something.
std::string BuildTranslateRequest(const TransParam& param, std::u16string_view text);
// The language-detection request for text.
std::string BuildDetectRequest(std::u16string_view text);

// The translated text of a reply (possibly empty); nothing when the reply carries no
// translation, with error set to the reply's result code (left as it is for a reply that
// says nothing recognisable). A refusal with a status of its own gives its "code", and its
// "message" goes to serviceMessage when one is given.
std::optional<std::u16string> ParseTranslateReply(std::string_view reply, int& error,
                                                  std::u16string* serviceMessage = nullptr);
// The language code a detection reply names, if any.
std::optional<std::u16string> ParseDetectReply(std::string_view reply);

}  // namespace quillora::engine
