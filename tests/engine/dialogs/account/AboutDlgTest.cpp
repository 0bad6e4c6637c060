#include "engine/dialogs/account/AboutDlg.h"
#include "engine/dialogs/account/UpdateDlg.h"
#include "generated/EngineResourceIds.h"
#include "platform/text/Convert.h"
#include "quillora/DialogExports.h"
#include "tests/engine/dialogs/account/AccountDialogFixture.h"
#include "tests/support/ServiceFixture.h"

using quillora::engine::CAboutDlg;
using quillora::engine::CUpdateDlg;

namespace quillora::testsupport {
namespace {

using ui::headless::CWindowDriver;
using ui::headless::QueueDialogScript;

constexpr char kUpdatePath[] = "/apis/uaa/v1/applications/WEB-PLUGIN";

class AboutDlgTest : public AccountDialogTest {
protected:
    // Opens About, presses "Version check" and lets `update` play the update dialog.
    void CheckVersion(const std::function<void(CWindowDriver&)>& update) {
        QueueDialogScript([&](CWindowDriver& about) {
            m_about = about.Handle();
            QueueDialogScript(update);
            ASSERT_TRUE(about.Click(engine_ids::about::kVersionCheck));
            ASSERT_TRUE(about.PressEnter());
        });
        Trans_ShowAboutDlg();
    }

    ui::HWND m_about = nullptr;
};

TEST_F(AboutDlgTest, ShowsThePictureAndTheLinkAndClosesWithEnterOrEsc) {
    for (const int closeWith : {ui::IDOK, ui::IDCANCEL}) {
        QueueDialogScript([&](CWindowDriver& about) {
            EXPECT_EQ(about.Caption(), u"About");
            EXPECT_EQ(about.Picture(engine_ids::about::kPicture), Resource("PNG", 104));
            EXPECT_EQ(about.LinkUrl(engine_ids::about::kAboutUsLink), String(112));
            EXPECT_EQ(about.Background(), ui::RGB(255, 255, 255));
            ASSERT_TRUE(closeWith == ui::IDOK ? about.PressEnter() : about.PressEscape());
        });
        CAboutDlg about;
        EXPECT_EQ(about.DoModal(), closeWith);
    }
    EXPECT_TRUE(m_service.Requests().empty()) << "the version is checked only on request";
}

TEST_F(AboutDlgTest, VersionCheckWithoutServiceSaysTheVersionIsTheLatest) {
    m_config->GetProduct()->update = UnreachableUrl(u"/apis/uaa/v1/applications/WEB-PLUGIN");
    CheckVersion([](CWindowDriver& update) {
        EXPECT_EQ(update.Caption(), u"Update");
        EXPECT_EQ(update.Text(engine_ids::update::kMessage), u"The current version is the latest.");
        EXPECT_EQ(update.Text(engine_ids::update::kButton), u"Close");
        EXPECT_EQ(update.Icon(), Resource("ICON", 118));
        EXPECT_EQ(update.Range(engine_ids::update::kBar), std::make_pair(0, 100));
        EXPECT_EQ(update.Position(engine_ids::update::kBar), 1);
        ASSERT_TRUE(update.Click(engine_ids::update::kButton));
    });
    const auto dialogs = ui::headless::ModalDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].templateId, 113);
    EXPECT_EQ(dialogs[1].owner, m_about) << "the update dialog sits on the about dialog";
    EXPECT_TRUE(ui::headless::OpenedTargets().empty());
}

TEST_F(AboutDlgTest, UpdateDialogOffersTheDownloadPageOnlyForAnotherVersion) {
    const std::string download = text::Utf16ToUtf8(String(113));
    const struct {
        const char* reply;
        bool offered;
    } cases[] = {
        {R"({"version":"V2.0.2"})", true},
        {R"({"version":"V2.0.1"})", false},
        {R"({"code":40034})", false},
        {"not json", false},
    };
    for (const auto& c : cases) {
        ui::headless::ResetRecords();
        FakeReply reply;
        reply.body = c.reply;
        m_service.Answer(kUpdatePath, reply);
        QueueDialogScript([&](CWindowDriver& update) {
            const char16_t* message = c.offered ? u"Please update the new version!"
                                                : u"The current version is the latest.";
            EXPECT_EQ(update.Text(engine_ids::update::kMessage), message) << c.reply;
            EXPECT_EQ(update.Text(engine_ids::update::kButton), c.offered ? u"Download" : u"Close");
            EXPECT_EQ(update.Icon(), Resource("ICON", c.offered ? 115 : 118));
            // Download keeps the dialog open, so Esc (which opens the page again) ends it.
            ASSERT_TRUE(update.Click(engine_ids::update::kButton));
            if (c.offered) {
                ASSERT_TRUE(update.PressEscape());
            }
        });
        CUpdateDlg update;
        EXPECT_EQ(update.DoModal(), c.offered ? ui::IDCANCEL : engine_ids::update::kButton)
            << c.reply;
        const std::vector<std::string> opened =
            c.offered ? std::vector<std::string>{download, download} : std::vector<std::string>{};
        EXPECT_EQ(ui::headless::OpenedTargets(), opened) << c.reply;
    }
}

}  // namespace
}  // namespace quillora::testsupport
