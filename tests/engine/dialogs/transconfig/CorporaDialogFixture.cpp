/*
 * Prepares each corpus dialog test: a fresh engine with a default custom style, an access token, a
 * known set of local corpus choices, no config file, and a fake listing for the corpus service to
 * return. The helpers read the global config's remote and local lists by id, the cells of a
 * list-view column, whether a config file was written and how many listing requests arrived.
 */
#include "tests/engine/dialogs/transconfig/CorporaDialogFixture.h"

#include <algorithm>
#include <filesystem>

#include "platform/text/Convert.h"
#include "platform/win/Locale.h"
#include "platform/win/Resources.h"
#include "tests/support/ServiceFixture.h"

namespace quillora::testsupport {
namespace {

// Five term libraries (lasType 1) and two memories (lasType 0). Library 15 uses a language code
// the catalogue lacks, so its language cell stays empty.
const char kListing[] = R"([
    {"id":11,"name":"Law terms","lasType":1,"srcLang":"zh","tgtLang":"en","field":1},
    {"id":12,"name":"law","lasType":1,"srcLang":"en","tgtLang":"zh","field":2},
    {"id":13,"name":"Medical law","lasType":1,"srcLang":"zh","tgtLang":"en","field":4},
    {"id":14,"name":"Patent","lasType":1,"srcLang":"zh","tgtLang":"ja","field":6},
    {"id":15,"name":"Odd","lasType":1,"srcLang":"xx","tgtLang":"en","field":1},
    {"id":21,"name":"Memory A","lasType":0,"srcLang":"zh","tgtLang":"en","field":1},
    {"id":22,"name":"Memory B","lasType":0,"srcLang":"en","tgtLang":"zh","field":2}
])";

// Linear search that returns a pointer into the list, valid only until that list is changed or
// replaced; null when the id is absent.
const _Corpora* FindId(const std::vector<_Corpora>& list, int id) {
    auto found =
        std::find_if(list.begin(), list.end(), [id](const _Corpora& c) { return c.id == id; });
    return found != list.end() ? &*found : nullptr;
}

}  // namespace

void CorporaDialogTest::SetUp() {
    EngineTest::SetUp();
    *m_config->GetCustomStyle() = CCustomStyle{};
    m_config->ReadDictFile();
    m_config->GetLogin()->accessToken = u"tok";
    // The tests change this library object directly, and the dialogs see those changes.
    m_corpora = m_config->GetCorporaLib();
    m_corpora->remoteList.clear();
    m_corpora->listInited = 0;
    // These choices decide which rows start mounted and the order in which the panes list them;
    // the tests' expected rows depend on them.
    m_corpora->localList = {MakeCorpora(12, 1, 1, 0), MakeCorpora(11, 1, 1, 1),
                            MakeCorpora(13, 1, 0, 2), MakeCorpora(14, 1, 0, 3),
                            MakeCorpora(15, 1, 0, 4), MakeCorpora(21, 0, 1, 5, 80),
                            MakeCorpora(22, 0, 0, 6)};
    // Removing the file makes ConfigFileWritten report only writes made during the test.
    std::filesystem::remove(text::Utf16ToUtf8(m_config->GetConfigFilePath()));
    FakeReply listing;
    listing.body = kListing;
    // Every listing request gets this reply unless a test answers the path again.
    m_service.Answer(kListPath, listing);
}

std::u16string CorporaDialogTest::String(int id) {
    return win::ModuleResources().LoadString(id);
}

std::vector<std::u16string> CorporaDialogTest::Column(const ui::headless::CWindowDriver& window,
                                                      int list, int column) {
    std::vector<std::u16string> cells;
    for (int row = 0; row < window.RowCount(list); ++row) {
        cells.push_back(window.Cell(list, row, column));
    }
    return cells;
}

// Looks the record up in the global config on each call, so the result reflects the dialog's
// latest list.
const _Corpora* CorporaDialogTest::Remote(int id) {
    return FindId(CConfig::GetConfig()->GetCorporaLib()->remoteList, id);
}

const _Corpora* CorporaDialogTest::Local(int id) {
    return FindId(CConfig::GetConfig()->GetCorporaLib()->localList, id);
}

bool CorporaDialogTest::ConfigFileWritten() const {
    return std::filesystem::exists(text::Utf16ToUtf8(m_config->GetConfigFilePath()));
}

int CorporaDialogTest::ListRequests() const {
    const auto requests = m_service.Requests();
    return static_cast<int>(
        std::count_if(requests.begin(), requests.end(),
                      [](const RecordedRequest& r) { return r.path == kListPath; }));
}

}  // namespace quillora::testsupport
