#pragma once

#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "quillora/CorporaLib.h"
#include "quillora/TranslateConfig.h"

namespace quillora::engine {

// The "Add term" dialog: adds one term and its translation to an enabled term library.
class CCorporaDataDlg : public quillora::ui::CDialog {
public:
    // A dialog that proposes `term`.
    explicit CCorporaDataDlg(std::u16string term);

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, quillora::ui::CommandCode code) override;

private:
    void ShowLanguagePair();
    void Add();
    // Shows a string of the engine's table over the host's main window; the chosen button.
    int ShowMessage(int stringId, unsigned style) const;

    std::u16string m_term;
    std::u16string m_translation;
    std::vector<_Corpora*> m_libraries;  // the enabled term libraries, in combo order
    CTranslateConfig* m_catalogue;
    CCorporaLib* m_corporaLib;
};

}  // namespace quillora::engine
