// The three language drop-downs over the catalogue, kept per document.

#include "addin/shell/CallbackGuard.h"
#include "addin/shell/Connect.h"
#include "addin/shell/RibbonControl.h"
#include "quillora/TranslateConfig.h"

namespace quillora::addin {

namespace {

// Which of the three drop-downs a ribbon id names.
enum class DropDown { From, To, Profession };

DropDown DropDownOf(std::u16string_view id) {
    if (id == u"dropDownFrom") {
        return DropDown::From;
    }
    if (id == u"dropDownTo") {
        return DropDown::To;
    }
    if (id == u"dropDownProfession") {
        return DropDown::Profession;
    }
    // Any other id throws a ComError carrying E_INVALIDARG instead of returning a value.
    throw com::ComError(com::E_INVALIDARG);
}

// The entry at `index` of a list of catalogue entries (owned or not), or null.
template <typename Entries>
const CSimpleDict* EntryAt(const Entries& entries, std::int32_t index) {
    // Negative indices and indices at or past the end give null, which DropDownItem turns into
    // E_INVALIDARG.
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        return nullptr;
    }
    // Dereferencing the element yields the entry whether the list holds owning pointers or plain
    // ones.
    return &*entries[static_cast<std::size_t>(index)];
}

// The selection of a drop-down: a code not chosen yet becomes the first entry of the list. An
// empty list has nothing to select; the code stays empty and the answer is 0, which selects
// nothing in an empty list.
template <typename Entries>
std::int32_t SelectIn(std::u16string& code, const Entries& entries) {
    // With code empty and a list whose first entry has code "en", code becomes "en" and the answer
    // is 0, so the first choice is both shown and stored.
    if (code.empty()) {
        if (!entries.empty()) {
            code = entries.front()->GetCode();
        }
        return 0;
    }
    return CTranslateConfig::GetLanguageIndex(code, entries);
}

}  // namespace

HRESULT CConnect::OnGetDropDownTransConfigCount(IDispatch* control, std::int32_t* count) {
    if (count == nullptr) {
        return com::E_POINTER;
    }
    return GuardCallback("OnGetDropDownTransConfigCount", [&] {
        const DropDown dropDown = DropDownOf(RibbonControlId(control));
        DocumentState& state = CurrentState();
        std::size_t size = 0;
        // The count callback also rebuilds the per-document lists that the id and label callbacks
        // read, so for To and Profession those callbacks see the lists from the latest count
        // query.
        switch (dropDown) {
            case DropDown::From:
                size = m_catalog->GetAllLanguages().size();
                break;
            case DropDown::To:
                state.targetChoices.clear();
                // Without a source language there are no targets; the list stays empty and the
                // count is 0.
                if (!state.sourceLanguage.empty()) {
                    state.targetChoices = m_catalog->GetToLanguages(state.sourceLanguage);
                }
                size = state.targetChoices.size();
                break;
            case DropDown::Profession:
                state.domainChoices.clear();
                // Professions need both languages; if either is empty, the list stays empty.
                if (!state.sourceLanguage.empty() && !state.targetLanguage.empty()) {
                    m_catalog->GetProfessions(state.sourceLanguage, state.targetLanguage,
                                              state.domainChoices);
                }
                size = state.domainChoices.size();
                break;
        }
        *count = static_cast<std::int32_t>(size);
        return com::S_OK;
    });
}

namespace {

// Takes the entry at index from the catalogue (From) or from the state's cached lists (To,
// Profession) and passes it to output. A missing entry gives E_INVALIDARG without calling output.
template <typename Output>
HRESULT DropDownItem(DropDown dropDown, const CTranslateConfig& catalog, const DocumentState& state,
                     std::int32_t index, Output&& output) {
    const CSimpleDict* entry = nullptr;
    switch (dropDown) {
        case DropDown::From:
            entry = EntryAt(catalog.GetAllLanguages(), index);
            break;
        case DropDown::To:
            entry = EntryAt(state.targetChoices, index);
            break;
        case DropDown::Profession:
            entry = EntryAt(state.domainChoices, index);
            break;
    }
    return entry == nullptr ? com::E_INVALIDARG : output(*entry);
}

}  // namespace

HRESULT CConnect::OnGetDropDownTransConfigId(IDispatch* control, std::int32_t index, BSTR* id) {
    return GuardCallback("OnGetDropDownTransConfigId", [&] {
        const DropDown dropDown = DropDownOf(RibbonControlId(control));
        return DropDownItem(
            dropDown, *m_catalog, CurrentState(), index,
            [&](const CSimpleDict& entry) { return OutputText(entry.GetCode(), id); });
    });
}

HRESULT CConnect::OnGetDropDownTransConfigLabel(IDispatch* control, std::int32_t index,
                                                BSTR* label) {
    return GuardCallback("OnGetDropDownTransConfigLabel", [&] {
        const DropDown dropDown = DropDownOf(RibbonControlId(control));
        return DropDownItem(
            dropDown, *m_catalog, CurrentState(), index,
            [&](const CSimpleDict& entry) { return OutputText(entry.GetName(), label); });
    });
}

HRESULT CConnect::OnGetDropDownTransConfigSelIdx(IDispatch* control, std::int32_t* index) {
    if (index == nullptr) {
        return com::E_POINTER;
    }
    return GuardCallback("OnGetDropDownTransConfigSelIdx", [&] {
        const DropDown dropDown = DropDownOf(RibbonControlId(control));
        // SelectIn may write the first entry's code into the state, so asking for the selection
        // also stores a default.
        DocumentState& state = CurrentState();
        switch (dropDown) {
            case DropDown::From:
                *index = SelectIn(state.sourceLanguage, m_catalog->GetAllLanguages());
                break;
            case DropDown::To:
                *index = SelectIn(state.targetLanguage, state.targetChoices);
                break;
            case DropDown::Profession:
                *index = SelectIn(state.domain, state.domainChoices);
                break;
        }
        return com::S_OK;
    });
}

HRESULT CConnect::RibbonDropDownTransConfigClick(IDispatch* control, BSTR* selectedId,
                                                 std::int32_t) {
    return GuardCallback("RibbonDropDownTransConfigClick", [&] {
        const DropDown dropDown = DropDownOf(RibbonControlId(control));
        // The control id is checked first, so an unknown id fails by throwing before a null
        // selectedId is looked at.
        if (selectedId == nullptr) {
            return com::E_INVALIDARG;
        }
        const std::u16string id(com::BstrView(*selectedId));
        DocumentState& state = CurrentState();
        switch (dropDown) {
            case DropDown::From:
                // A new source clears the target and the profession and invalidates both
                // drop-downs. On their next query they rebuild their lists and select their first
                // entries.
                if (id != state.sourceLanguage) {
                    state.sourceLanguage = id;
                    state.targetLanguage.clear();
                    state.domain.clear();
                    InvalidateControl(u"dropDownTo");
                    InvalidateControl(u"dropDownProfession");
                }
                break;
            case DropDown::To:
                // A new target clears and invalidates only the profession, in the same way.
                if (id != state.targetLanguage) {
                    state.targetLanguage = id;
                    state.domain.clear();
                    InvalidateControl(u"dropDownProfession");
                }
                break;
            case DropDown::Profession:
                // Nothing depends on the profession, so it is stored without a comparison.
                state.domain = id;
                break;
        }
        return com::S_OK;
    });
}

}  // namespace quillora::addin
