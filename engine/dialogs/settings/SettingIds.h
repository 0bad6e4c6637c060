#pragma once

#include "generated/EngineResourceIds.h"

namespace quillora::engine {

// Controls and strings of the settings sheet's pages: the General page's interface-language
// radio group starts at kLanguageEnglish, the Style page's font group at kFontDefault.
namespace settings_ids {

using namespace quillora::engine_ids::general_page;
using namespace quillora::engine_ids::style_page;

// Engine strings.
inline constexpr int kSettingSheetTitle = 117;
inline constexpr int kAlignmentChoices = 129;
inline constexpr int kLineSpacingChoices = 130;
inline constexpr int kDigitsRequired = 132;
inline constexpr int kDefaultFontName = 133;

}  // namespace settings_ids

}  // namespace quillora::engine
