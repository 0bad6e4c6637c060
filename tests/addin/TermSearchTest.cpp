// The one-pass term search against the entry-by-entry Find passes it stands in for: the same
// shading on generated documents and entry lists, and entries that are bad input.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "addin/proofread/CorporaProofread.h"
#include "platform/text/Convert.h"
#include "platform/word/Wrappers.h"
#include "quillora/Config.h"
#include "tests/addin/CheckShading.h"
#include "wordmodel/ModelApplication.h"

namespace quillora::addin {
namespace {

// A colour laid on a random span before either run, so the two searches are also compared on
// shading they did not apply.
constexpr std::int32_t kOtherColor = 0x123456;

using addintest::OpenedDocument;

// Sets the background pattern colour of the characters from m_start up to m_end, going through the
// Word wrapper over the model document's range, font and shading.
void Shade(wordmodel::CModelDocument& document, wordmodel::Span span, std::int32_t color) {
    word::CDocument(com::ComPtr<word::_Document>(&document))
        .Range(span.m_start, span.m_end)
        .Font()
        .Shading()
        .SetBackgroundPatternColor(color);
}

// Runs one marking pass in the given search mode. Each call builds its own CCorporaProofread,
// bound to the opened document's application.
void MarkTerms(OpenedDocument& opened, TermSearch search, int mark,
               const std::vector<CorpusTerms>& corpora) {
    CCorporaProofread check(com::ComPtr<word::_Application>(opened.m_application.Get()), search);
    check.MarkTerms(mark, corpora, nullptr);
}

// Texts readable in a failure message: units outside printable ASCII as \x{hex}.
std::string Escaped(std::u16string_view text) {
    std::ostringstream out;
    // Only the code units written below as integers come out in hex; characters streamed as char
    // are unaffected.
    out << std::hex;
    for (const char16_t unit : text) {
        // Backslash and double quote are escaped too, because the message wraps each text in
        // quotes: a carriage return comes out as \x{d} and a quote as \x{22}.
        if (unit >= 0x20 && unit < 0x7F && unit != u'\\' && unit != u'"') {
            out << static_cast<char>(unit);
        } else {
            out << "\\x{" << static_cast<unsigned>(unit) << "}";
        }
    }
    return out.str();
}

// Documents and entries built from a few characters that fold into each other, so that entries
// overlap, nest, sit inside longer words and meet their case and width variants.
class CCaseGenerator {
public:
    // With surrogates off, only the first kPiecesWithoutSurrogates pieces are ever drawn. No text,
    // cut or replaced last unit then holds a supplementary character or a lone surrogate.
    CCaseGenerator(std::uint32_t seed, bool surrogates)
        : m_random(seed), m_pieces(surrogates ? std::size(kPieces) : kPiecesWithoutSurrogates) {}

    std::u16string Text(std::size_t maxLength) {
        std::u16string text;
        const std::size_t length = Below(maxLength + 1);
        // Pieces are appended whole, so a text can pass its drawn length. At 39 units with a drawn
        // length of 40, appending "aba" ends at 42. A drawn length of 0 gives an empty text.
        while (text.size() < length) {
            text += kPieces[Below(m_pieces)];
        }
        return text;
    }

    // Entries cut from the document with their case or width changed or their last unit
    // replaced, nested in each other, and made up from the same pieces.
    CorpusTerms Entries(const std::u16string& story, std::vector<std::u16string>& storage) {
        CorpusTerms entries;
        // Zero to six entries per call, so a corpus can be empty.
        const std::size_t count = Below(7);
        for (std::size_t i = 0; i < count; ++i) {
            std::u16string entry;
            // Kinds 0 and 1 cut from the document and kind 2 cuts from an entry made earlier. Kind
            // 3, or either cut when its source is empty, makes a fresh text drawn with a limit of
            // 5.
            const std::size_t kind = Below(4);
            if (kind < 2 && !story.empty()) {
                const std::size_t start = Below(story.size());
                // Up to 14 units from a random start, cut short at the story's end. The cut can
                // take paragraph marks or split a surrogate pair.
                entry = story.substr(start, 1 + Below(14));
                for (char16_t& unit : entry) {
                    unit = Variant(unit);
                }
                // Some stop being the document's text only at their end.
                if (kind == 1) {
                    // The replacement is the first unit of a piece, which for a supplementary
                    // piece is a lone high surrogate.
                    entry.back() = kPieces[Below(m_pieces)][0];
                }
            } else if (kind == 2 && !storage.empty()) {
                const std::u16string& other = storage[Below(storage.size())];
                const std::size_t start = Below(other.size() + 1);
                // Start and length are both drawn up to the remaining size, so the nested entry
                // can be empty or the whole earlier entry.
                entry = other.substr(start, Below(other.size() - start + 1));
            } else {
                entry = Text(5);
            }
            // Every entry made so far, across all corpora, stays in storage, so kind 2 can nest
            // inside entries of earlier corpora too.
            storage.push_back(entry);
        }
        // This call's entries are the last count strings of storage. They are copied into the
        // corpus only after the last push.
        for (std::size_t i = storage.size() - count; i < storage.size(); ++i) {
            entries.push_back(storage[i]);
        }
        return entries;
    }

