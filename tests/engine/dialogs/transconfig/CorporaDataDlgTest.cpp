/*
 * Exercises the add-term dialog against the fixture's fake corpus service, opening it through
 * Trans_ShowCorporaDataDlg or directly as CCorporaDataDlg. A script queued before each opening
 * plays the user; afterwards the tests read the recorded message boxes and the requests the
 * service received. They check which libraries are offered and how input is trimmed or refused.
 * They also check that every refusal or failure keeps the dialog open with exactly one warning,
 * and what POST is sent to add a pair.
 */
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/dialogs/transconfig/CorporaDataDlg.h"
#include "generated/EngineResourceIds.h"
#include "platform/text/Convert.h"
#include "platform/ui/MessageBox.h"
#include "quillora/CorporaExports.h"
#include "tests/engine/dialogs/transconfig/CorporaDialogFixture.h"

using quillora::engine::CCorporaDataDlg;
using quillora::ui::headless::CWindowDriver;
using quillora::ui::headless::MessageBoxes;
using quillora::ui::headless::QueueDialogScript;

namespace quillora::testsupport {
namespace {

// Library 12 comes first among the enabled term libraries, so it is the one selected when the
// dialog opens.
constexpr char kAddPathOfLaw[] = "/v1/las/12/pairs";
// The style that every warning in the refusal cases uses.
constexpr unsigned kWarning = ui::MB_ICONWARNING | ui::MB_OKCANCEL;

class CorporaDataDlgTest : public CorporaDialogTest {
protected:
    // Answers the addition of a pair to library 12 ("law").
    void AnswerAdd(int status, std::string body) {
        FakeReply reply;
        reply.status = status;
        reply.body = std::move(body);
        m_service.Answer(kAddPathOfLaw, reply);
    }

    // Only POST requests count as additions; listing requests are counted separately, by path.
    std::vector<RecordedRequest> AddRequests() const {
        std::vector<RecordedRequest> adds;
        for (const RecordedRequest& request : m_service.Requests()) {
            if (request.method == "POST") {
                adds.push_back(request);
            }
        }
        return adds;
    }
};

TEST_F(CorporaDataDlgTest, OffersTheEnabledTermLibrariesWithTheirLanguages) {
    QueueDialogScript([&](CWindowDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), u"Add term");
        // The initial term is shown untrimmed; trimming happens only when a pair is added.
        EXPECT_EQ(dialog.Text(engine_ids::corpora_data::kTermEdit), u" proposed ");
        EXPECT_EQ(dialog.Text(engine_ids::corpora_data::kTranslationEdit), u"");
        // Only enabled term libraries appear, in the order of the local choices: 12 before 11.
        EXPECT_EQ(dialog.Items(engine_ids::corpora_data::kLibraryCombo),
                  (std::vector<std::u16string>{u"law", u"Law terms"}));
        EXPECT_EQ(dialog.Selection(engine_ids::corpora_data::kLibraryCombo), 0);
        EXPECT_EQ(dialog.Text(engine_ids::corpora_data::kLanguagePair),
                  u"English>>Simplified Chinese");
        // The language label follows the selected library.
        ASSERT_TRUE(dialog.Select(engine_ids::corpora_data::kLibraryCombo, 1));
        EXPECT_EQ(dialog.Text(engine_ids::corpora_data::kLanguagePair),
                  u"Simplified Chinese>>English");
        dialog.PressEscape();
    });
    Trans_ShowCorporaDataDlg(u" proposed ");
    // Opening the dialog lists the corpora once.
    EXPECT_EQ(ListRequests(), 1);
    EXPECT_TRUE(AddRequests().empty()) << "Esc adds nothing";
}

