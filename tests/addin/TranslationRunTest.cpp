// The translation commands through the ribbon: the whole document and the selection, what they
// leave in the document (checked by the pair invariants after every scenario), Cancel, refusals
// and failures of the service.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>

#include "platform/text/Convert.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Config.h"
#include "tests/addin/TranslationFixture.h"
#include "wordmodel/core/Story.h"

namespace quillora::addintest {
namespace {

using Paragraphs = std::vector<std::u16string>;
using testsupport::FakeReply;
using testsupport::JsonReply;
using wordmodel::Span;

// The id FindWindow is given to look for the progress window of the whole-document run.
constexpr int kProgressDialog = 196;

// The span of a bookmark of the document, or none.
std::optional<Span> MarkSpan(wordmodel::CModelDocument& document, std::u16string_view name) {
    // A name with no bookmark gives nullopt; otherwise the story turns the entry into its span.
    const auto entry = document.Story().FindBookmark(name);
    if (!entry) {
        return std::nullopt;
    }
    return document.Story().BookmarkSpan(*entry);
}

// Each run pairs the three non-blank paragraphs. Because numbering is fresh, the second run's
// pairs replace the first run's, so TRF_1 disappears and TRT_6 exists.
TEST_F(CTranslationTest, TranslatingTheWholeDocumentTwiceReplacesEveryPair) {
    const auto document = Open({u"Alpha one.", u"", u"Beta two.", u"Gamma three."});
    const Paragraphs sources = {u"Alpha one.", u"", u"Beta two.", u"Gamma three."};
    // Three answers, one for each non-blank paragraph, consumed in paragraph order.
    QueueTranslations({"A1", "B1", "G1"});
    TranslateAll();
    EXPECT_EQ(ParagraphTexts(*document),
              (Paragraphs{u"Alpha one.", u"A1", u"", u"Beta two.", u"B1", u"Gamma three.", u"G1"}));
    ExpectPairInvariants(*document, {sources});
    const auto boxes = ui::headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "the confirmation, and no refusal";
    EXPECT_EQ(boxes[0].caption, u"Confirm");
    EXPECT_EQ(TranslationRequests(), 3) << "the blank paragraph costs no request";

    QueueTranslations({"A2", "B2", "G2"});
    TranslateAll();
    EXPECT_EQ(ParagraphTexts(*document),
              (Paragraphs{u"Alpha one.", u"A2", u"", u"Beta two.", u"B2", u"Gamma three.", u"G2"}));
    ExpectPairInvariants(*document, {sources});
    EXPECT_FALSE(MarkSpan(*document, u"TRF_1")) << "old pairs are gone";
    EXPECT_TRUE(MarkSpan(*document, u"TRT_6")) << "new pairs take fresh numbers";
    EXPECT_FALSE(ui::headless::FindWindow(kProgressDialog)) << "the progress window is closed";
}

// Each case sets the list-type setting and builds a document with a manual line break, a numbered
// paragraph and a bulleted paragraph.
TEST_F(CTranslationTest, TheWholeDocumentRunSplitsLinesAndConvertsNumbersByTheStyle) {
    const struct {
        const char* title;
        int listSetting;
        Paragraphs sources;
        std::vector<std::int32_t> listIds;  // of the source paragraphs afterwards
    } cases[] = {
        {"numbers to text", 1, {u"First\u000Bline", u"1.\tApple", u"Banana"}, {0, 0, 2}},
        {"lists kept", 0, {u"First\u000Bline", u"Apple", u"Banana"}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Setting 1 is the case titled "numbers to text" and 0 is "lists kept". Under 1, the
        // numbered source is expected to read "1.\tApple" and lose its list.
        CConfig::GetConfig()->GetCustomStyle()->transAllListType = c.listSetting;
        auto document = wordmodel::CModelDocument::Create(u"Lists.docx");
        wordmodel::CStory& story = document->Story();
        wordmodel::ListDefinition numbered;
        wordmodel::ListDefinition bullets;
        // The second definition is a bullet list; the first keeps the default definition.
        bullets.m_levels[0].m_style = wordmodel::NumberStyle::Bullet;
        bullets.m_levels[0].m_numberFormat = u"\uF06C";
        story.Lists().Add(numbered);
        story.Lists().Add(bullets);
        story.AppendParagraph(u"First\u000Bline");
        wordmodel::ParagraphFormat inList;
        inList.m_listId = 1;
        story.AppendParagraph(u"Apple", wordmodel::ParagraphEnd::Paragraph, inList);
        inList.m_listId = 2;
        story.AppendParagraph(u"Banana", wordmodel::ParagraphEnd::Paragraph, inList);
        m_host.Application().OpenDocument(document);
        ChooseLanguages(u"en", u"zh");
        // Four answers, because the line break splits the first paragraph into two sources.
        QueueTranslations({"F", "L", "A", "B"});
        TranslateAll();

        // A line break turns into a paragraph of its own only once the run starts.
        Paragraphs sources = c.sources;
        sources[0] = u"First";
        sources.insert(sources.begin() + 1, u"line");
        ExpectPairInvariants(*document, {sources});
        EXPECT_EQ(ParagraphTexts(*document),
                  (Paragraphs{u"First", u"F", u"line", u"L", sources[2], u"A", sources[3], u"B"}));
        const Paragraphs texts = ParagraphTexts(*document);
        std::int32_t position = 0;
        std::vector<std::int32_t> listIds;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i % 2 == 0 && i > 0) {
                listIds.push_back(
                    static_cast<std::int32_t>(story.ParagraphFormatAt(position).m_listId));
            }
            // Each paragraph advances by its length plus one for its mark: "First" (5 + 1) puts
            // "F" at 6 and "line" at 8. Source paragraphs after the first sit at the even indexes
            // checked above.
            position += static_cast<std::int32_t>(texts[i].size()) + 1;
        }
        // The split-off "line" is expected outside any list; Apple's and Banana's list ids come
        // from the case.
        EXPECT_EQ(listIds, (std::vector<std::int32_t>{0, c.listIds[1], c.listIds[2]}));
        // Closing the document between cases keeps one case's document from being the active one
        // in the next.
        m_host.Application().CloseDocument(document);
    }
}

TEST_F(CTranslationTest, SelectionsMakeOnePairPerParagraphPart) {
    // Positions count UTF-16 units, with \r for each paragraph end. In the first case, 6 is the
    // start of "part" and 23 = 17 + 6 is the end of "Second". Parts of one paragraph share one
    // translation paragraph in source order, which is why reversed selections give T2T1.
    const struct {
        const char* title;
        Paragraphs paragraphs;
        std::vector<Span> selections;
        Paragraphs expected;
        std::vector<std::u16string> sourceTexts;  // of TRF_1, TRF_2, ...
    } cases[] = {
        {"across two paragraphs",
         {u"First part here.", u"Second part here."},
         {{6, 23}},
         {u"First part here.", u"T1", u"Second part here.", u"T2"},
         {u"part here.\r", u"Second"}},
        {"two sentences by two selections",
         {u"One fish. Two fish."},
         {{0, 9}, {10, 19}},
         {u"One fish. Two fish.", u"T1T2"},
         {u"One fish.", u"Two fish."}},
        {"the second sentence first",
         {u"One fish. Two fish."},
         {{10, 19}, {0, 9}},
         {u"One fish. Two fish.", u"T2T1"},
         {u"Two fish.", u"One fish."}},
        {"a whole paragraph",
         {u"Only this.", u"Not that."},
         {{0, 11}},
         {u"Only this.", u"T1", u"Not that."},
         {u"Only this.\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto document = wordmodel::CModelDocument::Create(u"Parts.docx");
        for (const auto& paragraph : c.paragraphs) {
            document->Story().AppendParagraph(paragraph);
        }
        m_host.Application().OpenDocument(document);
        ChooseLanguages(u"en", u"zh");
        // Two answers when the case expects two pairs, otherwise one.
        QueueTranslations(c.sourceTexts.size() == 2 ? std::vector<std::string>{"T1", "T2"}
                                                    : std::vector<std::string>{"T1"});
        for (const Span selection : c.selections) {
            TranslateSelection(*document, selection.m_start, selection.m_end);
        }
        EXPECT_EQ(ParagraphTexts(*document), c.expected);
        ExpectPairInvariants(*document, {c.paragraphs});
        for (std::size_t i = 0; i < c.sourceTexts.size(); ++i) {
            // u'1' + i gives the digit of pair i + 1, which covers the two pairs at most used
            // here.
            const auto span = MarkSpan(*document, u"TRF_" + std::u16string(1, u'1' + i));
            ASSERT_TRUE(span);
            EXPECT_EQ(document->Story().Text(span->m_start, span->m_end), c.sourceTexts[i]);
        }
        m_host.Application().CloseDocument(document);
    }
}

TEST_F(CTranslationTest, SelectionsOfObjectsAreRefusedAndEmptyOnesDoNothing) {
    const auto document = Open({u"Some text."});
    const struct {
        wordmodel::SelectedObject object;
        Span span;
        bool refused;
    } cases[] = {
        {wordmodel::SelectedObject::Frame, {0, 4}, true},
        {wordmodel::SelectedObject::Block, {0, 4}, true},
        {wordmodel::SelectedObject::Shape, {0, 1}, true},
        {wordmodel::SelectedObject::None, {3, 3}, false},
    };
    for (const auto& c : cases) {
        ui::headless::ResetRecords();
        // The selection is set as the user's, with the selected object kind that the command
        // checks.
        document->SetSelection(c.span, wordmodel::SelectionOrigin::User, c.object);
        m_host.Press(u"butTranslateSel");
        const auto boxes = ui::headless::MessageBoxes();
        ASSERT_EQ(boxes.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            // The refusal's fixed text and caption, compared exactly.
            EXPECT_EQ(boxes[0].text, u"不能翻译选中的内容或者图像。");
            EXPECT_EQ(boxes[0].caption, u"请重新选择");
        }
    }
    EXPECT_EQ(TranslationRequests(), 0);
    EXPECT_EQ(ParagraphTexts(*document), (Paragraphs{u"Some text."}));
}

// A status-200 JSON reply that carries the given transport fault.
FakeReply Faulty(FakeReply::Fault fault, std::string body) {
    FakeReply reply = JsonReply(200, std::move(body));
    reply.fault = fault;
    return reply;
}

// Holds the engine's request time-out and reply size limit at these values, through the
// "services" member of config.json, until destroyed.
class CServiceLimits {
public:
    // Writes the limits into the config file and reloads it at construction; the destructor writes
    // other values back the same way.
    CServiceLimits(long totalTimeoutMs, long maxResponseBytes) {
        Apply(totalTimeoutMs, maxResponseBytes);
    }
    // 8 * 1024 * 1024 is 8 388 608 bytes. The restore writes values back instead of removing the
    // member.
    ~CServiceLimits() { Apply(60'000, 8 * 1024 * 1024); }  // the engine's defaults
    CServiceLimits(const CServiceLimits&) = delete;
    CServiceLimits& operator=(const CServiceLimits&) = delete;

private:
    // Saves the config to its file, reads the file as text, inserts a services member right after
    // the first brace, writes it back and reloads. For example, {"a":1} becomes {"services":
    // {"totalTimeoutMs": 500, "maxResponseBytes": 4096},"a":1}. The trailing comma needs another
    // member after it.
    static void Apply(long totalTimeoutMs, long maxResponseBytes) {
        CConfig* config = CConfig::GetConfig();
        config->WriteConfigFile();
        const std::string path = text::Utf16ToUtf8(config->GetConfigFilePath());
        std::stringstream file;
        file << std::ifstream(path).rdbuf();
        std::string json = file.str();
        // First among the members, so that it is the one read.
        json.insert(json.find('{') + 1,
                    R"("services": {"totalTimeoutMs": )" + std::to_string(totalTimeoutMs) +
                        R"(, "maxResponseBytes": )" + std::to_string(maxResponseBytes) + "},");
        std::ofstream(path, std::ios::trunc) << json;
        config->Read();
    }
};

// Six paragraphs, one failing per case. A refusal (403, 401 or 422 here) stops the run at the
// failing paragraph, while other failures only skip it.
TEST_F(CTranslationTest, ARefusalEndsTheRunAndOtherFailuresAreSkipped) {
    const struct {
        const char* title;
        int failingParagraph;  // from 0
        FakeReply reply;
        bool refusal;
        const char16_t* message = nullptr;  // the service's own words the user is shown
    } cases[] = {
        {"refused on the fifth", 4, JsonReply(403, R"({"status":"FORBIDDEN"})"), true},
        {"not authorised on the fifth", 4,
         JsonReply(401, R"({"status":"UNAUTHORIZED","message":"x"})"), true},
        {"no engine for the direction on the first", 0,
         JsonReply(422, R"({"status":"UNSUPPORTED_DIRECTION","code":40003,)"
                        R"("message":"No engine translates en to zh"})"),
         true, u"No engine translates en to zh"},
        {"a broken reply on the second", 1, JsonReply(502, "<html>Bad Gateway</html>"), false},
        {"an empty body on the second", 1, JsonReply(200, ""), false},
        {"dropped mid-body on the last", 5,
         Faulty(FakeReply::Fault::DropMidBody,
                R"({"translation":[{"translated":[{"text":"half of it"}]}]})"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ui::headless::ResetRecords();
        const Paragraphs sources = {u"P1.", u"P2.", u"P3.", u"P4.", u"P5.", u"P6."};
        auto document = wordmodel::CModelDocument::Create(u"Six.docx");
        for (const auto& paragraph : sources) {
            document->Story().AppendParagraph(paragraph);
        }
        m_host.Application().OpenDocument(document);
        ChooseLanguages(u"en", u"zh");
        Paragraphs expected;
        // The failing paragraph gets two failure replies, one per attempt. After a refusal nothing
        // more is queued, because no later paragraph may be asked.
        for (int i = 0; i < 6; ++i) {
            if (i == c.failingParagraph) {
                QueueFailure(c.reply);
            } else if (!c.refusal || i < c.failingParagraph) {
                QueueTranslations({"T" + std::to_string(i + 1)});
            }
        }
        for (int i = 0; i < 6; ++i) {
            expected.push_back(sources[static_cast<std::size_t>(i)]);
            const bool translated =
                i != c.failingParagraph && (!c.refusal || i < c.failingParagraph);
            if (translated) {
                expected.push_back(u"T" + std::u16string(1, u'1' + i));
            }
        }
        // Requests are cleared just before the run, so the count covers this run alone.
        Service().ClearRequests();
        TranslateAll();
        EXPECT_EQ(ParagraphTexts(*document), expected);
        ExpectPairInvariants(*document, {sources});
        // A refusal at index 4 asks four paragraphs once and the fifth twice, giving 4 + 2 = 6. A
        // skipped failure asks five paragraphs once and one twice, giving 7.
        EXPECT_EQ(TranslationRequests(), c.refusal ? c.failingParagraph + 2 : 7)
            << "each failure is tried twice, and a refusal ends the run";
        const auto boxes = ui::headless::MessageBoxes();
        // The first box is the confirmation. A refusal adds the engine's error box, and other
        // failures add none.
        ASSERT_EQ(boxes.size(), c.refusal ? 2u : 1u);
        if (c.refusal) {
            EXPECT_EQ(boxes[1].style & ui::MB_ICONMASK, ui::MB_ICONERROR) << "the engine's message";
        }
        if (c.message != nullptr) {
            EXPECT_EQ(boxes[1].text, c.message);
        }
        m_host.Application().CloseDocument(document);
    }
}

TEST_F(CTranslationTest, ARefusalEndsTheSelectionRunWithTheEnginesMessage) {
    const struct {
        const char* title;
        FakeReply reply;
        const char16_t* message;  // the service's own words, or null for the engine's table
    } cases[] = {
        {"refused", JsonReply(403, R"({"status":"FORBIDDEN"})"), nullptr},
        {"no engine for the direction",
         JsonReply(422, R"({"status":"UNSUPPORTED_DIRECTION","code":40003,)"
                        R"("message":"No engine translates en to zh"})"),
         u"No engine translates en to zh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ui::headless::ResetRecords();
        const auto document = Open({u"P1.", u"P2."});
        QueueFailure(c.reply);
        Service().ClearRequests();
        // Selecting from 0 to Length covers both paragraphs, so a refusal on P1 must stop the run
        // before P2 is asked.
        TranslateSelection(*document, 0, document->Story().Length());
        EXPECT_EQ(TranslationRequests(), 2) << "the first paragraph, tried twice, and no other";
        EXPECT_EQ(ParagraphTexts(*document), (Paragraphs{u"P1.", u"P2."}));
        ExpectPairInvariants(*document, {{u"P1.", u"P2."}});
        const auto boxes = ui::headless::MessageBoxes();
        // No confirmation comes before a selection run, so the error box is the only box.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].style & ui::MB_ICONMASK, ui::MB_ICONERROR);
        if (c.message != nullptr) {
            EXPECT_EQ(boxes[0].text, c.message);
        }
        m_host.Application().CloseDocument(document);
    }
}

// Transfers that fail on the client's side: each paragraph hit is counted and passed over, and
// the run goes on with the next (every attempt at it fails alike).
TEST_F(CTranslationTest, TransportFailuresAreSkippedAndTheRunGoesOn) {
    // Time-out 500 ms and reply limit 4096 bytes. The 1500 ms delay passes the time-out and 5000
    // bytes of x pass the limit, while the other replies fit.
    const CServiceLimits limits(500, 4096);
    FakeReply slow = TranslationReply("late");
    slow.delay = std::chrono::milliseconds(1500);
    const struct {
        const char* title;
        int failing;  // the paragraph "Pn." hit
        FakeReply reply;
    } cases[] = {
        {"dropped before the reply on the second", 2,
         Faulty(FakeReply::Fault::DropBeforeReply, "")},
        {"slower than the time-out on the third", 3, slow},
        {"larger than the reply limit on the third", 3, TranslationReply(std::string(5000, 'x'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto document = Open({u"P1.", u"P2.", u"P3.", u"P4."});
        // Answers go by paragraph number rather than queue order, so every attempt at the failing
        // paragraph gets the same fault and cannot use up another paragraph's answer.
        AnswerByParagraph([&](int number) {
            return number == c.failing ? c.reply : TranslationReply("T" + std::to_string(number));
        });
        TranslateAll();
        Paragraphs expected;
        for (int number = 1; number <= 4; ++number) {
            expected.push_back(u"P" + text::Utf8ToUtf16(std::to_string(number)) + u".");
            if (number != c.failing) {
                expected.push_back(u"T" + text::Utf8ToUtf16(std::to_string(number)));
            }
        }
        EXPECT_EQ(ParagraphTexts(*document), expected);
        ExpectPairInvariants(*document, {{u"P1.", u"P2.", u"P3.", u"P4."}});
        m_host.Application().CloseDocument(document);
    }
}

// Five paragraphs. A second thread presses Cancel on the progress window while the third request
// is in work, and the run must stop after that paragraph.
TEST_F(CTranslationTest, CancelStopsTheRunAfterTheParagraphInWork) {
    const Paragraphs sources = {u"P1.", u"P2.", u"P3.", u"P4.", u"P5."};
    const auto document = Open({u"P1.", u"P2.", u"P3.", u"P4.", u"P5."});
    QueueTranslations({"T1", "T2"});
    // The third answer waits, so that the user's Cancel is queued while it is in work.
    FakeReply third = JsonReply(200, R"({"translation":[{"translated":[{"text":"T3"}]}]})");
    // The 400 ms delay keeps the third request in work long enough for the user thread to find the
    // progress window and click Cancel.
    third.delay = std::chrono::milliseconds(400);
    Service().AnswerOnce(m_translatePath, third);
    std::atomic<bool> clicked = false;
    // The user thread waits until three translate requests are recorded, or 20 seconds pass,
    // before clicking. clicked is written on that thread and read after join.
    std::thread user([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until && TranslationRequests() < 3) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // If the progress window is no longer there, nothing is clicked and clicked stays false.
        if (auto window = ui::headless::FindWindow(kProgressDialog)) {
            clicked = window->Click(ui::IDCANCEL);
        }
    });
    TranslateAll();
    user.join();
    EXPECT_TRUE(clicked);
    // Cancel lets the paragraph in work finish, so T3 is placed while P4 and P5 are never
    // requested.
    EXPECT_EQ(TranslationRequests(), 3);
    EXPECT_EQ(ParagraphTexts(*document),
              (Paragraphs{u"P1.", u"T1", u"P2.", u"T2", u"P3.", u"T3", u"P4.", u"P5."}));
    ExpectPairInvariants(*document, {sources});
}

TEST_F(CTranslationTest, ATableCellKeepsItsTranslationInside) {
    auto document = wordmodel::CModelDocument::Create(u"Table.docx");
    wordmodel::ParagraphFormat cell;
    cell.m_inTable = true;
    document->Story().AppendParagraph(u"In the cell.", wordmodel::ParagraphEnd::Cell, cell);
    document->Story().AppendParagraph(u"After the table.");
    m_host.Application().OpenDocument(document);
    ChooseLanguages(u"en", u"zh");
    QueueTranslations({"C", "A"});
    TranslateAll();
    const wordmodel::CStory& story = document->Story();
    const std::u16string text = story.Text(0, story.Length());
    EXPECT_EQ(text, u"In the cell.\rC\u0007After the table.\rA\r");
    ExpectPairInvariants(*document, {{u"In the cell.", u"After the table."}});
}

TEST_F(CTranslationTest, BrokenMarksAreTranslatedWithoutReusingAPairNumber) {
    const auto document = Open({u"One.", u"Two.", u"Three."});
    wordmodel::CStory& story = document->Story();
    // A pair counter behind the highest pair, and a source mark whose translation is gone.
    story.AddBookmark(u"TRF_2", 5, 10);
    // TRF_2 spans "Two." with its paragraph mark (5 to 10) and has no target mark. The pair
    // invariants check that the run still numbers every pair without a clash.
    story.AddBookmark(u"TRB_ID", 1, 1);
    QueueTranslations({"T1", "T2", "T3"});
    TranslateAll();
    ExpectPairInvariants(*document, {{u"One.", u"Two.", u"Three."}});
    EXPECT_EQ(ParagraphTexts(*document),
              (Paragraphs{u"One.", u"T1", u"Two.", u"T2", u"Three.", u"T3"}));
}

// Translation type 0 must send the token and the chosen term and memory libraries with the request
// and list the libraries once. Type 1 must send none of these and list nothing.
TEST_F(CTranslationTest, TermLibrariesGoWithTheRequestsOnlyWhenTheyTakePriority) {
    CConfig* config = CConfig::GetConfig();
    CCorporaLib* corpora = config->GetCorporaLib();
    // The cases overwrite the config's library list, translation type and token; the saved values
    // are put back after the last case.
    const CCorporaLib savedCorpora = *corpora;
    const int savedTransType = config->GetCustomStyle()->transType;
    const std::u16string savedToken = config->GetLogin()->accessToken;
    // Libraries 7 and 9 have lasType 1 and library 3 has lasType 0. The expected body puts 7 among
    // the glossary libraries and 3 among the memories.
    Service().Answer("/v1/usrs/t/las", JsonReply(200, R"([
        {"id":7,"name":"Terms","lasType":1,"srcLang":"en","tgtLang":"zh","numItems":2},
        {"id":3,"name":"Memory","lasType":0,"srcLang":"en","tgtLang":"zh","numItems":2},
        {"id":9,"name":"Off","lasType":1,"srcLang":"en","tgtLang":"zh","numItems":1}])"));
    const struct {
        int transType;
        bool sent;  // token, term libraries and memories go with the request
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transType);
        config->GetCustomStyle()->transType = c.transType;
        config->GetLogin()->accessToken = u"token-1";
        *corpora = CCorporaLib();
        // Local choices: 7 on, 3 on with matching 80, and 9 off with status 0. So only 7 goes as a
        // glossary, and 3 goes as a memory with matching 80 written as 0.80.
        for (const auto& [id, status, matching] : {std::tuple{7, 1, 0}, {3, 1, 80}, {9, 0, 0}}) {
            _Corpora choice;
            choice.id = id;
            choice.status = status;
            choice.matching = matching;
            corpora->localList.push_back(choice);
        }
        const auto document = Open({u"Alpha."});
        QueueTranslations({"A"});
        // Cleared after Open, so the listing count and the body come from this run only.
        Service().ClearRequests();
        TranslateAll();
        EXPECT_EQ(ParagraphTexts(*document), (Paragraphs{u"Alpha.", u"A"}));
        std::string body;
        int listings = 0;
        for (const auto& request : Service().Requests()) {
            // Keeps the body of the last translate request; a one-paragraph document makes just
            // one.
            body = request.path == m_translatePath ? request.body : body;
            listings += request.path == "/v1/usrs/t/las" ? 1 : 0;
        }
        EXPECT_EQ(listings, c.sent ? 1 : 0) << "the libraries are listed once, when needed";
        const std::string expected[] = {R"("tmx_glossary_auth":"bearer token-1")",
                                        R"("tmx_glossary_libs":"7")", R"("tmx_mem_libs":"3:0.80")"};
        for (const std::string& member : expected) {
            EXPECT_EQ(body.find(member) != std::string::npos, c.sent) << member << " in " << body;
        }
        m_host.Application().CloseDocument(document);
    }
    *corpora = savedCorpora;
    // Restored after the loop, so later tests find the config's translation type and token as they
    // were before this test.
    config->GetCustomStyle()->transType = savedTransType;
    config->GetLogin()->accessToken = savedToken;
}

}  // namespace
}  // namespace quillora::addintest
