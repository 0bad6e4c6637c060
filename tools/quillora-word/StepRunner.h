#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "platform/word/Wrappers.h"
#include "tools/quillora-word/CommandLine.h"
#include "tools/quillora-word/ConsoleUser.h"
#include "wordhost/OfficeHost.h"

namespace quillora::wordcli {

// Performs the steps of the command line on the add-in and the active document of a started
// host. A step that cannot be done throws (CStepError, wordhost::CHostError or com::ComError)
// with the reason.
class CStepRunner {
public:
    CStepRunner(wordhost::COfficeHost& host, CConsoleUser& user, std::ostream& out);

    void Run(const Step& step);

private:
    word::CDocument ActiveDocument() const;
    // Chooses the item with id `code` in drop-down `dropDown`.
    void ChooseCode(std::u16string_view dropDown, const std::string& code);
    void Press(const std::string& control);
    // What `control` shows; throws CStepError when it is disabled.
    const wordhost::ControlState& RequireEnabled(std::u16string_view control);
    void Save(const std::string& file);
    // The catalogue code a language drop-down shows chosen.
    std::u16string ChosenCode(std::u16string_view dropDown);
    // The numbers each pair's sides lack, one JSON line each.
    void ReportNumbers();

    wordhost::COfficeHost& m_host;
    CConsoleUser& m_user;
    std::ostream& m_out;
};

}  // namespace quillora::wordcli
