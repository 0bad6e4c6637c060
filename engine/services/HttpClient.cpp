#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/text/Convert.h"

namespace quillora::engine {

static_assert(CHttpClient::kFailedInit == CURLE_FAILED_INIT);

namespace {

// Appended after the caller's lines on every request, in this order.
constexpr const char* kFixedHeaderLines[] = {"charset:utf-8", "cache-control: no-cache",
                                             "Accept: */*"};

curl_slist* CopyHeaders(const curl_slist* lines) {
    curl_slist* copy = nullptr;
    for (; lines != nullptr; lines = lines->next) {
        copy = curl_slist_append(copy, lines->data);
    }
    return copy;
}

}  // namespace

int CHttpClient::GlobalInit() {
    return static_cast<int>(curl_global_init(CURL_GLOBAL_ALL));
}

void CHttpClient::GlobalCleanup() {
    curl_global_cleanup();
}

CHttpClient::CHttpClient(const CServiceSettings& settings) : m_settings(&settings) {}

CHttpClient::CHttpClient(const CHttpClient& other)
    : m_settings(other.m_settings),
      m_body(other.m_body),
      m_url(other.m_url),
      m_response(other.m_response),
      m_userAgent(other.m_userAgent),
      m_headers(CopyHeaders(other.m_headers)) {}

CHttpClient& CHttpClient::operator=(const CHttpClient& other) {
    if (this != &other) {
        m_settings = other.m_settings;
        m_body = other.m_body;
        m_url = other.m_url;
        m_response = other.m_response;
        m_userAgent = other.m_userAgent;
        ReleaseHeaders();
        m_headers = CopyHeaders(other.m_headers);
    }
    return *this;
}

CHttpClient::~CHttpClient() {
    ReleaseHeaders();
    if (m_handle != nullptr) {
        curl_easy_cleanup(m_handle);
    }
}

void CHttpClient::AddHeader(std::u16string_view line) {
    m_headers = curl_slist_append(m_headers, quillora::text::Utf16ToUtf8(line).c_str());
}

void CHttpClient::SetUrl(std::u16string_view url) {
    m_url = quillora::text::Utf16ToUtf8(url);
}

void CHttpClient::SetUrl(std::string url) {
    m_url = std::move(url);
}

void CHttpClient::SetUserAgent(std::string userAgent) {
    m_userAgent = std::move(userAgent);
}

void CHttpClient::SetPostData(std::string body) {
    m_body = std::move(body);
}

int CHttpClient::Request(std::u16string_view url, std::optional<std::string> body) {
    SetUrl(url);
    m_body = std::move(body);
    return Perform();
}

int CHttpClient::Perform() {
    for (const char* line : kFixedHeaderLines) {
        m_headers = curl_slist_append(m_headers, line);
    }
    m_response.clear();
    int result = CURLE_FAILED_INIT;
    if (m_handle == nullptr) {
        m_handle = curl_easy_init();
    } else {
        // Forget every option of the previous request but keep its open connection.
        curl_easy_reset(m_handle);
    }
    if (m_handle != nullptr) {
        result = SetOptions();
        if (result == CURLE_OK) {
            result = curl_easy_perform(m_handle);
        }
    }
    ReleaseHeaders();
    return result;
}

int CHttpClient::SetOptions() {
    const CServiceSettings& settings = *m_settings;
    m_maxResponseBytes = settings.maxResponseBytes;
    CURLcode code = curl_easy_setopt(m_handle, CURLOPT_URL, m_url.c_str());
    if (code == CURLE_OK && m_body) {
        code = curl_easy_setopt(m_handle, CURLOPT_POSTFIELDSIZE_LARGE,
                                static_cast<curl_off_t>(m_body->size()));
        if (code == CURLE_OK) {
            code = curl_easy_setopt(m_handle, CURLOPT_POSTFIELDS, m_body->c_str());
        }
    }
    if (code == CURLE_OK) {
        code = curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, m_headers);
    }
    if (code == CURLE_OK && !m_userAgent.empty()) {
        code = curl_easy_setopt(m_handle, CURLOPT_USERAGENT, m_userAgent.c_str());
    }
    if (code == CURLE_OK) {
        code = curl_easy_setopt(m_handle, CURLOPT_FOLLOWLOCATION, 1L);
    }
    if (code == CURLE_OK) {
        code = curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
    }
    // The CA file adds to the system store: libcurl keeps its default certificate folder.
    if (code == CURLE_OK && !settings.caFile.empty()) {
        code = curl_easy_setopt(m_handle, CURLOPT_CAINFO, settings.caFile.c_str());
    }
    if (code == CURLE_OK) {
        code = curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    }
    if (code == CURLE_OK) {
        code = curl_easy_setopt(m_handle, CURLOPT_TIMEOUT_MS, settings.totalTimeoutMs);
    }
    if (code == CURLE_OK) {
        code = curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, this);
    }
    if (code == CURLE_OK) {
        code = curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &CHttpClient::WriteCallback);
    }
    return code;
}

std::size_t CHttpClient::WriteCallback(char* data, std::size_t size, std::size_t count,
                                       void* self) {
    return static_cast<CHttpClient*>(self)->OnWrite(data, size, count);
}

std::size_t CHttpClient::OnWrite(const char* data, std::size_t size, std::size_t count) {
    long status = 0;
    if (curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) {
        return 0;
    }
    std::size_t bytes = size * count;
    if (bytes > m_maxResponseBytes - std::min(m_maxResponseBytes, m_response.size())) {
        return 0;  // libcurl ends the transfer with a write error
    }
    m_response.append(data, bytes);
    return bytes;
}

void CHttpClient::ReleaseHeaders() {
    curl_slist_free_all(m_headers);
    m_headers = nullptr;
}

}  // namespace quillora::engine
