#include "tests/support/FakeService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace quillora::testsupport {
namespace {

const char* ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        default:
            return "Status";
    }
}

int ListenOnLoopback(std::uint16_t& port) {
    int listenSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenSocket < 0) {
        throw std::runtime_error("fake service: socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listenSocket, 64) != 0 ||
        getsockname(listenSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listenSocket);
        throw std::runtime_error("fake service: listen");
    }
    port = ntohs(address.sin_port);
    return listenSocket;
}

SSL_CTX* MakeTlsContext(const CTestCertificates& certificates) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    BIO* certificateBio =
        BIO_new_mem_buf(certificates.ServerCertificatePem().data(),
                        static_cast<int>(certificates.ServerCertificatePem().size()));
    BIO* keyBio = BIO_new_mem_buf(certificates.ServerKeyPem().data(),
                                  static_cast<int>(certificates.ServerKeyPem().size()));
    X509* certificate = PEM_read_bio_X509(certificateBio, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    bool ok = context != nullptr && certificate != nullptr && key != nullptr &&
              SSL_CTX_use_certificate(context, certificate) == 1 &&
              SSL_CTX_use_PrivateKey(context, key) == 1;
    X509_free(certificate);
    EVP_PKEY_free(key);
    BIO_free(certificateBio);
    BIO_free(keyBio);
    if (!ok) {
        SSL_CTX_free(context);
        throw std::runtime_error("fake service: TLS context");
    }
    return context;
}

}  // namespace

FakeReply JsonReply(int status, std::string body) {
    FakeReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

CFakeService::CFakeService() {
    Start();
}

CFakeService::CFakeService(const CTestCertificates& certificates)
    : m_tls(MakeTlsContext(certificates)) {
    Start();
}

void CFakeService::Start() {
    m_listenSocket = ListenOnLoopback(m_port);
    m_acceptThread = std::thread([this] { AcceptLoop(); });
}

CFakeService::~CFakeService() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (int socket : m_liveSockets) {
            shutdown(socket, SHUT_RDWR);
        }
    }
    m_wake.notify_all();
    shutdown(m_listenSocket, SHUT_RDWR);
    m_acceptThread.join();
    close(m_listenSocket);
    // No new connection can start now, so the list no longer grows.
    for (Connection& connection : m_connections) {
        connection.thread.join();
    }
    SSL_CTX_free(m_tls);
}

std::string CFakeService::BaseUrl() const {
    return std::string(m_tls != nullptr ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(m_port);
}

void CFakeService::Answer(const std::string& path, FakeReply reply) {
    std::lock_guard lock(m_mutex);
    m_standing[path] = std::move(reply);
}

void CFakeService::AnswerOnce(const std::string& path, FakeReply reply) {
    std::lock_guard lock(m_mutex);
    m_queued[path].push_back(std::move(reply));
}

void CFakeService::AnswerBy(const std::string& path, Responder reply) {
    std::lock_guard lock(m_mutex);
    if (reply) {
        m_responders[path] = std::move(reply);
    } else {
        m_responders.erase(path);
    }
}

std::vector<RecordedRequest> CFakeService::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void CFakeService::ClearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

int CFakeService::AcceptedConnections() const {
    std::lock_guard lock(m_mutex);
    return m_accepted;
}

void CFakeService::AcceptLoop() {
    for (;;) {
        int socket = accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            if (socket >= 0) {
                close(socket);
            }
            return;
        }
        if (socket < 0) {
            continue;
        }
        int noDelay = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        ++m_accepted;
        ReapFinished();
        m_liveSockets.insert(socket);
        Connection& connection = m_connections.emplace_back();
        connection.thread =
            std::thread([this, socket, self = &connection] { Serve(socket, self); });
    }
}

void CFakeService::ReapFinished() {
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if (it->finished) {
            it->thread.join();
            it = m_connections.erase(it);
        } else {
            ++it;
        }
    }
}

void CFakeService::Serve(int socket, Connection* self) {
    std::unique_ptr<IServerStream> stream = MakeServerStream(socket, m_tls);
    if (stream->Open()) {
        CHttpRequestReader reader(*stream);
        while (std::optional<RecordedRequest> request = reader.Next()) {
            std::optional<std::string> connectionHeader = request->Header("Connection");
            bool keepAlive = !(connectionHeader && *connectionHeader == "close");
            FakeReply reply = ReplyFor(*request);
            if (!Send(*stream, reply, keepAlive) || !keepAlive) {
                break;
            }
        }
    }
    std::lock_guard lock(m_mutex);
    m_liveSockets.erase(socket);
    stream.reset();
    self->finished = true;
}

FakeReply CFakeService::ReplyFor(const RecordedRequest& request) {
    std::unique_lock lock(m_mutex);
    m_requests.push_back(request);
    auto queued = m_queued.find(request.path);
    if (queued != m_queued.end() && !queued->second.empty()) {
        FakeReply reply = std::move(queued->second.front());
        queued->second.pop_front();
        return reply;
    }
    if (auto responder = m_responders.find(request.path); responder != m_responders.end()) {
        const Responder reply = responder->second;
        lock.unlock();  // requests on other connections are answered meanwhile
        return reply(request);
    }
    auto standing = m_standing.find(request.path);
    if (standing != m_standing.end()) {
        return standing->second;
    }
    FakeReply notFound;
    notFound.status = 404;
    notFound.contentType = "text/plain";
    notFound.body = "no answer scripted for " + request.path;
    return notFound;
}

bool CFakeService::Send(IServerStream& stream, const FakeReply& reply, bool keepAlive) {
    if (reply.delay.count() > 0) {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, reply.delay, [this] { return m_stopping; })) {
            return false;
        }
    }
    if (reply.fault == FakeReply::Fault::DropBeforeReply) {
        return false;
    }
    bool dropMidBody = reply.fault == FakeReply::Fault::DropMidBody;
    std::string head =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    for (const std::string& line : reply.headerLines) {
        head += line + "\r\n";
    }
    head += keepAlive && !dropMidBody ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += "\r\n";
    if (dropMidBody) {
        // Closing after half the announced length leaves the client with a cut body.
        if (stream.Write(head)) {
            stream.Write(std::string_view(reply.body).substr(0, reply.body.size() / 2));
        }
        return false;
    }
    return stream.Write(head) && stream.Write(reply.body);
}

std::uint16_t UnusedLoopbackPort() {
    std::uint16_t port = 0;
    int socket = ListenOnLoopback(port);
    close(socket);
    return port;
}

}  // namespace quillora::testsupport
