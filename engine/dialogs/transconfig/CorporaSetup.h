#pragma once

#include <optional>
#include <string>

#include "quillora/CorporaLib.h"
#include "quillora/TranslateConfig.h"

namespace quillora::engine {

// Gives the global corpus client the product's list, add and export addresses and the signed-in
// account's access token, and returns it.
CCorporaLib* PrepareCorporaLib();

// "source>>target" with the catalogue names of a corpus's languages; nullopt when either code is
// not in the catalogue.
std::optional<std::u16string> LanguagePairText(const CTranslateConfig& catalogue,
                                               const _Corpora& corpus);

}  // namespace quillora::engine
