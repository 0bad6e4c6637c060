// Times the whole-document command ("Universal translation" pressed on the ribbon, through the
// Office stand-in) over generated documents of 1,000 and 10,000 paragraphs against a service on
// loopback that answers at once, one request at a time and with the default four in flight,
// and, in the same run, as many bare Translate calls to the same service (the floor). Reports
// the run against the floor and the growth from 1,000 to 10,000 for both.
//
// Then the same command against a service that answers each request after 20 ms, with one
// request at a time against four in flight, and the speed-up of the prefetch.

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/support/BenchHarness.h"
#include "platform/com/InprocServer.h"
#include "platform/com/Registry.h"
#include "platform/text/Format.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Config.h"
#include "quillora/Exports.h"
#include "quillora/Translate.h"
#include "tests/addin/AddInDataFiles.h"
#include "tests/support/FakeService.h"
#include "tests/support/TempDataFolder.h"
#include "wordhost/OfficeHost.h"
#include "wordmodel/ModelDocument.h"

namespace {

using Clock = std::chrono::steady_clock;
using quillora::testsupport::CFakeService;
using quillora::testsupport::CTempDataFolder;
using quillora::testsupport::FakeReply;
using quillora::testsupport::JsonReply;

constexpr int kRounds = 3;
constexpr char kTranslatePath[] = "/mt-api/v1/it/en-zh/translate";
constexpr char16_t kProgId[] = u"QuilloraxPlugin.Connect";
constexpr int kSlowServiceParagraphs = 100;
constexpr std::chrono::milliseconds kSlowServiceDelay{20};

quillora::bench::CBestTimes g_best;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The data folder, registry and service every round shares.
struct Environment {
    Environment() {
        ::setenv("QUILLORA_REGISTRY_FILE", (folder.Path() / "registry.json").c_str(), 1);
        quillora::ui::headless::UseHeadlessBackend();
        quillora::addintest::WriteAddInDataFiles(service.BaseUrl());
        quillora::com::RegisterServer(QUILLORA_ADDIN_U16, quillora::com::RegistrarMode::Register);
        AnswerAfter(std::chrono::milliseconds(0));
        service.Answer("/lang-api/v1/lang", JsonReply(200, R"({"predicted":"en"})"));
        CLogin* login = CConfig::GetConfig()->GetLogin();
        login->name = u"bench";
        login->loginStatus = 0;
    }

    // Translations answered after `delay`.
    void AnswerAfter(std::chrono::milliseconds delay) {
        FakeReply reply = JsonReply(200, R"({"translation":[{"translated":[{"text":"译文"}]}]})");
        reply.delay = delay;
        service.Answer(kTranslatePath, reply);
    }
    // The add-in's setting of how many requests the run keeps in flight.
    void SetRequestsInFlight(quillora::com::DWORD requests) {
        const std::u16string key =
            u"Software\\Microsoft\\Office\\Word\\Addins\\" + std::u16string(kProgId);
        quillora::com::CRegistryStore::Default().Edit([&](quillora::com::CRegistryTree& tree) {
            tree.SetValue(quillora::com::RegistryRoot::CurrentUser, key, u"PrefetchRequests",
                          requests);
            return quillora::com::S_OK;
        });
    }

