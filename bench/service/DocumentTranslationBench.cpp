// One English document of 2,000 paragraphs (made by pandoc) translated to Spanish in one run,
// two ways: quillora-word with the add-in against quillora-service on loopback (the whole
// program, as the main job runs it: start, sign-in, the whole-document translation, save), and
// Apertium's own document translation, `apertium -f docx eng-spa`. The service's share is the
// same paragraphs sent through the engine's translator one after another, as the add-in's run
// sends them. document_translation/against_apertium reports quillora-word over Apertium
// (target at most 1.5) and the service's share of quillora-word's time.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchHarness.h"
#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "quillora/FixedText.h"
#include "quillora/Login.h"
#include "quillora/Translate.h"
#include "tests/service/ServiceProcess.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ServiceFixture.h"
#include "tests/support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using quillora::testsupport::RunProgram;

constexpr int kParagraphs = 2000;
constexpr int kRuns = 3;
constexpr char kAccount[] = "bench";
constexpr char kPassword[] = "document bench password";
constexpr const char* kOpenings[] = {"The committee", "Our new office", "The annual report",
                                     "Every customer", "The small team"};
constexpr const char* kMiddles[] = {
    "approved the budget for the next year", "answers most requests within one day",
    "describes the results of the last quarter", "received a letter from the board"};
constexpr const char* kEndings[] = {"after a long discussion.", "in March.", "with great interest.",
                                    "before the end of the week."};

quillora::bench::CBestTimes g_best;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The text of paragraph i: one or two sentences; every tenth a list item, every fiftieth a
// heading.
std::string ParagraphText(int i) {
    std::string text =
        std::string(kOpenings[i % 5]) + " " + kMiddles[(i / 5) % 4] + " " + kEndings[(i / 20) % 4];
    if (i % 3 == 0) {
        text += " It counted " + std::to_string(i * 7) + " items in all.";
    }
    return text;
}

// A data folder, registry and running service for the whole program, the add-in registered
// and the service's account signed in by the engine.
struct CSetting {
    quillora::testsupport::CTempDataFolder folder;
    quillora::testsupport::CServiceProcess service;
    fs::path document = folder.Path() / "report.docx";
    std::vector<std::u16string> paragraphs;  // as the add-in's run sends them
    std::u16string token;
    std::string problem;

    CSetting() {
        ::setenv("QUILLORA_REGISTRY_FILE", (folder.Path() / "registry.json").c_str(), 1);
        ::setenv("QUILLORA_UI_BACKEND", "headless", 1);
        ::setenv("QUILLORA_PASSWORD", kPassword, 1);
        if (!service.AddUser(kAccount, kPassword) || !service.Start()) {
            problem = "quillora-service did not start: " + service.Log();
            return;
        }
        quillora::testsupport::UseProductFileAt(service.BaseUrl());
        MakeDocument();
        if (RunProgram(QUILLORA_REGSVR, {QUILLORA_ADDIN}).status != 0) {
            problem = "the add-in could not be registered";
        }
        CLogin login;
        const CProduct* product = CConfig::GetConfig()->GetProduct();
        login.InitApi(product->init, product->login, product->logout, product->user);
        login.account = quillora::text::Utf8ToUtf16(kAccount);
        login.SetPassword(quillora::text::Utf8ToUtf16(kPassword));
        if (login.DoLogin(0) != 0) {
            problem = "the engine could not sign in";
        }
        token = login.accessToken;
    }

    void MakeDocument() {
        const fs::path markdown = folder.Path() / "report.md";
        std::ofstream text(markdown);
        for (int i = 0; i < kParagraphs; ++i) {
            const std::string paragraph = ParagraphText(i);
            text << (i % 50 == 0 ? "## " : i % 10 == 9 ? "- " : "") << paragraph << "\n\n";
            paragraphs.push_back(quillora::text::Utf8ToUtf16(paragraph) + u"\r");
        }
        text.close();
        if (RunProgram("/usr/bin/pandoc", {markdown.string(), "-o", document.string()}).status !=
            0) {
            problem = "pandoc could not make the document";
        }
    }
};

CSetting& Setting() {
    static CSetting setting;
    return setting;
}

// Times one program run per iteration under `name`.
void TimeProgram(benchmark::State& state, const std::string& name, const fs::path& program,
                 const std::vector<std::string>& arguments) {
    if (!Setting().problem.empty()) {
        state.SkipWithError(Setting().problem.c_str());
        return;
    }
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const auto run = RunProgram(program, arguments);
        const double elapsed = Seconds(start);
        if (run.status != 0) {
            state.SkipWithError((name + " failed: " + run.err).c_str());
            return;
        }
        state.SetIterationTime(elapsed);
        g_best.Record(name, elapsed);
    }
}

void QuilloraWord(benchmark::State& state) {
    const fs::path output = Setting().folder.Path() / "report_en-es.docx";
    TimeProgram(
        state, "quillora_word", QUILLORA_WORD,
        {Setting().document.string(), std::string("login=") + kAccount, "source=en", "target=es",
         "domain=common", "answer=ok", "press=butTranslateAll", "save=" + output.string()});
}

void ApertiumDocx(benchmark::State& state) {
    const fs::path output = Setting().folder.Path() / "report_apertium.docx";
    TimeProgram(state, "apertium_docx", "/usr/bin/apertium",
                {"-f", "docx", "eng-spa", Setting().document.string(), output.string()});
}

// The paragraphs through the engine's translator, one request after another.
void ServiceRequests(benchmark::State& state) {
    if (!Setting().problem.empty()) {
        state.SkipWithError(Setting().problem.c_str());
        return;
    }
    TransParam param{};
    quillora::engine::CopyToFixed(u"en", param.fromCode, std::size(param.fromCode));
    quillora::engine::CopyToFixed(u"es", param.toCode, std::size(param.toCode));
    quillora::engine::CopyToFixed(u"common", param.professionCode, std::size(param.professionCode));
    quillora::engine::CopyToFixed(Setting().token, param.authToken, std::size(param.authToken));
    CConfig::GetConfig()->GetLogin()->accessToken = Setting().token;
    ITranslate* translator = Trans_CreateTranslate(1);
    translator->SetParam(&param);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (const std::u16string& paragraph : Setting().paragraphs) {
            char16_t* translation = translator->Translate(paragraph.c_str());
            if (translation == nullptr) {
                state.SkipWithError("a paragraph came back untranslated");
                break;
            }
            translator->FreeResult(translation);
        }
        const double elapsed = Seconds(start);
        state.SetIterationTime(elapsed);
        g_best.Record("service_requests", elapsed);
    }
    Trans_DeleteTranslate(translator);
}

bool Register() {
    using Measure = void (*)(benchmark::State&);
    const std::pair<const char*, Measure> measures[] = {
        {"document_translation/quillora_word", QuilloraWord},
        {"document_translation/apertium_docx", ApertiumDocx},
        {"document_translation/service_requests", ServiceRequests},
    };
    for (const auto& [name, measure] : measures) {
        quillora::bench::BestOfRuns(benchmark::RegisterBenchmark(name, measure), kRuns)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    quillora::bench::RegisterRatios("document_translation/against_apertium", g_best,
                                    {{"x_apertium", "quillora_word", "apertium_docx"},
                                     {"service_share", "service_requests", "quillora_word"}});
    return true;
}

[[maybe_unused]] const bool g_registered = Register();

}  // namespace
