#include "generated/EngineResourceIds.h"
#include "platform/ui/PropertySheet.h"
#include "platform/win/Locale.h"
#include "quillora/SettingExports.h"
#include "tests/engine/dialogs/settings/SettingsFixture.h"

namespace quillora::enginetest {
namespace {

using ui::CheckState;
using ui::kSheetTabId;
using ui::headless::CWindowDriver;

using namespace engine_ids::general_page;

class GeneralPageTest : public SettingsTest {};

TEST_F(GeneralPageTest, OkSavesTheCheckedLanguage) {
    struct Case {
        win::LANGID configured;
        int click;  // 0: none
        int checkedAtOpen;
        win::LANGID saved;
    };
    const Case cases[] = {
        {win::kLangChinesePRC, 0, kLanguageChinese, win::kLangChinesePRC},
        {win::kLangEnglishUS, kLanguageChinese, kLanguageEnglish, win::kLangChinesePRC},
        {win::kLangChinesePRC, kLanguageEnglish, kLanguageChinese, win::kLangEnglishUS},
        {1041, 0, kLanguageEnglish, win::kLangEnglishUS},  // any other language opens on English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.configured << " click " << c.click);
        ForgetShownAndSaved();
        CConfig::GetConfig()->GetGeneralConfig()->SetLanguage(c.configured);
        ui::headless::QueueDialogScript([&](CWindowDriver& sheet) {
            CWindowDriver page = sheet.Page(kSheetTabId, 0);
            EXPECT_EQ(page.Checked(c.checkedAtOpen), CheckState::Checked);
            EXPECT_EQ(page.Checked(c.checkedAtOpen == kLanguageEnglish ? kLanguageChinese
                                                                       : kLanguageEnglish),
                      CheckState::Unchecked);
            if (c.click != 0) {
                EXPECT_TRUE(page.Click(c.click));
            }
            EXPECT_TRUE(sheet.Click(ui::IDOK));
        });
        Trans_ShowSettingDlg();
        EXPECT_EQ(CConfig::GetConfig()->GetLanguage(), c.saved);
        EXPECT_EQ(SavedConfig()->GetLanguage(), c.saved);
    }
}

TEST_F(GeneralPageTest, CancelKeepsTheLanguageAndWritesNothing) {
    CConfig::GetConfig()->GetGeneralConfig()->SetLanguage(win::kLangEnglishUS);
    ui::headless::QueueDialogScript([](CWindowDriver& sheet) {
        EXPECT_TRUE(sheet.Page(kSheetTabId, 0).Click(kLanguageChinese));
        EXPECT_TRUE(sheet.Click(ui::IDCANCEL));
    });
    Trans_ShowSettingDlg();
    EXPECT_EQ(CConfig::GetConfig()->GetLanguage(), win::kLangEnglishUS);
    EXPECT_FALSE(ConfigFileWritten());
}

TEST_F(GeneralPageTest, SheetOpensOverTheHostWindowInTheThreadLanguage) {
    ui::DialogTemplate hostTemplate;
    hostTemplate.caption = u"Host";
    hostTemplate.width = 200;
    hostTemplate.height = 100;
    hostTemplate.style = ui::kDialogCaption | ui::kDialogSysMenu;
    ui::CDialog host(hostTemplate);
    ASSERT_TRUE(host.Create());
    host.ShowWindow(ui::ShowCommand::Show);

    struct Case {
        win::LANGID threadLanguage;
        std::u16string title;
        std::u16string tab;
    };
    const Case cases[] = {
        {win::kLangEnglishUS, u"Option", u"General"},
        {win::kLangChinesePRC, u"设置", u"语言"},
    };
    for (const Case& c : cases) {
        win::SetThreadUILanguage(c.threadLanguage);
        ui::headless::ResetRecords();
        ui::headless::QueueDialogScript([&](CWindowDriver& sheet) {
            EXPECT_EQ(sheet.Caption(), c.title);
            EXPECT_EQ(sheet.Tabs(kSheetTabId), std::vector<std::u16string>{c.tab});
            EXPECT_EQ(sheet.ControlIds(), (std::vector<int>{kSheetTabId, ui::IDOK, ui::IDCANCEL}));
            CWindowDriver page = sheet.Page(kSheetTabId, 0);
            EXPECT_EQ(page.Text(kLanguageEnglish), u"English");
            EXPECT_EQ(page.Text(kLanguageChinese), u"中文");
        });
        Trans_ShowSettingDlg();
        const auto shown = ui::headless::ModalDialogs();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].owner, host.GetHwnd());
    }
}

}  // namespace
}  // namespace quillora::enginetest
