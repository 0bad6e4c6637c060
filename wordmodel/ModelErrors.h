#pragma once

#include "platform/HResult.h"

namespace quillora::wordmodel {

// Word's own error numbers, as the HRESULTs its object model fails with.
inline constexpr com::HRESULT kErrorNoDocumentOpen = static_cast<com::HRESULT>(0x800A1098u);
inline constexpr com::HRESULT kErrorObjectDeleted = static_cast<com::HRESULT>(0x800A16C1u);
inline constexpr com::HRESULT kErrorNoSuchMember = static_cast<com::HRESULT>(0x800A1735u);
inline constexpr com::HRESULT kErrorBadBookmarkName = static_cast<com::HRESULT>(0x800A1066u);
inline constexpr com::HRESULT kErrorBadFindText = static_cast<com::HRESULT>(0x800A15B8u);
// A save that a DocumentBeforeSave handler cancelled.
inline constexpr com::HRESULT kErrorSaveCancelled = com::E_ABORT;

}  // namespace quillora::wordmodel
