// The add-in's connection to Word: document events, language detection, the per-document state
// and what disconnection saves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "platform/com/InvokeByName.h"
#include "platform/office/AddIn.h"
#include "platform/office/Ribbon.h"
#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "tests/addin/AddInFixture.h"
#include "wordhost/AddInRegistry.h"
#include "wordmodel/ModelApplication.h"

namespace quillora::addintest {
namespace {

using testsupport::FakeReply;

// The user's default UI language for as long as the object lives.
class CUserLanguage {
public:
    // Any existing LC_ALL is saved so the destructor can put it back; with nothing saved, the
    // destructor unsets the variable instead.
    explicit CUserLanguage(const char* locale) {
        if (const char* previous = std::getenv("LC_ALL")) {
            m_previous = previous;
        }
        ::setenv("LC_ALL", locale, 1);
    }
    ~CUserLanguage() {
        if (m_previous) {
            ::setenv("LC_ALL", m_previous->c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
    }

private:
    // Empty when LC_ALL was unset at construction.
    std::optional<std::string> m_previous;
};

// Sets the fake service's reply for the detection path to a JSON body naming code as the
// prediction; "en" gives {"predicted":"en"}.
void AnswerDetection(const std::string& code) {
    FakeReply reply;
    reply.body = R"({"predicted":")" + code + R"("})";
    Service().Answer(kDetectPath, reply);
}

// Counts only detection-path requests among those the fake service has recorded since its last
// ClearRequests.
int DetectionRequests() {
    int count = 0;
    for (const auto& request : Service().Requests()) {
        count += request.path == kDetectPath ? 1 : 0;
    }
    return count;
}

// The code a language drop-down shows as selected.
std::u16string SelectedCode(wordhost::COfficeHost& host, std::u16string_view dropDown) {
    const wordhost::ControlState& state = host.Read(dropDown);
    if (!state.selectedIndex || *state.selectedIndex >= static_cast<int>(state.items.size())) {
        return u"<none>";
    }
    return state.items[static_cast<std::size_t>(*state.selectedIndex)].id;
}

TEST_F(CAddInTest, OpeningADocumentDetectsItsLanguageAndPicksTheTargetByTheUsersLanguage) {
    const struct {
        const char* title;
        const char* userLocale;
        std::initializer_list<std::u16string_view> paragraphs;
        std::string detected;
        std::u16string source;
        std::u16string target;  // as the ribbon then shows it
        // Detection calls made while opening; 0 in the case whose paragraphs are only short
        // sentences or digits and punctuation.
        int requests;
    } cases[] = {
        {"English document, English user",
         "en_US.UTF-8",
         {u"This report covers the year."},
         "en",
         u"en",
         u"zh",
         1},
        {"Chinese document, Chinese user",
         "zh_CN.UTF-8",
         {u"这是一份关于今年的报告。"},
         "zh",
         u"zh",
         u"en",
         1},
        // The target stays unchosen, so the ribbon takes the first one the catalogue offers.
        {"English document, Chinese user",
         "zh_CN.UTF-8",
         {u"This report covers the year."},
         "en",
         u"en",
         u"fr",
         1},
        {"blank and short sentences only",
         "en_US.UTF-8",
         {u"12 34.", u"Hi.", u"(42) - 7; 8 + 9 = 17."},
         "en",
         u"none",
         u"<none>",
         0},
        {"short sentences are passed over",
         "en_US.UTF-8",
         {u"Hi.", u"This one is long enough."},
         "en",
         u"en",
         u"zh",
         1},
        {"a code the catalogue lacks",
         "en_US.UTF-8",
         {u"Dies ist ein Bericht."},
         "de",
         u"none",
         u"<none>",
         1},
    };
    // The cases share one fixture, so each one answers detection and clears the request log before
    // opening; the count then covers this opening alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The locale must be set before the document opens, because the target depends on the
        // user's language at that moment.
        const CUserLanguage user(c.userLocale);
        AnswerDetection(c.detected);
        Service().ClearRequests();
        OpenDocument(u"Report.docx", c.paragraphs);
        EXPECT_EQ(DetectionRequests(), c.requests) << "each event reaches its handler once";
        EXPECT_EQ(SelectedCode(m_host, u"dropDownFrom"), c.source);
        EXPECT_EQ(SelectedCode(m_host, u"dropDownTo"), c.target);
    }
}

TEST_F(CAddInTest, OpeningADocumentInvalidatesTheLanguageDropDownsInOrder) {
    const CUserLanguage user("en_US.UTF-8");
    AnswerDetection("en");
    OpenDocument(u"Report.docx", {u"This report covers the year."});
    const std::vector<std::u16string> dropDowns = {u"dropDownFrom", u"dropDownTo",
                                                   u"dropDownProfession"};
    // DocumentOpen, then the DocumentChange of the newly active document.
    std::vector<std::u16string> expected = dropDowns;
    // Two rounds of the same three drop-downs, as From, To, Profession, From, To, Profession, one
    // round per event.
    expected.insert(expected.end(), dropDowns.begin(), dropDowns.end());
    EXPECT_EQ(m_host.Invalidations(), expected);
}

TEST_F(CAddInTest, EachDocumentKeepsItsOwnLanguageChoices) {
    const CUserLanguage user("en_US.UTF-8");
    SignIn(u"alice");
    AnswerDetection("en");
    const auto english = OpenDocument(u"English.docx", {u"This report covers the year."});
    AnswerDetection("ja");
    const auto japanese = OpenDocument(u"Japanese.docx", {u"この報告書は今年を扱います。"});
    EXPECT_EQ(SelectedCode(m_host, u"dropDownFrom"), u"ja");

    // Activating the first document brings back its own detected source, not the last detection
    // answer given.
    m_host.Application().Activate(english);
    EXPECT_EQ(SelectedCode(m_host, u"dropDownFrom"), u"en");
    EXPECT_EQ(SelectedCode(m_host, u"dropDownTo"), u"zh");
    // Index 0 of the target list is fr, as in the table's English-document, Chinese-user case.
    m_host.Choose(u"dropDownTo", 0);
    EXPECT_EQ(SelectedCode(m_host, u"dropDownTo"), u"fr");

    // The Japanese document's target is still zh, so the English document's choice of fr did not
    // leak into it.
    m_host.Application().Activate(japanese);
    EXPECT_EQ(SelectedCode(m_host, u"dropDownFrom"), u"ja");
    EXPECT_EQ(SelectedCode(m_host, u"dropDownTo"), u"zh");
    m_host.Application().Activate(english);
    // Switching back shows fr again: the choice stays with the document it was made in.
    EXPECT_EQ(SelectedCode(m_host, u"dropDownTo"), u"fr");
}

TEST_F(CAddInTest, ClosingAndSavingAreNeverCancelled) {
    const auto document = OpenDocument(u"Report.docx", {u"Short."});
    // A second open document keeps Word with an active document after the first one closes.
    OpenDocument(u"Other.docx", {u"Short."});
    // A false result means the add-in left the save uncancelled.
    EXPECT_FALSE(m_host.Application().RaiseDocumentBeforeSave(*document, true));
    EXPECT_TRUE(m_host.Application().CloseDocument(document));
}

// The add-in's log as text (the file is UTF-16 little endian with a byte-order mark).
std::u16string ReadAddInLog() {
    std::ifstream file(
        DataFolder() / "quillora" / "officePlugins" / "log" / "log_quilloraWordPlugin.log",
        std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::u16string text;
    // Bytes are paired low byte first, so bytes 0x41 0x00 give u'A'. A trailing odd byte is
    // dropped, and the byte-order mark stays as the first character, which the find below ignores.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return text;
}

TEST_F(CAddInTest, AFailingWordCallEndsOnlyTheEventItHappensIn) {
    const auto document = OpenDocument(u"Report.docx", {u"Short."});
    // Closing the last document leaves Word without an active one while DocumentChange runs.
    EXPECT_TRUE(m_host.Application().CloseDocument(document));
    // The failure is written to the log instead of escaping the event.
    EXPECT_NE(ReadAddInLog().find(u"OnDocumentChange failed: 0x"), std::u16string::npos);
    // A ribbon callback made after the failure still returns the source drop-down's five items.
    EXPECT_EQ(m_host.Read(u"dropDownFrom").items.size(), 5u) << "the ribbon still answers";
}

std::string ReadConfigFile() {
    std::ifstream file(text::Utf16ToUtf8(CConfig::GetConfig()->GetConfigFilePath()));
    std::ostringstream text;
    // If the file could not be opened, nothing is read and the result is an empty string.
    text << file.rdbuf();
    return text.str();
}

TEST_F(CAddInTest, DisconnectionSavesTheColoursChosenOnTheRibbon) {
    const std::filesystem::path config =
        text::Utf16ToUtf8(CConfig::GetConfig()->GetConfigFilePath());
    // Removing the file first makes the existence check below prove that the choice alone wrote
    // nothing.
    std::filesystem::remove(config);
    m_host.Choose(u"galTransSourceColor", 12);  // 0xC3D9DD
    EXPECT_FALSE(std::filesystem::exists(config)) << "nothing is written before disconnection";
    m_host.Stop();
    // The saved colour is searched for as its decimal digits, as std::to_string prints it.
    EXPECT_NE(ReadConfigFile().find(std::to_string(0xC3D9DD)), std::string::npos);
}

TEST_F(CAddInTest, StartupSignsInAutomaticallyAndSavesTheSignIn) {
    FakeReply token;
    token.body = R"({"access_token":"T1","m_strAccount":"alice","tid":5})";
    // Answers the sign-in request with a token for alice, so startup can finish signing in.
    Service().Answer("/apis/uaa/v2/login", token);
    CLogin* login = CConfig::GetConfig()->GetLogin();
    login->account = u"alice";
    login->name = u"Alice";
    login->SetPassword(u"secret");
    // Automatic sign-in with a stored password and a current last sign-in time lets the restart
    // sign in without the user.
    login->autoLogin = 1;
    login->lastLoginTime = text::COleDateTime::GetCurrentTime();
    const std::filesystem::path config =
        text::Utf16ToUtf8(CConfig::GetConfig()->GetConfigFilePath());
    // The config file is removed so that its existence afterwards shows the sign-in was saved
    // during startup.
    std::filesystem::remove(config);

    Restart(win::kLangEnglishUS);
    // The sign-in button's label shows the user's name, and Translate All is enabled for a
    // signed-in user.
    EXPECT_EQ(m_host.Read(u"butLogin").label, u"Alice");
    EXPECT_TRUE(m_host.Read(u"butTranslateAll").enabled);
    EXPECT_TRUE(std::filesystem::exists(config)) << "a successful sign-in is saved at once";
}

TEST(ConnectWithoutWordTest, AnotherHostGetsTheRibbonAndDocumentLessChoices) {
    // Built without the test fixture, so no Word application is involved at all.
    const auto addIn = wordhost::CreateWordAddIn(com::CRegistryStore(RegistryFile()), kProgId);
    const auto extensibility = addIn.As<office::_IDTExtensibility2>();
    const auto ribbonXml = addIn.As<office::IRibbonExtensibility>();
    const auto callbacks = addIn.As<com::IDispatch>();
    ASSERT_TRUE(extensibility && ribbonXml && callbacks);
    com::ComPtr<office::IRibbonControl> notWord;
    // A ribbon control named host is passed as the application, which is not Word's application
    // object.
    ASSERT_EQ(office::CreateRibbonControl(u"host", notWord.Put()), com::S_OK);

    ASSERT_EQ(extensibility->OnConnection(notWord.Get(), office::ext_cm_Startup, nullptr, nullptr),
              com::S_OK);
    com::CComBSTR xml;
    EXPECT_EQ(ribbonXml->GetCustomUI(nullptr, xml.Put()), com::S_OK);
    // The ribbon XML is still served and contains the add-in's tab.
    EXPECT_NE(xml.View().find(u"tabQuillorax"), std::u16string_view::npos);
    // A null output pointer is refused with E_POINTER.
    EXPECT_EQ(ribbonXml->GetCustomUI(nullptr, nullptr), com::E_POINTER);

    com::ComPtr<office::IRibbonControl> dropDown;
    ASSERT_EQ(office::CreateRibbonControl(u"dropDownTo", dropDown.Put()), com::S_OK);
    // The count starts at -1, so a callback that never writes it fails the check below.
    std::int32_t count = -1;
    // Argument 0 is the control as a dispatch pointer; argument 1 is a by-reference long the
    // callback writes the count into.
    com::VARIANT arguments[2] = {};
    arguments[0].vt = com::VT_DISPATCH;
    arguments[0].pdispVal = dropDown.Get();
    arguments[1].vt = com::VT_I4 | com::VT_BYREF;
    arguments[1].plVal = &count;
    EXPECT_EQ(com::InvokeByName(callbacks.Get(), u"OnGetDropDownTransConfigCount",
                                com::DISPATCH_METHOD, arguments),
              com::S_OK);
    EXPECT_EQ(count, 0) << "no document, so no source language and no targets";
    // Disconnection also succeeds for a host that is not Word.
    EXPECT_EQ(extensibility->OnDisconnection(office::ext_dm_HostShutdown, nullptr), com::S_OK);
}

TEST_F(CAddInTest, ConnectionOpensTheAddInsLog) {
    // The log exists as soon as the fixture has connected, before any document event.
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "quillora" / "officePlugins" / "log" /
                                        "log_quilloraWordPlugin.log"));
}

}  // namespace
}  // namespace quillora::addintest
