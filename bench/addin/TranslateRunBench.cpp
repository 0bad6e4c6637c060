// Times the whole-document command ("Universal translation" pressed on the ribbon, through the
// Office stand-in) over generated documents of 1,000 and 10,000 paragraphs against a service on
// loopback that answers at once, and, in the same run, as many bare Translate calls to the same
// service (the floor). Reports the run against the floor and the growth from 1,000 to 10,000.

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/support/BenchHarness.h"
#include "platform/com/InprocServer.h"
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
using quillora::testsupport::JsonReply;

constexpr int kRounds = 3;
constexpr char kTranslatePath[] = "/mt-api/v1/it/en-zh/translate";
constexpr char16_t kProgId[] = u"QuilloraxPlugin.Connect";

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
        service.Answer(kTranslatePath,
                       JsonReply(200, R"({"translation":[{"translated":[{"text":"译文"}]}]})"));
        service.Answer("/lang-api/v1/lang", JsonReply(200, R"({"predicted":"en"})"));
        CLogin* login = CConfig::GetConfig()->GetLogin();
        login->name = u"bench";
        login->loginStatus = 0;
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

void TranslateRun(benchmark::State& state) {
    Shared();
    const int paragraphs = static_cast<int>(state.range(0));
    const std::string size = std::to_string(paragraphs);
    for (auto _ : state) {
        const double run = TimeRun(paragraphs);
        const double floor = TimeFloor(paragraphs);
        state.SetIterationTime(run);
        state.counters["run_us_per_paragraph"] = run / paragraphs * 1e6;
        state.counters["floor_us_per_request"] = floor / paragraphs * 1e6;
        g_best.Record("run_" + size, run);
        g_best.Record("floor_" + size, floor);
    }
}

BENCHMARK(TranslateRun)
    ->Name("translate_run/paragraphs")
    ->Arg(1000)
    ->Arg(10000)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        quillora::bench::BestOfRuns(benchmark, kRounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    });

[[maybe_unused]] const bool g_ratios =
    (quillora::bench::RegisterRatios("translate_run/against_floor", g_best,
                                     {{"x_floor_1000", "run_1000", "floor_1000"},
                                      {"x_floor_10000", "run_10000", "floor_10000"},
                                      {"growth_10000_over_1000", "run_10000", "run_1000"}}),
     true);

}  // namespace
