#include "quillora/Login.h"

#include <cmath>

#include "engine/config/JsonMembers.h"
#include "engine/services/ServiceReply.h"
#include "platform/text/Format.h"
#include "platform/text/UrlEncode.h"
#include "quillora/Cipher.h"
#include "quillora/Config.h"

using quillora::engine::JsonValue;
using quillora::engine::Presence;
using quillora::text::COleDateTime;
using quillora::text::DateTimeStatus;

namespace {

constexpr int kSignedIn = 0;
constexpr int kSignedOut = 1;
constexpr int kNotJson = 1;

// The calendar day of a date-time (OLE dates keep the day in the whole part, toward zero).
double CalendarDay(const COleDateTime& time) {
    return std::trunc(time.GetValue());
}

}  // namespace

CLogin::CLogin() {
    m_client.SetUserAgent(kServiceUserAgent);
}
CLogin::CLogin(const CLogin& other) = default;
CLogin& CLogin::operator=(const CLogin& other) = default;
CLogin::~CLogin() = default;

void CLogin::InitApi(const std::u16string& init, const std::u16string& login,
                     const std::u16string& logout, const std::u16string& user) {
    initUrl = init;
    loginUrl = login;
    logoutUrl = logout;
    userUrl = user;
}

int CLogin::DoLogin(int automatic) {
    // Both times count the attempt, whatever its outcome.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    lastUseTime = now;
    if (automatic == 0) {
        lastLoginTime = now;
    }
    using quillora::text::UrlEncode;
    const std::u16string url =
        quillora::text::Format(loginUrl, UrlEncode(account), UrlEncode(GetPassword()));
    int result = m_client.Request(url);
    if (result == 0) {
        result = ParseLoginResult(m_client.Response());
    }
    loginStatus = result;
    return result;
}

int CLogin::ParseLoginResult(std::string_view response) {
    ServiceDocument document;
    if (ParseServiceReply(response, document) != 0) {
        return kNotJson;
    }
    if (!document.IsObject()) {
        return kNotJson;
    }
    const JsonValue* code = quillora::engine::FindMember(document, u"code");
    const JsonValue* token = quillora::engine::FindMember(document, u"access_token");
    quillora::engine::ReadString(document, u"access_token", accessToken, Presence::Optional);
    quillora::engine::ReadString(document, u"m_strAccount", account, Presence::Optional);
    quillora::engine::ReadInt(document, u"tid", tid, Presence::Optional);
    if (code != nullptr) {
        return code->IsInt() ? code->GetInt() : kNotJson;
    }
    // An error page in JSON (a gateway's 500, say) carries neither: it is no sign-in.
    return token != nullptr && token->IsString() ? 0 : kNotJson;
}

int CLogin::DoLogout() {
    loginStatus = kSignedOut;
    return 1;
}

int CLogin::IsLoginInOK() const {
    return loginStatus == kSignedIn ? 1 : 0;
}

int CLogin::IsAutoLogin() const {
    return autoLogin;
}

int CLogin::NeedAutoLogin() const {
    if (autoLogin == 0 || account.empty() || lastLoginTime.GetStatus() != DateTimeStatus::valid) {
        return 0;
    }
    const double days = CalendarDay(COleDateTime::GetCurrentTime()) - CalendarDay(lastLoginTime);
    return days <= expire ? 1 : 0;
}

int CLogin::GetRoles(std::vector<TRole>& roles) {
    // Encoded like the sign-in address, so that no character of them can reshape the address.
    using quillora::text::UrlEncode;
    const std::u16string url =
        quillora::text::Format(initUrl, UrlEncode(account), UrlEncode(GetPassword()));
    const int result = m_client.Request(url);
    if (result != 0) {
        return result;
    }
    return ParseRoleResult(m_client.Response(), roles);
}

int CLogin::ParseRoleResult(std::string_view response, std::vector<TRole>& roles) {
    ServiceDocument document;
    if (ParseServiceReply(response, document) != 0) {
        return kNotJson;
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

std::u16string& CLogin::GetPassword() {
    if (!encryptedPassword.empty()) {
        quillora::engine::DecryptFromHex(encryptedPassword, password);
    }
    return password;
}

void CLogin::SetPassword(const std::u16string& text) {
    password = text;
    if (!text.empty()) {
        quillora::engine::EncryptToHex(text, encryptedPassword);
    }
}

int Trans_IsLoginOk() {
    return CConfig::GetConfig()->GetLogin()->IsLoginInOK();
}
