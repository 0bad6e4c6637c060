#pragma once

#include <cstddef>
#include <string>

namespace quillora::engine {

// How the engine talks to the online services. One record per process, read by every request.
struct CServiceSettings {
    // Extra trusted certificates (PEM) for a self-hosted service; the system store always counts.
    std::string caFile;
    // Longest wait for a connection to be established.
    long connectTimeoutMs = 10'000;
    // Longest time one whole request may take, so an unanswering service cannot hang the host.
    long totalTimeoutMs = 60'000;
    // Largest response body kept; a longer one ends the transfer with an error.
    std::size_t maxResponseBytes = 8 * 1024 * 1024;
    // Translation-service key used when the product file holds none.
    std::u16string defaultApiKey = u"5ac3e9b07f214d68a1c0b7e26d94f3a8";
};

// The engine's settings record.
CServiceSettings& ServiceSettings();

}  // namespace quillora::engine
