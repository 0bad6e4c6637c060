#include <curl/curl.h>
#include <gtest/gtest.h>

#include "engine/services/HttpClient.h"
#include "quillora/Config.h"
#include "quillora/CorporaLib.h"
#include "tests/support/ServiceFixture.h"

using quillora::engine::kServiceUserAgent;

using namespace quillora::testsupport;

namespace {

constexpr char kListPath[] = "/v1/usrs/t/las";

std::vector<int> Ids(const std::vector<_Corpora>& list) {
    std::vector<int> ids;
    for (const _Corpora& library : list) {
        ids.push_back(library.id);
    }
    return ids;
}

std::vector<std::string> PathsRequested(const CFakeService& service) {
    std::vector<std::string> paths;
    for (const RecordedRequest& request : service.Requests()) {
        paths.push_back(request.path);
    }
    return paths;
}

// Libraries 7 and 12 are term libraries, 3 and 9 memories, 20 and 21 new to this user.
const char kListing[] = R"([
    {"id":7,"name":"Law terms","lasType":1,"srcLang":"zh","tgtLang":"en","field":2,"numItems":10},
    {"id":3,"name":"Memory","lasType":0,"srcLang":"zh","tgtLang":"en","numItems":499},
    {"id":12,"name":"law","lasType":1,"srcLang":"en","tgtLang":"zh","field":null,"numItems":500},
    {"id":9,"name":"Memory two","lasType":0,"srcLang":"zh","tgtLang":"fr","numItems":1},
    {"id":20,"name":"New A","lasType":1,"description":"d","numItems":"many"},
    {"id":21,"name":"New B","lasType":1},
    42
])";

class CorporaLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseProductFileFor(m_service);
        const CProduct* product = CConfig::GetConfig()->GetProduct();
        m_corpora.InitConfig(product->las, product->lasAdd, product->exportLas, u"tok");
        m_corpora.localList = {MakeCorpora(7, 1, 1, 1), MakeCorpora(12, 1, 1, 0),
                               MakeCorpora(3, 0, 1, 2, 80), MakeCorpora(9, 0, 1, 3, 0),
                               MakeCorpora(50, 1, 1, 0)};
        m_service.Answer(kListPath, JsonReply(200, kListing));
    }

    CFakeService m_service;
    CCorporaLib m_corpora;
};

TEST_F(CorporaLibTest, MergesTheListingWithTheLocalChoices) {
    m_corpora.InitList(1);
    EXPECT_EQ(m_corpora.IsListInited(), 1);
    EXPECT_EQ(Ids(m_corpora.remoteList), (std::vector<int>{12, 7, 3, 9, 20, 21}));
    EXPECT_EQ(Ids(m_corpora.localList), (std::vector<int>{12, 50, 7, 3, 9}));
    const _Corpora& fresh = m_corpora.remoteList[4];
    EXPECT_EQ(fresh.status, 0);
    EXPECT_EQ(fresh.sort, 99);
    EXPECT_EQ(fresh.description, u"d");
    EXPECT_EQ(fresh.numItems, 0);
    EXPECT_EQ(m_corpora.remoteList[0].field, 0);
    EXPECT_EQ(m_corpora.remoteList[1].name, u"Law terms");
    EXPECT_EQ(m_corpora.remoteList[1].field, 2);

    char16_t terms[CCorporaLib::kLibStrUnits];
    char16_t memories[CCorporaLib::kLibStrUnits];
    m_corpora.GetTermLibStr(terms);
    m_corpora.GetMemLibStr(memories);
    EXPECT_EQ(std::u16string(terms), u"12,7");  // 50 is enabled but gone from the service
    EXPECT_EQ(std::u16string(memories), u"3:0.80,9:0.00");

    const RecordedRequest request = m_service.Requests().at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.Header("authorization"), "bearer tok");
    EXPECT_EQ(request.Header("User-Agent"), kServiceUserAgent);
}

TEST_F(CorporaLibTest, ListsAgainOnlyWhenForcedOrNotYetListed) {
    m_corpora.InitList(0);
    m_corpora.InitList(0);
    EXPECT_EQ(m_service.Requests().size(), 1u);
    m_corpora.InitList(1);
    EXPECT_EQ(m_service.Requests().size(), 2u);
}

