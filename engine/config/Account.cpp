// The account record that config.json keeps; signing in is the services' part (services/Login.cpp).
#include <cmath>

#include "common/Guard.h"
#include "quillora/Cipher.h"
#include "quillora/Config.h"
#include "quillora/Login.h"

using quillora::text::COleDateTime;
using quillora::text::DateTimeStatus;

namespace {

constexpr int kSignedIn = 0;
constexpr int kSignedOut = 1;

// The calendar day of a date-time (OLE dates keep the day in the whole part, toward zero).
double CalendarDay(const COleDateTime& time) {
    return std::trunc(time.GetValue());
}

}  // namespace

CLogin::CLogin() = default;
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
    return quillora::RunGuarded(
        __func__, 0, [&]() -> int { return CConfig::GetConfig()->GetLogin()->IsLoginInOK(); });
}
