/*
 * Wraps each Word automation interface in a small class derived from CWordObject, which owns one
 * counted reference and reaches it through Object(). Getters return fresh wrappers around the
 * objects Word hands back, so calls chain, as in a document's Content().Font().SetName(name), and
 * each wrapper keeps its object alive for as long as the wrapper exists. Only the characters and
 * sentences collections are written out here: their getters pass an out-pointer through a lambda,
 * throw on a failed HRESULT and adopt the returned reference into a CRange. Every method is const,
 * because it changes Word and not the wrapper.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/com/ComError.h"
#include "platform/com/Unknown.h"
#include "platform/word/Application.h"

// Thin wrappers over the Word interfaces: every call that fails throws com::ComError carrying
// its HRESULT, and objects come back wrapped, so document code reads like the object model.
// They are compiled into each module that calls them, so the exceptions they throw never leave
// the module that catches them.
namespace quillora::word {

// Holds a counted reference; a call through an empty wrapper fails with E_POINTER.
template <typename I>
class CWordObject {
public:
    // An empty wrapper: Get returns null, operator bool is false, and any call that goes through
    // Object throws.
    CWordObject() = default;
    // Takes over the reference in object; explicit, so a bare ComPtr never turns into a wrapper
    // unnoticed.
    explicit CWordObject(com::ComPtr<I> object) : m_object(std::move(object)) {}

    // The interface, or null for an empty wrapper (Next past the end, for example).
    I* Get() const { return m_object.Get(); }
    // True while an interface is held, which is how callers tell a real result from the empty one
    // Next returns past the end.
    explicit operator bool() const { return static_cast<bool>(m_object); }

protected:
    // The interface; throws com::ComError(E_POINTER) for an empty wrapper.
    I& Object() const;

private:
    // The one counted reference; null in an empty wrapper.
    com::ComPtr<I> m_object;
};

// Checks for null before dereferencing, so a call on an empty wrapper is reported as a ComError,
// the same way a failed HRESULT is, rather than crashing.
template <typename I>
I& CWordObject<I>::Object() const {
    if (!m_object) {
        throw com::ComError(com::E_POINTER);
    }
    return *m_object;
}

// Declared ahead because CRange returns CBookmarks and CParagraphs by value before their classes
// appear; the functions are only declared there, so incomplete types are allowed.
class CRange;
class CBookmarks;
class CParagraphs;

// Background colour of a font's shading, read and set as a WdColor.
class CShading : public CWordObject<Shading> {
public:
    using CWordObject::CWordObject;
    WdColor BackgroundPatternColor() const;
    void SetBackgroundPatternColor(WdColor color) const;
};

// Font name and hidden attribute of a range or selection; Shading leads on to the background
// colour.
class CFont : public CWordObject<_Font> {
public:
    using CWordObject::CWordObject;
    std::u16string Name() const;
    void SetName(const std::u16string& name) const;
    std::int32_t Hidden() const;
    void SetHidden(std::int32_t hidden) const;
    CShading Shading() const;
};

// Paragraph layout values travel as plain 32-bit integers; LineSpacing is in points, and how Word
// reads it depends on the rule set through SetLineSpacingRule.
class CParagraphFormat : public CWordObject<_ParagraphFormat> {
public:
    using CWordObject::CWordObject;
    std::int32_t Alignment() const;
    void SetAlignment(std::int32_t alignment) const;
    std::int32_t LineSpacingRule() const;
    void SetLineSpacingRule(std::int32_t rule) const;
    float LineSpacing() const;
    void SetLineSpacing(float points) const;
    std::int32_t ReadingOrder() const;
    void SetReadingOrder(std::int32_t order) const;
};

// ListString gives a paragraph's list number or bullet as text; ConvertNumbersToText turns
// automatic numbering into ordinary characters.
class CListFormat : public CWordObject<ListFormat> {
public:
    using CWordObject::CWordObject;
    std::int32_t ListType() const;
    std::u16string ListString() const;
    void ConvertNumbersToText() const;
};

// Declared before CRange, whose Characters and Sentences return these types, but defined after it,
// because its inline getters build CRange values and need the complete class.
template <typename I>
class CRangeUnits;
using CCharacters = CRangeUnits<Characters>;
using CSentences = CRangeUnits<Sentences>;

// Text, position, formatting and navigation of a span between two character positions of a
// document.
class CRange : public CWordObject<Range> {
public:
    using CWordObject::CWordObject;
    std::u16string Text() const;
    void SetText(const std::u16string& text) const;
    std::int32_t Start() const;
    void SetStart(std::int32_t start) const;
    std::int32_t End() const;
    void SetEnd(std::int32_t end) const;
    // Moves both ends in one call.
    void SetRange(std::int32_t start, std::int32_t end) const;
    std::int32_t Information(WdInformation type) const;
    CBookmarks Bookmarks() const;
    CParagraphs Paragraphs() const;
    CCharacters Characters() const;
    CSentences Sentences() const;
    CFont Font() const;
    CParagraphFormat ParagraphFormat() const;
    CListFormat ListFormat() const;
    void Select() const;
    // By default the range moves rather than extends; the return value is the count Word reports
    // for the move.
    std::int32_t EndOf(WdUnits unit, WdMovementType extend = wdMove) const;
    // With the defaults each call shifts the boundary by one character; a negative count moves it
    // back.
    std::int32_t MoveStart(WdUnits unit = wdCharacter, std::int32_t count = 1) const;
    std::int32_t MoveEnd(WdUnits unit = wdCharacter, std::int32_t count = 1) const;
    void Collapse(WdCollapseDirection direction = wdCollapseStart) const;
    void InsertParagraphAfter() const;
    std::int32_t Delete(WdUnits unit = wdCharacter, std::int32_t count = 1) const;
    // Empty when there is no such unit.
    CRange Next(WdUnits unit = wdCharacter, std::int32_t count = 1) const;
    // A separate Range object over the same span, so moving it leaves this one where it is.
    CRange Duplicate() const;
    CRange FormattedText() const;
    // Replaces this range's content with the other range's text together with its formatting.
    void SetFormattedText(const CRange& text) const;
};

// Characters or sentences.
template <typename I>
class CRangeUnits : public CWordObject<I> {
public:
    using CWordObject<I>::CWordObject;
    // Throws on failure, so the zero it starts from is never returned as a count.
    std::int32_t Count() const {
        std::int32_t count = 0;
        com::ThrowIfFailed(this->Object().get_Count(&count));
        return count;
    }
    CRange First() const {
        return Call([&](Range** range) { return this->Object().get_First(range); });
    }
    CRange Last() const {
        return Call([&](Range** range) { return this->Object().get_Last(range); });
    }
    // The index is Word's own, counting from 1.
    CRange Item(std::int32_t index) const {
        return Call([&](Range** range) { return this->Object().Item(index, range); });
    }

private:
    // Shared by First, Last and Item: the getter fills the out-pointer, a failed HRESULT throws
    // before anything is wrapped, and Attach adopts the reference the getter returned, so it is
    // released once, when the CRange goes; a null result gives an empty CRange.
    template <typename Getter>
    static CRange Call(Getter getter) {
        Range* range = nullptr;
        com::ThrowIfFailed(getter(&range));
        return CRange(com::ComPtr<Range>::Attach(range));
    }
};

// Range gives the paragraph's text span; Next and Previous step count paragraphs away.
class CParagraph : public CWordObject<Paragraph> {
public:
    using CWordObject::CWordObject;
    CRange Range() const;
    // Empty when there is no such paragraph.
    CParagraph Next(std::int32_t count = 1) const;
    CParagraph Previous(std::int32_t count = 1) const;
};

class CParagraphEnumerator : public CWordObject<ParagraphEnumerator> {
public:
    using CWordObject::CWordObject;
    // Empty when the walk is over.
    CParagraph Next() const;
};

class CParagraphs : public CWordObject<Paragraphs> {
public:
    using CWordObject::CWordObject;
    std::int32_t Count() const;
    CParagraph First() const;
    CParagraph Last() const;
    CParagraph Item(std::int32_t index) const;
    // Starts a fresh walk over the paragraphs, read through CParagraphEnumerator::Next.
    CParagraphEnumerator NewEnum() const;
    std::int32_t ReadingOrder() const;
    void SetReadingOrder(std::int32_t order) const;
};

class CBookmark : public CWordObject<Bookmark> {
public:
    using CWordObject::CWordObject;
    std::u16string Name() const;
    CRange Range() const;
    std::int32_t Start() const;
    void SetStart(std::int32_t start) const;
    std::int32_t End() const;
    void SetEnd(std::int32_t end) const;
    void Delete() const;
};

class CBookmarkEnumerator : public CWordObject<BookmarkEnumerator> {
public:
    using CWordObject::CWordObject;
    // Empty when the walk is over.
    CBookmark Next() const;
};

// Item takes either Word's 1-based index or a bookmark name; Exists lets a caller test a name
// without the failure Item reports for an unknown one.
class CBookmarks : public CWordObject<Bookmarks> {
public:
    using CWordObject::CWordObject;
    std::int32_t Count() const;
    CBookmark Item(std::int32_t index) const;
    CBookmark Item(const std::u16string& name) const;
    bool Exists(const std::u16string& name) const;
    // Adds a bookmark with this name over the range and returns it.
    CBookmark Add(const std::u16string& name, const CRange& range) const;
    std::int32_t DefaultSorting() const;
    void SetDefaultSorting(std::int32_t sorting) const;
    CBookmarkEnumerator NewEnum() const;
};

class CReplacement : public CWordObject<Replacement> {
public:
    using CWordObject::CWordObject;
    void ClearFormatting() const;
    std::u16string Text() const;
    void SetText(const std::u16string& text) const;
};

// Text and options are set first, then Execute runs the search; the options stay on the Find
// object between executions.
class CFind : public CWordObject<Find> {
public:
    using CWordObject::CWordObject;
    void ClearFormatting() const;
    std::u16string Text() const;
    void SetText(const std::u16string& text) const;
    CReplacement Replacement() const;
    void SetMatchCase(bool value) const;
    void SetMatchWholeWord(bool value) const;
    void SetMatchWildcards(bool value) const;
    void SetMatchByte(bool value) const;
    void SetMatchSoundsLike(bool value) const;
    void SetMatchAllWordForms(bool value) const;
    void SetForward(bool value) const;
    void SetWrap(WdFindWrap wrap) const;
    // When true, Execute also matches the formatting set on the Find and Replacement objects.
    void SetFormat(bool value) const;
    // True when something was found.
    bool Execute(const FindExecuteArgs& args = {}) const;
    // Execute with only the find text given.
    bool Execute(const std::u16string& findText) const;
};

// The application's current selection; Start, End and SetRange move it the way they move a CRange.
class CSelection : public CWordObject<Selection> {
public:
    using CWordObject::CWordObject;
    std::int32_t Type() const;
    std::int32_t Start() const;
    void SetStart(std::int32_t start) const;
    std::int32_t End() const;
    void SetEnd(std::int32_t end) const;
    void SetRange(std::int32_t start, std::int32_t end) const;
    CRange Range() const;
    std::u16string Text() const;
    CFind Find() const;
    CFont Font() const;
    CParagraphs Paragraphs() const;
    CParagraphFormat ParagraphFormat() const;
    // CopyFormat picks up the selection's formatting and PasteFormat applies it to a later
    // selection, so they are called in that order.
    void CopyFormat() const;
    void PasteFormat() const;
};

class CView : public CWordObject<View> {
public:
    using CWordObject::CWordObject;
    bool ShowHiddenText() const;
    void SetShowHiddenText(bool show) const;
    bool ShowAll() const;
    void SetShowAll(bool show) const;
};

class CWindow : public CWordObject<Window> {
public:
    using CWordObject::CWordObject;
    CView View() const;
    // Scrolls the window to the range; start chooses which end is brought into view.
    void ScrollIntoView(const CRange& range, bool start = true) const;
};

class CFileDialogSelectedItems : public CWordObject<FileDialogSelectedItems> {
public:
    using CWordObject::CWordObject;
    std::int32_t Count() const;
    std::u16string Item(std::int32_t index) const;
};

// Show returns Word's result code for the dialog; Execute carries out the dialog's action, and
// SelectedItems lists the chosen paths.
class CFileDialog : public CWordObject<FileDialog> {
public:
    using CWordObject::CWordObject;
    std::u16string InitialFileName() const;
    void SetInitialFileName(const std::u16string& name) const;
    std::int32_t Show() const;
    void Execute() const;
    CFileDialogSelectedItems SelectedItems() const;
};

class CFields : public CWordObject<Fields> {
public:
    using CWordObject::CWordObject;
    std::int32_t Count() const;
    // Updates the fields and returns Word's result value for the update.
    std::int32_t Update() const;
};

class CDocument : public CWordObject<_Document> {
public:
    using CWordObject::CWordObject;
    std::u16string Name() const;
    std::u16string FullName() const;
    CBookmarks Bookmarks() const;
    CParagraphs Paragraphs() const;
    CSentences Sentences() const;
    CFields Fields() const;
    CRange Content() const;
    // A range over the given character positions of the document, without moving the selection.
    CRange Range(std::int32_t start, std::int32_t end) const;
    CWindow ActiveWindow() const;
    void SaveAs(const std::u16string& fileName) const;
    void Save() const;
    // saveChanges decides whether unsaved edits are saved, dropped or asked about.
    void Close(WdSaveOptions saveChanges) const;
};

class CDocuments : public CWordObject<Documents> {
public:
    using CWordObject::CWordObject;
    std::int32_t Count() const;
    CDocument Item(std::int32_t index) const;
    CDocument Add(const std::u16string& templateName = {}) const;
    CDocument Open(const std::u16string& fileName) const;
};

class CApplication : public CWordObject<_Application> {
public:
    using CWordObject::CWordObject;
    CDocument ActiveDocument() const;
    CWindow ActiveWindow() const;
    CDocuments Documents() const;
    CSelection Selection() const;
    bool ScreenUpdating() const;
    // With updating off, intermediate changes stay hidden until it is turned back on or
    // ScreenRefresh redraws.
    void SetScreenUpdating(bool updating) const;
    void ScreenRefresh() const;
    // Converts a count of lines to points, the unit LineSpacing takes.
    float LinesToPoints(float lines) const;
    CFileDialog FileDialog(MsoFileDialogType type) const;
    // Connects an event sink and returns the cookie that Unadvise needs later to disconnect that
    // same sink.
    std::uint32_t Advise(com::IDispatch* sink) const;
    void Unadvise(std::uint32_t cookie) const;
};

}  // namespace quillora::word
