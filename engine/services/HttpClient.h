#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/config/ServiceSettings.h"

using CURL = void;
struct curl_slist;

namespace quillora::engine {

// The user agent every service request carries.
inline constexpr char kServiceUserAgent[] =
    "Mozilla/4.0(compatible;MSIE7.0;WindowsNT5.1;Quillorax1.0)";

// The one transport of the engine: collects a request, runs it as a blocking libcurl transfer
// and keeps the whole response body. It knows nothing of JSON or of the services. The
// connection stays open between requests of the same instance, so a run that sends one request
// per paragraph does not pay for a new connection (and TLS handshake) every time; everything
// else about a request starts afresh.
class CHttpClient {
public:
    // The transfer code of a library that could not be set up (libcurl's CURLE_FAILED_INIT).
    static constexpr int kFailedInit = 2;

    // Sets up the library's process-wide state (counted); 0 or the libcurl result code.
    static int GlobalInit();
    // Releases one GlobalInit; the last one tears the library's process-wide state down.
    static void GlobalCleanup();

    // A client whose requests follow the settings (CA file, time-outs, response bound), read
    // afresh for every request; they must outlive the client.
    explicit CHttpClient(const CServiceSettings& settings = ServiceSettings());
    // Copies the request settings and the last response; never the connection.
    CHttpClient(const CHttpClient& other);
    CHttpClient& operator=(const CHttpClient& other);
    virtual ~CHttpClient();

    // Appends a header line for the next request only.
    void AddHeader(std::u16string_view line);
    // Sets the request address.
    void SetUrl(std::u16string_view url);
    void SetUrl(std::string url);
    // Sets the user agent; an empty one sends none.
    void SetUserAgent(std::string userAgent);
    // Sets the request body; a request with a body is a POST.
    void SetPostData(std::string body);
    // Runs the request; 0 on success, else the libcurl result code.
    int Perform();
    // SetUrl, the body (none: GET), then Perform.
    int Request(std::u16string_view url, std::optional<std::string> body = std::nullopt);
    // Body of the last response, as received, whatever its HTTP status.
    const std::string& Response() const { return m_response; }

protected:
    // Receives one chunk of the response body; returning less than size * count aborts.
    virtual std::size_t OnWrite(const char* data, std::size_t size, std::size_t count);

private:
    static std::size_t WriteCallback(char* data, std::size_t size, std::size_t count, void* self);
    int SetOptions();
    void ReleaseHeaders();

    const CServiceSettings* m_settings;
    CURL* m_handle = nullptr;
    std::optional<std::string> m_body;
    std::string m_url;
    std::string m_response;
    std::string m_userAgent;
    curl_slist* m_headers = nullptr;
    std::size_t m_maxResponseBytes = 0;
};

}  // namespace quillora::engine
