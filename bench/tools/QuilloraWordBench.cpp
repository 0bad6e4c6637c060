// quillora-word on generated documents of 200 and 2,000 paragraphs: the whole program as a user
// runs it (start, registry, connection, open, save, disconnection), the same run without the
// save, and a whole-document translation, whose phase is that run less the run without it;
// against the same phases through wordhost in this process, each phase a counter. The services
// are a fake on loopback that answers at once.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/support/BenchHarness.h"
#include "platform/text/Convert.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "tests/addin/AddInDataFiles.h"
#include "tests/support/FakeService.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDataFolder.h"
#include "wordhost/OfficeHost.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using quillora::testsupport::RunProgram;

// ProgID handed to COfficeHost::Start for the in-process runs.
constexpr char16_t kProgId[] = u"QuilloraxPlugin.Connect";

// Best seconds under names such as "program_open/200", filled by Program and InProcess and read
// both by the translate-phase subtraction and by the ratio benchmark; defined before g_registered,
// so it is constructed before Register runs.
quillora::bench::CBestTimes g_best;

// Seconds elapsed on the steady clock since `start`.
double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One data folder, registry and fake service for the whole program, the add-in registered.
struct CSetting {
    quillora::testsupport::CTempDataFolder folder;
    quillora::testsupport::CFakeService service;
    bool ready = false;

    // The order matters: the registry file and headless backend are set first, then the data files
    // and fake answers, and only then the registration run, whose exit status decides `ready`.
    CSetting() {
        ::setenv("QUILLORA_REGISTRY_FILE", (folder.Path() / "registry.json").c_str(), 1);
        quillora::ui::headless::UseHeadlessBackend();
        quillora::addintest::WriteAddInDataFiles(service.BaseUrl());
        // The fake answers login, language detection and the en-zh translation path that the
        // translate run's source=en, target=zh and domain=common steps lead to.
        service.Answer("/apis/uaa/v2/login",
                       quillora::testsupport::JsonReply(
                           200, R"({"access_token":"T1","m_strAccount":"alice","tid":5})"));
        service.Answer("/lang-api/v1/lang",
                       quillora::testsupport::JsonReply(200, R"({"predicted":"en"})"));
        service.Answer("/mt-api/v1/common/en-zh/translate",
                       quillora::testsupport::JsonReply(
                           200, R"({"translation":[{"translated":[{"text":"译文"}]}]})"));
        ::setenv("QUILLORA_PASSWORD", "secret", 1);
        // Every benchmark checks `ready` and skips when the registrar did not exit with status 0.
        ready = RunProgram(QUILLORA_REGSVR, {QUILLORA_ADDIN}).status == 0;
    }
};

// A function-local static, built on the first call only, so whichever benchmark asks first pays
// for the setup.
CSetting& Setting() {
    static CSetting setting;
    return setting;
}

// A document of plain paragraphs with a list item now and then, made by pandoc.
fs::path Document(int paragraphs) {
    const fs::path path =
        Setting().folder.Path() / ("paragraphs-" + std::to_string(paragraphs) + ".docx");
    // A document made once is reused by later benchmarks of the same size; the markdown source
    // file is rewritten for each new size.
    if (!fs::exists(path)) {
        const fs::path markdown = Setting().folder.Path() / "source.md";
        std::ofstream text(markdown);
        for (int i = 0; i < paragraphs; ++i) {
            // Every tenth paragraph (i = 9, 19, ...) is a list item, so 200 paragraphs give 20
            // list items.
            if (i % 10 == 9) {
                text << "- Item " << i << " of a list with *some* words\n\n";
            } else {
                text << "Paragraph " << i << " has **strong** text, 12 numbers like " << i * 7
                     << " and plain words to translate into another language.\n\n";
            }
        }
        text.close();
        // Callers detect a failed conversion by the missing output file, not by this call's
        // result.
        RunProgram("/usr/bin/pandoc", {markdown.string(), "-o", path.string()});
    }
    return path;
}

// The whole program with these steps after the input, timed from outside.
void Program(benchmark::State& state, int paragraphs, const std::string& name,
             std::vector<std::string> steps) {
    const fs::path input = Document(paragraphs);
    if (!Setting().ready || !fs::exists(input)) {
        state.SkipWithError("the add-in is not registered or the document was not made");
        return;
    }
    // The input path goes first, so steps {"select=1"} become {input, "select=1"}.
    steps.insert(steps.begin(), input.string());
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // Timed from outside, so process start and exit count in the figure.
        const auto run = RunProgram(QUILLORA_WORD, steps);
        const double elapsed = Seconds(start);
        if (run.status != 0) {
            state.SkipWithError(run.err.c_str());
            return;
        }
        state.SetIterationTime(elapsed);
        g_best.Record(name + "/" + std::to_string(paragraphs), elapsed);
        // The translate phase is this run less the best program_open run of the same size, e.g.
        // 1.9 s - 1.2 s = 0.7 s, reported as 700 ms. program_open is registered before
        // program_translate for each size so that its best exists; if it does not, Best gives 0
        // and the phase is the whole run.
        if (name == "program_translate") {
            const double phase =
                elapsed - g_best.Best("program_open/" + std::to_string(paragraphs));
            state.counters["translate_phase_ms"] = phase * 1e3;
            g_best.Record("translate_phase/" + std::to_string(paragraphs), phase);
        }
    }
}

