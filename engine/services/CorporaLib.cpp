#include "quillora/CorporaLib.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "engine/config/JsonMembers.h"
#include "engine/services/FixedText.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ServiceReply.h"
#include "platform/text/Convert.h"
#include "platform/text/Format.h"
#include "quillora/Config.h"

using quillora::engine::JsonValue;
using quillora::engine::Presence;

namespace {

constexpr int kNotJson = 1;
constexpr int kNoPairId = 2;
// Libraries with this many entries or more are too big to download for the term check.
constexpr int kMaxPrefetchItems = 500;
constexpr int kTermLibrary = 1;
constexpr int kMemory = 0;
constexpr int kEnabled = 1;
constexpr int kAnyValue = -1;

enum class Body { None, Json };

// One request of its own client, with the account's token; the transfer result.
int Send(const std::u16string& url, const std::u16string& token, Body kind, std::string body,
         std::string& reply) {
    CHttpClient client;
    if (kind == Body::Json) {
        client.AddHeader(u"Content-Type: application/json");
    }
    client.AddHeader(u"authorization: bearer " + token);
    client.SetUserAgent(kServiceUserAgent);
    const int result =
        kind == Body::Json ? client.Request(url, std::move(body)) : client.Request(url);
    reply = client.Response();
    return result;
}

// Joins the entries of the enabled libraries of one type, leaving out any entry that would
// no longer fit the buffer whole.
template <typename Describe>
void JoinEnabled(const std::vector<_Corpora>& list, int type, Describe describe, char16_t* buffer) {
    std::u16string joined;
    for (const _Corpora& library : list) {
        if (library.status != kEnabled || library.lasType != type) {
            continue;
        }
        std::u16string entry = (joined.empty() ? u"" : u",") + describe(library);
        if (joined.size() + entry.size() < CCorporaLib::kLibStrUnits) {
            joined += entry;
        }
    }
    CopyToFixed(joined, buffer, CCorporaLib::kLibStrUnits);
}

}  // namespace

void CCorporaLib::InitConfig(const std::u16string& las, const std::u16string& lasAdd,
                             const std::u16string& exportLas, const std::u16string& token) {
    lasUrl = las;
    lasAddUrl = lasAdd;
    exportLasUrl = exportLas;
    authToken = token;
}

void CCorporaLib::InitList(int force) {
    if (force == 0 && listInited == 1) {
        return;
    }
    if (FetchAllList() != 0) {
        return;
    }
    for (_Corpora& library : remoteList) {
        auto local = std::find(localList.begin(), localList.end(), library);
        if (local != localList.end()) {
            library.matching = local->matching;
            library.status = local->status;
            library.sort = local->sort;
        }
    }
    Resort();
    listInited = 1;
}

int CCorporaLib::FetchAllList() {
    std::string reply;
    if (int result = Send(lasUrl, authToken, Body::None, {}, reply); result != 0) {
        return result;
    }
    remoteList.clear();
    return ParseResult(reply);
}

int CCorporaLib::ParseResult(std::string_view reply) {
    ServiceDocument document;
    if (ParseServiceReply(reply, document) != 0) {
        return kNotJson;
    }
    if (!document.IsArray()) {
        return 0;
    }
    for (const JsonValue& element : document.GetArray()) {
        if (!element.IsObject()) {
            continue;
        }
        _Corpora library;
        using quillora::engine::ReadInt;
        using quillora::engine::ReadString;
        ReadInt(element, u"id", library.id, Presence::Optional);
        ReadString(element, u"name", library.name, Presence::Optional);
        ReadString(element, u"description", library.description, Presence::Optional);
        ReadString(element, u"srcLang", library.srcLang, Presence::Optional);
        ReadString(element, u"tgtLang", library.tgtLang, Presence::Optional);
        ReadInt(element, u"field", library.field, Presence::Optional);
        ReadInt(element, u"numItems", library.numItems, Presence::Optional);
        ReadInt(element, u"lasType", library.lasType, Presence::Optional);
        remoteList.push_back(std::move(library));
    }
    return 0;
}