TEST_F(CorporaLibTest, FailedListingsKeepTheListAndItsState) {
    m_corpora.InitList(1);
    FakeReply drop;
    drop.fault = FakeReply::Fault::DropBeforeReply;
    FakeReply cut = JsonReply(200, kListing);
    cut.fault = FakeReply::Fault::DropMidBody;
    const struct {
        const char* name;
        FakeReply reply;
        int result;
        std::size_t left;
    } cases[] = {
        {"dropped", drop, CURLE_GOT_NOTHING, 6},
        {"dropped mid-body", cut, CURLE_PARTIAL_FILE, 6},
        {"not json", JsonReply(500, "<html>down</html>"), 1, 0},
        {"an object", JsonReply(401, R"({"code":40101})"), 0, 0},
    };
    for (const auto& c : cases) {
        m_corpora.InitList(1);
        m_service.Answer(kListPath, c.reply);
        EXPECT_EQ(m_corpora.FetchAllList(), c.result) << c.name;
        EXPECT_EQ(m_corpora.remoteList.size(), c.left) << c.name;
        m_service.Answer(kListPath, JsonReply(200, kListing));
    }
    m_corpora.InitList(1);
    m_corpora.lasUrl = UnreachableUrl(u"/las");
    m_corpora.InitList(1);
    EXPECT_EQ(m_corpora.remoteList.size(), 6u);
    EXPECT_EQ(m_corpora.IsListInited(), 1);
}

TEST_F(CorporaLibTest, FindsLibrariesByEveryCriterionTheFilterSets) {
    m_corpora.InitList(1);
    const auto find = [&](auto adjust) {
        _Corpora filter;
        filter.lasType = 1;
        filter.field = -1;
        filter.status = -1;
        adjust(filter);
        std::vector<_Corpora*> found;
        const int count = m_corpora.FindList(found, filter);
        std::vector<int> ids;
        for (const _Corpora* library : found) {
            ids.push_back(library->id);
        }
        EXPECT_EQ(count, static_cast<int>(ids.size()));
        return ids;
    };
    EXPECT_EQ(find([](_Corpora&) {}), (std::vector<int>{12, 7, 20, 21}));
    EXPECT_EQ(find([](_Corpora& f) { f.lasType = 0; }), (std::vector<int>{3, 9}));
    EXPECT_EQ(find([](_Corpora& f) {
                  f.srcLang = u"zh";
                  f.tgtLang = u"en";
              }),
              (std::vector<int>{7}));
    EXPECT_EQ(find([](_Corpora& f) { f.name = u"law"; }), (std::vector<int>{12}));
    EXPECT_EQ(find([](_Corpora& f) { f.name = u"New"; }), (std::vector<int>{20, 21}));
    EXPECT_EQ(find([](_Corpora& f) { f.field = 2; }), (std::vector<int>{7}));
    EXPECT_EQ(find([](_Corpora& f) { f.status = 1; }), (std::vector<int>{12, 7}));
    EXPECT_EQ(find([](_Corpora& f) { f.status = 0; }), (std::vector<int>{20, 21}));
}

TEST_F(CorporaLibTest, ReadsEntriesAsLinePairs) {
    m_corpora.InitList(1);
    _Corpora& library = m_corpora.remoteList[1];  // id 7
    // CR LF lines, an empty CR LF line among them: the CRs are line ends, not term text.
    m_service.Answer("/v1/las/7/exports/txt",
                     JsonReply(200,
                               "\xe6\xb3\x95\xe5\xbe\x8b\r\nlaw\r\n\r\n\ncontract\r\n\xe5\x90"
                               "\x88\xe5\x90\x8c\r\nodd line\n"));
    m_corpora.FetchItems(&library);
    ASSERT_EQ(library.items.size(), 2u);
    EXPECT_EQ(library.items[0].source, u"\u6cd5\u5f8b");
    EXPECT_EQ(library.items[0].target, u"law");
    EXPECT_EQ(library.items[1].source, u"contract");
    EXPECT_EQ(library.items[1].target, u"\u5408\u540c");

    FakeReply cut = JsonReply(200, "a\nb\nc\nd\n");
    cut.fault = FakeReply::Fault::DropMidBody;
    m_service.Answer("/v1/las/7/exports/txt", cut);
    m_corpora.FetchItems(&library);
    EXPECT_EQ(library.items.size(), 2u);
    EXPECT_EQ(m_service.Requests().back().Header("authorization"), "bearer tok");
}

