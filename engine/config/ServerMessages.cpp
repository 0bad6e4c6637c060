#include "engine/config/ServerMessages.h"

#include "common/Guard.h"
#include "engine/json/JsonFile.h"
#include "engine/json/JsonMembers.h"
#include "platform/text/Format.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"

namespace quillora::engine {
namespace {

constexpr int kServerMessageResource = 133;

}  // namespace

void CServerMessages::Load(std::string_view json) {
    JsonDocument document;
    if (!ParseJson(json, document) || !document.IsObject()) {
        return;
    }
    for (const auto& member : document.GetObject()) {
        if (member.value.IsString()) {
            m_texts.emplace(StringOf(member.name), StringOf(member.value));
        }
    }
}

std::u16string CServerMessages::Lookup(int code) const {
    for (const std::u16string& key : {text::Format(u"%d", code), std::u16string(u"-1")}) {
        const auto found = m_texts.find(key);
        if (found != m_texts.end()) {
            return found->second;
        }
    }
    return {};
}

CServerMessages& ServerMessages() {
    static CServerMessages* const table = new CServerMessages();
    return *table;
}

std::u16string GetServerMessage(int code) {
    return ServerMessages().Lookup(code);
}

}  // namespace quillora::engine

void CConfig::InitMessage() {
    quillora::RunGuarded("CConfig::InitMessage", [&] {
        const auto resource =
            quillora::win::ModuleResources().Find("JSON", quillora::engine::kServerMessageResource);
        if (resource) {
            quillora::engine::ServerMessages().Load(*resource);
        }
    });
}
