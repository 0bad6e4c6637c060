#pragma once

#include "engine/config/ServiceSettings.h"
#include "quillora/JsonValue.h"

namespace quillora::engine {

class CJsonWriter;

// Takes the "services" object of config.json, when there is one, into the settings; members
// that are missing, of another type or not positive leave their setting as it was.
void ReadServiceSettings(const JsonValue& document, CServiceSettings& settings);
// Writes the "services" member when a setting kept in the file differs from its default, so a
// file that never needed it stays as it was.
void WriteServiceSettings(CJsonWriter& writer, const CServiceSettings& settings);

}  // namespace quillora::engine