void CCorporaLib::FetchAllItems() {
    InitList(1);
    for (_Corpora& library : remoteList) {
        if (library.status == kEnabled && library.numItems < kMaxPrefetchItems) {
            FetchItems(&library);
        }
    }
}

void CCorporaLib::FetchItems(_Corpora* library) {
    if (library == nullptr) {
        return;
    }
    std::string reply;
    const std::u16string url = quillora::text::Format(exportLasUrl, library->id);
    if (Send(url, authToken, Body::None, {}, reply) == 0) {
        ParseItems(reply, *library);
    }
}

void CCorporaLib::ParseItems(std::string_view reply, _Corpora& library) {
    library.items.clear();
    const std::u16string text = quillora::text::Utf8ToUtf16(reply);
    std::vector<std::u16string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = std::min(text.find(u'\n', start), text.size());
        if (end > start) {
            lines.emplace_back(text.data() + start, end - start);
        }
        start = end + 1;
    }
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        library.items.push_back({std::u16string(lines[i]), std::u16string(lines[i + 1])});
    }
}

int CCorporaLib::AddCorporaData(int id, const std::u16string& source,
                                const std::u16string& target) {
    std::string reply;
    const std::u16string url = quillora::text::Format(lasAddUrl, id);
    if (int result = Send(url, authToken, Body::Json, ToAddJson(source, target), reply);
        result != 0) {
        return result;
    }
    return ParseAddResult(reply);
}

std::string CCorporaLib::ToAddJson(const std::u16string& source,
                                   const std::u16string& target) const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (auto [key, text] : {std::pair{"src", &source}, std::pair{"tgt", &target}}) {
        const std::string utf8 = quillora::text::Utf16ToUtf8(*text);
        writer.Key(key);
        writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

int CCorporaLib::ParseAddResult(std::string_view reply) {
    ServiceDocument document;
    if (ParseServiceReply(reply, document) != 0) {
        return kNotJson;
    }
    if (document.IsObject() && quillora::engine::FindMember(document, u"id") == nullptr) {
        return kNoPairId;
    }
    return 0;
}

void CCorporaLib::Resort() {
    const auto bySort = [](const _Corpora& a, const _Corpora& b) { return a.sort < b.sort; };
    std::stable_sort(remoteList.begin(), remoteList.end(), bySort);
    std::stable_sort(localList.begin(), localList.end(), bySort);
}

void CCorporaLib::UpdateLoal(const _Corpora& library) {
    auto local = std::find(localList.begin(), localList.end(), library);
    if (local == localList.end()) {
        localList.push_back(library);
        return;
    }
    local->sort = library.sort;
    local->status = library.status;
    local->matching = library.matching;
}

int CCorporaLib::FindList(std::vector<_Corpora*>& out, const _Corpora& filter) {
    int matches = 0;
    for (_Corpora& library : remoteList) {
        if (library.lasType != filter.lasType ||
            (!filter.name.empty() && library.name.find(filter.name) == std::u16string::npos) ||
            (!filter.srcLang.empty() && library.srcLang != filter.srcLang) ||
            (!filter.tgtLang.empty() && library.tgtLang != filter.tgtLang) ||
            (filter.field != kAnyValue && library.field != filter.field) ||
            (filter.status != kAnyValue && library.status != filter.status)) {
            continue;
        }
        out.push_back(&library);
        ++matches;
    }
    return matches;
}

void CCorporaLib::GetTermLibStr(char16_t* buffer) const {
    JoinEnabled(
        remoteList, kTermLibrary,
        [](const _Corpora& library) { return quillora::text::Format(u"%d", library.id); }, buffer);
}

void CCorporaLib::GetMemLibStr(char16_t* buffer) const {
    JoinEnabled(
        remoteList, kMemory,
        [](const _Corpora& library) {
            return quillora::text::Format(u"%d:%.2f", library.id, library.matching / 100.0);
        },
        buffer);
}

int Trans_FetchAllItems() {
    CConfig::GetConfig()->GetCorporaLib()->FetchAllItems();
    return 1;
}
