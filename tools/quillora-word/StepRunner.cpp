/*
 * Carries out each command-line step on a started host, its add-in controls and the active
 * document. Run sends each step kind to a host call, a console-user queue or one of the private
 * helpers. Drop-down and press steps first require the control to be enabled. The number report
 * reads the chosen source and target codes back from the language drop-downs and writes one JSON
 * line per mismatch to the output stream. The active document is looked up again for each step
 * that needs it.
 */
#include "tools/quillora-word/StepRunner.h"

#include "addin/proofread/NumberCheck.h"
#include "platform/com/ComError.h"
#include "platform/text/Convert.h"
#include "tools/quillora-word/DocumentDump.h"
#include "tools/quillora-word/DocumentSelection.h"
#include "tools/quillora-word/JsonLine.h"
#include "tools/quillora-word/SignIn.h"
#include "tools/quillora-word/StepError.h"

namespace quillora::wordcli {

namespace {

// Maps "cancel", "yes" and "no" to their buttons; any other word, "ok" included, gives IDOK.
int AnswerButton(const std::string& answer) {
    if (answer == "cancel") {
        return ui::IDCANCEL;
    }
    if (answer == "yes") {
        return ui::IDYES;
    }
    if (answer == "no") {
        return ui::IDNO;
    }
    return ui::IDOK;
}

}  // namespace

CStepRunner::CStepRunner(wordhost::COfficeHost& host, CConsoleUser& user, std::ostream& out)
    : m_host(host), m_user(user), m_out(out) {}

// Wraps the host's application each time, so a step always gets whatever document is active at
// that moment.
word::CDocument CStepRunner::ActiveDocument() const {
    return word::CApplication(com::ComPtr<word::_Application>(&m_host.Application()))
        .ActiveDocument();
}

// Answer and SaveAs only queue a reply for the console user, so they do nothing until a later
// window asks.
void CStepRunner::Run(const Step& step) {
    switch (step.kind) {
        case StepKind::Source:
            ChooseCode(u"dropDownFrom", step.value);
            break;
        case StepKind::Target:
            ChooseCode(u"dropDownTo", step.value);
            break;
        case StepKind::Domain:
            ChooseCode(u"dropDownProfession", step.value);
            break;
        case StepKind::Select:
            SelectionRange(ActiveDocument(), step.selection).Select();
            break;
        case StepKind::Press:
            Press(step.value);
            break;
        case StepKind::Pick:
            // Pick passes its index to the host unchecked, unlike the drop-down steps that choose
            // by code.
            m_host.Choose(text::Utf8ToUtf16(step.value), step.index);
            break;
        case StepKind::Answer:
            m_user.QueueAnswer(AnswerButton(step.value));
            break;
        case StepKind::SaveAs:
            m_user.QueueSaveAs(step.value);
            break;
        case StepKind::Login:
            // The password is read again for each login step, before the sign-in begins.
            SignIn(m_host, step.value, ReadPassword(step.value));
            break;
        case StepKind::Report:
            ReportNumbers();
            break;
        case StepKind::Dump:
            DumpDocument(ActiveDocument(), m_out);
            break;
        case StepKind::Save:
            Save(step.value);
            break;
    }
}

// Looks the code up by item id, not by label, and collects every offered item on the way so a miss
// can list them all. For items de (German) and fr (French) and the code it, the error reads
// "dropDownFrom does not offer it; it offers de (German), fr (French)".
void CStepRunner::ChooseCode(std::u16string_view dropDown, const std::string& code) {
    const wordhost::ControlState& shown = RequireEnabled(dropDown);
    const std::u16string wanted = text::Utf8ToUtf16(code);
    std::string offered;
    for (std::size_t i = 0; i < shown.items.size(); ++i) {
        if (shown.items[i].id == wanted) {
            // The host chooses by position, so the index of the matching id is passed.
            m_host.Choose(dropDown, static_cast<int>(i));
            return;
        }
        offered += (i == 0 ? "" : ", ") + text::Utf16ToUtf8(shown.items[i].id) + " (" +
                   text::Utf16ToUtf8(shown.items[i].label) + ")";
    }
    throw CStepError(text::Utf16ToUtf8(dropDown) + " does not offer " + code + "; it offers " +
                     (offered.empty() ? std::string("nothing") : offered));
}

void CStepRunner::Press(const std::string& control) {
    const std::u16string id = text::Utf8ToUtf16(control);
    RequireEnabled(id);
    m_host.Press(id);
}

// Returns the state the host read, so a caller can use the items without reading again.
const wordhost::ControlState& CStepRunner::RequireEnabled(std::u16string_view control) {
    const wordhost::ControlState& shown = m_host.Read(control);
    if (!shown.enabled) {
        throw CStepError("control " + text::Utf16ToUtf8(control) +
                         " is disabled (the add-in's commands need a signed-in account: "
                         "login=ACCOUNT)");
    }
    return shown;
}

// Fails when nothing is selected, and also when the selected index is past the end of the item
// list.
std::u16string CStepRunner::ChosenCode(std::u16string_view dropDown) {
    const wordhost::ControlState& shown = m_host.Read(dropDown);
    if (!shown.selectedIndex ||
        static_cast<std::size_t>(*shown.selectedIndex) >= shown.items.size()) {
        throw CStepError(text::Utf16ToUtf8(dropDown) + " has no language chosen");
    }
    return shown.items[static_cast<std::size_t>(*shown.selectedIndex)].id;
}

// Both languages must be chosen before the check runs. Each mismatch becomes a line such as
// {"pair":2,"kind":"missing","number":"42","position":7}; no mismatches gives no lines.
void CStepRunner::ReportNumbers() {
    const std::u16string source = ChosenCode(u"dropDownFrom");
    const std::u16string target = ChosenCode(u"dropDownTo");
    for (const addin::NumberMismatch& mismatch :
         addin::CheckPairNumbers(ActiveDocument().Get(), source, target)) {
        CJsonLine line;
        line.AddNumber("pair", mismatch.pair)
            .AddText("kind",
                     mismatch.kind == addin::NumberMismatch::Kind::Missing ? u"missing" : u"extra")
            .AddText("number", mismatch.number)
            .AddNumber("position", mismatch.position);
        m_out << line.Text() << '\n';
    }
    // Flushes so the lines reach the reader before any later step writes or fails.
    m_out.flush();
}

// A bare name such as out.docx is checked against the current folder "."; a/b.docx is checked
// against a. A folder that cannot be checked counts as missing.
void CStepRunner::Save(const std::string& file) {
    const std::filesystem::path path(file);
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        throw CStepError("the folder " + folder.string() + " does not exist");
    }
    ActiveDocument().SaveAs(text::Utf8ToUtf16(file));
}

}  // namespace quillora::wordcli
