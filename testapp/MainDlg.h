#pragma once

#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

class CConfig;

// The test program's window: a source box, a translation box, the catalogue's languages and a
// menu that opens the engine's dialogs. It starts the engine's HTTP layer when it opens and
// releases it, ending the thread's message loop, when it is closed.
class CMainDlg : public quillora::ui::CDialog {
public:
    // The window's icon: an icon resource, since templates carry none.
    static constexpr int kIconId = 128;

    CMainDlg();

    // The source language code; "none" until the lists are filled.
    const std::u16string& SourceCode() const { return m_sourceCode; }
    // The target language code; "none" until the lists are filled.
    const std::u16string& TargetCode() const { return m_targetCode; }

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, quillora::ui::CommandCode code) override;
    int OnNotify(const quillora::ui::Notification& notification) override;

private:
    void FillLanguageLists();
    void Translate();
    void ShowAccount();
    void OpenLogFolder();
    void Close(int exitCode);
    void ShowTranslation(const std::u16string& text);

    CConfig* m_config = nullptr;
    std::u16string m_source;
    std::u16string m_translation;
    std::u16string m_sourceCode = u"none";
    std::u16string m_targetCode = u"none";
    std::vector<std::u16string> m_sourceCodes;
    std::vector<std::u16string> m_targetCodes;
};
