#include "platform/win/Resources.h"

#include <rapidjson/document.h>

#include <cstdlib>

#include "platform/json/Json.h"
#include "platform/text/Convert.h"

namespace quillora::win {

CResourceModule::CResourceModule(const EmbeddedResource* table) : m_table(table) {}

CResourceModule::~CResourceModule() = default;

std::optional<std::string_view> CResourceModule::Find(std::string_view type, int id,
                                                      LANGID language) const {
    if (language == 0) {
        language = GetThreadUILanguage();
    }
    const EmbeddedResource* neutral = nullptr;
    const EmbeddedResource* english = nullptr;
    const EmbeddedResource* any = nullptr;
    for (const EmbeddedResource* r = m_table; r->type != nullptr; ++r) {
        if (r->id != id || type != r->type) {
            continue;
        }
        if (r->lang == language) {
            return std::string_view(reinterpret_cast<const char*>(r->data), r->size);
        }
        if (r->lang == 0) {
            neutral = r;
        } else if (r->lang == kLangEnglishUS) {
            english = r;
        } else if (any == nullptr) {
            any = r;
        }
    }
    for (const EmbeddedResource* r : {neutral, english, any}) {
        if (r != nullptr) {
            return std::string_view(reinterpret_cast<const char*>(r->data), r->size);
        }
    }
    return std::nullopt;
}

const std::map<int, std::u16string>* CResourceModule::StringTable(LANGID language) const {
    std::lock_guard lock(m_mutex);
    auto found = m_stringTables.find(language);
    if (found != m_stringTables.end()) {
        return found->second.get();
    }
    std::unique_ptr<std::map<int, std::u16string>> table;
    for (const EmbeddedResource* r = m_table; r->type != nullptr; ++r) {
        if (std::string_view(r->type) != "STRING" || r->lang != language) {
            continue;
        }
        rapidjson::Document document;
        const std::string_view source(reinterpret_cast<const char*>(r->data), r->size);
        if (json::Parse(source, document).IsError() || !document.IsObject()) {
            break;
        }
        table = std::make_unique<std::map<int, std::u16string>>();
        for (const auto& member : document.GetObject()) {
            if (member.value.IsString()) {
                (*table)[std::atoi(member.name.GetString())] = text::Utf8ToUtf16(
                    std::string_view(member.value.GetString(), member.value.GetStringLength()));
            }
        }
        break;
    }
    const auto* result = table.get();
    m_stringTables[language] = std::move(table);
    return result;
}

std::u16string CResourceModule::LoadString(int id, LANGID language) const {
    if (language == 0) {
        language = GetThreadUILanguage();
    }
    for (LANGID candidate : {language, kLangEnglishUS}) {
        if (const auto* table = StringTable(candidate)) {
            auto found = table->find(id);
            if (found != table->end()) {
                return found->second;
            }
        }
    }
    return {};
}

}  // namespace quillora::win
