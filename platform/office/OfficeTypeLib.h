#pragma once

#include "platform/com/TypeLib.h"

namespace quillora::office {

// The dispatch description of the Office objects a host hands to add-ins (ribbon, ribbon
// controls, pictures), so that they can be called by name like their Windows counterparts.
const com::TypeLibrary& OfficeTypeLibrary();

}  // namespace quillora::office
