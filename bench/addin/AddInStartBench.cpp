// Times the add-in's start as Office performs it: the class factory through the registry,
// OnConnection, GetCustomUI, the ribbon's onLoad, every get-callback of every control once and
// OnStartupComplete against a service on loopback that answers at once; and, in the same run,
// Trans_Init alone. Prints both, their ratio, and the start as a fraction of the one second after
// which Office's add-in resiliency starts to flag slow add-ins. The best of several rounds
// counts, so that other work on the machine weighs less.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/com/InprocServer.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Exports.h"
#include "tests/addin/AddInDataFiles.h"
#include "tests/support/FakeService.h"
#include "tests/support/TempDataFolder.h"
#include "wordhost/HostError.h"
#include "wordhost/OfficeHost.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 20;
constexpr char16_t kProgId[] = u"QuilloraxPlugin.Connect";

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One start of the add-in with every control drawn once; the host stops it afterwards, untimed.
double TimeStart() {
    quillora::wordhost::COfficeHost host;
    const Clock::time_point start = Clock::now();
    host.Start(kProgId);
    for (const auto& element : host.CustomUi().Elements()) {
        host.Read(element.id);
    }
    const double seconds = Seconds(start);
    host.Stop();
    return seconds;
}

double TimeTransInit() {
    const Clock::time_point start = Clock::now();
    Trans_Init();
    const double seconds = Seconds(start);
    Trans_Destroy();
    return seconds;
}

}  // namespace

int main() {
    const quillora::testsupport::CTempDataFolder folder;
    const std::string registry = (folder.Path() / "registry.json").string();
    ::setenv("QUILLORA_REGISTRY_FILE", registry.c_str(), 1);
    quillora::ui::headless::UseHeadlessBackend();
    quillora::testsupport::CFakeService service;
    quillora::testsupport::FakeReply version;
    version.body = R"({"version":"V2.0.1"})";
    service.Answer("/apis/uaa/v1/applications/WEB-PLUGIN", version);
    quillora::addintest::WriteAddInDataFiles(service.BaseUrl());
    if (quillora::com::Failed(quillora::com::RegisterServer(
            QUILLORA_ADDIN_U16, quillora::com::RegistrarMode::Register))) {
        std::fprintf(stderr, "the add-in cannot be registered\n");
        return 1;
    }

    double start = 1e9;
    double init = 1e9;
    try {
        for (int round = 0; round < kRounds; ++round) {
            start = std::min(start, TimeStart());
            init = std::min(init, TimeTransInit());
        }
    } catch (const quillora::wordhost::CHostError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const double ratio = start / init;
    std::printf("add-in start as Office does it: %.3f ms (best of %d)\n", start * 1e3, kRounds);
    std::printf("Trans_Init alone:               %.3f ms\n", init * 1e3);
    std::printf("start / Trans_Init:             %.1f (target at most 5)\n", ratio);
    std::printf("start as a fraction of 1 s:     %.4f\n", start);
    return 0;
}
