#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/Log.h"
#include "generated/EngineResourceIds.h"
#include "generated/TestappResourceIds.h"
#include "platform/text/Convert.h"
#include "platform/ui/MessageLoop.h"
#include "platform/win/Resources.h"
#include "testapp/EngineSelfTests.h"
#include "tests/testapp/MainDlgFixture.h"

namespace quillora::testsupport {
namespace {

using namespace quillora::testapp;
using namespace quillora::testapp_ids::main_dialog;
using namespace quillora::testapp_ids::main_menu;
using namespace quillora::testapp_ids::engine_test_menu;

std::vector<int> ShownTemplates() {
    std::vector<int> ids;
    for (const auto& dialog : ui::headless::ModalDialogs()) {
        ids.push_back(dialog.templateId);
    }
    return ids;
}

// Sets an environment variable for the life of the object.
class CEnvironmentGuard {
public:
    CEnvironmentGuard(const char* name, const char* value) : m_name(name) {
        if (const char* previous = std::getenv(name)) {
            m_previous = previous;
        }
        setenv(name, value, 1);
    }
    ~CEnvironmentGuard() {
        if (m_previous) {
            setenv(m_name, m_previous->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

// The list entry with `code`, else the first: how the window picks its starting languages.
template <typename Languages>
std::size_t IndexOfCodeOrFirst(const Languages& languages, std::u16string_view code) {
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i]->GetCode() == code) {
            return i;
        }
    }
    return 0;
}

template <typename Languages>
std::vector<std::u16string> NamesOf(const Languages& languages) {
    std::vector<std::u16string> names;
    for (const auto& language : languages) {
        names.push_back(language->GetName());
    }
    return names;
}

TEST_F(MainDlgTest, OpensWithTheCatalogueLanguagesTheMenuAndTheIcon) {
    // Both codes start as "none", which the catalogue may carry as a "Select" entry.
    CTranslateConfig* catalogue = m_config->GetTranslateConfig();
    const auto& sources = catalogue->GetAllLanguages();
    ASSERT_FALSE(sources.empty());
    const std::size_t source = IndexOfCodeOrFirst(sources, u"none");
    const std::u16string sourceCode = sources[source]->GetCode();
    const std::vector<CSupportLanguage*> targets = catalogue->GetToLanguages(sourceCode);
    ASSERT_FALSE(targets.empty());
    const std::size_t target = IndexOfCodeOrFirst(targets, u"none");

    EXPECT_EQ(User().Caption(), u"琢言翻译");
    EXPECT_EQ(User().Items(kSourceLanguageList), NamesOf(sources));
    EXPECT_EQ(User().Selection(kSourceLanguageList), static_cast<int>(source));
    EXPECT_EQ(m_window->SourceCode(), sourceCode);
    EXPECT_EQ(User().Items(kTargetLanguageList), NamesOf(targets));
    EXPECT_EQ(User().Selection(kTargetLanguageList), static_cast<int>(target));
    EXPECT_EQ(m_window->TargetCode(), targets[target]->GetCode());
    EXPECT_EQ(User().Text(kSourceEdit), u"");
    EXPECT_EQ(User().Text(kTranslationEdit), u"");
    ASSERT_TRUE(User().Menu().has_value());
    EXPECT_EQ(User().Menu()->id, testapp_ids::main_menu::kTemplate);
    const auto icon = win::ModuleResources().Find("ICON", CMainDlg::kIconId);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(User().Icon(), std::string(*icon));
    // The service addresses of the product file reach the account session.
    EXPECT_EQ(m_config->GetLogin()->loginUrl, m_config->GetProduct()->login);
    EXPECT_FALSE(m_config->GetLogin()->loginUrl.empty());
}

TEST_F(MainDlgTest, LanguageLabelSaysChineseOnlyForAChineseUser) {
    struct Case {
        const char* locale;
        std::u16string label;
    };
    for (const Case& c :
         {Case{"zh_CN.UTF-8", u"中文"}, Case{"en_US.UTF-8", u""}, Case{"fr_FR.UTF-8", u""}}) {
        SCOPED_TRACE(c.locale);
        CEnvironmentGuard locale("LC_ALL", c.locale);
        OpenWindow();
        EXPECT_EQ(User().Text(kUiLanguageLabel), c.label);
    }
}

TEST_F(MainDlgTest, AccountShowsTheUserFirstAndTheLoginDialogOnlyWhenSignedOut) {
    enum class InUserDialog { Close, Logout };
    struct Case {
        bool signedIn;
        InUserDialog action;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {false, InUserDialog::Close, {105}},
        {true, InUserDialog::Close, {122}},
        {true, InUserDialog::Logout, {122, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.signedIn << " " << static_cast<int>(c.action));
        ui::headless::ResetRecords();
        m_config->GetLogin()->loginStatus = c.signedIn ? 0 : 1;
        if (c.signedIn) {
            ui::headless::QueueDialogScript([&](ui::headless::CWindowDriver& dialog) {
                EXPECT_TRUE(c.action == InUserDialog::Logout
                                ? dialog.Click(engine_ids::user_infor::kLogout)
                                : dialog.PressEscape());
            });
        }
        ASSERT_TRUE(User().ChooseMenu(kCommandAccount));
        EXPECT_EQ(ShownTemplates(), c.shown);
        for (const auto& dialog : ui::headless::ModalDialogs()) {
            EXPECT_EQ(dialog.owner, m_window->GetHwnd()) << dialog.templateId;
        }
    }
}

TEST_F(MainDlgTest, AboutOpensFromTheMenuAndFromTheLink) {
    ASSERT_TRUE(User().ChooseMenu(kCommandAbout));
    ASSERT_TRUE(User().Click(kAboutLink));
    EXPECT_EQ(ShownTemplates(), (std::vector<int>{101, 101}));
    EXPECT_TRUE(ui::headless::OpenedTargets().empty()) << "the link opens no web page";
}

TEST_F(MainDlgTest, SettingsOpenTheEnginesSheet) {
    ASSERT_TRUE(User().ChooseMenu(kCommandSettings));
    const auto shown = ui::headless::ModalDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, u"Option");
    EXPECT_EQ(shown[0].owner, m_window->GetHwnd()) << "the sheet belongs to the host's window";
}

TEST_F(MainDlgTest, LogOpensTheLogFolderAndCreatesIt) {
    const std::u16string folder = GetLogFolder();
    ASSERT_FALSE(folder.empty());
    std::filesystem::remove_all(text::Utf16ToUtf8(folder));

    ASSERT_TRUE(User().ChooseMenu(kCommandLogFolder));
    EXPECT_TRUE(std::filesystem::is_directory(text::Utf16ToUtf8(folder)));
    EXPECT_EQ(ui::headless::OpenedTargets(), std::vector<std::string>{text::Utf16ToUtf8(folder)});
}

TEST_F(MainDlgTest, ItemsWithoutHandlersDoNothing) {
    ASSERT_TRUE(User().Type(kSourceEdit, u"source"));
    for (int command : {32782, 32790, 32808, 32810}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(User().ChooseMenu(command));
        EXPECT_TRUE(User().IsOpen());
    }
    EXPECT_TRUE(ui::headless::ModalDialogs().empty());
    EXPECT_TRUE(ui::headless::MessageBoxes().empty());
    EXPECT_TRUE(ui::headless::OpenedTargets().empty());
    EXPECT_TRUE(m_service.Requests().empty());
    EXPECT_EQ(User().Text(kSourceEdit), u"source");
    EXPECT_EQ(User().Text(kTranslationEdit), u"");
}

TEST_F(MainDlgTest, CloseAndExitDestroyTheWindowAndEndTheLoopWithTheirCode) {
    for (bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "退出" : "关闭");
        OpenWindow();
        ASSERT_TRUE(fromMenu ? User().ChooseMenu(ui::IDCANCEL) : User().Click(ui::IDCANCEL));
        EXPECT_FALSE(User().IsOpen());
        ui::CMessageLoop loop;
        EXPECT_EQ(loop.Run(), ui::IDCANCEL);
    }
}

TEST_F(MainDlgTest, HandlesTheEngineTestMenu) {
    // The menu is not attached by the program; attach it to reach its commands.
    ASSERT_TRUE(m_window->SetMenu(208));
    ASSERT_TRUE(User().ChooseMenu(kCommandJsonTest));
    EXPECT_EQ(User().Text(kTranslationEdit), JsonSampleText());
    ASSERT_TRUE(User().ChooseMenu(kCommandRangeMergeTest));
    EXPECT_EQ(User().Text(kTranslationEdit), MergedRangesText(SampleRanges()));

    struct Case {
        int write;
        int read;
        std::u16string path;
    };
    const Case cases[] = {
        {kCommandWriteProductFile, kCommandReadProductFile, m_config->GetProductFilePath()},
        {kCommandWriteDictFile, kCommandReadDictFile,
         m_config->GetDictFilePath(win::kLangEnglishUS)},
    };
    for (const Case& c : cases) {
        const std::string path = text::Utf16ToUtf8(c.path);
        SCOPED_TRACE(path);
        std::filesystem::remove(path);
        ASSERT_TRUE(User().ChooseMenu(c.write));
        EXPECT_TRUE(std::filesystem::exists(path));
        ASSERT_TRUE(User().ChooseMenu(c.read));
    }
    EXPECT_EQ(m_config->GetProduct()->login.find(text::Utf8ToUtf16(m_service.BaseUrl())), 0u)
        << "the product record survives writing and reading it back";
}

}  // namespace
}  // namespace quillora::testsupport
