// The punctuation checks through the ribbon: which characters each width class shades, the two
// toggles, and the colour that re-runs whichever of them is on.

#include <gtest/gtest.h>

#include "quillora/Config.h"
#include "tests/addin/AddInFixture.h"
#include "tests/addin/CheckShading.h"

namespace quillora::addintest {
namespace {

constexpr std::int32_t kPunctColor = 0x4696F7;  // the default punctuation colour

// A mark may belong to both classes, as '[' and '-' do, or to neither.
struct MarkCase {
    char16_t character;
    bool fullWidth;
    bool halfWidth;
};

// Every mark either check shades, and a few that neither does.
constexpr MarkCase kMarks[] = {
    {u'。', true, false}, {u'？', true, false}, {u'！', true, false},  {u'，', true, false},
    {u'、', true, false}, {u'；', true, false}, {u'：', true, false},  {u'“', true, false},
    {u'”', true, false},  {u'‘', true, false},  {u'’', true, false},   {u'「', true, false},
    {u'」', true, false}, {u'『', true, false}, {u'』', true, false},  {u'（', true, false},
    {u'）', true, false}, {u'[', true, true},   {u']', true, true},    {u'〔', true, false},
    {u'〕', true, false}, {u'【', true, false}, {u'】', true, false},  {u'…', true, true},
    {u'-', true, true},   {u'～', true, false}, {u'《', true, false},  {u'》', true, false},
    {u'〈', true, false}, {u'〉', true, false}, {u'﹏', true, true},   {u'_', true, true},
    {u'｡', false, true},  {u'?', false, true},  {u'!', false, true},   {u',', false, true},
    {u'､', false, true},  {u';', false, true},  {u':', false, true},   {u'｢', false, true},
    {u'｣', false, true},  {u'(', false, true},  {u')', false, true},   {u'—', false, true},
    {u'~', false, true},  {u'·', false, true},  {u'<', false, true},   {u'>', false, true},
    {u'.', false, true},  {u'–', false, true},  {u'{', false, true},   {u'}', false, true},
    {u'"', false, true},  {u'\'', false, true}, {u'\\', false, false}, {u'a', false, false},
    {u'*', false, false}, {u'/', false, false}, {u'＂', false, false}, {u'3', false, false},
};

// One word character between the marks keeps every mark a hit of its own.
std::u16string MarksText() {
    std::u16string text;
    for (const MarkCase& mark : kMarks) {
        text += mark.character;
        text += u'x';
    }
    return text;
}

// Lists one class's marks in table order, which is the order MarksText writes them, so the shaded
// text read front to back should equal it; the member pointer picks the class column.
std::u16string Expected(bool MarkCase::*inClass) {
    std::u16string text;
    for (const MarkCase& mark : kMarks) {
        if (mark.*inClass) {
            text += mark.character;
        }
    }
    return text;
}

// The check toggles are enabled for a signed-in user only.
class PunctuationCheckTest : public CAddInTest {
protected:
    // Signs in before restarting with the English (US) UI language.
    void SetUp() override {
        CAddInTest::SetUp();
        SignIn(u"alice");
        Restart(win::kLangEnglishUS);
    }
};

// Each toggle is pressed on, checked, then pressed off, and turning it off must leave no shading
// anywhere.
TEST_F(PunctuationCheckTest, EachWidthClassShadesItsOwnMarks) {
    const std::u16string text = MarksText();
    auto document = OpenDocument(u"marks.docx", {text});
    const struct {
        const char16_t* toggle;
        bool MarkCase::*inClass;
    } checks[] = {
        {u"butPunctuateFullCheck", &MarkCase::fullWidth},
        {u"butPunctuateHalfCheck", &MarkCase::halfWidth},
    };
    for (const auto& check : checks) {
        m_host.Press(check.toggle);
        const std::u16string shaded = ShadedText(*document);
        for (const MarkCase& mark : kMarks) {
            // The per-mark check names the failing code point; the whole-string comparison below
            // also catches wrong order or a mark shaded twice.
            EXPECT_EQ(shaded.find(mark.character) != std::u16string::npos, mark.*check.inClass)
                << "U+" << std::hex << static_cast<int>(mark.character);
        }
        EXPECT_EQ(shaded, Expected(check.inClass));
        // The second press turns the check off again.
        m_host.Press(check.toggle);
        EXPECT_EQ(ShadedText(*document), u"");
    }
}

TEST_F(PunctuationCheckTest, PunctuationColourReshadesWhicheverChecksAreOn) {
    auto document = OpenDocument(u"both.docx", {u"“Yes”: [a] said (he)."});
    m_host.Press(u"butPunctuateFullCheck");
    m_host.Press(u"butPunctuateHalfCheck");
    // Adjacent shaded characters form one run, so the closing quote and colon come out as "”:" and
    // the closing parenthesis and full stop as ").".
    ASSERT_EQ(ShadedRuns(*document, kPunctColor), (std::vector<std::u16string>{
                                                      u"“",
                                                      u"”:",
                                                      u"[",
                                                      u"]",
                                                      u"(",
                                                      u").",
                                                  }));

    // Picking gallery item 5 re-runs both active checks in the new colour over the same runs.
    m_host.Choose(u"galPunctuateCheckColors", 5);
    EXPECT_EQ(ShadedRuns(*document, 0x4D50C0), (std::vector<std::u16string>{
                                                   u"“",
                                                   u"”:",
                                                   u"[",
                                                   u"]",
                                                   u"(",
                                                   u").",
                                               }));

    // Releasing one check resets its marks, the shared brackets too, while the other stays on.
    m_host.Press(u"butPunctuateHalfCheck");
    // The brackets belong to both classes, yet releasing the half-width check clears them as well,
    // leaving only the full-width quotes.
    EXPECT_EQ(ShadedText(*document), u"“”");
    // Choosing a colour re-runs the full-width check, which still owns the brackets, so they are
    // shaded again alongside the quotes.
    m_host.Choose(u"galPunctuateCheckColors", 1);
    EXPECT_EQ(ShadedRuns(*document, 0x000000),
              (std::vector<std::u16string>{u"“", u"”", u"[", u"]"}));
}

}  // namespace
}  // namespace quillora::addintest
