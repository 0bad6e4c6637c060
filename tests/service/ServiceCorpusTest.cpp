/*
 * Drives the engine's corpus client against the running service. Each test signs accounts in,
 * lists their libraries, adds term or memory pairs and reads them back. SignedInCorpora pairs a
 * sign-in with a client configured from the product's addresses and the new token. Library picks
 * an entry out of the last fetched list, so FetchAllList must run before Library, and again after
 * adds, before counts change. The tests cover text stored exactly as sent, one account refused
 * another's library, and data and tokens that outlast a service restart.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "quillora/CorporaLib.h"
#include "tests/service/EngineClients.h"
#include "tests/service/SharedService.h"

using namespace quillora::testsupport;

namespace {

// The engine's corpus client for an account signed in on the service the product names.
struct SignedInCorpora {
    // The sign-in comes first because InitConfig takes the access token. A failed sign-in is only
    // an EXPECT, so the client is still built with the login's token as it then stands.
    explicit SignedInCorpora(const std::u16string& name) {
        EXPECT_EQ(SignIn(login, name, kPassword), 0);
        const CProduct* product = CConfig::GetConfig()->GetProduct();
        corpora.InitConfig(product->las, product->lasAdd, product->exportLas, login.accessToken);
    }
    // Searches remoteList in order by direction and library type; the tests use 1 for terms and 0
    // for memory. The pointer it returns points into remoteList, so the tests look the library up
    // again after each fetch.
    _Corpora* Library(const std::u16string& from, const std::u16string& to, int type) {
        for (_Corpora& library : corpora.remoteList) {
            if (library.srcLang == from && library.tgtLang == to && library.lasType == type) {
                return &library;
            }
        }
        return nullptr;
    }

    CLogin login;
    CCorporaLib corpora;
};

TEST(ServiceCorpusTest, ListsExportsAndAddsPairs) {
    SharedService();
    EnsureAccount("erin");
    SignedInCorpora erin(u"erin");
    ASSERT_EQ(erin.corpora.FetchAllList(), 0);
    // Every account starts with a term library and a memory per direction of the engine.
    ASSERT_EQ(erin.corpora.remoteList.size(), 4u);
    _Corpora* terms = erin.Library(u"en", u"es", 1);
    ASSERT_NE(terms, nullptr);
    EXPECT_NE(erin.Library(u"es", u"en", 0), nullptr);
    EXPECT_EQ(terms->numItems, 0);
    EXPECT_FALSE(terms->name.empty());

    // The id is kept because the pointer is looked up afresh after the next fetch.
    const int id = terms->id;
    EXPECT_EQ(erin.corpora.AddCorporaData(id, u"contract", u"contrato"), 0);
    // Quotes, SQL and Chinese are stored as they are, nothing more.
    EXPECT_EQ(erin.corpora.AddCorporaData(id, u"it's \"x\"'); DROP TABLE pairs; --",
                                          u"\u6cd5\u5f8b / ..\\"),
              0);
    // Fetches again so numItems reflects the two adds.
    ASSERT_EQ(erin.corpora.FetchAllList(), 0);
    terms = erin.Library(u"en", u"es", 1);
    EXPECT_EQ(terms->numItems, 2);
    // FetchItems fills items on the library object itself; the checks expect the pairs in the
    // order they were added.
    erin.corpora.FetchItems(terms);
    ASSERT_EQ(terms->items.size(), 2u);
    EXPECT_EQ(terms->items[0].source, u"contract");
    EXPECT_EQ(terms->items[0].target, u"contrato");
    EXPECT_EQ(terms->items[1].source, u"it's \"x\"'); DROP TABLE pairs; --");
    EXPECT_EQ(terms->items[1].target, u"\u6cd5\u5f8b / ..\\");
}

TEST(ServiceCorpusTest, KeepsOneAccountOutOfAnothersLibraries) {
    SharedService();
    EnsureAccount("fay");
    EnsureAccount("finn");
    SignedInCorpora fay(u"fay");
    SignedInCorpora finn(u"finn");
    ASSERT_EQ(fay.corpora.FetchAllList(), 0);
    ASSERT_EQ(finn.corpora.FetchAllList(), 0);
    _Corpora* faysTerms = fay.Library(u"en", u"es", 1);
    ASSERT_NE(faysTerms, nullptr);
    ASSERT_EQ(fay.corpora.AddCorporaData(faysTerms->id, u"secret", u"secreto"), 0);

    // The second account's list must not even contain the first account's library id.
    for (const _Corpora& library : finn.corpora.remoteList) {
        EXPECT_NE(library.id, faysTerms->id);
    }
    // A refusal without a pair id, and nothing exported or stored.
    EXPECT_EQ(finn.corpora.AddCorporaData(faysTerms->id, u"planted", u"plantado"), 2);
    // A copy carrying the foreign id lets the second account ask for the items without touching
    // the owner's entry. An empty result means nothing was handed over.
    _Corpora stolen = *faysTerms;
    finn.corpora.FetchItems(&stolen);
    EXPECT_TRUE(stolen.items.empty());
    // The owner still sees exactly one pair, so the refused add stored nothing.
    fay.corpora.FetchItems(faysTerms);
    ASSERT_EQ(faysTerms->items.size(), 1u);
    EXPECT_EQ(faysTerms->items[0].source, u"secret");
}

// Runs a private service so it can be stopped and started again on the same data folder.
TEST(ServiceCorpusTest, RestartKeepsAccountsTokensAndCorpora) {
    CServiceProcess service;
    ASSERT_TRUE(service.AddUser("gina", quillora::text::Utf16ToUtf8(kPassword)));
    ASSERT_TRUE(service.Start());
    UseProductFileAt(service.BaseUrl());
    std::u16string token;
    int id = 0;
    {
        // This scope ends the first client before the restart; only the token and the library id
        // carry over.
        SignedInCorpora gina(u"gina");
        token = gina.login.accessToken;
        ASSERT_EQ(gina.corpora.FetchAllList(), 0);
        id = gina.Library(u"en", u"es", 0)->id;
        ASSERT_EQ(gina.corpora.AddCorporaData(id, u"Good morning.", u"Buenos d\u00edas."), 0);
    }
    // A clean shutdown on SIGTERM exits with 0.
    EXPECT_EQ(service.Stop(), 0);
    ASSERT_TRUE(service.Start());
    // Start asks for port 0, so the new address can differ and the product file is pointed at it
    // again.
    UseProductFileAt(service.BaseUrl());

    SignedInCorpora gina(u"gina");
    gina.corpora.SetAuToken(token);  // the token from before the restart still counts
    ASSERT_EQ(gina.corpora.FetchAllList(), 0);
    _Corpora* memory = gina.Library(u"en", u"es", 0);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->id, id);
    gina.corpora.FetchItems(memory);
    ASSERT_EQ(memory->items.size(), 1u);
    EXPECT_EQ(memory->items[0].target, u"Buenos d\u00edas.");
    service.Stop();
    SharedService();  // the other tests' service again
}

}  // namespace
