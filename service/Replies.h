#pragma once

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace quillora::service {

// Codes of refusals, as the clients' message table knows them.
namespace code {
inline constexpr int kBadInput = 40000;
inline constexpr int kNoEngine = 40003;
inline constexpr int kPasswordError = 40020;
inline constexpr int kCredentialsMissing = 40026;
inline constexpr int kApplicationMissing = 40029;
inline constexpr int kSignInPaused = 40034;
inline constexpr int kUnauthorized = 40101;
inline constexpr int kApiKeyRefused = 40102;
inline constexpr int kTooManyRequests = 40301;
inline constexpr int kNotFound = 40400;
inline constexpr int kServerError = 50001;
}  // namespace code

// A compact JSON reply under construction.
class CJsonReply {
public:
    CJsonReply() : m_writer(m_buffer) {}
    rapidjson::Writer<rapidjson::StringBuffer>& operator*() { return m_writer; }
    rapidjson::Writer<rapidjson::StringBuffer>* operator->() { return &m_writer; }
    void Member(const char* key, std::string_view value);
    void Member(const char* key, std::int64_t value);
    // Sends what was written.
    void Send(httplib::Response& response, int status = 200);

private:
    rapidjson::StringBuffer m_buffer;
    rapidjson::Writer<rapidjson::StringBuffer> m_writer;
};

// A refusal with a code and a sentence; status text only where the translation client reads
// one ("UNAUTHORIZED", "FORBIDDEN", ...), since a refusal without it is taken for a refused key.
void Refuse(httplib::Response& response, int httpStatus, int code, std::string_view message,
            std::string_view status = {});

// The refusals every route shares.
void RefuseBadInput(httplib::Response& response, std::string_view why);
void RefuseUnauthorized(httplib::Response& response);
void RefuseApiKey(httplib::Response& response);
void RefuseNotFound(httplib::Response& response);

}  // namespace quillora::service
