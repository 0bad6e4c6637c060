// Builds bilingual pairs the way a whole-document translation does, through the Word
// interfaces of the document model, and prints the time per paragraph for growing documents.
// Near-linear growth is the goal: 50 times the paragraphs should cost at most 75 times the time.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/word/Wrappers.h"
#include "wordmodel/ModelApplication.h"
#include "wordmodel/ModelDocument.h"

namespace {

using quillora::wordmodel::CModelApplication;
using quillora::wordmodel::CModelDocument;
using quillora::wordmodel::MakeObject;
namespace word = quillora::word;

std::u16string Number(int value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// Processor seconds (the machine is shared, so wall time would count other work) to pair every
// paragraph of a document of `paragraphs` source paragraphs.
double BuildPairs(int paragraphs) {
    auto application = MakeObject<CModelApplication>();
    auto model = CModelDocument::Create(u"Bench.docx");
    for (int i = 0; i < paragraphs; ++i) {
        model->Story().AppendParagraph(u"Source paragraph number " + Number(i) +
                                       u" with a little text to translate.");
    }
    application->OpenDocument(model);
    const word::CDocument document(model);
    const word::CBookmarks bookmarks = document.Bookmarks();

    const std::clock_t start = std::clock();
    const word::CParagraphEnumerator walk = document.Paragraphs().NewEnum();
    int pair = 0;
    for (word::CParagraph paragraph = walk.Next(); paragraph; paragraph = walk.Next()) {
        ++pair;
        const word::CRange source = paragraph.Range();
        bookmarks.Add(u"TRF_" + Number(pair), source);

        const word::CRange at = document.Range(source.Start(), source.End());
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

        source.Font().Shading().SetBackgroundPatternColor(0x00FFFF);
        at.Font().Shading().SetBackgroundPatternColor(0xFFFF00);
        walk.Next();  // the translation just inserted
    }
    const double elapsed = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    if (pair != paragraphs || bookmarks.Count() != 2 * paragraphs) {
        std::fprintf(stderr, "pair building went wrong: %d pairs, %d bookmarks\n", pair,
                     bookmarks.Count());
        return -1.0;
    }
    return elapsed;
}

}  // namespace

int main() {
    // Each size runs a few times and the fastest run counts; the smallest, over in a few
    // milliseconds, is the most easily disturbed by other work on the machine, so it runs most.
    const struct {
        int m_paragraphs;
        int m_runs;
    } kSizes[] = {{1000, 25}, {10000, 7}, {50000, 3}};
    double first = 0.0;
    double last = 0.0;
    for (const auto& [size, runs] : kSizes) {
        double seconds = -1.0;
        for (int run = 0; run < runs; ++run) {
            const double once = BuildPairs(size);
            if (once < 0.0) {
                return 1;
            }
            seconds = seconds < 0.0 ? once : std::min(seconds, once);
        }
        std::printf("pair building: %6d paragraphs  %9.3f ms total  %7.2f us per paragraph\n", size,
                    seconds * 1e3, seconds * 1e6 / size);
        first = first == 0.0 ? seconds : first;
        last = seconds;
    }
    std::printf("pair building: 50x the paragraphs took %.1fx the time (target at most 75x)\n",
                last / first);
    return 0;
}
