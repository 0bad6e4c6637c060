#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchTestSupport.h"
#include "wordmodel/search/FindPattern.h"

namespace quillora::wordmodel {
namespace {

using testing::AllHits;
using testing::CompileOrFail;
using testing::Wildcards;
using Hits = std::vector<std::u16string>;

struct HitCase {
    const char* behaviour;
    std::u16string findText;
    std::u16string text;
    Hits expected;
};

void ExpectHits(const std::vector<HitCase>& cases, const FindOptions& options) {
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const CFindPattern pattern = CompileOrFail(c.findText, options);
        EXPECT_EQ(AllHits(pattern, c.text), c.expected);
    }
}

TEST(FindPatternTest, WordWildcardsFindWhatWordDocumentsThemToFind) {
    ExpectHits(
        {
            {"digit runs: one or more of 0-9, nothing around them",
             u"[0-9]{1,}",
             u"1,234.5%",
             {u"1", u"234", u"5"}},
            {"digit runs between Chinese characters",
             u"[0-9]{1,}",
             u"2018年5月25日",
             {u"2018", u"5", u"25"}},
            {"wildcards match width exactly: full-width digits are not 0-9",
             u"[0-9]{1,}",
             u"１２３ and ٣",
             {}},
            {"? is any single character", u"b?t", u"bat bit but bt", {u"bat", u"bit", u"but"}},
            {"* is the shortest run that lets the rest match",
             u"s*d",
             u"sad started",
             {u"sad", u"started"}},
            {"[ ] is one of the listed characters", u"b[ai]t", u"bat bit but", {u"bat", u"bit"}},
            {"[x-y] is one character of a range",
             u"[r-t]ight",
             u"fight right sight",
             {u"right", u"sight"}},
            {"[!x-y] is any character outside a range",
             u"t[!ou]ck",
             u"tack tick tock tuck",
             {u"tack", u"tick"}},
            {"{n} is exactly n of the previous character", u"fe{2}d", u"fed feed", {u"feed"}},
            {"{n,} is at least n", u"fe{1,}d", u"fed feed fd", {u"fed", u"feed"}},
            {"{n,m} is from n to m, as many as possible",
             u"10{1,3}",
             u"1 10 100 1000 10000",
             {u"10", u"100", u"1000", u"1000"}},
            {"@ is one or more of the previous character",
             u"lo@t",
             u"lot loot lt",
             {u"lot", u"loot"}},
            {"< is the start of a word",
             u"<(inter)",
             u"interesting splintered intercept",
             {u"inter", u"inter"}},
            {"> is the end of a word", u"(in)>", u"in within interesting", {u"in", u"in"}},
            {"\\ makes a special character literal", u"what\\?", u"what? whatever", {u"what?"}},
            {"escaped brackets and braces", u"\\[\\{0\\}\\]", u"[{0}] {0}", {u"[{0}]"}},
            {"a repeated group", u"(ab){2}", u"ab abab ababab", {u"abab", u"abab"}},
            {"^13 is the paragraph mark, ^t a tab", u"^t^13", u"a\t\rb\t", {u"\t\r"}},
            {"? takes a surrogate pair as one character",
             u"?",
             u"a\U0001F600",
             {u"a", u"\U0001F600"}},
            {"a repeat gives characters back so the rest can match",
             u"[0-9]{1,}5",
             u"12345 5",
             {u"12345"}},
            {"giving back never splits a surrogate pair",
             u"x?@y",
             u"x\U0001F600y\U0001F600",
             {u"x\U0001F600y"}},
            {"a repeat whose group matched nothing stops repeating",
             u"b(*)@",
             u"abcb",
             {u"b", u"b"}},
            {"hyphen at the end of a class is itself", u"[a-]", u"-b a", {u"-", u"a"}},
            {"nested repeats do not backtrack forever",
             u"(a@)@b",
             std::u16string(40, u'a') + u"c" + std::u16string(30, u'a') + u"b",
             {std::u16string(30, u'a') + u"b"}},
        },
        Wildcards());
}

TEST(FindPatternTest, WildcardSearchIgnoresCaseWidthAndWholeWordOptions) {
    FindOptions options = Wildcards();
    options.m_matchCase = false;
    options.m_matchByte = false;
    options.m_matchWholeWord = true;
    ExpectHits(
        {{"wildcard searches are always case-sensitive", u"[A-Z]at", u"Cat cat ＣＡＴ", {u"Cat"}},
         {"whole word is unavailable with wildcards", u"at", u"Cat", {u"at"}}},
        options);
}

TEST(FindPatternTest, PunctuationClassesFindExactlyTheirCharacters) {
    // The full-width and half-width punctuation classes as the proofreading checks build them.
    const std::u16string fullWidth =
        u"[。？！，、；：“”‘’「」『』（）\\[\\]〔〕【】…\\-～《》〈〉﹏_]";
    const std::u16string halfWidth = u"[｡\\?\\!,､;:｢｣\\(\\)\\[\\]—…\\-~·<>﹏_.\\–{}\"']";
    struct Row {
        char16_t character;
        bool full;
        bool half;
    };
    const std::vector<Row> rows = {
        {u'。', true, false},      {u'？', true, false},  {u'“', true, false},
        {u'’', true, false},       {u'～', true, false},  {u'《', true, false},
        {u'[', true, true},        {u']', true, true},    {u'…', true, true},
        {u'-', true, true},        {u'﹏', true, true},   {u'_', true, true},
        {u'｡', false, true},       {u'?', false, true},   {u'!', false, true},
        {u'(', false, true},       {u'—', false, true},   {u'–', false, true},
        {u'~', false, true},       {u'·', false, true},   {u'{', false, true},
        {u'"', false, true},       {u'\'', false, true},  {u'<', false, true},
        {u'\\', false, false},     {u'a', false, false},  {u'1', false, false},
        {u'１', false, false},     {u'／', false, false}, {u'\r', false, false},
        {u'\u2027', false, false},
    };
    std::u16string text;
    Hits expectedFull;
    Hits expectedHalf;
    for (const Row& row : rows) {
        text.push_back(row.character);
        if (row.full) {
            expectedFull.emplace_back(1, row.character);
        }
        if (row.half) {
            expectedHalf.emplace_back(1, row.character);
        }
    }
    FindOptions options = Wildcards();
    EXPECT_EQ(AllHits(CompileOrFail(fullWidth, options), text), expectedFull);
    EXPECT_EQ(AllHits(CompileOrFail(halfWidth, options), text), expectedHalf);
}

TEST(FindPatternTest, PlainFindFoldsCaseAndWidthUnlessAskedNotTo) {
    struct Case {
        const char* behaviour;
        bool matchCase;
        bool matchByte;
        std::u16string findText;
        std::u16string text;
        Hits expected;
    };
    const std::vector<Case> cases = {
        {"match case off: any letter case, inside longer words too",
         false,
         false,
         u"cell",
         u"cell Cell CELL cellular",
         {u"cell", u"Cell", u"CELL", u"cell"}},
        {"match case on", true, false, u"Cell", u"cell Cell CELL", {u"Cell"}},
        {"MatchByte off: full-width Latin letters are the ASCII ones",
         false,
         false,
         u"abc",
         u"ＡＢＣ abc",
         {u"ＡＢＣ", u"abc"}},
        {"MatchByte off: half-width text finds full-width text and back",
         false,
         false,
         u"１2",
         u"12 １２",
         {u"12", u"１２"}},
        {"MatchByte off: the ideographic space is a space",
         false,
         false,
         u"a b",
         u"a\u3000b",
         {u"a\u3000b"}},
        {"MatchByte off: half-width katakana", false, false, u"カナ", u"ｶﾅ", {u"ｶﾅ"}},
        {"MatchByte on keeps the widths apart", false, true, u"abc", u"ＡＢＣ ABC", {u"ABC"}},
        {"both on", true, true, u"ABC", u"ＡＢＣ abc ABC", {u"ABC"}},
        {"wildcard characters are plain text", false, false, u"a?*", u"ab? a?*", {u"a?*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        FindOptions options;
        options.m_matchCase = c.matchCase;
        options.m_matchByte = c.matchByte;
        EXPECT_EQ(AllHits(CompileOrFail(c.findText, options), c.text), c.expected);
    }
}

TEST(FindPatternTest, PlainSpecialCodesStandForWordCharacters) {
    ExpectHits(
        {
            {"^p is the paragraph mark", u"x^p", u"x\ry\rx\r", {u"x\r", u"x\r"}},
            {"^l is the manual line break (11)", u"^l", u"a\vb\v", {u"\v", u"\v"}},
            {"^t is a tab", u"a^tb", u"a\tb ab", {u"a\tb"}},
            {"^# is any digit", u"^#^#", u"a12b3c456", {u"12", u"45"}},
            {"^$ is any letter", u"^$", u"1a-é", {u"a", u"é"}},
            {"^? is any character", u"a^?c", u"abc a\rc", {u"abc", u"a\rc"}},
            {"^^ is a caret", u"^^", u"x^y", {u"^"}},
            {"^w is a run of white space", u"a^wb", u"a \t\u00A0b ab", {u"a \t\u00A0b"}},
            {"^nnn is a character code", u"^13", u"a\rb", {u"\r"}},
            {"^0nnn is a code of the Windows Latin-1 code page", u"^0150", u"a–b-c", {u"–"}},
            {"^unnnn is a Unicode code point", u"^u8212", u"—", {u"—"}},
            {"caret codes are not case-sensitive", u"^P", u"a\r", {u"\r"}},
        },
        FindOptions{});
}

TEST(FindPatternTest, WholeWordHitsHaveNoLettersAround) {
    FindOptions options;
    options.m_matchWholeWord = true;
    ExpectHits({{"whole words only", u"the", u"the theme bathe The. the", {u"the", u"The", u"the"}},
                {"digits count as word characters", u"5", u"5 15 5a (5)", {u"5", u"5"}}},
               options);
}

TEST(FindPatternTest, RefusesFindTextsWordRefuses) {
    struct Case {
        std::u16string findText;
        bool wildcards;
        FindError expected;
    };
    const std::vector<Case> cases = {
        {u"", false, FindError::EmptyText},
        {u"", true, FindError::EmptyText},
        {u"^x", false, FindError::InvalidSpecialCharacter},
        {u"ab^", false, FindError::InvalidSpecialCharacter},
        {u"^&", false, FindError::InvalidSpecialCharacter},
        {u"^p", true, FindError::InvalidSpecialCharacter},  // with wildcards Word wants ^13
        {u"^#", true, FindError::InvalidSpecialCharacter},
        {u"^w", true, FindError::InvalidSpecialCharacter},
        {u"[abc", true, FindError::UnbalancedBrackets},
        {u"abc]", true, FindError::UnbalancedBrackets},
        {u"[]", true, FindError::UnbalancedBrackets},
        {u"(ab", true, FindError::UnbalancedParentheses},
        {u"ab)", true, FindError::UnbalancedParentheses},
        {u"a{2", true, FindError::UnbalancedBraces},
        {u"a}", true, FindError::UnbalancedBraces},
        {u"[z-a]", true, FindError::InvalidRange},
        {u"a{3,1}", true, FindError::InvalidRepeat},
        {u"a{,2}", true, FindError::InvalidRepeat},
        {u"{2}", true, FindError::InvalidRepeat},
        {u"a{1}{2}", true, FindError::InvalidRepeat},
        {u"*@", true, FindError::InvalidRepeat},
        {u"<@", true, FindError::InvalidRepeat},
        {u"ab\\", true, FindError::TrailingEscape},
        {u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", true, FindError::TooManyGroups},
        {u"a{65535}b{65535}", true, FindError::PatternTooComplex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.findText.begin(), c.findText.end()));
        FindOptions options;
        options.m_matchWildcards = c.wildcards;
        CFindPattern pattern;
        EXPECT_EQ(pattern.Compile(c.findText, options), c.expected);
        EXPECT_FALSE(pattern.IsValid());
        EXPECT_FALSE(pattern.FindNext(u"abc", 0, 3).has_value());
    }
    // The same texts are ordinary characters without wildcards.
    CFindPattern plain;
    EXPECT_EQ(plain.Compile(u"[abc", FindOptions{}), FindError::None);
    EXPECT_TRUE(plain.IsValid());
}

TEST(FindPatternTest, SearchStaysInsideItsRangeButSeesTheWordsAroundIt) {
    const std::u16string text = u"12345 interesting there";
    const CFindPattern digits = CompileOrFail(u"[0-9]{1,}", Wildcards());
    const auto cut = digits.FindNext(text, 1, 3);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->m_span, (TextSpan{1, 3}));  // the hit ends at the limit

    const CFindPattern wordStart = CompileOrFail(u"<inter", Wildcards());
    EXPECT_FALSE(wordStart.FindNext(text, 8, text.size()).has_value());  // mid-word start
    EXPECT_TRUE(wordStart.FindNext(text, 6, text.size()).has_value());

    FindOptions wholeWord;
    wholeWord.m_matchWholeWord = true;
    const CFindPattern the = CompileOrFail(u"the", wholeWord);
    EXPECT_FALSE(the.FindNext(text, 18, 21).has_value());  // "there" goes on after the limit
}

TEST(FindPatternTest, BackwardSearchGivesTheLastForwardHit) {
    const std::u16string text = u"12 345 6";
    const CFindPattern digits = CompileOrFail(u"[0-9]{1,}", Wildcards());
    const auto last = digits.FindPrevious(text, 0, text.size());
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->m_span, (TextSpan{7, 8}));
    const auto beforeSix = digits.FindPrevious(text, 0, 6);
    ASSERT_TRUE(beforeSix.has_value());
    EXPECT_EQ(beforeSix->m_span, (TextSpan{3, 6}));  // the whole number, not just its last digit
    EXPECT_FALSE(digits.FindPrevious(text, 2, 3).has_value());
}

TEST(FindPatternTest, GroupsReportWhatTheyMatched) {
    const CFindPattern pattern = CompileOrFail(u"([0-9]@)-([0-9]@)(x){0,1}", Wildcards());
    EXPECT_EQ(pattern.GroupCount(), 3u);
    const auto hit = pattern.FindNext(u"from 10-200 on", 0, 14);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->m_span, (TextSpan{5, 11}));
    EXPECT_EQ(hit->Group(1), (TextSpan{5, 7}));
    EXPECT_EQ(hit->Group(2), (TextSpan{8, 11}));
    EXPECT_FALSE(hit->Group(3).IsSet());
    EXPECT_FALSE(hit->Group(10).IsSet());
}

}  // namespace
}  // namespace quillora::wordmodel
