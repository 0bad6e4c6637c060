/*
 * Checks a model document's bilingual structure through its bookmarks and renders the document for
 * exact comparison. ExpectPairInvariants gathers "TRF_"n and "TRT_"n marks by pair number plus the
 * "TRB_ID" counter. It then tests each pair's placement and shading, the counter's position, and
 * that the text left once translation characters are removed splits into the expected source
 * paragraphs. DumpDocument turns the text, the sorted bookmark spans and every character's format
 * into one string, so two runs can be compared by equality. ParagraphTexts and the source check
 * share the same paragraph splitting.
 */
#include "tests/addin/PairInvariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "platform/text/Convert.h"
#include "quillora/Config.h"

namespace quillora::addintest {
namespace {

using wordmodel::CStory;
using wordmodel::Span;

// Either side may be absent because the bookmarks are met in any order, and a lone mark is
// reported rather than skipped.
struct Pair {
    std::optional<Span> source;
    std::optional<Span> translation;
};

// Used only to put UTF-16 text into failure messages.
std::string Narrow(std::u16string_view text) {
    return text::Utf16ToUtf8(text);
}

// The pair number of a mark name with a decimal suffix, or none.
std::optional<int> PairNumber(std::u16string_view name, std::u16string_view prefix) {
    // An empty suffix is rejected so a bare prefix is not read as pair 0; for example "TRF_12"
    // gives 12, while "TRF_" or "TRF_1a" give none.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) {
        return std::nullopt;
    }
    int number = 0;
    for (const char16_t c : name.substr(prefix.size())) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        number = number * 10 + (c - u'0');
    }
    return number;
}

// Stops at the first wrongly shaded character, so one bad span yields one failure instead of one
// per character.
void ExpectShading(CStory& story, Span span, word::WdColor color, const std::string& what) {
    for (std::int32_t i = span.m_start; i < span.m_end; ++i) {
        if (story.CharFormatAt(i).m_shading != color) {
            ADD_FAILURE() << what << ": character " << i << " is shaded "
                          << story.CharFormatAt(i).m_shading << " instead of " << color;
            return;
        }
    }
}

// Each paragraph-end character closes a paragraph and is dropped. Trailing text without an end
// becomes a last paragraph, but a final end adds no empty entry: "a", end, end gives {"a", ""}.
std::vector<std::u16string> SplitParagraphs(std::u16string_view text) {
    std::vector<std::u16string> paragraphs;
    std::u16string current;
    for (const char16_t c : text) {
        if (CStory::IsParagraphEnd(c)) {
            paragraphs.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        paragraphs.push_back(current);
    }
    return paragraphs;
}

}  // namespace

std::vector<std::u16string> ParagraphTexts(wordmodel::CModelDocument& document) {
    CStory& story = document.Story();
    return SplitParagraphs(story.Text(0, story.Length()));
}

