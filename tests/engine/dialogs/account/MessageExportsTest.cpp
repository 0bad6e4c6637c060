#include "platform/text/Convert.h"
#include "platform/ui/MessageBox.h"
#include "quillora/DialogExports.h"
#include "tests/engine/dialogs/account/AccountDialogFixture.h"

namespace quillora::testsupport {
namespace {

using ui::headless::MessageBoxes;
using ui::headless::QueueMessageBoxAnswer;

class MessageExportsTest : public AccountDialogTest {};

TEST_F(MessageExportsTest, MessageBoxShowsTheServerTextInTheConfiguredLanguage) {
    const struct {
        int code;
        win::LANGID language;
        const char16_t* text;  // how the text begins
    } cases[] = {
        {40301, win::kLangEnglishUS, u"Your translation quota has been used up. "},
        {40101, win::kLangChinesePRC, u"User authentication failed "},
        {12345, win::kLangEnglishUS, u"System exception,Please try later."},
        {0, win::kLangEnglishUS, u"System exception,Please try later."},
    };
    for (const auto& c : cases) {
        m_config->GetGeneralConfig()->SetLanguage(c.language);
        QueueMessageBoxAnswer(ui::IDCANCEL);
        EXPECT_EQ(Trans_MessageBox(nullptr, ui::MB_OKCANCEL | ui::MB_ICONERROR, c.code),
                  ui::IDCANCEL);
        const ui::headless::ShownMessageBox shown = MessageBoxes().back();
        EXPECT_TRUE(shown.text.starts_with(c.text)) << c.code;
        EXPECT_EQ(shown.owner, nullptr);
        EXPECT_EQ(shown.style, ui::MB_OKCANCEL | ui::MB_ICONERROR);
        EXPECT_EQ(shown.language, c.language) << "buttons speak the configured language";
        EXPECT_EQ(shown.caption, ui::DefaultMessageBoxCaption(c.language));
    }
}

TEST_F(MessageExportsTest, PopMessageTakesItsTextsFromTheStringTableOverTheHostWindow) {
    m_config->GetGeneralConfig()->SetLanguage(win::kLangChinesePRC);
    // An unowned visible window of this process stands for the host's main window.
    ui::HWND host = nullptr;
    CProcessingDlg* hostWindow = Trans_NewProcessingWindow(&host);
    QueueMessageBoxAnswer(ui::IDNO);
    EXPECT_EQ(PopMessage(142, 117, ui::MB_YESNO | ui::MB_USERICON), ui::IDNO);
    EXPECT_EQ(PopMessage(99999, 99998, ui::MB_OK), ui::IDOK);
    Trans_DeleteProcessingWindow(hostWindow);

    const auto shown = MessageBoxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, u"Please login first.") << "the thread's UI language picks the text";
    EXPECT_EQ(shown[0].caption, u"Option");
    EXPECT_EQ(shown[0].language, win::kLangChinesePRC);
    EXPECT_TRUE(shown[0].userIcon) << "the engine's icon goes with MB_USERICON";
    EXPECT_EQ(shown[0].owner, host);
    EXPECT_EQ(shown[1].text, u"") << "a missing string gives an empty text";
    EXPECT_EQ(shown[1].caption, u"");
}

TEST_F(MessageExportsTest, HelpOpensTheHelpPage) {
    Trans_ShowHelp();
    EXPECT_EQ(ui::headless::OpenedTargets(),
              std::vector<std::string>{text::Utf16ToUtf8(String(116))});
}

}  // namespace
}  // namespace quillora::testsupport
