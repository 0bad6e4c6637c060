#pragma once

#include <string_view>

namespace quillora::wordmodel::docx {

// The characters Word's text shows for run content that is not text.
inline constexpr char16_t kPageBreak = 12;
inline constexpr char16_t kColumnBreak = 14;
inline constexpr char16_t kNonBreakingHyphen = 30;
inline constexpr char16_t kOptionalHyphen = 31;
inline constexpr char16_t kObjectMark = 1;  // a picture, drawing, embedded object or symbol
inline constexpr char16_t kNoteMark = 2;    // a footnote or endnote reference
inline constexpr char16_t kCommentMark = 5;

// The character standing for an object element of a run (kept whole in the run's format), or
// 0 when name is not one.
char16_t ObjectMarkOf(std::string_view name);
// True for the characters ObjectMarkOf gives.
inline bool IsObjectMark(char16_t c) {
    return c == kObjectMark || c == kNoteMark || c == kCommentMark;
}

// Inline elements that wrap runs and carry no text of their own (their w:...Pr children are
// their properties): hyperlinks, revisions, content controls, smart tags, custom XML, direction.
bool IsRunWrapper(std::string_view name);
// Wrappers whose runs are deleted text (w:delText instead of w:t).
inline bool IsDeletion(std::string_view name) {
    return name == "w:del" || name == "w:moveFrom";
}

}  // namespace quillora::wordmodel::docx
