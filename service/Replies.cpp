/*
 * Builds compact JSON replies with a rapidjson writer over a string buffer, and Send copies what
 * was written into the response as UTF-8 JSON. Refuse writes the object {"code", an optional
 * "status", "message"}.
 */
#include "service/Replies.h"

namespace quillora::service {

void CJsonReply::Member(const char* key, std::string_view value) {
    m_writer.Key(key);
    // Passing the length writes views that are not null-terminated whole.
    m_writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void CJsonReply::Member(const char* key, std::int64_t value) {
    m_writer.Key(key);
    m_writer.Int64(value);
}

void CJsonReply::Send(httplib::Response& response, int status) {
    response.status = status;
    response.set_content(std::string(m_buffer.GetString(), m_buffer.GetSize()),
                         "application/json; charset=utf-8");
}

void Refuse(httplib::Response& response, int httpStatus, int code, std::string_view message,
            std::string_view status) {
    CJsonReply reply;
    reply->StartObject();
    reply.Member("code", code);
    // RefuseApiKey is the only shared refusal that leaves the status out, giving
    // {"code":40102,"message":"apikey authentication failed"}.
    if (!status.empty()) {
        reply.Member("status", status);
    }
    reply.Member("message", message);
    reply->EndObject();
    reply.Send(response, httpStatus);
}

void RefuseBadInput(httplib::Response& response, std::string_view why) {
    Refuse(response, 400, code::kBadInput, why, "BAD_REQUEST");
}

void RefuseUnauthorized(httplib::Response& response) {
    Refuse(response, 401, code::kUnauthorized, "User authentication failed", "UNAUTHORIZED");
}

void RefuseApiKey(httplib::Response& response) {
    Refuse(response, 401, code::kApiKeyRefused, "apikey authentication failed");
}

void RefuseNotFound(httplib::Response& response) {
    Refuse(response, 404, code::kNotFound, "No such resource", "NOT_FOUND");
}

}  // namespace quillora::service
