#include "tests/support/ServerStream.h"

#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillora::testsupport {
namespace {

class CPlainStream : public IServerStream {
public:
    explicit CPlainStream(int socket) : m_socket(socket) {}
    ~CPlainStream() override { close(m_socket); }

    bool Open() override { return true; }

    std::size_t Read(char* buffer, std::size_t size) override {
        ssize_t got = recv(m_socket, buffer, size, 0);
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }

    bool Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

protected:
    int m_socket;
};

class CTlsStream : public CPlainStream {
public:
    CTlsStream(int socket, SSL_CTX* context) : CPlainStream(socket), m_ssl(SSL_new(context)) {}
    ~CTlsStream() override { SSL_free(m_ssl); }

    bool Open() override {
        return m_ssl != nullptr && SSL_set_fd(m_ssl, m_socket) == 1 && SSL_accept(m_ssl) == 1;
    }

    std::size_t Read(char* buffer, std::size_t size) override {
        std::size_t got = 0;
        return SSL_read_ex(m_ssl, buffer, size, &got) == 1 ? got : 0;
    }

    bool Write(std::string_view bytes) override {
        std::size_t written = 0;
        return bytes.empty() || SSL_write_ex(m_ssl, bytes.data(), bytes.size(), &written) == 1;
    }

private:
    SSL* m_ssl;
};

}  // namespace

std::unique_ptr<IServerStream> MakeServerStream(int socket, SSL_CTX* context) {
    if (context == nullptr) {
        return std::make_unique<CPlainStream>(socket);
    }
    return std::make_unique<CTlsStream>(socket, context);
}

}  // namespace quillora::testsupport
