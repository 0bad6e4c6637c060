#pragma once

#include <httplib.h>
#include <rapidjson/document.h>

#include <optional>
#include <string>

#include "service/ServiceContext.h"

namespace quillora::service {

// The token of an "Authorization: bearer ..." header; empty when there is none.
std::string BearerToken(const httplib::Request& request);
// True when the "apikey" header holds an accepted key.
bool HasAcceptedApiKey(const httplib::Request& request, const ServiceSettings& settings);
// The account of the request's bearer token; refuses the request when there is none.
std::optional<Account> Authenticate(ServiceContext& context, const httplib::Request& request,
                                    httplib::Response& response);
// The body as a JSON object in valid UTF-8; refuses the request otherwise.
bool ParseJsonBody(const httplib::Request& request, httplib::Response& response,
                   rapidjson::Document& document);
// A string member of an object, or nothing.
std::optional<std::string> StringMember(const rapidjson::Value& object, const char* name);
// A query value in valid UTF-8, or nothing.
std::optional<std::string> QueryValue(const httplib::Request& request, const char* name);
// A positive id from a path, or nothing.
std::optional<std::int64_t> PathId(const std::string& text);

}  // namespace quillora::service
