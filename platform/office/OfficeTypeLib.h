#pragma once

#include "platform/com/TypeLib.h"

namespace quillora::office {

// The dispatch description of the Office objects a host hands to add-ins (ribbon, ribbon
// controls, pictures), so that they can be called by name like their Windows counterparts, and
// of the interfaces an add-in offers its host (add-in notifications, ribbon XML, task panes).
// These belong to Office: an add-in's own type library refers to them but never registers them.
const com::TypeLibrary& OfficeTypeLibrary();

}  // namespace quillora::office
