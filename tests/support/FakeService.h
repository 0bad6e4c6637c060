#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/HttpRequestReader.h"
#include "tests/support/TestCertificates.h"

namespace quillora::testsupport {

// What the fake service answers to one request.
struct FakeReply {
    enum class Fault {
        None,
        DropBeforeReply,  // close the connection without a byte of answer
        DropMidBody,      // announce the whole body, send half of it, close
    };

    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::string> headerLines;  // extra lines, e.g. "Location: /elsewhere"
    std::chrono::milliseconds delay{0};    // waited before answering
    Fault fault = Fault::None;
};

// A reply with this status and JSON body.
FakeReply JsonReply(int status, std::string body);

// A real HTTP/1.1 server on 127.0.0.1 with an ephemeral port, plain or TLS, for tests and
// benchmarks of the online clients. It records every request and answers each path with the
// replies a test scripted for it; connections are kept alive as HTTP/1.1 allows.
class CFakeService {
public:
    // Plain HTTP.
    CFakeService();
    // HTTPS with the server certificate of the given set, which must outlive the service.
    explicit CFakeService(const CTestCertificates& certificates);
    ~CFakeService();
    CFakeService(const CFakeService&) = delete;
    CFakeService& operator=(const CFakeService&) = delete;

    // Listening port.
    std::uint16_t Port() const { return m_port; }
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    std::string BaseUrl() const;

    // Answers every later request for path (without query) with reply.
    void Answer(const std::string& path, FakeReply reply);
    // Queues a reply used once, before the standing answer of the path.
    void AnswerOnce(const std::string& path, FakeReply reply);
    // Answers every later request for path that no queued reply takes with what `reply` makes
    // of the request (called on the connection's thread), e.g. a translation of its text; an
    // empty function stops it.
    using Responder = std::function<FakeReply(const RecordedRequest&)>;
    void AnswerBy(const std::string& path, Responder reply);

    // Requests received so far, in arrival order.
    std::vector<RecordedRequest> Requests() const;
    // Forgets the recorded requests.
    void ClearRequests();
    // Number of connections accepted so far.
    int AcceptedConnections() const;

private:
    struct Connection {
        std::thread thread;
        bool finished = false;
    };

    void Start();
    void AcceptLoop();
    void Serve(int socket, Connection* self);
    FakeReply ReplyFor(const RecordedRequest& request);
    bool Send(IServerStream& stream, const FakeReply& reply, bool keepAlive);
    void ReapFinished();

    SSL_CTX* m_tls = nullptr;
    int m_listenSocket = -1;
    std::uint16_t m_port = 0;
    std::thread m_acceptThread;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::map<std::string, FakeReply> m_standing;
    std::map<std::string, Responder> m_responders;
    std::map<std::string, std::deque<FakeReply>> m_queued;
    std::vector<RecordedRequest> m_requests;
    std::set<int> m_liveSockets;
    std::list<Connection> m_connections;
    int m_accepted = 0;
};

// A loopback port on which nothing listens, for "connection refused".
std::uint16_t UnusedLoopbackPort();

}  // namespace quillora::testsupport
