#pragma once

// Resource, control and command ids of the test program's window (template 129, menus 207/208).
namespace quillora::testapp {

inline constexpr int kMainDialogId = 129;
inline constexpr int kMainMenuId = 207;
inline constexpr int kProgramIconId = 128;

// Controls of the main window.
inline constexpr int kSourceEdit = 1000;
inline constexpr int kTranslationEdit = 1001;
inline constexpr int kTranslateButton = 1002;
inline constexpr int kUiLanguageLabel = 1004;
inline constexpr int kAboutLink = 1010;
inline constexpr int kSourceLanguageList = 1012;
inline constexpr int kTargetLanguageList = 1013;

// Commands of menu 207 that do something ("退出" is the close button's command 2).
inline constexpr int kCommandAccount = 32777;
inline constexpr int kCommandSettings = 32780;
inline constexpr int kCommandAbout = 32788;
inline constexpr int kCommandLogFolder = 32805;

// Commands of the engine-test menu 208.
inline constexpr int kCommandRangeMergeTest = 32792;
inline constexpr int kCommandJsonTest = 32793;
inline constexpr int kCommandWriteProductFile = 32797;
inline constexpr int kCommandReadProductFile = 32798;
inline constexpr int kCommandWriteDictFile = 32802;
inline constexpr int kCommandReadDictFile = 32803;

}  // namespace quillora::testapp
