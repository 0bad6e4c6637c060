// The whole-document run with requests for the paragraphs ahead in flight: whatever the service
// does in the middle of the run, the document comes out exactly as one request at a time leaves
// it.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/text/Convert.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "tests/addin/TranslationFixture.h"
#include "wordmodel/core/Story.h"

namespace quillora::addintest {
namespace {

using testsupport::FakeReply;
using testsupport::JsonReply;
using testsupport::RecordedRequest;

constexpr int kProgressDialog = 196;
constexpr int kNone = 0;

struct Scenario {
    const char* title;
    int failing = kNone;    // answered with a server error
    int refused = kNone;    // answered with the service's refusal
    int cancelled = kNone;  // answered slowly, Cancel pressed while it is in work
    bool twice = false;     // the command run a second time over its own result
};

// The service as the scenario has it, answering "Pn." with "Tn"; it notes how many requests
// it was answering at once.
class CScriptedService {
public:
    explicit CScriptedService(const Scenario& scenario) : m_scenario(scenario) {}

    FakeReply Answer(int number) {
        const int busy = ++m_busy;
        int most = m_mostBusy;
        while (busy > most && !m_mostBusy.compare_exchange_weak(most, busy)) {
        }
        // Long enough for the requests of a prefetch to overlap.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        --m_busy;
        if (number == m_scenario.refused) {
            return JsonReply(403, R"({"status":"FORBIDDEN"})");
        }
        if (number == m_scenario.failing) {
            return JsonReply(502, "<html>Bad Gateway</html>");
        }
        FakeReply reply = TranslationReply("T" + std::to_string(number));
        if (number == m_scenario.cancelled) {
            reply.delay = std::chrono::milliseconds(1500);
        }
        return reply;
    }
    int MostAtOnce() const { return m_mostBusy; }

private:
    const Scenario& m_scenario;
    std::atomic<int> m_busy = 0;
    std::atomic<int> m_mostBusy = 0;
};

class CPrefetchTest : public CTranslationTest {
protected:
    // The document after the scenario with `requests` in flight, and the most requests the
    // service answered at once.
    std::pair<std::string, int> Run(const Scenario& scenario, com::DWORD requests) {
        SetPrefetchRequests(requests);
        ui::headless::ResetRecords();
        const auto document =
            Open({u"P1.", u"P2.", u"", u"P3.", u"P4.", u"P5.", u"P6.", u"P7.", u"P8.", u"P9."});
        CScriptedService service(scenario);
        AnswerByParagraph([&](int number) { return service.Answer(number); });
        Service().ClearRequests();
        std::thread user([&] { CancelWhenAsked(scenario.cancelled); });
        TranslateAll();
        user.join();
        if (scenario.twice) {
            TranslateAll();
        }
        Service().AnswerBy(m_translatePath,
                           [](const RecordedRequest&) { return JsonReply(404, ""); });
        ExpectPairInvariants(*document, {{u"P1.", u"P2.", u"", u"P3.", u"P4.", u"P5.", u"P6.",
                                          u"P7.", u"P8.", u"P9."}});
        std::string dump = DumpDocument(*document);
        for (const auto& box : ui::headless::MessageBoxes()) {
            dump += "\nmessage: " + text::Utf16ToUtf8(box.text);
        }
        return {dump, service.MostAtOnce()};
    }

    // Presses Cancel while paragraph `number` is in work: its request has come in and the
    // paragraphs before it, answered at once, are long done.
    void CancelWhenAsked(int number) {
        if (number == kNone) {
            return;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            const auto requests = Service().Requests();
            if (std::any_of(requests.begin(), requests.end(), [&](const RecordedRequest& request) {
                    return ParagraphNumber(request) == number;
                })) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        auto window = ui::headless::FindWindow(kProgressDialog);
        ASSERT_TRUE(window && window->Click(ui::IDCANCEL));
    }
};

TEST_F(CPrefetchTest, FourInFlightLeaveTheDocumentAsOneAtATime) {
    const Scenario scenarios[] = {
        {.title = "every paragraph answered"},
        {.title = "a server error on the fourth", .failing = 4},
        {.title = "a refusal on the fifth", .refused = 5},
        {.title = "Cancel while the third is in work", .cancelled = 3},
        {.title = "the command twice, a failure on the second", .failing = 2, .twice = true},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.title);
        const auto [alone, oneAtOnce] = Run(scenario, 1);
        const auto [ahead, mostAtOnce] = Run(scenario, 4);
        EXPECT_EQ(ahead, alone);
        EXPECT_EQ(oneAtOnce, 1);
        EXPECT_GE(mostAtOnce, 2);
        EXPECT_LE(mostAtOnce, 4);
    }
}

}  // namespace
}  // namespace quillora::addintest