    std::size_t Below(std::size_t bound) {
        // A bound of 0 returns 0 without drawing, so an empty range neither fails nor moves the
        // generator. Otherwise the value is uniform in [0, bound - 1].
        return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random);
    }

private:
    // Another form Find takes for the same character.
    char16_t Variant(char16_t unit) {
        // Two draws in three keep the unit. The draw happens on every call, so a seed gives the
        // same sequence whatever the unit is.
        if (Below(3) != 0) {
            return unit;
        }
        if (unit >= u'a' && unit <= u'z') {
            // Lower-case ASCII turns upper-case, plain or full-width, with equal odds: 'c' gives
            // 'C' or 'Ｃ'.
            return Below(2) == 0 ? static_cast<char16_t>(unit - u'a' + u'A')
                                 : static_cast<char16_t>(unit - u'a' + u'Ａ');
        }
        if (unit >= u'A' && unit <= u'Z') {
            // Upper-case ASCII turns full-width lower-case: 'A' gives 'ａ'.
            return static_cast<char16_t>(unit - u'A' + u'ａ');
        }
        // The only katakana piece turns half-width.
        if (unit == u'カ') {
            return u'ｶ';
        }
        return unit;
    }

    // Surrogates last, so that a generator can leave them out.
    static constexpr std::u16string_view kPieces[] = {
        u"a",  u"a",          u"b",          u"ab",         u"aba",        u"A",     u"Ｂ", u"ａ",
        u" ",  u"c",          u"カ",         u"ｶ",          u"^",          u"?",     u"*",  u"[",
        u"\r", u"\U00010400", u"\U00010428", u"\U00010401", u"\U0001D400", u"\xD801"};
    // The first 17 pieces end with the paragraph mark. The five after it are supplementary
    // characters, stored as surrogate pairs, and one lone high surrogate.
    static constexpr std::size_t kPiecesWithoutSurrogates = 17;
    std::mt19937 m_random;
    std::size_t m_pieces;
};

TEST(TermSearchTest, OnePassShadesWhatTheFindPassesOfEachEntryShade) {
    // Long documents are walked in stretches side by side, which entries cross.
    const struct {
        const char* what;
        int cases;
        std::size_t paragraphLength;
        bool surrogates;
    } kinds[] = {
        {"short documents", 400, 40, true},
        {"long documents", 40, 300, false},
        {"long documents with surrogates", 40, 300, true},
    };
    // A fixed seed keeps a failure reproducible; each case derives its own from it.
    constexpr std::uint32_t seed = 20261213;
    for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
        for (int index = 0; index < kinds[kind].cases; ++index) {
            // Case seeds step by 1000 per kind and by one per case. With at most 400 cases per
            // kind, no two cases share a seed.
            CCaseGenerator generate(seed + static_cast<std::uint32_t>(1000 * kind + index),
                                    kinds[kind].surrogates);
            std::vector<std::u16string> paragraphs(1 + generate.Below(3));
            std::u16string story;
            for (auto& paragraph : paragraphs) {
                paragraph = generate.Text(kinds[kind].paragraphLength);
                // Each paragraph is followed by a paragraph mark in story, which feeds the entry
                // cuts and the failure message.
                story += paragraph + u'\r';
            }
            std::vector<std::u16string> storage;
            // At most 3 corpora of 6 entries make 18 strings, so this reserve keeps storage from
            // reallocating while the corpora are built.
            storage.reserve(64);
            std::vector<CorpusTerms> corpora(1 + generate.Below(3));
            for (auto& corpus : corpora) {
                corpus = generate.Entries(story, storage);
            }
            OpenedDocument byEntry = addintest::OpenDocument(paragraphs);
            OpenedDocument onePass = addintest::OpenDocument(paragraphs);
            const auto length = static_cast<std::size_t>(byEntry.m_document->Story().Length());
            // Some cases start from shading already there, which a reset removes only where found.
            const std::size_t shadedStart = generate.Below(length);
            const wordmodel::Span shaded{
                static_cast<std::int32_t>(shadedStart),
                static_cast<std::int32_t>(shadedStart + generate.Below(length - shadedStart + 1))};
            const std::size_t start = generate.Below(length + 1);
            // Half the cases use a collapsed selection. The rest extend from start by up to the
            // remaining length.
            const std::size_t end =
                generate.Below(2) == 0 ? start : start + generate.Below(length - start + 1);
            const wordmodel::Span selection{static_cast<std::int32_t>(start),
                                            static_cast<std::int32_t>(end)};
            // Mark is 0 in one case of four, otherwise 1.
            const int mark = generate.Below(4) == 0 ? 0 : 1;
            // Both documents get the same shading and selection before either run, so any
            // difference comes from the search mode.
            for (OpenedDocument* opened : {&byEntry, &onePass}) {
                Shade(*opened->m_document, shaded, kOtherColor);
                opened->m_document->SetSelection(selection);
            }

            MarkTerms(byEntry, TermSearch::EntryByEntry, mark, corpora);
            MarkTerms(onePass, TermSearch::OnePass, mark, corpora);

            std::ostringstream described;
            described << kinds[kind].what << ", seed " << seed << " case " << index << ": story \""
                      << Escaped(story) << "\", selection " << start << ".." << end << ", mark "
                      << mark << ", shaded before " << shaded.m_start << ".." << shaded.m_end
                      << ", corpora";
            for (const auto& corpus : corpora) {
                described << " {";
                for (const auto entry : corpus) {
                    described << " \"" << Escaped(entry) << "\"";
                }
                described << " }";
            }
            // The ASSERT stops at the first differing case. Its message carries the story,
            // selection, mark, prior shading and entries needed to rebuild that case.
            ASSERT_EQ(addintest::CharacterShading(*onePass.m_document),
                      addintest::CharacterShading(*byEntry.m_document))
                << described.str();
            // The one-pass run must leave the selection exactly as it was set.
            ASSERT_EQ(onePass.m_document->SelectionSpan(), selection) << described.str();
        }
    }
}

