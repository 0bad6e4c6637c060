#pragma once

#include <string>

#include "platform/com/Dispatch.h"
#include "platform/com/Unknown.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Range.h"
#include "platform/word/Window.h"

namespace quillora::word {

// The fields of a document.
class Fields : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("29991D11-52C1-4792-87EE-D95BB411F4CB");

    virtual HRESULT get_Count(std::int32_t* count) = 0;
    // Recomputes every field result; 0, or the number (from 1) of the first field in error.
    virtual HRESULT Update(std::int32_t* firstError) = 0;

protected:
    ~Fields() = default;
};

// An open document (a dual interface: it travels in VARIANTs as an IDispatch).
class _Document : public com::IDispatch {
public:
    static constexpr com::IID kIid = com::GuidLiteral("0002096B-0000-0000-C000-000000000046");

    // The file name without folder ("Document1" before the first save).
    virtual HRESULT get_Name(std::u16string* name) = 0;
    // The folder and file name the document was last saved as; the name alone before that.
    virtual HRESULT get_FullName(std::u16string* name) = 0;
    virtual HRESULT get_Bookmarks(Bookmarks** bookmarks) = 0;
    virtual HRESULT get_Paragraphs(Paragraphs** paragraphs) = 0;
    virtual HRESULT get_Sentences(Sentences** sentences) = 0;
    virtual HRESULT get_Fields(Fields** fields) = 0;
    // The whole story.
    virtual HRESULT get_Content(word::Range** range) = 0;
    // A range over [start, end) of the story.
    virtual HRESULT Range(std::int32_t start, std::int32_t end, word::Range** range) = 0;
    virtual HRESULT get_ActiveWindow(Window** window) = 0;
    // Saves under fileName; raises DocumentBeforeSave, which may cancel the save.
    virtual HRESULT SaveAs(const std::u16string& fileName) = 0;
    // Saves where the document was opened or last saved; a document never saved asks for a
    // name in the Save As dialog first.
    virtual HRESULT Save() = 0;
    // Closes the document (DocumentBeforeClose may keep it open); wdDoNotSaveChanges drops
    // unsaved changes, wdSaveChanges saves them first.
    virtual HRESULT Close(WdSaveOptions saveChanges) = 0;

protected:
    ~_Document() = default;
};

// The open documents.
class Documents : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("0002096C-0000-0000-C000-000000000046");

    virtual HRESULT get_Count(std::int32_t* count) = 0;
    // The document at index, from 1.
    virtual HRESULT Item(std::int32_t index, _Document** document) = 0;
    // A new untitled document "Document<n>", made active. An empty templateName makes it empty;
    // otherwise it starts as a copy of that .docx file (its text, styles, headers and page
    // setup) yet has no file of its own, so that Save asks for a name; a template that cannot be
    // read fails as Open does.
    virtual HRESULT Add(const std::u16string& templateName, _Document** document) = 0;
    // Opens the .docx file fileName and makes it active (DocumentOpen, DocumentChange); an
    // unreadable file fails with a description naming the file and the problem.
    virtual HRESULT Open(const std::u16string& fileName, _Document** document) = 0;

protected:
    ~Documents() = default;
};

}  // namespace quillora::word
