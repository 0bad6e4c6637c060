// The digit check as the user runs it: the ribbon toggle pressed in Office, the add-in loaded
// through the registry, over a document of 1 MiB holding 100,000 numbers, against ICU's regex
// scan of the same text (the floor of the document model's shading benchmark). Times are thread
// CPU time; digit_check/against_floor reports the best times over the floor's (target: at most
// 12).

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/search/NumberDocument.h"
#include "bench/support/BenchHarness.h"
#include "platform/com/InprocServer.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Config.h"
#include "tests/addin/AddInDataFiles.h"
#include "tests/support/FakeService.h"
#include "tests/support/TempDataFolder.h"
#include "wordhost/OfficeHost.h"
#include "wordmodel/ModelDocument.h"

namespace {

namespace com = quillora::com;
namespace wordmodel = quillora::wordmodel;

constexpr std::size_t kStoryCharacters = 1 << 20;
constexpr std::size_t kNumbers = 100000;
constexpr int kRuns = 3;
constexpr char kFloor[] = "floor";
constexpr char kRibbon[] = "ribbon";
constexpr char16_t kProgId[] = u"QuilloraxPlugin.Connect";

quillora::bench::CBestTimes g_best;

const std::u16string& Story() {
    static const std::u16string story =
        quillora::bench::MakeNumberStory(kStoryCharacters, kNumbers);
    return story;
}

// The add-in registered in a throw-away registry, started by the Office stand-in with a user
// signed in (the check's toggle is enabled only then).
class CStartedAddIn {
public:
    CStartedAddIn() {
        ::setenv("QUILLORA_REGISTRY_FILE", (m_folder.Path() / "registry.json").c_str(), 1);
        quillora::ui::headless::UseHeadlessBackend();
        quillora::addintest::WriteAddInDataFiles(m_service.BaseUrl());
        com::RegisterServer(QUILLORA_ADDIN_U16, com::RegistrarMode::Register);
        CLogin* login = CConfig::GetConfig()->GetLogin();
        login->name = u"bench";
        login->loginStatus = 0;
        m_host = std::make_unique<quillora::wordhost::COfficeHost>();
        m_host->Start(kProgId);
    }

    quillora::wordhost::COfficeHost& Host() { return *m_host; }

private:
    quillora::testsupport::CTempDataFolder m_folder;
    quillora::testsupport::CFakeService m_service;
    std::unique_ptr<quillora::wordhost::COfficeHost> m_host;
};

CStartedAddIn& AddIn() {
    static CStartedAddIn addIn;
    return addIn;
}

// A fresh document holding the story, made active.
com::ComPtr<wordmodel::CModelDocument> OpenStory() {
    auto document = wordmodel::CModelDocument::Create(u"Numbers.docx");
    const std::u16string_view story = Story();
    std::size_t begin = 0;
    for (std::size_t end = story.find(u'\r'); end != std::u16string::npos;
         end = story.find(u'\r', begin)) {
        document->Story().AppendParagraph(story.substr(begin, end - begin));
        begin = end + 1;
    }
    AddIn().Host().Application().OpenDocument(document);
    return document;
}

// How many runs of characters the check shaded.
std::size_t ShadedRuns(wordmodel::CModelDocument& document) {
    wordmodel::CStory& story = document.Story();
    std::size_t runs = 0;
    bool inRun = false;
    for (std::int32_t i = 0; i < story.Length(); ++i) {
        const bool shaded = story.CharFormatAt(i).m_shading != quillora::word::wdColorAutomatic;
        runs += shaded && !inRun ? 1 : 0;
        inRun = shaded;
    }
    return runs;
}

void IcuRegexFloor(benchmark::State& state) {
    for (auto _ : state) {
        const double begin = quillora::bench::ThreadCpuSeconds();
        const std::size_t hits = quillora::bench::IcuRegexDigitScan(Story());
        const double elapsed = quillora::bench::ThreadCpuSeconds() - begin;
        if (hits != kNumbers) {
            state.SkipWithError("the floor did not find every number");
            return;
        }
        state.SetIterationTime(elapsed);
        g_best.Record(kFloor, elapsed);
    }
}

void RibbonDigitCheck(benchmark::State& state) {
    for (auto _ : state) {
        // Each run checks a fresh document; opening it is left out of the time.
        const auto document = OpenStory();
        const auto control = AddIn().Host().Control(u"butDigitCheck");
        com::VARIANT pressed{};
        pressed.vt = com::VT_BOOL;
        pressed.boolVal = com::VARIANT_TRUE;
        com::VARIANT argument{};
        argument.vt = com::VT_DISPATCH;
        argument.pdispVal = control.Get();
        const double begin = quillora::bench::ThreadCpuSeconds();
        const com::HRESULT result =
            AddIn().Host().Invoke(u"RibbonDigitCheckClick", {argument, pressed});
        const double elapsed = quillora::bench::ThreadCpuSeconds() - begin;
        if (result != com::S_OK || ShadedRuns(*document) != kNumbers) {
            state.SkipWithError("the check did not shade every number");
            return;
        }
        state.SetIterationTime(elapsed);
        g_best.Record(kRibbon, elapsed);
        AddIn().Host().Application().CloseDocument(document);
    }
}

void Configure(benchmark::internal::Benchmark* benchmark) {
    quillora::bench::BestOfRuns(benchmark, kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(IcuRegexFloor)->Name("digit_check/icu_regex_scan_floor")->Apply(Configure);
BENCHMARK(RibbonDigitCheck)->Name("digit_check/ribbon_toggle")->Apply(Configure);

[[maybe_unused]] const bool g_ratios =
    (quillora::bench::RegisterRatios("digit_check/against_floor", g_best,
                                     {{"ribbon_x_floor", kRibbon, kFloor}}),
     true);

}  // namespace