TEST(TermSearchTest, BadEntriesAreMatchedLiterallyOrSkipped) {
    // The document holds the wildcard and caret characters of Find, brackets, a soft hyphen, a
    // zero-width space and an ideographic space. Each entry below must match these only literally,
    // or not at all.
    const std::u16string document = u"a?c a*c 2^3 [x] x\u00ADy x\u200By \u3000 end";
    // ShadedText joins the shaded characters in document order. So a space entry expects the six
    // spaces before the ideographic one, that ideographic space, and the space before "end".
    const struct {
        const char* what;
        std::u16string entry;
        std::u16string shaded;
    } cases[] = {
        {"empty", u"", u""},
        {"white space only", u" ", u"      \u3000 "},
        {"an ideographic space is a space", u"\u3000", u"      \u3000 "},
        {"longer than the document", document + document, u""},
        {"question mark", u"a?c", u"a?c"},
        {"asterisk", u"a*c", u"a*c"},
        {"caret", u"^", u"^"},
        {"caret code", u"^p", u""},
        {"bracket", u"[x]", u"[x]"},
        {"soft hyphen", u"\u00AD", u"\u00AD"},
        {"zero-width space", u"x\u200By", u"x\u200By"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each mode runs on a freshly opened document, so shading left by the other mode never
        // counts.
        for (const TermSearch search : {TermSearch::EntryByEntry, TermSearch::OnePass}) {
            OpenedDocument opened = addintest::OpenDocument({document});
            MarkTerms(opened, search, 1, {{c.entry}});
            EXPECT_EQ(addintest::ShadedText(*opened.m_document), c.shaded);
        }
    }
}

TEST(TermSearchTest, OnePassTakesEntriesLongerThanAFindTextCanBe) {
    // Find refuses a text this long; the one-pass search has no such limit.
    const std::u16string entry(70000, u'z');
    OpenedDocument opened = addintest::OpenDocument({u"a" + entry + u"a"});
    MarkTerms(opened, TermSearch::OnePass, 1, {{entry}});
    EXPECT_EQ(addintest::ShadedText(*opened.m_document), entry);
    // The same entry given to the entry-by-entry search makes the COM call fail, and that error
    // reaches the caller.
    EXPECT_THROW(MarkTerms(opened, TermSearch::EntryByEntry, 1, {{entry}}), com::ComError);
}

}  // namespace
}  // namespace quillora::addin
