// Reading and writing the catalogue files dict_zh_CN.json and dict_en_US.json.
#include <optional>
#include <string>

#include "common/Guard.h"
#include "engine/json/JsonFile.h"
#include "engine/json/JsonMembers.h"
#include "engine/json/JsonWriter.h"
#include "platform/text/Format.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"

namespace {

using quillora::engine::FindMember;
using quillora::engine::JsonValue;
using quillora::engine::StringOf;

constexpr int kCatalogueResource = 131;

// The parts of a catalogue document, found only when each has the type the format gives it;
// a document with a part of another type is not applied at all.
struct CatalogueParts {
    const JsonValue* languages = nullptr;
    const JsonValue* professions = nullptr;
    const JsonValue* langMap = nullptr;
    const JsonValue* translates = nullptr;
};

bool HasType(const JsonValue* member, rapidjson::Type type) {
    return member == nullptr || member->GetType() == type;
}

std::optional<CatalogueParts> FindCatalogueParts(const JsonValue& document) {
    const JsonValue* config = FindMember(document, u"translateConfig");
    if (config == nullptr || !config->IsObject()) {
        return std::nullopt;
    }
    CatalogueParts parts{FindMember(*config, u"languages"), FindMember(*config, u"professions"),
                         FindMember(*config, u"lang_map"), FindMember(*config, u"translates")};
    if (!HasType(parts.languages, rapidjson::kObjectType) ||
        !HasType(parts.professions, rapidjson::kObjectType) ||
        !HasType(parts.langMap, rapidjson::kObjectType) ||
        !HasType(parts.translates, rapidjson::kArrayType)) {
        return std::nullopt;
    }
    return parts;
}

// Resources come in English and Chinese; the catalogue file of a language takes the variant its
// name stands for, whatever the thread's UI language is at the moment.
quillora::win::LANGID ResourceLanguage(quillora::win::LANGID language) {
    return language == quillora::win::kLangChinesePRC ? quillora::win::kLangChinesePRC
                                                      : quillora::win::kLangEnglishUS;
}

}  // namespace

void CConfig::ReadDictFile() {
    quillora::RunGuarded("CConfig::ReadDictFile", [&] {
        const auto bytes = quillora::engine::ReadFileBytes(GetDictFilePath(GetLanguage()));
        if (!bytes) {
            InitDictFile();
            return;
        }
        quillora::engine::JsonDocument document;
        if (quillora::engine::ParseJson(*bytes, document)) {
            ParseDictFile(document, m_translateConfig);
            m_translateConfig.Init();
        }
    });
}

void CConfig::InitDictFile() {
    quillora::RunGuarded("CConfig::InitDictFile", [&] {
        const auto resource = quillora::win::ModuleResources().Find(
            "JSON", kCatalogueResource, ResourceLanguage(GetLanguage()));
        if (!resource) {
            return;
        }
        quillora::engine::JsonDocument document;
        if (!quillora::engine::ParseJson(*resource, document)) {
            return;
        }
        ParseDictFile(document, m_translateConfig);
        m_translateConfig.Init();
        WriteDictFile();
    });
}

void CConfig::ParseDictFile(const JsonValue& document, CTranslateConfig& catalogue) {
    const auto parts = FindCatalogueParts(document);
    if (!parts) {
        return;
    }
    static const JsonValue kEmptyObject(rapidjson::kObjectType);
    static const JsonValue kEmptyArray(rapidjson::kArrayType);
    ParseLanguages(parts->languages ? *parts->languages : kEmptyObject, catalogue);
    ParseProfessions(parts->professions ? *parts->professions : kEmptyObject, catalogue);
    if (parts->langMap != nullptr) {
        ParseLangMap(*parts->langMap, catalogue);
    }
    ParseTranslates(parts->translates ? *parts->translates : kEmptyArray, catalogue);
}

void CConfig::ParseLanguages(const JsonValue& languages, CTranslateConfig& catalogue) {
    catalogue.ClearLanguages();
    if (!languages.IsObject()) {
        return;
    }
    for (const auto& member : languages.GetObject()) {
        if (member.value.IsString()) {
            catalogue.GetAllLanguages().push_back(std::make_unique<CSupportLanguage>(
                std::u16string(StringOf(member.name)), StringOf(member.value)));
        }
    }
}

void CConfig::ParseProfessions(const JsonValue& professions, CTranslateConfig& catalogue) {
    catalogue.ClearProfessions();
    if (!professions.IsObject()) {
        return;
    }
    for (const auto& member : professions.GetObject()) {
        if (member.value.IsString()) {
            catalogue.GetAllProfessions().push_back(std::make_unique<CProfession>(
                std::u16string(StringOf(member.name)), StringOf(member.value),
                CSimpleDict::TextForm::IndexAndName));
        }
    }
}

void CConfig::ParseLangMap(const JsonValue& langMap, CTranslateConfig& catalogue) {
    catalogue.ClearLangMap();
    if (!langMap.IsObject()) {
        return;
    }
    for (const auto& member : langMap.GetObject()) {
        if (member.value.IsString()) {
            catalogue.GetLangMap().Add(StringOf(member.name),
                                       std::u16string(StringOf(member.value)));
        }
    }
}

// A direction is an array whose first three elements are strings; anything else is skipped.
void CConfig::ParseTranslates(const JsonValue& translates, CTranslateConfig& catalogue) {
    catalogue.ClearTranslates();
    if (!translates.IsArray()) {
        return;
    }
    for (const JsonValue& element : translates.GetArray()) {
        if (!element.IsArray() || element.Size() < 3 || !element[0].IsString() ||
            !element[1].IsString() || !element[2].IsString()) {
            continue;
        }
        catalogue.GetTranslate().push_back(std::make_unique<CTranslateDict>(
            std::u16string(StringOf(element[0])), std::u16string(StringOf(element[1])),
            std::u16string(StringOf(element[2]))));
    }
}

// The language map is stored as well, so that a catalogue written here still maps the user's
// language when it is read back.
void CConfig::WriteDictFile() {
    quillora::RunGuarded("CConfig::WriteDictFile", [&] {
        const CTranslateConfig& catalogue = m_translateConfig;
        quillora::engine::CJsonWriter writer;
        writer.StartObject();
        writer.Key(u"translateConfig");
        writer.StartObject();
        writer.Key(u"languages");
        writer.StartObject();
        for (const auto& language : catalogue.GetAllLanguages()) {
            writer.Member(language->GetCode(), language->GetName());
        }
        writer.EndObject();
        writer.Key(u"professions");
        writer.StartObject();
        for (const auto& profession : catalogue.GetAllProfessions()) {
            writer.Member(
                profession->GetCode(),
                quillora::text::Format(u"%d,%s", profession->GetIndex(), profession->GetName()));
        }
        writer.EndObject();
        writer.Key(u"lang_map");
        writer.StartObject();
        for (const auto& [id, code] : catalogue.GetLangMap().GetEntries()) {
            writer.Member(quillora::text::Format(u"0x%04X", id), code);
        }
        writer.EndObject();
        writer.Key(u"translates");
        writer.StartArray();
        for (const auto& translate : catalogue.GetTranslate()) {
            writer.StartArray();
            writer.String(translate->GetFromCode());
            writer.String(translate->GetToCode());
            writer.String(translate->GetProfessionCode());
            writer.EndArray();
        }
        writer.EndArray();
        writer.EndObject();
        writer.EndObject();
        quillora::engine::ReplaceFile(GetDictFilePath(GetLanguage()), writer.GetText(),
                                      quillora::engine::FileAccess::Everyone);
    });
}