TEST_F(CorporaDataDlgTest, RefusedInputAndFailuresKeepTheDialogOpen) {
    struct Case {
        const char* name;
        std::u16string term;
        std::u16string translation;
        bool libraries;
        int replyStatus;
        std::string replyBody;
        std::u16string message;
        int additions;
    };
    // Blank means only whitespace, including the ideographic space. With both fields blank, the
    // term is checked first. A service error and a non-JSON reply both send the request, then show
    // the same generic message.
    const Case cases[] = {
        {"term of spaces", u" \t\u3000 ", u"法律", true, 200, "", u"term is blank.", 0},
        {"blank translation", u"law", u"  ", true, 200, "", u"translation is blank.", 0},
        {"both blank: the term is reported", u"", u"", true, 200, "", u"term is blank.", 0},
        {"no enabled library", u"law", u"法律", false, 200, "", u"Please select a term", 0},
        {"service refuses", u"law", u"法律", true, 500, R"({"code":50001})",
         u"System or network exception,Please try later.", 1},
        {"reply not JSON", u"law", u"法律", true, 200, "<html>",
         u"System or network exception,Please try later.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::headless::ResetRecords();
        m_service.ClearRequests();
        // Libraries 11 and 12 are the only enabled term libraries, so switching both off leaves
        // the combo empty.
        for (_Corpora& choice : m_corpora->localList) {
            if (choice.id == 11 || choice.id == 12) {
                choice.status = c.libraries ? 1 : 0;
            }
        }
        AnswerAdd(c.replyStatus, c.replyBody);
        QueueDialogScript([&](CWindowDriver& dialog) {
            EXPECT_EQ(dialog.Items(engine_ids::corpora_data::kLibraryCombo).empty(), !c.libraries);
            ASSERT_TRUE(dialog.Type(engine_ids::corpora_data::kTermEdit, c.term));
            ASSERT_TRUE(dialog.Type(engine_ids::corpora_data::kTranslationEdit, c.translation));
            ASSERT_TRUE(dialog.PressEnter()) << "Enter presses Add";
            EXPECT_TRUE(dialog.IsOpen());
            EXPECT_EQ(dialog.Text(engine_ids::corpora_data::kTermEdit), c.term) << "input kept";
            // With no library selected, the language label falls back to its fixed default text.
            if (!c.libraries) {
                EXPECT_EQ(dialog.Text(engine_ids::corpora_data::kLanguagePair), u"中文 >> 英文");
            }
            dialog.PressEscape();
        });
        // The script ends with Esc, so the one recorded box is the refusal or failure message.
        Trans_ShowCorporaDataDlg(u"");
        const auto shown = MessageBoxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.message);
        EXPECT_EQ(shown[0].caption, u"");
        EXPECT_EQ(shown[0].style, kWarning);
        EXPECT_EQ(shown[0].language, win::kLangEnglishUS);
        EXPECT_EQ(static_cast<int>(AddRequests().size()), c.additions);
    }
}

TEST_F(CorporaDataDlgTest, AddsTheTrimmedPairToTheChosenLibraryAndCloses) {
    // A 200 reply carrying the new pair's id counts as success.
    AnswerAdd(200, R"({"id":901})");
    // Quotes, slashes and URL syntax stay inside the JSON body; the address holds only the id.
    const std::u16string term = u"a \"b\"/../%d?x=1&y";
    QueueDialogScript([&](CWindowDriver& dialog) {
        // The ideographic space and the newline are removed by trimming before sending.
        ASSERT_TRUE(dialog.Type(engine_ids::corpora_data::kTranslationEdit, u"\u3000译文 \n"));
        ASSERT_TRUE(dialog.Click(engine_ids::corpora_data::kAddButton));
    });
    // The spaces around the term are trimmed away before sending.
    CCorporaDataDlg dialog(u"  " + term + u"  ");
    EXPECT_EQ(dialog.DoModal(), ui::IDOK) << "closed by the addition, not by Esc";

    const auto shown = MessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"Add success");
    EXPECT_EQ(shown[0].style, ui::MB_ICONINFORMATION | ui::MB_OK);
    const auto adds = AddRequests();
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].path, kAddPathOfLaw);
    EXPECT_EQ(adds[0].query, "");
    // The token set by the fixture is sent as a bearer authorization header.
    EXPECT_EQ(adds[0].Header("authorization"), "bearer tok");
    rapidjson::Document body;
    body.Parse(adds[0].body.c_str());
    ASSERT_TRUE(body.IsObject()) << adds[0].body;
    // The quotes, slashes and percent sign come back from the JSON string unchanged.
    EXPECT_EQ(text::Utf8ToUtf16(body["src"].GetString()), term);
    EXPECT_EQ(text::Utf8ToUtf16(body["tgt"].GetString()), u"译文");
}

TEST_F(CorporaDataDlgTest, ChineseMessagesFollowTheConfiguredLanguage) {
    win::SetThreadUILanguage(win::kLangChinesePRC);
    m_config->GetGeneralConfig()->SetLanguage(win::kLangChinesePRC);
    QueueDialogScript([&](CWindowDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), u"添加术语");
        // With a null initial term the field is empty, so Add reports a blank term in Chinese,
        // with Chinese OK and Cancel buttons.
        dialog.Click(engine_ids::corpora_data::kAddButton);
        dialog.PressEscape();
    });
    Trans_ShowCorporaDataDlg(nullptr);
    const auto shown = MessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"术语不能为空");
    EXPECT_EQ(shown[0].language, win::kLangChinesePRC);
    EXPECT_EQ(shown[0].buttons, (std::vector<std::u16string>{u"确定", u"取消"}));
}

}  // namespace
}  // namespace quillora::testsupport
