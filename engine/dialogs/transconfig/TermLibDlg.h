#pragma once

#include <vector>

#include "engine/dialogs/transconfig/PropertyGrid.h"
#include "platform/ui/Dialog.h"
#include "quillora/CorporaLib.h"
#include "quillora/TranslateConfig.h"

namespace quillora::engine {

// One pane of the corpus dialog: searches the account's term libraries or translation memories,
// mounts (enables) them, orders them and sets the minimum match of memories. Changes go to the
// corpus client's records and local choices at once.
class CTermLibDlg : public quillora::ui::CDialog {
public:
    // Which corpora the pane shows.
    enum class Mode { TermLibrary = 0, TranslationMemory = 1 };

    explicit CTermLibDlg(Mode mode);
    Mode GetMode() const { return m_mode; }

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, quillora::ui::CommandCode code) override;
    int OnNotify(const quillora::ui::Notification& notification) override;

private:
    enum class Reload { No, Yes };

    void FillFilterCombos();
    void AddColumns();
    void Search(Reload reload);
    _Corpora BuildFilter() const;
    void ShowList();
    // The record of a shown row in the client's current list, or null when it is gone.
    _Corpora* ShownCorpus(int row) const;
    void OnPropertyChanged(const PropertyChange& change);
    void Move(int offset);

    Mode m_mode;
    // Ids of the corpora shown, in row order. Ids rather than pointers, because the other pane
    // may list the corpora again and so replace the records.
    std::vector<int> m_shown;
    CTranslateConfig* m_catalogue;
    CCorporaLib* m_corporaLib;
    CPropertyGridCtrl m_grid;
};

}  // namespace quillora::engine
