// The term check over a generated document of about a hundred pages (50,000 words) with five
// corpora of 499 entries (three term libraries, two translation memories): the one-pass check
// against, in the same run, the entry-by-entry Find passes it replaces and a floor that reads the
// range and folds it once. The matcher alone (the automaton built and run over the text, no Word
// calls) shows where the one-pass time goes. Times are thread CPU time; term_check/against_floor
// reports the best times over the floor's and the entry-by-entry time over the one-pass time
// (targets: the one-pass check at most 5 times the floor, and at least 100 times faster than
// the entry-by-entry passes).

#include <functional>
#include <memory>
#include <string>

#include "addin/proofread/CorporaProofread.h"
#include "addin/proofread/TermMatcher.h"
#include "bench/search/TermDocument.h"
#include "bench/support/BenchHarness.h"
#include "platform/text/TextFold.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "platform/word/Wrappers.h"
#include "tests/addin/CheckShading.h"
#include "tests/support/TempDataFolder.h"
#include "wordmodel/ModelApplication.h"

namespace {

namespace addin = quillora::addin;
namespace com = quillora::com;
namespace word = quillora::word;
namespace wordmodel = quillora::wordmodel;

constexpr std::size_t kWords = 50000;
constexpr std::size_t kCorpora = 5;
constexpr std::size_t kEntries = 499;
constexpr std::size_t kMemories = 2;
constexpr std::size_t kTermSpacing = 40;
constexpr int kRuns = 30;
constexpr int kEntryByEntryRuns = 2;
constexpr char kFloor[] = "floor";
constexpr char kMatcher[] = "matcher";
constexpr char kOnePass[] = "one_pass";
constexpr char kEntryByEntry[] = "entry_by_entry";

quillora::bench::CBestTimes g_best;

// The check reads the style and the corpus client of the engine's configuration, which is kept
// in a throw-away data folder; the progress and message pumping are headless.
struct Setting {
    Setting() { quillora::ui::headless::UseHeadlessBackend(); }
    quillora::testsupport::CTempDataFolder m_folder;
};

const quillora::bench::TermDocument& Document() {
    static const Setting setting;
    static const quillora::bench::TermDocument document =
        quillora::bench::MakeTermDocument(kWords, kCorpora, kEntries, kMemories, kTermSpacing);
    return document;
}

std::vector<addin::CorpusTerms> Corpora() {
    std::vector<addin::CorpusTerms> corpora;
    for (const auto& entries : Document().m_corpora) {
        corpora.emplace_back(entries.begin(), entries.end());
    }
    return corpora;
}

using quillora::addintest::OpenedDocument;

// A fresh copy of the document with the caret at its start, so that a run finds no shading of
// the one before.
OpenedDocument Open() {
    OpenedDocument opened = quillora::addintest::OpenDocument(Document().m_paragraphs);
    opened.m_document->SetSelection({0, 0});
    return opened;
}

// Times one run of work and keeps the best under name.
void Time(benchmark::State& state, const char* name, const std::function<void()>& prepare,
          const std::function<void()>& work) {
    for (auto _ : state) {
        prepare();
        const double begin = quillora::bench::ThreadCpuSeconds();
        work();
        const double elapsed = quillora::bench::ThreadCpuSeconds() - begin;
        state.SetIterationTime(elapsed);
        g_best.Record(name, elapsed);
    }
}

void Floor(benchmark::State& state) {
    const OpenedDocument opened = Open();
    const word::CDocument document(com::ComPtr<word::_Document>(opened.m_document.Get()));
    std::size_t units = 0;
    Time(
        state, kFloor, [] {},
        [&] {
            const std::u16string text = document.Content().Text();
            units = quillora::text::FoldString(
                        quillora::text::kFoldCase | quillora::text::kFoldWidth, text)
                        .size();
        });
    state.counters["units"] = static_cast<double>(units);
}

void Matcher(benchmark::State& state) {
    const OpenedDocument opened = Open();
    const std::u16string text =
        opened.m_document->Story().Text(0, opened.m_document->Story().Length());
    const auto corpora = Corpora();
    std::size_t hits = 0;
    Time(
        state, kMatcher, [] {},
        [&] {
            addin::CTermMatcher matcher;
            for (std::size_t k = 0; k < corpora.size(); ++k) {
                for (const auto source : corpora[k]) {
                    matcher.Add(source, k);
                }
            }
            matcher.Build();
            hits = matcher.Find(text, 0, {0, text.size()}).size();
        });
    state.counters["hits"] = static_cast<double>(hits);
}

// Runs the term check in the given form over fresh copies of the document; the last copy is
// kept in shaded.
void RunCheck(benchmark::State& state, const char* name, addin::TermSearch search,
              OpenedDocument& shaded) {
    const auto corpora = Corpora();
    try {
        Time(
            state, name, [&] { shaded = Open(); },
            [&] {
                addin::CCorporaProofread check(
                    com::ComPtr<word::_Application>(shaded.m_application.Get()), search);
                check.MarkTerms(1, corpora, nullptr);
            });
    } catch (const com::ComError& error) {
        state.SkipWithError(error.what());
    }
}

OpenedDocument g_onePass;

void OnePass(benchmark::State& state) {
    RunCheck(state, kOnePass, addin::TermSearch::OnePass, g_onePass);
}

void EntryByEntry(benchmark::State& state) {
    OpenedDocument shaded;
    RunCheck(state, kEntryByEntry, addin::TermSearch::EntryByEntry, shaded);
    if (g_onePass.m_document && quillora::addintest::CharacterShading(*shaded.m_document) !=
                                    quillora::addintest::CharacterShading(*g_onePass.m_document)) {
        state.SkipWithError("the two forms shaded differently");
    }
}

void Configure(benchmark::internal::Benchmark* benchmark, int runs) {
    quillora::bench::BestOfRuns(benchmark, runs)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(Floor)->Name("term_check/read_and_fold_floor")->Apply([](auto* b) {
    Configure(b, kRuns);
});
BENCHMARK(Matcher)->Name("term_check/matcher_alone")->Apply([](auto* b) { Configure(b, kRuns); });
BENCHMARK(OnePass)->Name("term_check/one_pass")->Apply([](auto* b) { Configure(b, kRuns); });
BENCHMARK(EntryByEntry)->Name("term_check/entry_by_entry")->Apply([](auto* b) {
    Configure(b, kEntryByEntryRuns);
});

[[maybe_unused]] const bool g_ratios =
    (quillora::bench::RegisterRatios("term_check/against_floor", g_best,
                                     {{"matcher_x_floor", kMatcher, kFloor},
                                      {"one_pass_x_floor", kOnePass, kFloor},
                                      {"entry_by_entry_x_one_pass", kEntryByEntry, kOnePass}}),
     true);

}  // namespace
