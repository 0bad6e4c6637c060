// The digit check through the ribbon: what it shades, the range it scans, its toggle, its
// colour and the per-document state behind a colour change.

#include <gtest/gtest.h>

#include "platform/ui/Cursor.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Config.h"
#include "tests/addin/AddInFixture.h"
#include "tests/addin/CheckShading.h"

namespace quillora::addintest {
namespace {

using Runs = std::vector<std::u16string>;

constexpr std::int32_t kDigitColor = 0xC6AC4B;  // the default digit colour
constexpr std::int32_t kUserColor = 0x00FF00;

// The check toggles are enabled for a signed-in user only.
class DigitCheckTest : public CAddInTest {
protected:
    void SetUp() override {
        CAddInTest::SetUp();
        SignIn(u"alice");
        Restart(win::kLangEnglishUS);
    }
};

TEST_F(DigitCheckTest, DigitCheckShadesAsciiDigitRunsOnlyAndTheSecondPressResetsThem) {
    auto document =
        OpenDocument(u"digits.docx", {u"On 2018年5月25日 we paid 1,234.5% (１２３, v2)."});
    document->SetSelection({5, 5});
    // A user's own shading on a digit is reset by the release; on a letter it stays.
    document->Story().ApplyCharFormat(3, 4, [](auto& format) { format.m_shading = kUserColor; });
    document->Story().ApplyCharFormat(0, 1, [](auto& format) { format.m_shading = kUserColor; });

    m_host.Press(u"butDigitCheck");
    EXPECT_EQ(ShadedRuns(*document, kDigitColor),
              (Runs{u"2018", u"5", u"25", u"1", u"234", u"5", u"2"}));
    EXPECT_EQ(document->SelectionSpan(), (wordmodel::Span{5, 5})) << "the caret is put back";
    bool updating = false;
    m_host.Application().get_ScreenUpdating(&updating);
    EXPECT_TRUE(updating);
    EXPECT_EQ(ui::GetCursor(), ui::CursorKind::Arrow);

    m_host.Press(u"butDigitCheck");
    EXPECT_EQ(ShadedText(*document), u"O");
    EXPECT_EQ(document->SelectionSpan(), (wordmodel::Span{5, 5}));
}

TEST_F(DigitCheckTest, DigitCheckOverASelectionStopsAtTheFirstHitFromItsEnd) {
    //                                         0123456789012345678
    auto document = OpenDocument(u"range.docx", {u"a1 b22 c333 d4444 5"});
    const struct {
        wordmodel::Span selection;
        Runs shaded;
    } cases[] = {
        {{0, 9}, {u"1", u"22", u"333"}},  // 333 starts inside and is shaded whole
        {{0, 8}, {u"1", u"22"}},          // 333 starts at the end: the pass stops there
        {{4, 13}, {u"22", u"333"}},
    };
    for (const auto& c : cases) {
        document->SetSelection(c.selection);
        m_host.Press(u"butDigitCheck");
        EXPECT_EQ(ShadedRuns(*document, kDigitColor), c.shaded)
            << c.selection.m_start << ".." << c.selection.m_end;
        EXPECT_EQ(document->SelectionSpan(), c.selection);
        m_host.Press(u"butDigitCheck");  // released: resets the same range
        EXPECT_EQ(ShadedText(*document), u"");
    }
}

TEST_F(DigitCheckTest, DigitColourReshadesOnlyWhereTheToggleIsOnForTheActiveDocument) {
    auto first = OpenDocument(u"first.docx", {u"12 and 34"});
    m_host.Press(u"butDigitCheck");
    ASSERT_EQ(ShadedRuns(*first, kDigitColor), (Runs{u"12", u"34"}));

    m_host.Choose(u"galDigitCheckColors", 21);
    const std::int32_t chosen = 0x595959;
    EXPECT_EQ(CConfig::GetConfig()->GetCustomStyle()->digitColor, chosen);
    EXPECT_EQ(ShadedRuns(*first, chosen), (Runs{u"12", u"34"})) << "re-shaded in the new colour";

    // The second document's toggle state is its own: off, so a colour change only stores it.
    auto second = OpenDocument(u"second.docx", {u"56"});
    m_host.Choose(u"galDigitCheckColors", 3);
    EXPECT_EQ(ShadedText(*second), u"");
    EXPECT_EQ(ShadedRuns(*first, chosen), (Runs{u"12", u"34"}));

    // "Others..." takes the dialog's colour; the first document, active again, re-shades.
    m_host.Application().Activate(first);
    ui::headless::QueueColorAnswer(0x123456);
    m_host.ClearInvalidations();
    m_host.Press(u"butDigitCheckColorMore");
    EXPECT_EQ(ShadedRuns(*first, 0x123456), (Runs{u"12", u"34"}));
    EXPECT_EQ(m_host.Invalidations(), std::vector<std::u16string>{u"galDigitCheckColors"});
    ui::headless::QueueColorAnswer(std::nullopt);
    m_host.Press(u"butDigitCheckColorMore");
    EXPECT_EQ(CConfig::GetConfig()->GetCustomStyle()->digitColor, 0x123456) << "cancelled";
}

}  // namespace
}  // namespace quillora::addintest
