// Builds bilingual pairs the way a whole-document translation does, through the Word
// interfaces of the document model, and reports the time per paragraph for growing documents.
// Near-linear growth is the goal: 50 times the paragraphs should cost at most 75 times the time
// (the counter x_1000 of pair_building/growth).

#include <ctime>
#include <memory>
#include <string>

#include "bench/support/BenchHarness.h"
#include "platform/word/Wrappers.h"
#include "wordmodel/ModelApplication.h"
#include "wordmodel/ModelDocument.h"

namespace {

using quillora::wordmodel::CModelApplication;
using quillora::wordmodel::CModelDocument;
using quillora::wordmodel::MakeObject;
namespace word = quillora::word;

constexpr int kSmallest = 1000;
constexpr int kLargest = 50000;
quillora::bench::CBestTimes g_best;

std::u16string Number(int value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// An open document of source paragraphs.
struct SourceDocument {
    quillora::com::ComPtr<CModelApplication> m_application;
    quillora::com::ComPtr<CModelDocument> m_model;
};

std::unique_ptr<SourceDocument> OpenSource(int paragraphs) {
    auto source = std::make_unique<SourceDocument>(
        SourceDocument{MakeObject<CModelApplication>(), CModelDocument::Create(u"Bench.docx")});
    for (int i = 0; i < paragraphs; ++i) {
        source->m_model->Story().AppendParagraph(u"Source paragraph number " + Number(i) +
                                                 u" with a little text to translate.");
    }
    source->m_application->OpenDocument(source->m_model);
    return source;
}

// Pairs every paragraph; returns the processor seconds it took (the machine is shared, so wall
// time would count other work), or -1 when pairs or bookmarks are missing.
double PairEveryParagraph(const SourceDocument& source, int paragraphs) {
    const word::CDocument document(source.m_model);
    const word::CBookmarks bookmarks = document.Bookmarks();

    const std::clock_t start = std::clock();
    const word::CParagraphEnumerator walk = document.Paragraphs().NewEnum();
    int pair = 0;
    for (word::CParagraph paragraph = walk.Next(); paragraph; paragraph = walk.Next()) {
        ++pair;
        const word::CRange sourceRange = paragraph.Range();
        bookmarks.Add(u"TRF_" + Number(pair), sourceRange);

        const word::CRange at = document.Range(sourceRange.Start(), sourceRange.End());
        at.EndOf(word::wdParagraph, word::wdMove);
        if (paragraph.Next()) {
            at.MoveEnd(word::wdCharacter, -1);
        }
        at.Collapse(word::wdCollapseEnd);
        at.InsertParagraphAfter();
        at.Collapse(word::wdCollapseEnd);
        at.SetText(u"Translated paragraph " + Number(pair) + u".");
        at.MoveEnd(word::wdCharacter, 1);
        bookmarks.Add(u"TRT_" + Number(pair), at);

        sourceRange.Font().Shading().SetBackgroundPatternColor(0x00FFFF);
        at.Font().Shading().SetBackgroundPatternColor(0xFFFF00);
        walk.Next();  // the translation just inserted
    }
    const double elapsed = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    return pair == paragraphs && bookmarks.Count() == 2 * paragraphs ? elapsed : -1.0;
}

// Reports as the benchmark's time the processor seconds of the pairing alone.
void BuildPairs(benchmark::State& state, int paragraphs) {
    for (auto _ : state) {
        const auto source = OpenSource(paragraphs);
        const double elapsed = PairEveryParagraph(*source, paragraphs);
        if (elapsed < 0.0) {
            state.SkipWithError("pair building went wrong: pairs or bookmarks are missing");
            return;
        }
        state.SetIterationTime(elapsed);
        state.counters["us_per_paragraph"] = elapsed * 1e6 / paragraphs;
        g_best.Record(std::to_string(paragraphs), elapsed);
    }
}

bool RegisterSizes() {
    // The smallest size, over in a few milliseconds, is the most easily disturbed by other work
    // on the machine, so it runs most.
    const struct {
        int m_paragraphs;
        int m_runs;
    } kSizes[] = {{kSmallest, 25}, {10000, 7}, {kLargest, 3}};
    for (const auto& [size, runs] : kSizes) {
        quillora::bench::BestOfRuns(
            benchmark::RegisterBenchmark(("pair_building/" + std::to_string(size)).c_str(),
                                         BuildPairs, size),
            runs)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    quillora::bench::RegisterRatios(
        "pair_building/growth", g_best,
        {{"x_1000", std::to_string(kLargest), std::to_string(kSmallest)}});
    return true;
}

[[maybe_unused]] const bool g_registered = RegisterSizes();

}  // namespace
