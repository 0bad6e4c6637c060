#pragma once

namespace quillora::engine {

// Templates, controls and strings of the settings sheet and the Style page.
namespace settings_ids {

// General page (template 124): the interface-language radio group.
inline constexpr int kGeneralPage = 124;
inline constexpr int kLanguageEnglish = 1022;  // starts the group
inline constexpr int kLanguageChinese = 1023;

// Style page (template 123).
inline constexpr int kStylePage = 123;
inline constexpr int kFontDefault = 1038;  // starts the group
inline constexpr int kFontCustom = 1037;
inline constexpr int kFontPicker = 1025;
inline constexpr int kAlignmentList = 1026;
inline constexpr int kLineSpacingList = 1027;
inline constexpr int kSettingEdit = 1028;
inline constexpr int kSettingSpin = 1035;

// Engine strings.
inline constexpr int kSettingSheetTitle = 117;
inline constexpr int kAlignmentChoices = 129;
inline constexpr int kLineSpacingChoices = 130;
inline constexpr int kDigitsRequired = 132;
inline constexpr int kDefaultFontName = 133;

}  // namespace settings_ids

}  // namespace quillora::engine
