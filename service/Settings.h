#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillora::service {

// The service's configuration: service.json in the data folder, every member optional.
struct ServiceSettings {
    // Translation-service keys accepted in the "apikey" header. The defaults are the keys a
    // fresh installation of the product sends: the one its built-in product file enciphers, and
    // the one its translator falls back to when a product file holds none.
    std::vector<std::string> apiKeys = {"3f9c2b7e4a1d4e8b9c6f0a2d5e7b1c4a",
                                        "5ac3e9b07f214d68a1c0b7e26d94f3a8"};
    // PEM files; both are required to listen on any address other than loopback.
    std::string tlsCertificate;
    std::string tlsKey;
    std::chrono::seconds tokenLifetime{24 * 60 * 60};
    // The version the update check reports as current.
    std::string productVersion = "V2.0.1";
    // Request threads: every connection of many translators at once gets one.
    int threads = 128;
    // Largest request body accepted.
    std::size_t maxBodyBytes = 1024 * 1024;
    // Where Apertium's installed directions are described.
    std::filesystem::path apertiumModes = "/usr/share/apertium/modes";
    // Longest wait for the engine on one text.
    std::chrono::milliseconds engineLimit{30'000};
    // Requests one session (or, before sign-in, one address) may send per second, sustained,
    // and in one burst: more than one translator sending paragraph after paragraph reaches on
    // loopback, less than a flood.
    double requestsPerSecond = 500;
    double requestBurst = 1000;
    // The least similarity (above 0, at most 1) at which a memory answers a sentence when the
    // request names the memory without one: a user who enabled a memory and left its minimum
    // match empty sends 0, which taken literally would let the nearest entry answer anything.
    double memoryMatch = 0.8;
};

// Reads service.json from the folder; a missing file gives the defaults. The error text when
// the file exists but cannot be used.
std::optional<std::string> ReadServiceSettings(const std::filesystem::path& dataFolder,
                                               ServiceSettings& settings);

}  // namespace quillora::service
