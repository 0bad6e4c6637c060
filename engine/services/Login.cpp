// Signing in and reading the account's roles; the account record itself is configuration.
#include "quillora/Login.h"

#include "common/Guard.h"
#include "engine/json/JsonMembers.h"
#include "engine/json/ServiceReply.h"
#include "engine/services/HttpClient.h"
#include "platform/text/Format.h"
#include "platform/text/UrlEncode.h"
#include "quillora/ResultCodes.h"

using quillora::engine::CHttpClient;
using quillora::engine::JsonValue;
using quillora::engine::kServiceUserAgent;
using quillora::engine::ParseServiceReply;
using quillora::engine::Presence;
using quillora::engine::ServiceDocument;
using quillora::text::COleDateTime;

namespace {

// Sign-in and roles requests carry only the user agent.
int Request(const std::u16string& url, std::string& reply) {
    CHttpClient client;
    client.SetUserAgent(kServiceUserAgent);
    const int result = client.Request(url);
    reply = client.Response();
    return result;
}

}  // namespace

int CLogin::DoLogin(int automatic) {
    // Both times count the attempt, whatever its outcome.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    lastUseTime = now;
    if (automatic == 0) {
        lastLoginTime = now;
    }
    loginStatus = quillora::RunGuarded("CLogin::DoLogin", quillora::engine::kResultUnexpected, [&] {
        using quillora::text::UrlEncode;
        const std::u16string url =
            quillora::text::Format(loginUrl, UrlEncode(account), UrlEncode(GetPassword()));
        std::string reply;
        const int result = Request(url, reply);
        return result == 0 ? ParseLoginResult(reply) : result;
    });
    return loginStatus;
}

int CLogin::ParseLoginResult(std::string_view response) {
    ServiceDocument document;
    if (ParseServiceReply(response, document) != 0) {
        return quillora::engine::kResultNotJson;
    }
    if (!document.IsObject()) {
        return quillora::engine::kResultNotJson;
    }
    const JsonValue* code = quillora::engine::FindMember(document, u"code");
    const JsonValue* token = quillora::engine::FindMember(document, u"access_token");
    quillora::engine::ReadString(document, u"access_token", accessToken, Presence::Optional);
    quillora::engine::ReadString(document, u"m_strAccount", account, Presence::Optional);
    quillora::engine::ReadInt(document, u"tid", tid, Presence::Optional);
    if (code != nullptr) {
        return code->IsInt() ? code->GetInt() : quillora::engine::kResultNotJson;
    }
    // An error page in JSON (a gateway's 500, say) carries neither: it is no sign-in.
    return token != nullptr && token->IsString() ? 0 : quillora::engine::kResultNotJson;
}

int CLogin::GetRoles(std::vector<TRole>& roles) {
    return quillora::RunGuarded(
        "CLogin::GetRoles", quillora::engine::kResultUnexpected, [&]() -> int {
            // Encoded like the sign-in address, so that no character of them can reshape the
            // address.
            using quillora::text::UrlEncode;
            const std::u16string url =
                quillora::text::Format(initUrl, UrlEncode(account), UrlEncode(GetPassword()));
            std::string reply;
            if (const int result = Request(url, reply); result != 0) {
                return result;
            }
            return ParseRoleResult(reply, roles);
        });
}

int CLogin::ParseRoleResult(std::string_view response, std::vector<TRole>& roles) {
    ServiceDocument document;
    if (ParseServiceReply(response, document) != 0) {
        return quillora::engine::kResultNotJson;
    }
    if (document.IsObject()) {
        int code = 0;
        quillora::engine::ReadInt(document, u"code", code, Presence::Optional);
        return code;
    }
    if (document.IsArray()) {
        for (const JsonValue& element : document.GetArray()) {
            TRole role;
            quillora::engine::ReadInt(element, u"id", role.id, Presence::Optional);
            quillora::engine::ReadString(element, u"name", role.name, Presence::Optional);
            roles.push_back(std::move(role));
        }
    }
    return 0;
}
