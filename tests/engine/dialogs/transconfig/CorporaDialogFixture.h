#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/BackendChoice.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Config.h"
#include "tests/support/FakeService.h"

namespace quillora::testsupport {

// A signed-in English session whose corpus addresses point at a fake service that lists the
// corpora below, with the user of the windows played by the test (or real windows) and no
// config.json yet.
//
// Term libraries, in the order the local choices sort them:
//   12 "law"          en>>zh  field 2  enabled
//   11 "Law terms"    zh>>en  field 1  enabled
//   13 "Medical law"  zh>>en  field 4
//   14 "Patent"       zh>>ja  field 6
//   15 "Odd"          xx>>en  (a language the catalogue lacks)
// Translation memories: 21 "Memory A" zh>>en enabled at 80 %, 22 "Memory B" en>>zh.
class CorporaDialogTest : public ::testing::Test {
protected:
    static constexpr char kListPath[] = "/v1/usrs/t/las";

    void SetUp() override;
    void TearDown() override;
    // Where the windows go: in memory unless a test of real windows says otherwise.
    virtual ui::UiBackend Backend() const { return ui::UiBackend::Headless; }

    // The engine's string in the thread's UI language.
    static std::u16string String(int id);
    // The names in a column of a list view, top to bottom.
    static std::vector<std::u16string> Column(const ui::headless::CWindowDriver& window, int list,
                                              int column);
    // The corpus client's record of a library, or null.
    static const _Corpora* Remote(int id);
    // The local choices kept for a library, or null.
    static const _Corpora* Local(int id);
    bool ConfigFileWritten() const;
    // Requests for the corpus list received so far.
    int ListRequests() const;

    CConfig* m_config = nullptr;
    CCorporaLib* m_corpora = nullptr;
    CFakeService m_service;
};

}  // namespace quillora::testsupport
