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
    const std::lock_guard<std::mutex> hold(m_lock);
    for (const auto& member : document.GetObject()) {
        if (member.value.IsString()) {
            m_texts.emplace(StringOf(member.name), StringOf(member.value));
        }
    }
}

std::u16string CServerMessages::Lookup(int code) const {
    const std::lock_guard<std::mutex> hold(m_lock);
    const std::u16string key = text::Format(u"%d", code);
    if (const auto found = m_texts.find(key); found != m_texts.end()) {
        return found->second;
    }
    if (const auto found = m_learned.find(key); found != m_learned.end()) {
        return found->second;
    }
    const auto general = m_texts.find(u"-1");
    return general != m_texts.end() ? general->second : std::u16string();
}

void CServerMessages::Learn(int code, std::u16string_view text) {
    const std::lock_guard<std::mutex> hold(m_lock);
    m_learned.insert_or_assign(text::Format(u"%d", code), std::u16string(text));
}

CServerMessages& ServerMessages() {
    static CServerMessages* const table = new CServerMessages();
    return *table;
}

std::u16string GetServerMessage(int code) {
    return ServerMessages().Lookup(code);
}

void LearnServerMessage(int code, std::u16string_view text) {
    ServerMessages().Learn(code, text);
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
