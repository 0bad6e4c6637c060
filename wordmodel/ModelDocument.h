#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/word/Document.h"
#include "wordmodel/ComObject.h"
#include "wordmodel/core/FieldList.h"
#include "wordmodel/core/Story.h"
#include "wordmodel/core/StoryFind.h"
#include "wordmodel/docx/DocxFile.h"

namespace quillora::wordmodel {

class CModelApplication;
class CModelRange;

// Whether a save comes from the Save As dialog (Word then tells DocumentBeforeSave so).
enum class SaveAsUi { Shown, NotShown };

// Who put the selection where it is: a search that starts on a hit Find selected goes on after
// it instead of finding it again.
enum class SelectionOrigin { User, FindHit };

// What the user selected besides text: a block of text cut out by column (Alt+drag), a frame or
// a floating shape. The selection's span then covers the block or the object's anchor.
enum class SelectedObject { None, Block, Frame, Shape };

// What a document window shows.
struct ViewSettings {
    bool m_showHiddenText = false;
    bool m_showAll = false;
};

// An open document: its story, selection, Find settings, fields and view.
class CModelDocument : public CComObject<word::_Document> {
public:
    static com::ComPtr<CModelDocument> Create(std::u16string name);
    // A document read from the .docx file at path; null, with *error saying why, when the file
    // cannot be read.
    static com::ComPtr<CModelDocument> OpenFile(const std::u16string& path, std::string* error);
    // An untitled document named name that starts as a copy of the .docx file at path: its
    // story and everything else the file holds, but no file of its own, so that Save asks for
    // a name. Null, with *error saying why, when the file cannot be read.
    static com::ComPtr<CModelDocument> FromTemplate(std::u16string name, const std::u16string& path,
                                                    std::string* error);

    CStory& Story() { return m_story; }
    CFieldList& FieldList() { return m_fields; }
    FindSettings& FindState() { return m_find; }
    ViewSettings& View() { return m_view; }
    // The character format Selection.CopyFormat remembered.
    std::optional<CharFormat>& CopiedFormat() { return m_copiedFormat; }
    Span SelectionSpan() const { return m_selection->Get(); }
    void SetSelection(Span span, SelectionOrigin origin = SelectionOrigin::User,
                      SelectedObject object = SelectedObject::None) {
        m_selection->Set(span);
        m_selectionOrigin = origin;
        m_selectedObject = object;
    }
    SelectionOrigin GetSelectionOrigin() const { return m_selectionOrigin; }
    SelectedObject GetSelectedObject() const { return m_selectedObject; }
    // Where the window last scrolled to (ScrollIntoView), if anywhere.
    std::optional<std::int32_t> ScrolledTo() const { return m_scrolledTo; }
    void SetScrolledTo(std::int32_t position) { m_scrolledTo = position; }
    // The application that raises this document's events; null when there is none.
    CModelApplication* Application() const { return m_application; }
    void SetApplication(CModelApplication* application) { m_application = application; }
    // A new range object over span.
    com::ComPtr<CModelRange> MakeRange(Span span);
    // Saves under path: raises DocumentBeforeSave, then writes through the application.
    com::HRESULT Save(const std::u16string& path, SaveAsUi ui);
    // Writes the document as a .docx file at path, keeping what the file it came from held.
    com::HRESULT WriteDocx(const std::u16string& path);

    com::HRESULT get_Name(std::u16string* name) override;
    com::HRESULT get_FullName(std::u16string* name) override;
    com::HRESULT get_Bookmarks(word::Bookmarks** bookmarks) override;
    com::HRESULT get_Paragraphs(word::Paragraphs** paragraphs) override;
    com::HRESULT get_Sentences(word::Sentences** sentences) override;
    com::HRESULT get_Fields(word::Fields** fields) override;
    com::HRESULT get_Content(word::Range** range) override;
    com::HRESULT Range(std::int32_t start, std::int32_t end, word::Range** range) override;
    com::HRESULT get_ActiveWindow(word::Window** window) override;
    com::HRESULT SaveAs(const std::u16string& fileName) override;
    com::HRESULT Save() override;
    com::HRESULT Close(word::WdSaveOptions saveChanges) override;

    explicit CModelDocument(std::u16string name);

private:
    std::u16string m_name;
    std::u16string m_fullName;
    bool m_hasFile = false;  // opened from or saved to a file: Save needs no name
    CStory m_story;
    CFieldList m_fields;
    std::unique_ptr<CLiveSpan> m_selection;
    SelectionOrigin m_selectionOrigin = SelectionOrigin::User;
    SelectedObject m_selectedObject = SelectedObject::None;
    FindSettings m_find;
    ViewSettings m_view;
    std::optional<CharFormat> m_copiedFormat;
    std::optional<std::int32_t> m_scrolledTo;
    CModelApplication* m_application = nullptr;
    std::unique_ptr<docx::CDocxFile> m_file;
};

}  // namespace quillora::wordmodel
