#pragma once

#include <optional>

#include "platform/word/Window.h"
#include "wordmodel/ModelDocument.h"

namespace quillora::wordmodel {

class CModelApplication;

// The view settings of a document's window.
class CModelView : public CComObject<word::View> {
public:
    explicit CModelView(com::ComPtr<CModelDocument> document) : m_document(std::move(document)) {}

    com::HRESULT get_ShowHiddenText(bool* show) override;
    com::HRESULT put_ShowHiddenText(bool show) override;
    com::HRESULT get_ShowAll(bool* show) override;
    com::HRESULT put_ShowAll(bool show) override;

private:
    com::ComPtr<CModelDocument> m_document;
};

// The window of a document.
class CModelWindow : public CComObject<word::Window> {
public:
    explicit CModelWindow(com::ComPtr<CModelDocument> document) : m_document(std::move(document)) {}

    com::HRESULT get_View(word::View** view) override;
    com::HRESULT ScrollIntoView(word::Range* range, bool start) override;

private:
    com::ComPtr<CModelDocument> m_document;
};

// Office's file dialog: the application's file chooser plays the user.
// The files a file dialog's Show chose.
class CModelFileDialogSelectedItems : public CComObject<word::FileDialogSelectedItems> {
public:
    explicit CModelFileDialogSelectedItems(std::vector<std::u16string> paths)
        : m_paths(std::move(paths)) {}

    com::HRESULT get_Count(std::int32_t* count) override;
    com::HRESULT Item(std::int32_t index, std::u16string* path) override;

private:
    std::vector<std::u16string> m_paths;
};

class CModelFileDialog : public CComObject<word::FileDialog> {
public:
    CModelFileDialog(com::ComPtr<CModelApplication> application, word::MsoFileDialogType type);

    com::HRESULT get_InitialFileName(std::u16string* name) override;
    com::HRESULT put_InitialFileName(const std::u16string& name) override;
    com::HRESULT Show(std::int32_t* result) override;
    com::HRESULT Execute() override;
    com::HRESULT get_SelectedItems(word::FileDialogSelectedItems** items) override;

private:
    com::ComPtr<CModelApplication> m_application;
    word::MsoFileDialogType m_type;
    std::u16string m_initialFileName;
    std::optional<std::u16string> m_chosen;
};

}  // namespace quillora::wordmodel
