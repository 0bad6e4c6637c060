#pragma once

#include "platform/HResult.h"

namespace quillora::word {

// The Word interfaces report every call's outcome as a COM result.
using com::HRESULT;

}  // namespace quillora::word