    CTempDataFolder folder;
    CFakeService service;
};

Environment& Shared() {
    static Environment environment;
    return environment;
}

// The whole-document command over `paragraphs` generated paragraphs; untimed set-up.
double TimeRun(int paragraphs) {
    quillora::wordhost::COfficeHost host;
    host.Start(kProgId);
    auto document = quillora::wordmodel::CModelDocument::Create(u"Bench.docx");
    for (int i = 0; i < paragraphs; ++i) {
        document->Story().AppendParagraph(
            quillora::text::Format(u"Paragraph %d of the generated report.", i));
    }
    host.Application().OpenDocument(document);
    host.Choose(u"dropDownFrom", 1);  // en
    host.Read(u"dropDownTo");
    host.Read(u"dropDownProfession");
    quillora::ui::headless::QueueMessageBoxAnswer(quillora::ui::IDOK);
    const Clock::time_point start = Clock::now();
    host.Press(u"butTranslateAll");
    const double seconds = Seconds(start);
    host.Stop();
    return seconds;
}

// As many bare Translate calls to the same service.
double TimeFloor(int requests) {
    ITranslate* translator = Trans_CreateTranslate(1);
    TransParam param{};
    std::copy_n(u"en", 3, param.fromCode);
    std::copy_n(u"zh", 3, param.toCode);
    std::copy_n(u"it", 3, param.professionCode);
    translator->SetParam(&param);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < requests; ++i) {
        const std::u16string text =
            quillora::text::Format(u"Paragraph %d of the generated report.\r", i);
        translator->FreeResult(translator->Translate(text.c_str()));
    }
    const double seconds = Seconds(start);
    Trans_DeleteTranslate(translator);
    return seconds;
}

// `state.range(0)` paragraphs with `state.range(1)` requests in flight.
void TranslateRun(benchmark::State& state) {
    const int paragraphs = static_cast<int>(state.range(0));
    const auto inFlight = static_cast<quillora::com::DWORD>(state.range(1));
    Shared().SetRequestsInFlight(inFlight);
    const std::string size = std::to_string(paragraphs);
    const std::string runName = "run_" + size + "_" + std::to_string(inFlight);
    for (auto _ : state) {
        const double run = TimeRun(paragraphs);
        const double floor = TimeFloor(paragraphs);
        state.SetIterationTime(run);
        state.counters["run_us_per_paragraph"] = run / paragraphs * 1e6;
        state.counters["floor_us_per_request"] = floor / paragraphs * 1e6;
        g_best.Record(runName, run);
        g_best.Record("floor_" + size, floor);
    }
}

// One request at a time, then the default of four in flight.
BENCHMARK(TranslateRun)
    ->Name("translate_run/paragraphs_in_flight")
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({1000, 4})
    ->Args({10000, 4})
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        quillora::bench::BestOfRuns(benchmark, kRounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    });

[[maybe_unused]] const bool g_ratios =
    (quillora::bench::RegisterRatios("translate_run/against_floor", g_best,
                                     {{"x_floor_1000_1", "run_1000_1", "floor_1000"},
                                      {"x_floor_10000_1", "run_10000_1", "floor_10000"},
                                      {"growth_10000_over_1000_1", "run_10000_1", "run_1000_1"},
                                      {"x_floor_1000_4", "run_1000_4", "floor_1000"},
                                      {"x_floor_10000_4", "run_10000_4", "floor_10000"},
                                      {"growth_10000_over_1000_4", "run_10000_4", "run_1000_4"}}),
     true);

// The command against a slow service with `state.range(0)` requests in flight.
void TranslateRunSlowService(benchmark::State& state) {
    const auto inFlight = static_cast<quillora::com::DWORD>(state.range(0));
    Shared().SetRequestsInFlight(inFlight);
    Shared().AnswerAfter(kSlowServiceDelay);
    for (auto _ : state) {
        const double run = TimeRun(kSlowServiceParagraphs);
        state.SetIterationTime(run);
        state.counters["run_ms_per_paragraph"] = run / kSlowServiceParagraphs * 1e3;
        g_best.Record("in_flight_" + std::to_string(inFlight), run);
    }
    Shared().AnswerAfter(std::chrono::milliseconds(0));
}

BENCHMARK(TranslateRunSlowService)
    ->Name("translate_run/slow_service_in_flight")
    ->Arg(1)
    ->Arg(4)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        quillora::bench::BestOfRuns(benchmark, kRounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    });

[[maybe_unused]] const bool g_prefetchRatio =
    (quillora::bench::RegisterRatios("translate_run/prefetch", g_best,
                                     {{"speedup_4_over_1", "in_flight_1", "in_flight_4"}}),
     true);

}  // namespace
