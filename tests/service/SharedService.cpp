#include "tests/service/SharedService.h"

#include <set>
#include <stdexcept>

#include "tests/service/EngineClients.h"

namespace quillora::testsupport {

CServiceProcess& SharedService() {
    static CServiceProcess service(R"({"maxBodyBytes": 65536})");
    static const bool started = service.Start();
    if (!started) {
        throw std::runtime_error("quillora-service did not start");
    }
    UseProductFileAt(service.BaseUrl());
    return service;
}

void EnsureAccount(const std::string& name) {
    static std::set<std::string> made;
    if (made.insert(name).second && !SharedService().AddUser(name, kPasswordUtf8)) {
        throw std::runtime_error("adduser " + name + " failed");
    }
}

}  // namespace quillora::testsupport