TEST_F(CorporaLibTest, PrefetchesEnabledLibrariesBelowFiveHundredEntries) {
    // 12 (500 entries) and the disabled 20 and 21 are left out; 3 has 499.
    CCorporaLib* shared = CConfig::GetConfig()->GetCorporaLib();
    const CCorporaLib saved = *shared;
    *shared = m_corpora;
    EXPECT_EQ(Trans_FetchAllItems(), 1);
    *shared = saved;
    EXPECT_EQ(PathsRequested(m_service),
              (std::vector<std::string>{kListPath, "/v1/las/7/exports/txt", "/v1/las/3/exports/txt",
                                        "/v1/las/9/exports/txt"}));
}

TEST_F(CorporaLibTest, AddsAPairAndReadsTheAnswer) {
    FakeReply drop;
    drop.fault = FakeReply::Fault::DropBeforeReply;
    const struct {
        FakeReply reply;
        int result;
    } cases[] = {
        {JsonReply(200, R"({"id":5,"src":"a"})"), 0},
        {JsonReply(200, R"({"msg":"duplicate"})"), 2},
        {JsonReply(200, "[]"), 0},
        {JsonReply(502, "<html>bad gateway</html>"), 1},
        {drop, CURLE_GOT_NOTHING},
    };
    for (const auto& c : cases) {
        m_service.Answer("/v1/las/7/pairs", c.reply);
        EXPECT_EQ(m_corpora.AddCorporaData(7, u"\u6cd5\u5f8b \"x\"", u"law"), c.result)
            << c.reply.body;
    }
    const RecordedRequest request = m_service.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "{\"src\":\"\xe6\xb3\x95\xe5\xbe\x8b \\\"x\\\"\",\"tgt\":\"law\"}");
    const auto contentType = std::find(request.headerLines.begin(), request.headerLines.end(),
                                       "Content-Type: application/json");
    const auto authorization = std::find(request.headerLines.begin(), request.headerLines.end(),
                                         "authorization: bearer tok");
    EXPECT_LT(contentType, authorization);
    EXPECT_NE(authorization, request.headerLines.end());
}

TEST(CorporaLibLocalTest, KeepsLocalChoicesPerLibrary) {
    CCorporaLib corpora;
    corpora.localList = {MakeCorpora(1, 1, 0, 4)};
    _Corpora changed = MakeCorpora(1, 0, 1, 2, 70);
    changed.name = u"not kept";
    corpora.UpdateLoal(changed);
    corpora.UpdateLoal(MakeCorpora(2, 1, 1, 0));
    ASSERT_EQ(corpora.localList.size(), 2u);
    EXPECT_EQ(corpora.localList[0].sort, 2);
    EXPECT_EQ(corpora.localList[0].status, 1);
    EXPECT_EQ(corpora.localList[0].matching, 70);
    EXPECT_EQ(corpora.localList[0].lasType, 1);
    EXPECT_TRUE(corpora.localList[0].name.empty());
    EXPECT_EQ(corpora.localList[1].id, 2);
}

TEST(CorporaLibLocalTest, LongLibraryStringsEndAtAWholeEntry) {
    CCorporaLib corpora;
    for (int id = 100000; id < 100200; ++id) {
        corpora.remoteList.push_back(MakeCorpora(id, id % 2, 1, 0, 55));
    }
    char16_t terms[CCorporaLib::kLibStrUnits];
    char16_t memories[CCorporaLib::kLibStrUnits];
    corpora.GetTermLibStr(terms);
    corpora.GetMemLibStr(memories);
    const std::u16string termText(terms);
    const std::u16string memoryText(memories);
    EXPECT_LE(termText.size(), 511u);
    EXPECT_EQ(termText.size(), 73 * 7 - 1);  // "100001" and a comma per entry
    EXPECT_EQ(termText.substr(termText.size() - 6), u"100145");
    EXPECT_EQ(memoryText.size(), 42 * 12 - 1);  // "100000:0.55" and a comma per entry
    EXPECT_EQ(memoryText.substr(memoryText.size() - 11), u"100082:0.55");
}

}  // namespace
