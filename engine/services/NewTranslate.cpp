#include "engine/services/NewTranslate.h"

#include <algorithm>

#include "common/Guard.h"
#include "engine/config/ServerMessages.h"
#include "engine/services/TranslateJson.h"
#include "platform/text/Convert.h"
#include "platform/text/Format.h"
#include "quillora/FixedText.h"

namespace quillora::engine {

namespace {

// A detected code fills at most this many units of the caller's 10-unit buffer.
constexpr std::size_t kDetectedCodeUnits = 9;

char16_t* NewString(std::u16string_view text) {
    char16_t* copy = new char16_t[text.size() + 1];
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = u'\0';
    return copy;
}

}  // namespace

CNewTranslate::CNewTranslate(std::unique_ptr<ITranslatorSettings> settings)
    : m_settings(std::move(settings)) {
    m_client.SetUserAgent(kServiceUserAgent);
    m_detectUrl = m_settings->DetectUrl();
    m_settings->EnsureApiKey();
}

void CNewTranslate::AddServiceHeaders(Authorization authorization) {
    m_client.AddHeader(u"Content-Type: application/json");
    m_client.AddHeader(u"apikey: " + m_settings->ApiKey());
    if (authorization == Authorization::Send) {
        m_client.AddHeader(u"Authorization: bearer " + m_settings->AccessToken());
    }
}

void CNewTranslate::DetectLanguage(const char16_t* text, char16_t* code) {
    quillora::RunGuarded("CNewTranslate::DetectLanguage", [&] {
        if (text == nullptr || code == nullptr) {
            return;
        }
        AddServiceHeaders(Authorization::Omit);
        if (m_client.Request(m_detectUrl, BuildDetectRequest(text)) != 0) {
            return;
        }
        if (std::optional<std::u16string> detected = ParseDetectReply(m_client.Response())) {
            const std::size_t kept = std::find(code, code + kDetectedCodeUnits + 1, u'\0') - code;
            if (kept < kDetectedCodeUnits) {
                CopyToFixed(*detected, code + kept, kDetectedCodeUnits - kept + 1);
            }
        }
    });
}

void CNewTranslate::SetParam(TransParam* param) {
    quillora::RunGuarded("CNewTranslate::SetParam", [&] {
        m_param = param;
        if (param == nullptr) {
            return;
        }
        const std::u16string pair = std::u16string(FixedText(param->fromCode)) + u"-" +
                                    std::u16string(FixedText(param->toCode));
        m_translateUrl = quillora::text::Format(m_settings->TranslateUrlPattern(),
                                                FixedText(param->professionCode), pair);
        m_translateUrlBytes =
            quillora::text::WideToMultiByte(m_translateUrl, quillora::text::kCpAcp);
    });
}

void CNewTranslate::FreeResult(char16_t* result) {
    delete[] result;
}

char16_t* CNewTranslate::ConvertChinese(const char16_t*, char16_t*, int, int*) {
    return nullptr;
}

char16_t* CNewTranslate::TranslateWith(const char16_t* text, TransParam* param) {
    SetParam(param);
    return Translate(text);
}

int CNewTranslate::ReservedOperation(int) {
    return 0;
}

char16_t* CNewTranslate::Translate(const char16_t* text) {
    return quillora::RunGuarded("CNewTranslate::Translate", nullptr, [&]() -> char16_t* {
        // Nothing to send: an empty text, or one that starts with a line break.
        if (text == nullptr || text[0] == u'\0' || text[0] == u'\r' || text[0] == u'\n') {
            return nullptr;
        }
        std::optional<std::u16string> result = Attempt(text);
        if (!result || result->empty()) {
            result = Attempt(text);  // one retry, whatever went wrong
        }
        return result ? NewString(*result) : nullptr;
    });
}

std::optional<std::u16string> CNewTranslate::Attempt(std::u16string_view text) {
    AddServiceHeaders(Authorization::Send);
    std::string body;
    if (m_param != nullptr && !FixedText(m_param->fromCode).empty()) {
        body = BuildTranslateRequest(*m_param, text);
    }
    m_client.SetUrl(m_translateUrlBytes);
    m_client.SetPostData(std::move(body));
    m_lastError = m_client.Perform();
    if (m_lastError != 0) {
        return std::nullopt;
    }
    std::u16string serviceMessage;
    std::optional<std::u16string> translation =
        ParseTranslateReply(m_client.Response(), m_lastError, &serviceMessage);
    if (!serviceMessage.empty()) {
        LearnServerMessage(m_lastError, serviceMessage);
    }
    return translation;
}

int CNewTranslate::GetErrorCode() {
    return m_lastError;
}

}  // namespace quillora::engine
