#pragma once

// Texts of the add-in's string table that the checks show.
namespace quillora::addin {

inline constexpr int kStringDone = 115;
inline constexpr int kStringProcessing = 116;
inline constexpr int kStringSignInFirst = 118;
inline constexpr int kStringConfirmCheck = 119;
inline constexpr int kStringConfirmCaption = 120;
inline constexpr int kStringSignInCaption = 126;

}  // namespace quillora::addin