// The same phases through wordhost in this process, each a counter in milliseconds.
void InProcess(benchmark::State& state, int paragraphs) {
    const fs::path input = Document(paragraphs);
    const fs::path output = Setting().folder.Path() / "in-process.docx";
    if (!Setting().ready || !fs::exists(input)) {
        state.SkipWithError("the add-in is not registered or the document was not made");
        return;
    }
    for (auto _ : state) {
        // A fresh host each iteration, so the start and connection cost is measured every time.
        quillora::wordhost::COfficeHost host;
        Clock::time_point start = Clock::now();
        host.Start(kProgId);
        const double connect = Seconds(start);
        start = Clock::now();
        quillora::com::ComPtr<quillora::wordmodel::CModelDocument> document;
        const auto opened =
            host.Application().OpenFile(quillora::text::Utf8ToUtf16(input.string()), &document);
        const double open = Seconds(start);
        start = Clock::now();
        // When opening gave no document, E_FAIL stands in for the save result, so the check below
        // skips.
        const auto saved = document ? document->SaveAs(quillora::text::Utf8ToUtf16(output.string()))
                                    : quillora::com::E_FAIL;
        const double save = Seconds(start);
        // Stopped before the failure check, so the host is stopped on either path.
        host.Stop();
        if (quillora::com::Failed(opened) || quillora::com::Failed(saved)) {
            state.SkipWithError("the document could not be opened or saved");
            return;
        }
        // The iteration time is the three timed phases only; host construction and Stop are left
        // out.
        state.SetIterationTime(connect + open + save);
        state.counters["start_connect_ms"] = connect * 1e3;
        state.counters["open_ms"] = open * 1e3;
        state.counters["save_ms"] = save * 1e3;
        g_best.Record("in_process/" + std::to_string(paragraphs), connect + open + save);
    }
}

// Registers, per size, four benchmarks in an order the translate phase depends on, then one ratio
// benchmark after all of them so that it runs last.
bool Register() {
    for (const int paragraphs : {200, 2000}) {
        const std::string size = std::to_string(paragraphs);
        // Both sizes save to the same output file, each run overwriting it.
        const fs::path saved = fs::temp_directory_path() / "quillora-word-bench-out.docx";
        quillora::bench::BestOfRuns(
            benchmark::RegisterBenchmark(("quillora_word/program_open/" + size).c_str(), Program,
                                         paragraphs, std::string("program_open"),
                                         std::vector<std::string>{"select=1"}),
            5)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        quillora::bench::BestOfRuns(
            benchmark::RegisterBenchmark(("quillora_word/program_open_save/" + size).c_str(),
                                         Program, paragraphs, std::string("program_open_save"),
                                         std::vector<std::string>{"save=" + saved.string()}),
            5)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        // The translation run repeats 3 times rather than 5.
        quillora::bench::BestOfRuns(
            benchmark::RegisterBenchmark(
                ("quillora_word/program_translate/" + size).c_str(), Program, paragraphs,
                std::string("program_translate"),
                std::vector<std::string>{"login=alice", "source=en", "target=zh", "domain=common",
                                         "answer=ok", "press=butTranslateAll"}),
            3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        quillora::bench::BestOfRuns(
            benchmark::RegisterBenchmark(("quillora_word/in_process/" + size).c_str(), InProcess,
                                         paragraphs),
            5)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    // Each ratio is a best over a best: program_2000 divides the best 2,000-paragraph
    // open-and-save run by the best in-process run, and fixed_over_translate_2000 divides that run
    // by the translate phase.
    quillora::bench::RegisterRatios(
        "quillora_word/against_in_process", g_best,
        {{"program_2000", "program_open_save/2000", "in_process/2000"},
         {"program_200", "program_open_save/200", "in_process/200"},
         {"fixed_over_translate_2000", "program_open_save/2000", "translate_phase/2000"}});
    return true;
}

// Runs during static initialisation, so every benchmark is registered before the benchmarks start.
[[maybe_unused]] const bool g_registered = Register();

}  // namespace
