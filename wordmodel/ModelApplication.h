#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/word/Application.h"
#include "wordmodel/ComObject.h"
#include "wordmodel/ModelDocument.h"

namespace quillora::wordmodel {

// Plays the user in a file dialog: the chosen path, or none for Cancel.
using FileChooser = std::function<std::optional<std::u16string>(word::MsoFileDialogType type,
                                                                const std::u16string& initialName)>;
// Writes a document to path (a file format writer); a failure stops the save.
using DocumentWriter =
    std::function<com::HRESULT(CModelDocument& document, const std::u16string& path)>;

// The word processor: its open documents, the active one, screen updating, file dialogs and
// the application events.
class CModelApplication : public CComObject<word::_Application> {
public:
    CModelApplication();
    ~CModelApplication() override;

    // A new empty document "Document<n>", made active (DocumentChange).
    com::ComPtr<CModelDocument> NewDocument();
    // The same, started as a copy of the .docx file at templatePath (Documents.Add with a
    // template); a failure carries a description and uses up no number.
    com::HRESULT NewDocument(const std::u16string& templatePath,
                             com::ComPtr<CModelDocument>* document);
    // Adds a document read from a file and makes it active (DocumentOpen, DocumentChange).
    void OpenDocument(const com::ComPtr<CModelDocument>& document);
    // Reads the .docx file at path and opens it as above; a failure carries a description.
    com::HRESULT OpenFile(const std::u16string& path, com::ComPtr<CModelDocument>* document);
    const std::vector<com::ComPtr<CModelDocument>>& Documents() const { return m_documents; }
    // Makes document the active one (DocumentChange).
    void Activate(const com::ComPtr<CModelDocument>& document);
    // Closes document unless a DocumentBeforeClose handler cancels; true when it closed.
    bool CloseDocument(const com::ComPtr<CModelDocument>& document);
    // Raises DocumentBeforeSave; true when a handler cancelled the save.
    bool RaiseDocumentBeforeSave(CModelDocument& document, bool saveAsUI);
    // Writes document through the writer (a .docx file unless another writer is set).
    com::HRESULT WriteDocument(CModelDocument& document, const std::u16string& path);
    // The file dialog's choice for type; none when no chooser is set or the user cancels.
    std::optional<std::u16string> ChooseFile(word::MsoFileDialogType type,
                                             const std::u16string& initialName) const;
    com::ComPtr<CModelDocument> Active() const { return m_active; }

    void SetFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    void SetDocumentWriter(DocumentWriter writer) { m_writer = std::move(writer); }
    // How many times ScreenRefresh ran.
    std::int32_t RefreshCount() const { return m_refreshCount; }

    com::HRESULT get_ActiveDocument(word::_Document** document) override;
    com::HRESULT get_ActiveWindow(word::Window** window) override;
    com::HRESULT get_Documents(word::Documents** documents) override;
    com::HRESULT get_Selection(word::Selection** selection) override;
    com::HRESULT get_ScreenUpdating(bool* updating) override;
    com::HRESULT put_ScreenUpdating(bool updating) override;
    com::HRESULT ScreenRefresh() override;
    com::HRESULT LinesToPoints(float lines, float* points) override;
    com::HRESULT get_FileDialog(word::MsoFileDialogType type, word::FileDialog** dialog) override;
    com::HRESULT Advise(com::IDispatch* sink, std::uint32_t* cookie) override;
    com::HRESULT Unadvise(std::uint32_t cookie) override;

private:
    // Calls every advised sink with event id and its arguments (last first); a handler may
    // unadvise while the event is being raised.
    void Raise(com::DISPID id, std::vector<com::VARIANT> arguments);
    void RaiseDocumentChange();
    // The name the next new document gets.
    std::u16string NextNewName() const;
    // Adds a new document and makes it active (DocumentChange).
    void AddNewDocument(const com::ComPtr<CModelDocument>& document);
    void MakeActive(const com::ComPtr<CModelDocument>& document);

    std::vector<com::ComPtr<CModelDocument>> m_documents;
    com::ComPtr<CModelDocument> m_active;
    std::vector<com::ComPtr<CModelDocument>> m_activated;  // open documents, last active last
    std::map<std::uint32_t, com::ComPtr<com::IDispatch>> m_sinks;
    std::uint32_t m_nextCookie = 1;
    std::int32_t m_newDocuments = 0;
    bool m_screenUpdating = true;
    std::int32_t m_refreshCount = 0;
    FileChooser m_fileChooser;
    DocumentWriter m_writer;
};

}  // namespace quillora::wordmodel
