/*
 * Reads credentials, JSON bodies, query values and path ids from requests. The helpers that take a
 * response write the refusal themselves, so a caller only returns when they give false or nothing.
 */
#include "service/RequestInput.h"

#include <strings.h>

#include <charconv>

#include "platform/json/Json.h"
#include "service/Credentials.h"
#include "service/Replies.h"
#include "service/Utf8.h"

namespace quillora::service {

std::string BearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    // The scheme is matched without regard to case, and at least one character must follow it:
    // "Bearer abc" gives "abc", and "Bearer " gives empty. The rest is not trimmed.
    constexpr std::string_view kScheme = "bearer ";
    if (header.size() <= kScheme.size() ||
        strncasecmp(header.c_str(), kScheme.data(), kScheme.size()) != 0) {
        return {};
    }
    return header.substr(kScheme.size());
}

bool HasAcceptedApiKey(const httplib::Request& request, const ServiceSettings& settings) {
    const std::string key = request.get_header_value("apikey");
    bool accepted = false;
    // Every key is compared, so the time says nothing about which one came close.
    for (const std::string& known : settings.apiKeys) {
        // SecretsEqual comes first, so a match already found cannot cut the later comparisons
        // short.
        accepted = SecretsEqual(key, known) || accepted;
    }
    // An empty header is refused even when a configured key would equal it.
    return accepted && !key.empty();
}

std::optional<Account> Authenticate(ServiceContext& context, const httplib::Request& request,
                                    httplib::Response& response) {
    std::optional<Account> account = context.accounts.FindByToken(BearerToken(request));
    if (!account) {
        RefuseUnauthorized(response);
    }
    return account;
}

bool ParseJsonBody(const httplib::Request& request, httplib::Response& response,
                   rapidjson::Document& document) {
    // Arrays and bare values such as 42 parse but are refused here.
    if (json::Parse(request.body, document).IsError() || !document.IsObject()) {
        RefuseBadInput(response, "The body is not a JSON object in UTF-8");
        return false;
    }
    return true;
}

std::optional<std::string> StringMember(const rapidjson::Value& object, const char* name) {
    const auto member = object.FindMember(name);
    // A number or other non-string value is not converted; it gives nothing.
    if (member == object.MemberEnd() || !member->value.IsString()) {
        return std::nullopt;
    }
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

std::optional<std::string> QueryValue(const httplib::Request& request, const char* name) {
    if (!request.has_param(name)) {
        return std::nullopt;
    }
    std::string value = request.get_param_value(name);
    if (!IsValidUtf8(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> PathId(const std::string& text) {
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Text with trailing characters ("12a"), zero or negative values ("-3") and values out of the
    // int64 range all give nothing.
    if (error != std::errc() || end != text.data() + text.size() || id <= 0) {
        return std::nullopt;
    }
    return id;
}

}  // namespace quillora::service
