#pragma once

#include <string>
#include <vector>

#include "platform/ui/headless/HeadlessUser.h"
#include "tests/support/EngineFixture.h"

namespace quillora::testsupport {

// A fresh engine, signed in, whose fake service lists the corpora below, and no config.json yet.
//
// Term libraries, in the order the local choices sort them:
//   12 "law"          en>>zh  field 2  enabled
//   11 "Law terms"    zh>>en  field 1  enabled
//   13 "Medical law"  zh>>en  field 4
//   14 "Patent"       zh>>ja  field 6
//   15 "Odd"          xx>>en  (a language the catalogue lacks)
// Translation memories: 21 "Memory A" zh>>en enabled at 80 %, 22 "Memory B" en>>zh.
class CorporaDialogTest : public EngineTest {
protected:
    static constexpr char kListPath[] = "/v1/usrs/t/las";

    void SetUp() override;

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

    CCorporaLib* m_corpora = nullptr;
};

}  // namespace quillora::testsupport
