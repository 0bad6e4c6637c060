#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ServerStream.h"

namespace quillora::testsupport {

// One request as the fake service received it.
struct RecordedRequest {
    std::string method;
    std::string path;   // the target before "?"
    std::string query;  // the target after "?", without it; empty when there is none
    std::vector<std::string> headerLines;  // "Name: value" exactly as sent, in order
    std::string body;

    // Value of the first header line with this name (any case), leading blanks removed.
    std::optional<std::string> Header(std::string_view name) const;
};

// Reads HTTP/1.1 requests one after another from a kept-alive connection.
class CHttpRequestReader {
public:
    explicit CHttpRequestReader(IServerStream& stream) : m_stream(stream) {}

    // The next request; nothing at the end of the stream or when the request is malformed.
    // Answers "Expect: 100-continue" itself so that a client waiting for it sends the body.
    std::optional<RecordedRequest> Next();

private:
    bool Fill();
    std::optional<std::string> ReadLine();
    std::optional<std::string> ReadBytes(std::size_t count);

    IServerStream& m_stream;
    std::string m_buffer;
};

}  // namespace quillora::testsupport
