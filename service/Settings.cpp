/*
 * Loads service.json over a settings object that already holds its defaults. A missing file,
 * unparsable JSON or a non-object all leave every field as it was; only the last two return an
 * error text. Each member present with the right type overrides its field, and absent or wrongly
 * typed members keep the earlier value, so a file may name only what it changes.
 */
#include "service/Settings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>

namespace quillora::service {
namespace {

constexpr char kFileName[] = "service.json";

using Object = rapidjson::Value;

void ReadText(const Object& object, const char* name, std::string& value) {
    if (const auto member = object.FindMember(name);
        member != object.MemberEnd() && member->value.IsString()) {
        value = member->value.GetString();
    }
}

// Takes any JSON number above zero, read as a double and cast to the field's type; zero, negative
// and non-numeric values leave the field as it was.
template <typename Number>
void ReadPositive(const Object& object, const char* name, Number& value) {
    if (const auto member = object.FindMember(name);
        member != object.MemberEnd() && member->value.IsNumber() && member->value.GetDouble() > 0) {
        value = static_cast<Number>(member->value.GetDouble());
    }
}

}  // namespace

std::optional<std::string> ReadServiceSettings(const std::filesystem::path& dataFolder,
                                               ServiceSettings& settings) {
    std::ifstream file(dataFolder / kFileName, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    if (document.HasParseError() || !document.IsObject()) {
        return std::string(kFileName) + " is not a JSON object";
    }
    // A present array replaces the default keys entirely, even when it holds no usable key; empty
    // strings and non-strings are skipped.
    if (const auto keys = document.FindMember("apiKeys");
        keys != document.MemberEnd() && keys->value.IsArray()) {
        settings.apiKeys.clear();
        for (const auto& key : keys->value.GetArray()) {
            if (key.IsString() && key.GetStringLength() > 0) {
                settings.apiKeys.push_back(key.GetString());
            }
        }
    }
    ReadText(document, "tlsCertificate", settings.tlsCertificate);
    ReadText(document, "tlsKey", settings.tlsKey);
    ReadText(document, "productVersion", settings.productVersion);
    // The path and the durations go through plain values so that the same two readers can fill
    // them.
    std::string modes = settings.apertiumModes.string();
    ReadText(document, "apertiumModes", modes);
    settings.apertiumModes = modes;
    long long lifetime = settings.tokenLifetime.count();
    ReadPositive(document, "tokenLifetimeSeconds", lifetime);
    settings.tokenLifetime = std::chrono::seconds(lifetime);
    long long engineLimit = settings.engineLimit.count();
    ReadPositive(document, "engineLimitMs", engineLimit);
    settings.engineLimit = std::chrono::milliseconds(engineLimit);
    ReadPositive(document, "threads", settings.threads);
    ReadPositive(document, "maxBodyBytes", settings.maxBodyBytes);
    ReadPositive(document, "requestsPerSecond", settings.requestsPerSecond);
    ReadPositive(document, "requestBurst", settings.requestBurst);
    double memoryMatch = settings.memoryMatch;
    ReadPositive(document, "memoryMatch", memoryMatch);
    // ReadPositive already keeps the value above zero; one above 1 is dropped and the earlier one
    // kept, so 1.5 leaves 0.8.
    settings.memoryMatch = memoryMatch <= 1 ? memoryMatch : settings.memoryMatch;
    return std::nullopt;
}

}  // namespace quillora::service
