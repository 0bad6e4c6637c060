#include "engine/dialogs/transconfig/TermLibDlg.h"

#include <algorithm>
#include <utility>

#include "engine/dialogs/transconfig/CorporaSetup.h"
#include "engine/dialogs/transconfig/DialogText.h"
#include "generated/EngineResourceIds.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"

namespace quillora::engine {

using quillora::ui::CheckState;
using quillora::ui::CommandCode;
using quillora::ui::Notification;
using quillora::ui::NotifyCode;

using namespace quillora::engine_ids::term_lib;

namespace {

constexpr int kAny = -1;
constexpr int kMinimumMatch = 0;
constexpr int kMaximumMatch = 100;

// Column titles of the grid.
constexpr int kMountTitle = 149;
constexpr int kTermTitle = 139;
constexpr int kMemoryTitle = 140;
constexpr int kLanguageTitle = 150;
constexpr int kMatchTitle = 141;
constexpr int kMountWidth = 50;
// What the check-box column and the list's borders take from the width the columns share.
constexpr int kReservedWidth = 54;

constexpr char16_t kEnableCell[] = u"enable";
constexpr char16_t kNameCell[] = u"name";
constexpr char16_t kLanguageCell[] = u"lang";
constexpr char16_t kMatchCell[] = u"match";

constexpr char16_t kHintFace[] = u"宋体,Arial";
constexpr int kHintPoints = 6;
constexpr quillora::ui::COLORREF kWhite = quillora::ui::RGB(255, 255, 255);

const CSupportLanguage* LanguageOf(std::intptr_t itemData) {
    return reinterpret_cast<const CSupportLanguage*>(itemData);
}

}  // namespace

CTermLibDlg::CTermLibDlg(Mode mode)
    : CDialog(quillora::win::ModuleResources(), kTemplate),
      m_mode(mode),
      m_catalogue(CConfig::GetConfig()->GetTranslateConfig()),
      m_corporaLib(PrepareCorporaLib()) {}

bool CTermLibDlg::OnInitDialog() {
    SetBackgroundColor(kWhite);
    FillFilterCombos();
    m_grid.SubclassWindow(*this, kGrid);
    AddColumns();
    Search(Reload::Yes);
    MakeHyperLink(kUpLink, u"", quillora::ui::LinkAction::NotifyOwner);
    MakeHyperLink(kDownLink, u"", quillora::ui::LinkAction::NotifyOwner);
    SetDlgItemFont(kMatchHint, kHintFace, kHintPoints);
    if (m_mode == Mode::TermLibrary) {
        HideDlgItem(kMatchHint);
    }
    return true;
}

void CTermLibDlg::OnCommand(int id, CommandCode code) {
    if (id == kSearchButton && code == CommandCode::Clicked) {
        Search(Reload::Yes);
    } else if ((id == kSourceCombo || id == kTargetCombo || id == kFieldCombo) &&
               code == CommandCode::SelectionChange) {
        Search(Reload::No);
    }
}

int CTermLibDlg::OnNotify(const Notification& notification) {
    if (auto change = m_grid.OnNotify(notification)) {
        OnPropertyChanged(*change);
    } else if (notification.code == NotifyCode::Click && notification.controlId == kUpLink) {
        Move(-1);
    } else if (notification.code == NotifyCode::Click && notification.controlId == kDownLink) {
        Move(+1);
    }
    return 0;
}

void CTermLibDlg::FillFilterCombos() {
    for (int combo : {kSourceCombo, kTargetCombo}) {
        // The empty first item stands for any language.
        ComboSetItemData(combo, ComboAddString(combo, u""), 0);
        for (const auto& language : m_catalogue->GetAllLanguages()) {
            if (language->GetCode() == u"none") {
                continue;
            }
            const int index = ComboAddString(combo, language->GetName());
            ComboSetItemData(combo, index, reinterpret_cast<std::intptr_t>(language.get()));
        }
        ComboSetCurSel(combo, 0);
    }
    ComboSetItemData(kFieldCombo, ComboAddString(kFieldCombo, u""), kAny);
    for (const auto& domain : m_catalogue->GetAllProfessions()) {
        ComboSetItemData(kFieldCombo, ComboAddString(kFieldCombo, domain->GetName()),
                         domain->GetIndex());
    }
    ComboSetCurSel(kFieldCombo, 0);
}

void CTermLibDlg::AddColumns() {
    const auto& strings = quillora::win::ModuleResources();
    const int width = m_grid.GetClientWidth();
    const int nameWidth = width * 35 / 100;
    m_grid.InsertColumn(0, strings.LoadString(kMountTitle), kMountWidth);
    if (m_mode == Mode::TermLibrary) {
        m_grid.InsertColumn(1, strings.LoadString(kTermTitle), nameWidth);
        m_grid.InsertColumn(2, strings.LoadString(kLanguageTitle),
                            width - nameWidth - kReservedWidth);
    } else {
        m_grid.InsertColumn(1, strings.LoadString(kMemoryTitle), nameWidth);
        m_grid.InsertColumn(2, strings.LoadString(kLanguageTitle), nameWidth);
        m_grid.InsertColumn(3, strings.LoadString(kMatchTitle),
                            width - 2 * nameWidth - kReservedWidth);
    }
}

void CTermLibDlg::Search(Reload reload) {
    if (reload == Reload::Yes) {
        m_corporaLib->InitList(1);
    }
    std::vector<_Corpora*> found;
    m_corporaLib->FindList(found, BuildFilter());
    m_shown.clear();
    for (const _Corpora* corpus : found) {
        m_shown.push_back(corpus->id);
    }
    ShowList();
}

_Corpora CTermLibDlg::BuildFilter() const {
    _Corpora filter;
    filter.lasType = m_mode == Mode::TermLibrary ? 1 : 0;
    filter.status = kAny;
    filter.name = GetDlgItemText(kNameEdit);
    const int field = ComboGetCurSel(kFieldCombo);
    filter.field = field >= 1 ? static_cast<int>(ComboGetItemData(kFieldCombo, field)) : kAny;
    const int source = ComboGetCurSel(kSourceCombo);
    if (source >= 1) {
        filter.srcLang = LanguageOf(ComboGetItemData(kSourceCombo, source))->GetCode();
    }
    const int target = ComboGetCurSel(kTargetCombo);
    if (target >= 1) {
        filter.tgtLang = LanguageOf(ComboGetItemData(kTargetCombo, target))->GetCode();
    }
    return filter;
}

void CTermLibDlg::ShowList() {
    m_grid.DeleteAllItems();
    // Corpora that a later listing dropped are no longer shown.
    std::erase_if(m_shown, [this](int id) {
        return std::find_if(m_corporaLib->remoteList.begin(), m_corporaLib->remoteList.end(),
                            [id](const _Corpora& c) { return c.id == id; }) ==
               m_corporaLib->remoteList.end();
    });
    for (int row = 0; row < static_cast<int>(m_shown.size()); ++row) {
        const _Corpora& corpus = *ShownCorpus(row);
        m_grid.InsertItem(CPropertyCheckButtonItem(
            kEnableCell, corpus.status == 1 ? CheckState::Checked : CheckState::Unchecked));
        m_grid.SetSubItem(row, 1, CPropertyReadOnlyItem(kNameCell, corpus.name));
        if (auto pair = LanguagePairText(*m_catalogue, corpus)) {
            m_grid.SetSubItem(row, 2, CPropertyReadOnlyItem(kLanguageCell, *pair));
        }
        if (m_mode == Mode::TranslationMemory) {
            m_grid.SetSubItem(row, 3, CPropertyEditItem(kMatchCell, corpus.matching));
        }
    }
}

_Corpora* CTermLibDlg::ShownCorpus(int row) const {
    if (row < 0 || row >= static_cast<int>(m_shown.size())) {
        return nullptr;
    }
    auto& list = m_corporaLib->remoteList;
    auto found = std::find_if(list.begin(), list.end(),
                              [id = m_shown[row]](const _Corpora& c) { return c.id == id; });
    return found != list.end() ? &*found : nullptr;
}

void CTermLibDlg::OnPropertyChanged(const PropertyChange& change) {
    _Corpora* corpus = ShownCorpus(change.row);
    if (corpus == nullptr) {
        return;
    }
    if (change.name == kEnableCell) {
        corpus->status = change.check == CheckState::Checked ? 1 : 0;
        m_corporaLib->UpdateLoal(*corpus);
    } else if (change.name == kMatchCell) {
        const auto match = ReadLeadingInteger(change.text);
        if (!match || *match < kMinimumMatch || *match > kMaximumMatch) {
            m_grid.SetItemNumber(change.row, kMatchCell, std::nullopt);
            return;
        }
        corpus->matching = *match;
        m_grid.SetItemNumber(change.row, kMatchCell, *match);
        m_corporaLib->UpdateLoal(*corpus);
    }
}

void CTermLibDlg::Move(int offset) {
    const int row = m_grid.GetSelectedIndex();
    const int other = row + offset;
    if (row < 0 || other < 0 || other >= static_cast<int>(m_shown.size())) {
        return;
    }
    _Corpora* moved = ShownCorpus(row);
    _Corpora* passed = ShownCorpus(other);
    if (moved == nullptr || passed == nullptr) {
        return;
    }
    // The rows trade places while each position keeps its sort key.
    std::swap(m_shown[row], m_shown[other]);
    std::swap(moved->sort, passed->sort);
    m_corporaLib->UpdateLoal(*moved);
    m_corporaLib->UpdateLoal(*passed);
    ShowList();
    m_grid.SelectItem(other);
}

}  // namespace quillora::engine
