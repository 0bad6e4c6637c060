#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

using SSL_CTX = struct ssl_ctx_st;

namespace quillora::testsupport {

// One accepted connection of the fake service, plain or TLS. It owns the socket and closes it.
class IServerStream {
public:
    virtual ~IServerStream() = default;
    // Completes the TLS handshake (nothing to do for plain text); false when it fails.
    virtual bool Open() = 0;
    // Reads up to size bytes; 0 at end of stream or on error.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    // Writes every byte; false when the peer has gone.
    virtual bool Write(std::string_view bytes) = 0;
};

// A TLS stream when context is not null, else plain text.
std::unique_ptr<IServerStream> MakeServerStream(int socket, SSL_CTX* context);

}  // namespace quillora::testsupport
