/*
 * Tests the service's text handling directly, without a running service. It covers escaping text
 * into and out of the Apertium stream format, replacing glossary terms with numbered placeholders
 * whose targets are put back after translation, splitting sentences, and the similarity score.
 */
#include <gtest/gtest.h>

#include "service/ApertiumStream.h"
#include "service/Similarity.h"
#include "service/Translation.h"

using namespace quillora::service;

namespace {

TEST(ServiceTextTest, StreamEscapesWhatTheEngineReservesAndGivesItBack) {
    const struct {
        const char* text;
        const char* stream;
    } cases[] = {
        {"Plain text.", "Plain text.[]"},
        {"a^b$c/d<e>f@g", "a\\^b\\$c\\/d\\<e\\>f\\@g[]"},
        {"[x] {y} *z #w \\", "\\[x\\] \\{y\\} \\*z \\#w \\\\[]"},
        {"one\ntwo", "one[\n]two[]"},
    };
    for (const auto& c : cases) {
        // Each plain piece must make the round trip. The stream ends with an empty [] block, a
        // line feed becomes a [\n] block, and reserved characters get a backslash.
        const std::string stream = ToApertiumStream({{c.text, false}});
        EXPECT_EQ(stream, c.stream);
        EXPECT_EQ(FromApertiumStream(stream, {}), c.text);
    }
    // A NUL would end the text early; it becomes a space.
    EXPECT_EQ(ToApertiumStream({{std::string("a\0b", 3), false}}), "a b[]");
}

TEST(ServiceTextTest, ProtectedTermsComeBackAsTheirTargets) {
    std::vector<std::string> targets;
    // The empty term must match nothing. Each occurrence of "red car" gets its own placeholder and
    // its own copy of the target.
    const std::vector<TextPiece> pieces =
        ProtectTerms("The red car and the red carpet; a red car.",
                     {{"car", "auto"}, {"red car", "bolido"}, {"", "never"}}, targets);
    // The longer term wins, and no term matches inside a longer word.
    EXPECT_EQ(targets, (std::vector<std::string>{"bolido", "bolido"}));
    const std::string stream = ToApertiumStream(pieces);
    EXPECT_EQ(stream, "The [qt:0] and the red carpet; a [qt:1].[]");
    // Placeholders are replaced by index. [qt:9] has no target, so only its brackets are dropped.
    EXPECT_EQ(FromApertiumStream("El [qt:0] y [qt:1] [qt:9]", targets), "El bolido y bolido qt:9");

    // At the start of a sentence the term and its target are capitalised alike.
    targets.clear();
    // The first "red car" starts the sentence, so its target gains a capital. "Blue car" matches
    // as written, and its target is unchanged.
    ProtectTerms("Red car. Blue car.", {{"red car", "bolido"}, {"Blue car", "azul"}}, targets);
    EXPECT_EQ(targets, (std::vector<std::string>{"Bolido", "azul"}));

    targets.clear();
    ProtectTerms("\u6cd5\u5f8b\u5408\u540c", {{"\u5408\u540c", "contract"}}, targets);
    EXPECT_EQ(targets, (std::vector<std::string>{"contract"}));  // no word gaps in Chinese
}

TEST(ServiceTextTest, SplitsSentencesAndMeasuresSimilarity) {
    // A break comes after ., ! or ? only when white space follows, and that space stays with its
    // sentence. So "3.5" stays whole, and a bare line feed does not split. The ideographic full
    // stop splits with no space after it.
    EXPECT_EQ(SplitSentences("One. Two!  Three? 3.5 stays\nFour"),
              (std::vector<std::string>{"One. ", "Two!  ", "Three? ", "3.5 stays\nFour"}));
    EXPECT_EQ(SplitSentences("\u4f60\u597d\u3002\u518d\u89c1"),
              (std::vector<std::string>{"\u4f60\u597d\u3002", "\u518d\u89c1"}));
    // The expected values fit one minus the edit distance over the longer length. For example,
    // kitten to sitting takes 3 edits over 7 characters, giving 1 - 3/7. Two empty strings count
    // as identical.
    const struct {
        std::u32string a;
        std::u32string b;
        double similarity;
    } cases[] = {
        {U"", U"", 1.0},
        {U"abcd", U"abcd", 1.0},
        {U"abcd", U"abce", 0.75},
        {U"abcd", U"", 0.0},
        {U"kitten", U"sitting", 1.0 - 3.0 / 7.0},
        {U"\u4f60\u597d", U"\u4f60", 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Similarity(c.a, c.b), c.similarity);
    }
}

}  // namespace
