#include "engine/config/ServiceSettingsFile.h"

#include <climits>

#include "engine/json/JsonMembers.h"
#include "engine/json/JsonWriter.h"
#include "platform/text/Convert.h"

namespace quillora::engine {

namespace {

template <typename Setting>
void ReadPositive(const JsonValue& object, std::u16string_view name, Setting& setting) {
    int value = 0;
    ReadInt(object, name, value, Presence::Optional);
    if (value > 0) {
        setting = static_cast<Setting>(value);
    }
}

template <typename Setting>
int ClampToInt(Setting value) {
    return value > static_cast<Setting>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

}  // namespace

void ReadServiceSettings(const JsonValue& document, CServiceSettings& settings) {
    const JsonValue* object = FindObject(document, u"services");
    if (object == nullptr) {
        return;
    }
    std::u16string caFile = quillora::text::Utf8ToUtf16(settings.caFile);
    ReadString(*object, u"caFile", caFile, Presence::Optional);
    settings.caFile = quillora::text::Utf16ToUtf8(caFile);
    ReadPositive(*object, u"connectTimeoutMs", settings.connectTimeoutMs);
    ReadPositive(*object, u"totalTimeoutMs", settings.totalTimeoutMs);
    ReadPositive(*object, u"maxResponseBytes", settings.maxResponseBytes);
}

void WriteServiceSettings(CJsonWriter& writer, const CServiceSettings& settings) {
    const CServiceSettings defaults;
    if (settings.caFile == defaults.caFile &&
        settings.connectTimeoutMs == defaults.connectTimeoutMs &&
        settings.totalTimeoutMs == defaults.totalTimeoutMs &&
        settings.maxResponseBytes == defaults.maxResponseBytes) {
        return;
    }
    writer.Key(u"services");
    writer.StartObject();
    writer.Member(u"caFile", quillora::text::Utf8ToUtf16(settings.caFile));
    writer.Member(u"connectTimeoutMs", ClampToInt(settings.connectTimeoutMs));
    writer.Member(u"totalTimeoutMs", ClampToInt(settings.totalTimeoutMs));
    writer.Member(u"maxResponseBytes", ClampToInt(settings.maxResponseBytes));
    writer.EndObject();
}

}  // namespace quillora::engine
