#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchTestSupport.h"
#include "wordmodel/search/Replacement.h"

namespace quillora::wordmodel {
namespace {

using testing::CompileOrFail;

// Replace all, as Word does it: every hit from the start, searching on after the hit.
std::u16string ReplaceAll(const CFindPattern& pattern, const CReplacement& replacement,
                          std::u16string_view text) {
    std::u16string out;
    std::size_t copied = 0;
    for (auto hit = pattern.FindNext(text, 0, text.size()); hit;
         hit = pattern.FindNext(text, hit->m_span.m_end, text.size())) {
        out.append(text.substr(copied, hit->m_span.m_start - copied));
        out += replacement.Expand(text, *hit);
        copied = hit->m_span.m_end;
    }
    out.append(text.substr(copied));
    return out;
}

TEST(ReplacementTest, ExpandsWordReplacementCodes) {
    struct Case {
        const char* behaviour;
        bool wildcards;
        std::u16string findText;
        std::u16string replaceText;
        std::u16string text;
        std::u16string expected;
    };
    const std::vector<Case> cases = {
        {"^l to ^p makes every manual line break a paragraph mark", false, u"^l", u"^p",
         u"one\vtwo\vthree\r", u"one\rtwo\rthree\r"},
        {"^& is the found text", false, u"cat", u"^& and dog", u"a Cat", u"a Cat and dog"},
        {"^^ is a caret, ^t a tab", false, u"x", u"^^^t", u"axb", u"a^\tb"},
        {"^s non-breaking space, ^+ em dash, ^= en dash", false, u"-", u"^s^+^=", u"a-b",
         u"a\u00A0—–b"},
        {"a backslash is plain text without wildcards", false, u"x", u"\\1", u"x", u"\\1"},
        {"\\n is the text of group n", true, u"(John) (Smith)", u"\\2, \\1", u"John Smith",
         u"Smith, John"},
        {"\\\\ is a backslash with wildcards", true, u"([0-9]@)", u"\\\\\\1", u"a 12", u"a \\12"},
        {"an empty replacement deletes the hits", true, u"[0-9]", u"", u"a1b22", u"ab"},
        {"a code point above the BMP", false, u"x", u"^u128512", u"x", u"\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        FindOptions options;
        options.m_matchWildcards = c.wildcards;
        const CFindPattern pattern = CompileOrFail(c.findText, options);
        CReplacement replacement;
        ASSERT_EQ(replacement.Compile(c.replaceText, options, pattern.GroupCount()),
                  FindError::None);
        EXPECT_EQ(ReplaceAll(pattern, replacement, c.text), c.expected);
    }
}

TEST(ReplacementTest, RefusesCodesWordRefusesInTheReplaceBox) {
    struct Case {
        std::u16string replaceText;
        bool wildcards;
        std::size_t groupCount;
        FindError expected;
    };
    const std::vector<Case> cases = {
        {u"^#", false, 0, FindError::InvalidSpecialCharacter},
        {u"^?", false, 0, FindError::InvalidSpecialCharacter},
        {u"^c", false, 0, FindError::InvalidSpecialCharacter},  // no clipboard here
        {u"abc^", false, 0, FindError::InvalidSpecialCharacter},
        {u"\\3", true, 2, FindError::InvalidGroupReference},
        {u"\\0", true, 2, FindError::InvalidGroupReference},
        {u"ab\\", true, 0, FindError::TrailingEscape},
    };
    for (const Case& c : cases) {
        FindOptions options;
        options.m_matchWildcards = c.wildcards;
        CReplacement replacement;
        EXPECT_EQ(replacement.Compile(c.replaceText, options, c.groupCount), c.expected);
    }
}

}  // namespace
}  // namespace quillora::wordmodel
