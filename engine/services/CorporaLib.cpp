// Listing the corpora, downloading their entries and adding term pairs.
#include "quillora/CorporaLib.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "common/Guard.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ServiceReplies.h"
#include "platform/text/Convert.h"
#include "platform/text/Format.h"
#include "quillora/Config.h"
#include "quillora/ResultCodes.h"

using quillora::engine::CHttpClient;
using quillora::engine::kServiceUserAgent;

namespace {

// Libraries with this many entries or more are too big to download for the term check.
constexpr int kMaxPrefetchItems = 500;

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

}  // namespace

void CCorporaLib::InitList(int force) {
    quillora::RunGuarded("CCorporaLib::InitList", [&] {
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
    });
}

int CCorporaLib::FetchAllList() {
    return quillora::RunGuarded(
        "CCorporaLib::FetchAllList", quillora::engine::kResultUnexpected, [&]() -> int {
            std::string reply;
            if (int result = Send(lasUrl, authToken, Body::None, {}, reply); result != 0) {
                return result;
            }
            remoteList.clear();
            return ParseResult(reply);
        });
}

int CCorporaLib::ParseResult(std::string_view reply) {
    return quillora::engine::ParseCorpusList(reply, remoteList);
}

void CCorporaLib::FetchAllItems() {
    quillora::RunGuarded("CCorporaLib::FetchAllItems", [&] {
        InitList(1);
        for (_Corpora& library : remoteList) {
            if (library.status == kEnabled && library.numItems < kMaxPrefetchItems) {
                FetchItems(&library);
            }
        }
    });
}

void CCorporaLib::FetchItems(_Corpora* library) {
    quillora::RunGuarded("CCorporaLib::FetchItems", [&] {
        if (library == nullptr) {
            return;
        }
        std::string reply;
        const std::u16string url = quillora::text::Format(exportLasUrl, library->id);
        if (Send(url, authToken, Body::None, {}, reply) == 0) {
            ParseItems(reply, *library);
        }
    });
}

void CCorporaLib::ParseItems(std::string_view reply, _Corpora& library) {
    library.items = quillora::engine::ParseCorpusItems(reply);
}

int CCorporaLib::AddCorporaData(int id, const std::u16string& source,
                                const std::u16string& target) {
    return quillora::RunGuarded(
        "CCorporaLib::AddCorporaData", quillora::engine::kResultUnexpected, [&]() -> int {
            std::string reply;
            const std::u16string url = quillora::text::Format(lasAddUrl, id);
            if (int result = Send(url, authToken, Body::Json, ToAddJson(source, target), reply);
                result != 0) {
                return result;
            }
            return ParseAddResult(reply);
        });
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
    return quillora::engine::ParseAddPairReply(reply);
}

int Trans_FetchAllItems() {
    return quillora::RunGuarded(__func__, 1, [&]() -> int {
        CConfig::GetConfig()->GetCorporaLib()->FetchAllItems();
        return 1;
    });
}
