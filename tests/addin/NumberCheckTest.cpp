// The pair-aware number check: numbers of a source and its translation compared whatever their
// digits and the marks of their languages, over texts and over a bilingual document's pairs.

#include <gtest/gtest.h>

#include "addin/proofread/NumberCheck.h"
#include "platform/text/Convert.h"
#include "platform/word/Wrappers.h"
#include "wordmodel/ModelApplication.h"

namespace quillora::addin {
namespace {

using Kind = NumberMismatch::Kind;
using Mismatches = std::vector<NumberMismatch>;

// Each expected entry holds the pair number, the kind, the number's text and its offset in its own
// text: missing numbers are placed in the source and extra ones in the translation. For example,
// "300" in "Paid 120 of 300." starts at 12, and "6" in "第5章第6节" at 4. With "7 and 7" against one
// "7", the later source 7 at offset 6 is reported. With "1,000" read as English and as German, the
// values differ, so both sides are reported at 0.
TEST(NumberCheckTest, ComparesTheNumbersOfASourceAndItsTranslation) {
    const struct {
        const char* title;
        std::u16string source;
        std::u16string sourceLanguage;
        std::u16string translation;
        std::u16string targetLanguage;
        Mismatches expected;
    } cases[] = {
        {"missing",
         u"Paid 120 of 300.",
         u"en",
         u"付了120。",
         u"zh",
         {{1, Kind::Missing, u"300", 12}}},
        {"extra", u"Chapter 5", u"en", u"第5章第6节", u"zh", {{1, Kind::Extra, u"6", 4}}},
        {"changed",
         u"Rose 3.5% in 2018",
         u"en",
         u"2018年上升3.6%",
         u"zh",
         {{1, Kind::Missing, u"3.5", 5}, {1, Kind::Extra, u"3.6", 7}}},
        {"reordered", u"from 10 to 20", u"en", u"20，从10", u"zh", {}},
        {"full-width digits", u"２０１８年５月", u"zh", u"5/2018", u"en", {}},
        {"marks of the languages", u"1,000.5 t", u"en", u"1.000,5 t", u"de", {}},
        {"trailing zeros", u"1,000.50", u"en", u"1000.5", u"zh", {}},
        {"repeated", u"7 and 7", u"en", u"7", u"zh", {{1, Kind::Missing, u"7", 6}}},
        {"words are not numbers",
         u"three apples",
         u"en",
         u"3个苹果",
         u"zh",
         {{1, Kind::Extra, u"3", 0}}},
        {"same marks read otherwise",
         u"1,000",
         u"en",
         u"1,000",
         u"de",
         {{1, Kind::Missing, u"1,000", 0}, {1, Kind::Extra, u"1,000", 0}}},
    };
    for (const auto& c : cases) {
        // The cases show that order does not matter, that repeats are counted, and that each side
        // is read with its own language's marks and digits.
        EXPECT_EQ(CompareNumbers(1, c.source, c.sourceLanguage, c.translation, c.targetLanguage),
                  c.expected)
            << c.title;
    }
}

// Offsets come out as document positions, and only pairs that have both marks are compared, so
// neither the untranslated "Only 4." nor the unmarked last paragraph is reported.
TEST(NumberCheckTest, ReportsEveryPairOfABilingualDocument) {
    auto application = wordmodel::MakeObject<wordmodel::CModelApplication>();
    auto model = application->NewDocument();
    const std::u16string paragraphs[] = {u"Paid 120 of 300.", u"付了120。", u"From 10 to 20.",
                                         u"从20到10。",       u"Only 4.",   u"Then 9 more."};
    for (const auto& paragraph : paragraphs) {
        model->Story().AppendParagraph(paragraph);
    }
    const word::CDocument document(com::ComPtr<word::_Document>(model.Get()));
    // Pairs 2 and 11 are marked; "Only 4." is a source whose translation is not there yet.
    const struct {
        const char16_t* name;
        int paragraph;
    } marks[] = {{u"TRF_2", 0}, {u"TRT_2", 1}, {u"TRF_11", 2}, {u"TRT_11", 3}, {u"TRF_12", 4}};
    std::int32_t starts[std::size(paragraphs) + 1] = {};
    for (std::size_t i = 0; i < std::size(paragraphs); ++i) {
        // starts[i] is the document position of paragraph i; the +1 is for the paragraph mark, so
        // "Paid 120 of 300." (16 characters) puts paragraph 1 at 17.
        starts[i + 1] = starts[i] + static_cast<std::int32_t>(paragraphs[i].size()) + 1;
    }
    for (const auto& mark : marks) {
        // Each mark spans its whole paragraph including the paragraph mark.
        document.Bookmarks().Add(
            mark.name, document.Range(starts[mark.paragraph], starts[mark.paragraph + 1]));
    }
    // Pair 11 only reorders 10 and 20, so before the edit pair 2's missing 300 is the only
    // mismatch.
    EXPECT_EQ(CheckPairNumbers(model.Get(), u"en", u"zh"),
              (Mismatches{{2, Kind::Missing, u"300", 12}}));

    // Replaces the "20" of "从20到10。" with "21". Pair 11 then reports the source's 20, at paragraph
    // 2 offset 11, as missing and the new 21 as extra.
    model->Story().Replace(starts[3] + 1, starts[3] + 3, u"21");  // 从21到10
    EXPECT_EQ(CheckPairNumbers(model.Get(), u"en", u"zh"),
              (Mismatches{{2, Kind::Missing, u"300", 12},
                          {11, Kind::Missing, u"20", starts[2] + 11},
                          {11, Kind::Extra, u"21", starts[3] + 1}}));
}

}  // namespace
}  // namespace quillora::addin