void ExpectPairInvariants(wordmodel::CModelDocument& document, const PairExpectations& expected) {
    CStory& story = document.Story();
    // Supplies the from and to colours that the shading checks expect when the expectations ask
    // for colour.
    const CCustomStyle& style = *CConfig::GetConfig()->GetCustomStyle();
    std::map<int, Pair> pairs;
    std::optional<Span> counter;
    // Names other than the counter and the two prefixes are ignored; a pair number seen twice
    // keeps the span met last.
    for (const auto& entry : story.Bookmarks()) {
        const Span span = story.BookmarkSpan(*entry);
        if (entry->m_name == u"TRB_ID") {
            counter = span;
        } else if (const auto n = PairNumber(entry->m_name, u"TRF_")) {
            pairs[*n].source = span;
        } else if (const auto n = PairNumber(entry->m_name, u"TRT_")) {
            pairs[*n].translation = span;
        }
    }

    // One flag per story position, set for every character inside some translation mark and read
    // by the source-text check at the end.
    std::vector<bool> inTranslation(static_cast<std::size_t>(story.Length()), false);
    for (const auto& [number, pair] : pairs) {
        const std::string name = "pair " + std::to_string(number);
        if (!pair.source) {
            ADD_FAILURE() << name << ": a translation mark without its source mark";
            continue;
        }
        const Span source = *pair.source;
        // An ASSERT returns from the whole function, so an empty mark also skips the remaining
        // pairs and the source-text check.
        ASSERT_LT(source.m_start, source.m_end) << name << ": empty source mark";
        const Span sourceParagraph = story.ParagraphAt(source.m_start);
        // The source covers its whole paragraph only when it equals the paragraph's span including
        // the paragraph mark.
        const bool whole = source == sourceParagraph;
        EXPECT_LE(source.m_end, sourceParagraph.m_end)
            << name << ": the source mark covers [" << source.m_start << ", " << source.m_end
            << ") across paragraph [" << sourceParagraph.m_start << ", " << sourceParagraph.m_end
            << ")";
        ExpectShading(story, source, expected.colored ? style.fromColor : word::wdColorAutomatic,
                      name + " source");
        if (!pair.translation) {
            // A source without a translation passes only when untranslated parts are allowed and
            // the source is a part of its paragraph.
            EXPECT_TRUE(expected.allowUntranslatedParts && !whole)
                << name << ": a source mark without its translation mark";
            continue;
        }
        const Span translation = *pair.translation;
        ASSERT_LT(translation.m_start, translation.m_end) << name << ": empty translation mark";
        const Span translationParagraph = story.ParagraphAt(translation.m_start);
        // The translation must start exactly where the source's paragraph ends, in the next
        // paragraph.
        EXPECT_EQ(translationParagraph.m_start, sourceParagraph.m_end)
            << name << ": the translation does not follow its source's paragraph";
        // Checked through the last character, since the end position itself already belongs to the
        // following paragraph.
        EXPECT_EQ(story.ParagraphAt(translation.m_end - 1), translationParagraph)
            << name << ": the translation spans paragraphs";
        // A translation reaching its paragraph's end must end with a paragraph-end character; a
        // shorter one is accepted only for a partial source or when untranslated parts are
        // allowed.
        if (translation.m_end == translationParagraph.m_end) {
            EXPECT_TRUE(CStory::IsParagraphEnd(story.At(translation.m_end - 1)));
        } else {
            EXPECT_TRUE(expected.allowUntranslatedParts || !whole)
                << name << ": a whole paragraph's translation stops before its paragraph mark";
        }
        ExpectShading(story, translation, expected.colored ? style.toColor : word::wdColorAutomatic,
                      name + " translation");
        for (std::int32_t i = translation.m_start; i < translation.m_end; ++i) {
            inTranslation[static_cast<std::size_t>(i)] = true;
        }
    }

    if (!pairs.empty()) {
        ASSERT_TRUE(counter) << "pairs without the pair counter";
        const int highest = pairs.rbegin()->first;
        // The counter is a zero-width mark at the highest pair number, clamped to the story
        // length: highest pair 11 in a 5-character story means position 5.
        EXPECT_EQ(counter->m_start, std::min(highest, story.Length()))
            << "the pair counter does not stand at the last pair number";
        EXPECT_EQ(counter->m_start, counter->m_end);
    }

    // Translations that share one paragraph end with one paragraph mark between them; whatever
    // is left once translations are taken out is the source.
    std::u16string sources;
    // Keeps story order, so the paragraph-end characters of the source paragraphs survive and the
    // split below restores them.
    for (std::int32_t i = 0; i < story.Length(); ++i) {
        if (!inTranslation[static_cast<std::size_t>(i)]) {
            sources += story.At(i);
        }
    }
    EXPECT_EQ(SplitParagraphs(sources), expected.sources)
        << "source text changed: " << Narrow(sources);
}

// Bookmark lines are sorted so enumeration order cannot make two equal documents differ.
std::string DumpDocument(wordmodel::CModelDocument& document) {
    wordmodel::CStory& story = document.Story();
    std::ostringstream dump;
    dump << text::Utf16ToUtf8(story.Text(0, story.Length())) << "\n";
    std::vector<std::string> marks;
    for (const auto& mark : story.Bookmarks()) {
        const wordmodel::Span span = story.BookmarkSpan(*mark);
        marks.push_back(text::Utf16ToUtf8(mark->m_name) + " " + std::to_string(span.m_start) + "-" +
                        std::to_string(span.m_end));
    }
    std::sort(marks.begin(), marks.end());
    for (const std::string& mark : marks) {
        dump << mark << "\n";
    }
    for (std::int32_t i = 0; i < story.Length(); ++i) {
        const wordmodel::CharFormat& format = story.CharFormatAt(i);
        // Each character shows font, shading and hidden flag; paragraph-end characters also show
        // their paragraph's alignment and reading order.
        dump << text::Utf16ToUtf8(format.m_fontName) << "/" << format.m_shading << "/"
             << format.m_hidden;
        if (wordmodel::CStory::IsParagraphEnd(story.At(i))) {
            const wordmodel::ParagraphFormat& paragraph = story.ParagraphFormatAt(i);
            dump << "|" << paragraph.m_alignment << "/" << paragraph.m_readingOrder;
        }
        dump << " ";
    }
    return dump.str();
}

}  // namespace quillora::addintest
