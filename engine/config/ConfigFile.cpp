// Reading and writing config.json.
#include "common/Guard.h"
#include "engine/config/ServiceSettingsFile.h"
#include "engine/json/JsonFile.h"
#include "engine/json/JsonMembers.h"
#include "engine/json/JsonWriter.h"
#include "quillora/Config.h"

namespace {

using quillora::engine::FindMember;
using quillora::engine::FindObject;
using quillora::engine::FindObjectOrEmpty;
using quillora::engine::JsonValue;
using quillora::engine::Presence;
using quillora::engine::ReadFloat;
using quillora::engine::ReadInt;
using quillora::engine::ReadServiceSettings;
using quillora::engine::ReadString;
using quillora::engine::ServiceSettings;
using quillora::engine::WriteServiceSettings;

constexpr std::u16string_view kDateTimeFormat = u"%m/%d/%Y %H:%M:%S";

void ParseGeneral(const JsonValue& document, CGeneralConfig& general) {
    const JsonValue* object = FindObjectOrEmpty(document, u"general");
    if (object == nullptr) {
        return;
    }
    int language = general.GetLanguage();
    ReadInt(*object, u"language", language, Presence::Required);
    if (language >= 0 && language <= 0xFFFF) {
        general.SetLanguage(static_cast<quillora::win::LANGID>(language));
    }
}

void ParseStyle(const JsonValue& document, CCustomStyle& style) {
    if (const JsonValue* colors = FindObject(document, u"hilightColor")) {
        ReadInt(*colors, u"from", style.from, Presence::Required);
        ReadInt(*colors, u"to", style.to, Presence::Required);
        ReadInt(*colors, u"fromColor", style.fromColor, Presence::Optional);
        ReadInt(*colors, u"toColor", style.toColor, Presence::Optional);
        ReadInt(*colors, u"termColor", style.termColor, Presence::Optional);
        ReadInt(*colors, u"digitColor", style.digitColor, Presence::Optional);
        ReadInt(*colors, u"PunctColor", style.PunctColor, Presence::Optional);
    }
    if (const JsonValue* trans = FindObject(document, u"transPara")) {
        ReadInt(*trans, u"transType", style.transType, Presence::Optional);
        ReadInt(*trans, u"transSelListType", style.transSelListType, Presence::Optional);
        ReadInt(*trans, u"transAllListType", style.transAllListType, Presence::Optional);
    }
    if (const JsonValue* paragraph = FindObject(document, u"paragraph")) {
        ReadInt(*paragraph, u"fontCustom", style.fontCustom, Presence::Required);
        ReadString(*paragraph, u"fontName", style.fontName, Presence::Required);
        ReadInt(*paragraph, u"paragraphAlign", style.paragraphAlign, Presence::Required);
        ReadInt(*paragraph, u"lineSpacingRule", style.lineSpacingRule, Presence::Required);
        ReadFloat(*paragraph, u"lineSpacing", style.lineSpacing, Presence::Required);
    }
}

// Date-times are written in one fixed month/day/year form, so they are read back in the
// matching (US English) convention whatever the user's locale.
void ReadDateTime(const JsonValue& object, std::u16string_view name,
                  quillora::text::COleDateTime& field) {
    const JsonValue* member = FindMember(object, name);
    if (member != nullptr && member->IsString()) {
        field.ParseDateTime(quillora::engine::StringOf(*member), quillora::win::kLangEnglishUS);
    }
}

void ParseLogin(const JsonValue& document, CLogin& login) {
    const JsonValue* object = FindObject(document, u"login");
    if (object == nullptr) {
        return;
    }
    ReadString(*object, u"account", login.account, Presence::Required);
    ReadString(*object, u"name", login.name, Presence::Optional);
    ReadString(*object, u"encryPsw", login.encryptedPassword, Presence::Optional);
    ReadInt(*object, u"tid", login.tid, Presence::Optional);
    ReadInt(*object, u"autoLogin", login.autoLogin, Presence::Optional);
    ReadInt(*object, u"expire", login.expire, Presence::Optional);
    ReadInt(*object, u"lognum", login.lognum, Presence::Optional);
    ReadDateTime(*object, u"lastLoginTime", login.lastLoginTime);
    ReadDateTime(*object, u"lastUsetime", login.lastUseTime);
}

void ParseCorpora(const JsonValue& document, CCorporaLib& corpora) {
    const JsonValue* list = FindMember(document, u"corporalib");
    if (list == nullptr || !list->IsArray()) {
        return;
    }
    corpora.localList.clear();
    for (const JsonValue& element : list->GetArray()) {
        if (!element.IsObject()) {
            continue;
        }
        _Corpora corpus;
        ReadInt(element, u"id", corpus.id, Presence::Required);
        ReadInt(element, u"type", corpus.lasType, Presence::Required);
        ReadInt(element, u"status", corpus.status, Presence::Required);
        ReadInt(element, u"sort", corpus.sort, Presence::Required);
        ReadInt(element, u"matching", corpus.matching, Presence::Required);
        corpora.localList.push_back(std::move(corpus));
    }
}

void WriteStyle(quillora::engine::CJsonWriter& writer, const CCustomStyle& style) {
    writer.Key(u"hilightColor");
    writer.StartObject();
    writer.Member(u"from", style.from);
    writer.Member(u"to", style.to);
    writer.Member(u"fromColor", style.fromColor);
    writer.Member(u"toColor", style.toColor);
    writer.Member(u"termColor", style.termColor);
    writer.Member(u"digitColor", style.digitColor);
    writer.Member(u"PunctColor", style.PunctColor);
    writer.EndObject();

    writer.Key(u"transPara");
    writer.StartObject();
    writer.Member(u"transType", style.transType);
    writer.Member(u"transSelListType", style.transSelListType);
    writer.Member(u"transAllListType", style.transAllListType);
    writer.EndObject();

    writer.Key(u"paragraph");
    writer.StartObject();
    writer.Member(u"fontCustom", style.fontCustom);
    writer.Member(u"fontName", style.fontName);
    writer.Member(u"paragraphAlign", style.paragraphAlign);
    writer.Member(u"lineSpacingRule", style.lineSpacingRule);
    writer.Key(u"lineSpacing");
    writer.Double(static_cast<double>(style.lineSpacing));
    writer.EndObject();
}

void WriteLogin(quillora::engine::CJsonWriter& writer, const CLogin& login) {
    writer.Key(u"login");
    writer.StartObject();
    writer.Member(u"account", login.account);
    writer.Member(u"name", login.name);
    writer.Member(u"encryPsw", login.encryptedPassword);
    writer.Member(u"tid", login.tid);
    writer.Member(u"autoLogin", login.autoLogin);
    writer.Member(u"expire", login.expire);
    writer.Member(u"lognum", login.lognum);
    writer.Member(u"lastLoginTime", login.lastLoginTime.Format(kDateTimeFormat));
    writer.Member(u"lastUsetime", login.lastUseTime.Format(kDateTimeFormat));
    writer.EndObject();
}

// The service's list when there is one, else the local choices; each record's position in the
// sorted list becomes its sort key.
void WriteCorpora(quillora::engine::CJsonWriter& writer, CCorporaLib& corpora) {
    const std::vector<_Corpora>& list =
        corpora.remoteList.empty() ? corpora.localList : corpora.remoteList;
    if (list.empty()) {
        return;
    }
    corpora.Resort();
    writer.Key(u"corporalib");
    writer.StartArray();
    for (std::size_t position = 0; position < list.size(); ++position) {
        const _Corpora& corpus = list[position];
        writer.StartObject();
        writer.Member(u"id", corpus.id);
        writer.Member(u"type", corpus.lasType);
        writer.Member(u"status", corpus.status);
        writer.Member(u"sort", static_cast<int>(position));
        writer.Member(u"matching", corpus.matching);
        writer.EndObject();
    }
    writer.EndArray();
}

}  // namespace

