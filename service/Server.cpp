#include "service/Server.h"

#include <arpa/inet.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <thread>

#include "service/Credentials.h"
#include "service/Log.h"
#include "service/Replies.h"
#include "service/RequestInput.h"
#include "service/Routes.h"

namespace quillora::service {
namespace {

constexpr char kDatabaseFile[] = "quillora.db";
// Requests one kept-alive connection may carry before the service closes it, and how long an
// idle one stays open (a stopping service waits for idle connections that long).
constexpr std::size_t kRequestsPerConnection = 1000;
constexpr time_t kIdleConnectionSeconds = 2;

// The key a request is counted under for flood protection: its session when it has one, else
// the address it comes from.
std::string LimiterKey(const httplib::Request& request) {
    const std::string token = BearerToken(request);
    return token.empty() ? "address " + request.remote_addr : "session " + TokenDigest(token);
}

void AnswerErrorsInJson(httplib::Server& server) {
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) {
            return;
        }
        switch (response.status) {
            case 404:
                RefuseNotFound(response);
                break;
            case 413:
                Refuse(response, 413, code::kBadInput, "The body is too large", "BAD_REQUEST");
                break;
            default:
                Refuse(response, response.status,
                       response.status >= 500 ? code::kServerError : code::kBadInput,
                       "The request cannot be served", "BAD_REQUEST");
        }
    });
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
            Refuse(response, 500, code::kServerError, "Server Exception", "SERVER_ERROR");
        });
}

void Configure(httplib::Server& server, ServiceContext& context) {
    const int threads = context.settings.threads;
    server.new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    server.set_payload_max_length(context.settings.maxBodyBytes);
    // Replies go out in more than one write; waiting to fill a packet would hold each of them
    // until the client's delayed acknowledgement (tens of milliseconds).
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(kRequestsPerConnection);
    server.set_keep_alive_timeout(kIdleConnectionSeconds);
    server.set_pre_routing_handler(
        [&context](const httplib::Request& request, httplib::Response& response) {
            if (context.limiter.Allow(LimiterKey(request))) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            Refuse(response, 429, code::kTooManyRequests, "Too many requests", "FORBIDDEN");
            return httplib::Server::HandlerResponse::Handled;
        });
    // The path only: the sign-in's query holds a password, headers hold tokens and keys.
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        LogLine(request.method + " " + request.path + " " + std::to_string(response.status));
    });
    AnswerErrorsInJson(server);
    AddAccountRoutes(server, context);
    AddTranslationRoutes(server, context);
    AddCorpusRoutes(server, context);
}

// Stops the server on SIGINT or SIGTERM, which every thread of the process has blocked. The
// signal may come before the server has begun to listen, when stopping it would do nothing and
// the service would run on; the stop then waits until listening has begun or ended.
std::thread StopOnSignal(httplib::Server& server, sigset_t signals,
                         const std::atomic<bool>& listeningEnded) {
    return std::thread([&server, signals, &listeningEnded] {
        int received = 0;
        sigwait(&signals, &received);
        while (!server.is_running() && !listeningEnded) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        server.stop();
    });
}

}  // namespace

bool ParseListenAddress(const std::string& text, ListenAddress& address) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    std::string host = text.substr(0, colon);
    if (host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    int port = -1;
    const std::string digits = text.substr(colon + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (host.empty() || error != std::errc() || end != digits.data() + digits.size() || port < 0 ||
        port > 65535) {
        return false;
    }
    address = ListenAddress{host, port};
    return true;
}

bool IsLoopback(const std::string& host) {
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
        return IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return host == "localhost";
}

int RunService(const std::filesystem::path& dataFolder, const ListenAddress& address) {
    umask(077);  // the database and its journal hold hashes and tokens' digests
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    ServiceSettings settings;
    if (const std::optional<std::string> problem = ReadServiceSettings(dataFolder, settings)) {
        std::fprintf(stderr, "quillora-service: %s\n", problem->c_str());
        return 1;
    }
    const bool tls = !settings.tlsCertificate.empty() && !settings.tlsKey.empty();
    if (!tls && !IsLoopback(address.host)) {
        std::fprintf(stderr,
                     "quillora-service: listening on %s needs tlsCertificate and tlsKey in %s\n",
                     address.host.c_str(), (dataFolder / "service.json").c_str());
        return 1;
    }
    if (!InitCredentials()) {
        std::fprintf(stderr, "quillora-service: libsodium cannot start\n");
        return 1;
    }
    // Signals go to the one thread that waits for them; every thread started later inherits
    // the mask, the engine's programs get the default one back.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    CDatabase database(dataFolder / kDatabaseFile);
    CAccounts accounts(database, settings.tokenLifetime);
    CCorpora corpora(database);
    CMachineTranslator engine(settings.apertiumModes, settings.engineLimit);
    CTranslationService translation(engine, corpora);
    ServiceContext context{settings,
                           accounts,
                           corpora,
                           engine,
                           translation,
                           {},
                           CRequestLimiter(settings.requestsPerSecond, settings.requestBurst)};

    std::unique_ptr<httplib::Server> server;
    if (tls) {
        server = std::make_unique<httplib::SSLServer>(settings.tlsCertificate.c_str(),
                                                      settings.tlsKey.c_str());
    } else {
        server = std::make_unique<httplib::Server>();
    }
    if (!server->is_valid()) {
        std::fprintf(stderr, "quillora-service: the TLS certificate or key cannot be used\n");
        return 1;
    }
    Configure(*server, context);
    // The library listens with a queue of five pending connections; a burst of translators
    // connecting at once would overflow it and wait a second for their connection to be
    // retried. Listening again on the same socket takes the system's longest queue instead.
    int listening = -1;
    server->set_socket_options([&listening](int socket) {
        httplib::default_socket_options(socket);
        listening = socket;
    });
    const int port = address.port == 0
                         ? server->bind_to_any_port(address.host)
                         : (server->bind_to_port(address.host, address.port) ? address.port : -1);
    if (port < 0) {
        std::fprintf(stderr, "quillora-service: cannot listen on %s:%d\n", address.host.c_str(),
                     address.port);
        return 1;
    }
    listen(listening, SOMAXCONN);
    const std::string host =
        address.host.find(':') != std::string::npos ? "[" + address.host + "]" : address.host;
    std::printf("quillora-service listening on %s://%s:%d (engines: %zu)\n", tls ? "https" : "http",
                host.c_str(), port, engine.Directions().size());
    std::fflush(stdout);
    std::atomic<bool> listeningEnded{false};
    std::thread stopper = StopOnSignal(*server, signals, listeningEnded);
    const bool served = server->listen_after_bind();
    listeningEnded = true;
    if (stopper.joinable()) {
        // The server ended by itself; wake the waiting thread so that it can end too.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    return served ? 0 : 1;
}

}  // namespace quillora::service
