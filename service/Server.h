#pragma once

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "service/Settings.h"

namespace quillora::service {

// Where the service listens.
struct ListenAddress {
    std::string host = "127.0.0.1";
    int port = 18080;
};

// Reads "ADDRESS:PORT" ("[::1]:8080" for IPv6); false when it is not one.
bool ParseListenAddress(const std::string& text, ListenAddress& address);
// True for 127.0.0.0/8, ::1 and localhost.
bool IsLoopback(const std::string& host);

// Runs the service on the data folder until the process is stopped; the exit status.
int RunService(const std::filesystem::path& dataFolder, const ListenAddress& address);

}  // namespace quillora::service