void CConfig::ReadConfigFile() {
    quillora::RunGuarded("CConfig::ReadConfigFile", [&] {
        const auto bytes = quillora::engine::ReadFileBytes(GetConfigFilePath());
        if (!bytes) {
            return;
        }
        quillora::engine::JsonDocument document;
        if (quillora::engine::ParseJson(*bytes, document)) {
            ParseConfigFile(document, m_login, m_general);
        }
    });
}

void CConfig::ParseConfigFile(const JsonValue& document, CLogin& login, CGeneralConfig& general) {
    if (!document.IsObject()) {
        return;
    }
    ParseGeneral(document, general);
    ParseStyle(document, m_customStyle);
    ParseLogin(document, login);
    ParseCorpora(document, m_corporaLib);
    ReadServiceSettings(document, ServiceSettings());
}

void CConfig::WriteConfigFile() {
    quillora::RunGuarded("CConfig::WriteConfigFile", [&] {
        quillora::engine::CJsonWriter writer;
        writer.StartObject();
        writer.Key(u"general");
        writer.StartObject();
        writer.Member(u"language", static_cast<int>(m_general.GetLanguage()));
        writer.EndObject();
        WriteStyle(writer, m_customStyle);
        WriteLogin(writer, m_login);
        WriteCorpora(writer, m_corporaLib);
        WriteServiceSettings(writer, ServiceSettings());
        writer.EndObject();
        quillora::engine::ReplaceFile(GetConfigFilePath(), writer.GetText(),
                                      quillora::engine::FileAccess::OwnerOnly);
    });
}
