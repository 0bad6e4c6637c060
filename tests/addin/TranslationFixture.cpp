/*
 * Sets up the translation tests. SetUp writes a language catalogue before the base fixture's
 * SetUp, then sets the whole-document run to one request at a time, signs in, drops the requests
 * recorded so far and answers language detection with English. Open and ChooseLanguages pick the
 * pair on the ribbon and build m_translatePath from it. QueueTranslations, QueueFailure,
 * AnswerByParagraph and TranslationRequests all use that path, so they must come after a language
 * choice. Paths answered by paragraph are recorded so that TearDown can take their handlers down
 * before the base teardown, and it then checks that no scripted window answer was left unused.
 */
#include "tests/addin/TranslationFixture.h"

#include <fstream>
#include <regex>

#include "platform/text/Convert.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Config.h"

namespace quillora::addintest {
namespace {

using testsupport::FakeReply;
using testsupport::JsonReply;

// The catalogue of this program: the test pairs, right-to-left Arabic among them.
constexpr char kCatalogue[] = R"({"translateConfig": {
    "languages": {"zh": "Simplified Chinese", "en": "English", "ar": "Arabic", "none": "Select"},
    "professions": {"common": "65535,Common domain"},
    "lang_map": {"0x0004": "zh", "0x0009": "en", "0x0001": "ar", "0x0000": "none"},
    "translates": [["en", "zh", "common"], ["en", "ar", "common"], ["ar", "en", "common"]]
}})";

// Writes the same catalogue, as raw bytes, to the dictionary file for both English and simplified
// Chinese. SetUp calls this before the base fixture's SetUp runs.
void WriteCatalogue() {
    CConfig* config = CConfig::GetConfig();
    for (const win::LANGID language : {win::kLangEnglishUS, win::kLangChinesePRC}) {
        std::ofstream(text::Utf16ToUtf8(config->GetDictFilePath(language)), std::ios::binary)
            << kCatalogue;
    }
}

int IndexOf(const wordhost::ControlState& state, std::u16string_view id) {
    for (std::size_t i = 0; i < state.items.size(); ++i) {
        if (state.items[i].id == id) {
            return static_cast<int>(i);
        }
    }
    // A missing item is a non-fatal failure, and the choice then falls back to the first item.
    ADD_FAILURE() << "no item " << text::Utf16ToUtf8(id);
    return 0;
}

}  // namespace

FakeReply TranslationReply(const std::string& text) {
    // The text is pasted into the JSON without escaping, so it must hold no quote, backslash or
    // control character.
    return JsonReply(200, R"({"translation":[{"translated":[{"text":")" + text + R"("}]}]})");
}

int ParagraphNumber(const testsupport::RecordedRequest& request) {
    // Looks for "text":"P followed by digits and a dot. A request for "P12." gives 12, and a body
    // without that pattern gives 0. The static regex is compiled once.
    static const std::regex kSource(R"("text":"P(\d+)\.)");
    std::smatch match;
    return std::regex_search(request.body, match, kSource) ? std::stoi(match[1]) : 0;
}

void CTranslationTest::SetUp() {
    WriteCatalogue();
    CAddInTest::SetUp();
    // One request at a time keeps the requests in paragraph order, so replies queued with
    // AnswerOnce meet their paragraphs in turn.
    SetPrefetchRequests(1);
    SignIn(u"alice");
    // Requests made while signing in are dropped, so counts start from the test's own.
    Service().ClearRequests();
    FakeReply detection;
    detection.body = R"({"predicted":"en"})";
    Service().Answer(kDetectPath, detection);
}

void CTranslationTest::TearDown() {
    // Every path given to AnswerByParagraph loses its handler before the base teardown runs.
    for (const std::string& path : m_answeredByParagraph) {
        Service().AnswerBy(path, nullptr);
    }
    CAddInTest::TearDown();
    EXPECT_EQ(ui::headless::PendingScripts(), 0u) << "an expected window was never shown";
}

com::ComPtr<wordmodel::CModelDocument> CTranslationTest::Open(
    std::initializer_list<std::u16string_view> paragraphs, std::u16string_view source,
    std::u16string_view target) {
    auto document = OpenDocument(u"Report.docx", paragraphs);
    ChooseLanguages(source, target);
    return document;
}

void CTranslationTest::ChooseLanguages(std::u16string_view source, std::u16string_view target) {
    m_host.Choose(u"dropDownFrom", IndexOf(m_host.Read(u"dropDownFrom"), source));
    m_host.Choose(u"dropDownTo", IndexOf(m_host.Read(u"dropDownTo"), target));
    const wordhost::ControlState& domains = m_host.Read(u"dropDownProfession");
    // Takes the selected domain, or the first when none is selected; at() throws on an empty list.
    // For example, domain id common with en and zh gives /mt-api/v1/common/en-zh/translate.
    const std::u16string domain = domains.items.at(domains.selectedIndex.value_or(0)).id;
    m_translatePath = "/mt-api/v1/" + text::Utf16ToUtf8(domain) + "/" + text::Utf16ToUtf8(source) +
                      "-" + text::Utf16ToUtf8(target) + "/translate";
}

void CTranslationTest::QueueTranslations(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        Service().AnswerOnce(m_translatePath, TranslationReply(text));
    }
}

void CTranslationTest::QueueFailure(const FakeReply& reply) {
    // Two copies, one per attempt, so the retry also fails instead of taking the next paragraph's
    // answer.
    Service().AnswerOnce(m_translatePath, reply);
    Service().AnswerOnce(m_translatePath, reply);
}

void CTranslationTest::TranslateAll() {
    // The OK answer is queued before the press because the confirmation box shows during it.
    ui::headless::QueueMessageBoxAnswer(ui::IDOK);
    m_host.Press(u"butTranslateAll");
}

void CTranslationTest::TranslateSelection(wordmodel::CModelDocument& document, std::int32_t start,
                                          std::int32_t end) {
    document.SetSelection({start, end});
    m_host.Press(u"butTranslateSel");
}

void CTranslationTest::AnswerByParagraph(std::function<FakeReply(int)> reply) {
    m_answeredByParagraph.push_back(m_translatePath);
    Service().AnswerBy(m_translatePath,
                       [reply = std::move(reply)](const testsupport::RecordedRequest& request) {
                           return reply(ParagraphNumber(request));
                       });
}

int CTranslationTest::TranslationRequests() const {
    int count = 0;
    for (const auto& request : Service().Requests()) {
        // Only requests to the current pair's translate path count; detection and any other calls
        // do not.
        count += request.path == m_translatePath ? 1 : 0;
    }
    return count;
}

void CTranslationTest::SetPrefetchRequests(com::DWORD requests) {
    // Writes PrefetchRequests as a DWORD under the add-in's key in the current-user hive of the
    // fixture's registry file. The ASSERT stops the test if that edit fails.
    const std::u16string key =
        u"Software\\Microsoft\\Office\\Word\\Addins\\" + std::u16string(kProgId);
    ASSERT_TRUE(
        com::Succeeded(com::CRegistryStore(RegistryFile()).Edit([&](com::CRegistryTree& tree) {
            tree.SetValue(com::RegistryRoot::CurrentUser, key, u"PrefetchRequests", requests);
            return com::S_OK;
        })));
}

}  // namespace quillora::addintest
