#include "wordmodel/ModelWindow.h"

#include "wordmodel/ModelApplication.h"

namespace quillora::wordmodel {

com::HRESULT CModelView::get_ShowHiddenText(bool* show) {
    return Output(show, m_document->View().m_showHiddenText);
}

com::HRESULT CModelView::put_ShowHiddenText(bool show) {
    m_document->View().m_showHiddenText = show;
    return com::S_OK;
}

com::HRESULT CModelView::get_ShowAll(bool* show) {
    return Output(show, m_document->View().m_showAll);
}

com::HRESULT CModelView::put_ShowAll(bool show) {
    m_document->View().m_showAll = show;
    return com::S_OK;
}

com::HRESULT CModelWindow::get_View(word::View** view) {
    return HandOut(MakeObject<CModelView>(m_document), view);
}

com::HRESULT CModelWindow::ScrollIntoView(word::Range* range, bool start) {
    if (range == nullptr) {
        return com::E_INVALIDARG;
    }
    std::int32_t position = 0;
    const com::HRESULT hr = start ? range->get_Start(&position) : range->get_End(&position);
    if (com::Failed(hr)) {
        return hr;
    }
    m_document->SetScrolledTo(position);
    return com::S_OK;
}

CModelFileDialog::CModelFileDialog(com::ComPtr<CModelApplication> application,
                                   word::MsoFileDialogType type)
    : m_application(std::move(application)), m_type(type) {}

com::HRESULT CModelFileDialog::get_InitialFileName(std::u16string* name) {
    return Output(name, m_initialFileName);
}

com::HRESULT CModelFileDialog::put_InitialFileName(const std::u16string& name) {
    m_initialFileName = name;
    return com::S_OK;
}

com::HRESULT CModelFileDialog::Show(std::int32_t* result) {
    m_chosen = m_application->ChooseFile(m_type, m_initialFileName);
    return Output(result, m_chosen ? word::kFileDialogChosen : word::kFileDialogCancelled);
}

com::HRESULT CModelFileDialog::Execute() {
    if (m_type != word::msoFileDialogSaveAs) {
        return com::E_NOTIMPL;
    }
    const auto document = m_application->Active();
    if (!m_chosen || !document) {
        return com::E_UNEXPECTED;
    }
    return document->Save(*m_chosen, SaveAsUi::Shown);
}

com::HRESULT CModelFileDialog::get_SelectedItems(word::FileDialogSelectedItems** items) {
    std::vector<std::u16string> paths;
    if (m_chosen) {
        paths.push_back(*m_chosen);
    }
    return HandOut(MakeObject<CModelFileDialogSelectedItems>(std::move(paths)), items);
}

com::HRESULT CModelFileDialogSelectedItems::get_Count(std::int32_t* count) {
    return Output(count, static_cast<std::int32_t>(m_paths.size()));
}

com::HRESULT CModelFileDialogSelectedItems::Item(std::int32_t index, std::u16string* path) {
    if (index < 1 || index > static_cast<std::int32_t>(m_paths.size())) {
        return com::E_INVALIDARG;
    }
    return Output(path, m_paths[static_cast<std::size_t>(index - 1)]);
}

}  // namespace quillora::wordmodel
