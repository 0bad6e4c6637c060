#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillora::testsupport {

// The quillora-service program on a data folder of the test's own: its account commands, and
// the service itself on an ephemeral loopback port with its log in the data folder.
class CServiceProcess {
public:
    // A fresh data folder, optionally with a service.json holding the given JSON object.
    explicit CServiceProcess(const std::string& settingsJson = {});
    ~CServiceProcess();
    CServiceProcess(const CServiceProcess&) = delete;
    CServiceProcess& operator=(const CServiceProcess&) = delete;

    // Runs the program with the arguments (the data folder appended for account commands),
    // the text on its standard input; its exit status and standard output.
    int Run(std::vector<std::string> args, const std::string& input, std::string* output = nullptr);
    // adduser with the password on standard input; true when it succeeded.
    bool AddUser(const std::string& name, const std::string& password);

    // Starts the service; false when it did not announce its address.
    bool Start();
    // Stops it with SIGTERM; its exit status.
    int Stop();
    // "http://127.0.0.1:<port>".
    const std::string& BaseUrl() const { return m_baseUrl; }
    const std::filesystem::path& DataFolder() const { return m_folder; }
    // Everything the service and the commands wrote to standard error.
    std::string Log() const;

private:
    std::filesystem::path m_folder;
    pid_t m_service = -1;
    std::string m_baseUrl;
};

}  // namespace quillora::testsupport
