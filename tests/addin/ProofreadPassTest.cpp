// The check pass and the punctuation classes, run on the add-in's library over a model
// application.

#include <gtest/gtest.h>

#include <algorithm>

#include "addin/proofread/DialogProgress.h"
#include "addin/proofread/DigitProofread.h"
#include "addin/proofread/PunctuationProofread.h"
#include "platform/text/Format.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "platform/win/Locale.h"
#include "wordmodel/ModelApplication.h"

namespace quillora::addin {
namespace {

constexpr int kBar = 1014;
constexpr int kCounter = 1017;

TEST(ProofreadPassTest, ProgressCountsHitsAndStartsAgainPastOneHundred) {
    ASSERT_TRUE(ui::headless::UseHeadlessBackend());
    win::SetThreadUILanguage(win::kLangEnglishUS);
    auto application = wordmodel::MakeObject<wordmodel::CModelApplication>();
    auto document = application->NewDocument();
    std::u16string digits;
    for (int i = 0; i < 150; ++i) {
        digits += u"7 ";
    }
    document->Story().AppendParagraph(digits);

    // One step a search: each hit inside the range, and the last search, which finds nothing
    // after the caret's whole story but stops without a step on the first hit past a selection.
    const struct {
        wordmodel::Span range;
        int shown;
    } cases[] = {{{0, 202}, 100}, {{0, 204}, 0}, {{9, 9}, 49}};
    for (const auto& c : cases) {
        document->SetSelection(c.range);
        CDigitProofread check(com::ComPtr<word::_Application>(application.Get()));
        const auto progress = OpenProgressWindow();
        progress->Begin(100, nullptr);
        check.MarkMatches(1, 1, progress.get());
        const ui::headless::CWindowDriver window(progress->GetHwnd());
        EXPECT_EQ(window.Position(kBar), c.shown) << c.range.m_end;
        EXPECT_EQ(window.Text(kCounter), text::Format(u"%d/100", c.shown));
        EXPECT_EQ(window.Text(1016), u"processing");
    }
}

TEST(ProofreadPassTest, PunctuationClassesKeepEachCharacterOnceAsFirstWritten) {
    const struct {
        int flags;
        std::u16string pattern;
        std::size_t characters;
    } cases[] = {
        {1, u"[。？！，、；：“”‘’「」『』（）\\[\\]〔〕【】…\\-～《》〈〉﹏_]", 32},
        {6, u"[｡\\?\\!,､;:｢｣\\(\\)\\[\\]—…\\-~·<>﹏_.\\–{}\"']", 28},
        {4, u"[[.\\?\\!,:;\\–—\\(\\)\\]{}\"']", 16},
    };
    for (const auto& c : cases) {
        CPunctuationProofread check(com::ComPtr<word::_Application>{});
        check.SetFlags(c.flags);
        EXPECT_EQ(check.GetPattern(), c.pattern) << c.flags;
        EXPECT_EQ(check.GetFlags(), c.flags);
        const std::u16string body = c.pattern.substr(1, c.pattern.size() - 2);
        EXPECT_EQ(
            body.size() - static_cast<std::size_t>(std::count(body.begin(), body.end(), u'\\')),
            c.characters);
    }
    EXPECT_EQ(MergeClassMembers(u"a"), u"");
    EXPECT_EQ(MergeClassMembers(u"\\-a-\\a"), u"\\-a");
}

}  // namespace
}  // namespace quillora::addin
