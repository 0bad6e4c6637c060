#include "tests/support/HttpRequestReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quillora::testsupport {
namespace {

constexpr std::size_t kMaxLine = 64 * 1024;
constexpr std::size_t kMaxBody = 64 * 1024 * 1024;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
    for (const std::string& line : headerLines) {
        std::size_t colon = line.find(':');
        if (colon != std::string::npos && EqualsIgnoringCase(line.substr(0, colon), name)) {
            std::size_t start = line.find_first_not_of(" \t", colon + 1);
            return start == std::string::npos ? std::string() : line.substr(start);
        }
    }
    return std::nullopt;
}

bool CHttpRequestReader::Fill() {
    char chunk[16 * 1024];
    std::size_t got = m_stream.Read(chunk, sizeof chunk);
    m_buffer.append(chunk, got);
    return got > 0;
}

std::optional<std::string> CHttpRequestReader::ReadLine() {
    std::size_t end;
    while ((end = m_buffer.find("\r\n")) == std::string::npos) {
        if (m_buffer.size() > kMaxLine || !Fill()) {
            return std::nullopt;
        }
    }
    std::string line = m_buffer.substr(0, end);
    m_buffer.erase(0, end + 2);
    return line;
}

std::optional<std::string> CHttpRequestReader::ReadBytes(std::size_t count) {
    while (m_buffer.size() < count) {
        if (!Fill()) {
            return std::nullopt;
        }
    }
    std::string bytes = m_buffer.substr(0, count);
    m_buffer.erase(0, count);
    return bytes;
}

std::optional<RecordedRequest> CHttpRequestReader::Next() {
    std::optional<std::string> requestLine = ReadLine();
    if (!requestLine) {
        return std::nullopt;
    }
    std::size_t firstSpace = requestLine->find(' ');
    std::size_t lastSpace = requestLine->rfind(' ');
    if (firstSpace == std::string::npos || lastSpace == firstSpace) {
        return std::nullopt;
    }
    RecordedRequest request;
    request.method = requestLine->substr(0, firstSpace);
    std::string target = requestLine->substr(firstSpace + 1, lastSpace - firstSpace - 1);
    std::size_t question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string::npos) {
        request.query = target.substr(question + 1);
    }
    for (;;) {
        std::optional<std::string> line = ReadLine();
        if (!line) {
            return std::nullopt;
        }
        if (line->empty()) {
            break;
        }
        request.headerLines.push_back(std::move(*line));
    }
    if (request.Header("Transfer-Encoding")) {
        return std::nullopt;  // the clients under test always send a length
    }
    std::size_t length = 0;
    if (std::optional<std::string> value = request.Header("Content-Length")) {
        auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), length);
        if (error != std::errc() || length > kMaxBody) {
            return std::nullopt;
        }
    }
    std::optional<std::string> expect = request.Header("Expect");
    if (expect && EqualsIgnoringCase(*expect, "100-continue") &&
        !m_stream.Write("HTTP/1.1 100 Continue\r\n\r\n")) {
        return std::nullopt;
    }
    std::optional<std::string> body = ReadBytes(length);
    if (!body) {
        return std::nullopt;
    }
    request.body = std::move(*body);
    return request;
}

}  // namespace quillora::testsupport
