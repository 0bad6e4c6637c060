#include "platform/word/Wrappers.h"

namespace quillora::word {
namespace {

using com::ThrowIfFailed;

// Calls a getter that hands out a property value.
template <typename T, typename Call>
T GetValue(Call call) {
    T value{};
    ThrowIfFailed(call(&value));
    return value;
}

// Calls a getter that hands out an interface and wraps the reference it gives.
template <typename Wrapper, typename I, typename Call>
Wrapper GetObject(Call call) {
    I* object = nullptr;
    ThrowIfFailed(call(&object));
    return Wrapper(com::ComPtr<I>::Attach(object));
}

}  // namespace

WdColor CShading::BackgroundPatternColor() const {
    return GetValue<WdColor>([&](WdColor* v) { return Object().get_BackgroundPatternColor(v); });
}
void CShading::SetBackgroundPatternColor(WdColor color) const {
    ThrowIfFailed(Object().put_BackgroundPatternColor(color));
}

std::u16string CFont::Name() const {
    return GetValue<std::u16string>([&](std::u16string* v) { return Object().get_Name(v); });
}
void CFont::SetName(const std::u16string& name) const {
    ThrowIfFailed(Object().put_Name(name));
}
std::int32_t CFont::Hidden() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_Hidden(v); });
}
void CFont::SetHidden(std::int32_t hidden) const {
    ThrowIfFailed(Object().put_Hidden(hidden));
}
CShading CFont::Shading() const {
    return GetObject<CShading, word::Shading>(
        [&](word::Shading** v) { return Object().get_Shading(v); });
}

std::int32_t CParagraphFormat::Alignment() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_Alignment(v); });
}
void CParagraphFormat::SetAlignment(std::int32_t alignment) const {
    ThrowIfFailed(Object().put_Alignment(alignment));
}
std::int32_t CParagraphFormat::LineSpacingRule() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_LineSpacingRule(v); });
}
void CParagraphFormat::SetLineSpacingRule(std::int32_t rule) const {
    ThrowIfFailed(Object().put_LineSpacingRule(rule));
}
float CParagraphFormat::LineSpacing() const {
    return GetValue<float>([&](float* v) { return Object().get_LineSpacing(v); });
}
void CParagraphFormat::SetLineSpacing(float points) const {
    ThrowIfFailed(Object().put_LineSpacing(points));
}
std::int32_t CParagraphFormat::ReadingOrder() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_ReadingOrder(v); });
}
void CParagraphFormat::SetReadingOrder(std::int32_t order) const {
    ThrowIfFailed(Object().put_ReadingOrder(order));
}

std::int32_t CListFormat::ListType() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_ListType(v); });
}
std::u16string CListFormat::ListString() const {
    return GetValue<std::u16string>([&](std::u16string* v) { return Object().get_ListString(v); });
}
void CListFormat::ConvertNumbersToText() const {
    ThrowIfFailed(Object().ConvertNumbersToText());
}

std::u16string CRange::Text() const {
    return GetValue<std::u16string>([&](std::u16string* v) { return Object().get_Text(v); });
}
void CRange::SetText(const std::u16string& text) const {
    ThrowIfFailed(Object().put_Text(text));
}
std::int32_t CRange::Start() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_Start(v); });
}
void CRange::SetStart(std::int32_t start) const {
    ThrowIfFailed(Object().put_Start(start));
}
std::int32_t CRange::End() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_End(v); });
}
void CRange::SetEnd(std::int32_t end) const {
    ThrowIfFailed(Object().put_End(end));
}
void CRange::SetRange(std::int32_t start, std::int32_t end) const {
    ThrowIfFailed(Object().SetRange(start, end));
}
std::int32_t CRange::Information(WdInformation type) const {
    return GetValue<std::int32_t>(
        [&](std::int32_t* v) { return Object().get_Information(type, v); });
}
CBookmarks CRange::Bookmarks() const {
    return GetObject<CBookmarks, word::Bookmarks>(
        [&](word::Bookmarks** v) { return Object().get_Bookmarks(v); });
}
CParagraphs CRange::Paragraphs() const {
    return GetObject<CParagraphs, word::Paragraphs>(
        [&](word::Paragraphs** v) { return Object().get_Paragraphs(v); });
}
CCharacters CRange::Characters() const {
    return GetObject<CCharacters, word::Characters>(
        [&](word::Characters** v) { return Object().get_Characters(v); });
}
CSentences CRange::Sentences() const {
    return GetObject<CSentences, word::Sentences>(
        [&](word::Sentences** v) { return Object().get_Sentences(v); });
}
CFont CRange::Font() const {
    return GetObject<CFont, _Font>([&](_Font** v) { return Object().get_Font(v); });
}
CParagraphFormat CRange::ParagraphFormat() const {
    return GetObject<CParagraphFormat, _ParagraphFormat>(
        [&](_ParagraphFormat** v) { return Object().get_ParagraphFormat(v); });
}
CListFormat CRange::ListFormat() const {
    return GetObject<CListFormat, word::ListFormat>(
        [&](word::ListFormat** v) { return Object().get_ListFormat(v); });
}
void CRange::Select() const {
    ThrowIfFailed(Object().Select());
}
std::int32_t CRange::EndOf(WdUnits unit, WdMovementType extend) const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().EndOf(unit, extend, v); });
}
std::int32_t CRange::MoveStart(WdUnits unit, std::int32_t count) const {
    return GetValue<std::int32_t>(
        [&](std::int32_t* v) { return Object().MoveStart(unit, count, v); });
}
std::int32_t CRange::MoveEnd(WdUnits unit, std::int32_t count) const {
    return GetValue<std::int32_t>(
        [&](std::int32_t* v) { return Object().MoveEnd(unit, count, v); });
}
void CRange::Collapse(WdCollapseDirection direction) const {
    ThrowIfFailed(Object().Collapse(direction));
}
void CRange::InsertParagraphAfter() const {
    ThrowIfFailed(Object().InsertParagraphAfter());
}
std::int32_t CRange::Delete(WdUnits unit, std::int32_t count) const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().Delete(unit, count, v); });
}
CRange CRange::Next(WdUnits unit, std::int32_t count) const {
    return GetObject<CRange, word::Range>(
        [&](word::Range** v) { return Object().Next(unit, count, v); });
}
CRange CRange::Duplicate() const {
    return GetObject<CRange, word::Range>(
        [&](word::Range** v) { return Object().get_Duplicate(v); });
}

CRange CRange::FormattedText() const {
    return GetObject<CRange, word::Range>(
        [&](word::Range** v) { return Object().get_FormattedText(v); });
}

void CRange::SetFormattedText(const CRange& text) const {
    ThrowIfFailed(Object().put_FormattedText(text.Get()));
}

CRange CParagraph::Range() const {
    return GetObject<CRange, word::Range>([&](word::Range** v) { return Object().get_Range(v); });
}
CParagraph CParagraph::Next(std::int32_t count) const {
    return GetObject<CParagraph, Paragraph>([&](Paragraph** v) { return Object().Next(count, v); });
}
CParagraph CParagraph::Previous(std::int32_t count) const {
    return GetObject<CParagraph, Paragraph>(
        [&](Paragraph** v) { return Object().Previous(count, v); });
}

CParagraph CParagraphEnumerator::Next() const {
    return GetObject<CParagraph, Paragraph>([&](Paragraph** v) { return Object().Next(v); });
}

std::int32_t CParagraphs::Count() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_Count(v); });
}
CParagraph CParagraphs::First() const {
    return GetObject<CParagraph, Paragraph>([&](Paragraph** v) { return Object().get_First(v); });
}
CParagraph CParagraphs::Last() const {
    return GetObject<CParagraph, Paragraph>([&](Paragraph** v) { return Object().get_Last(v); });
}
CParagraph CParagraphs::Item(std::int32_t index) const {
    return GetObject<CParagraph, Paragraph>([&](Paragraph** v) { return Object().Item(index, v); });
}
CParagraphEnumerator CParagraphs::NewEnum() const {
    return GetObject<CParagraphEnumerator, ParagraphEnumerator>(
        [&](ParagraphEnumerator** v) { return Object().get__NewEnum(v); });
}
std::int32_t CParagraphs::ReadingOrder() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_ReadingOrder(v); });
}
void CParagraphs::SetReadingOrder(std::int32_t order) const {
    ThrowIfFailed(Object().put_ReadingOrder(order));
}

std::u16string CBookmark::Name() const {
    return GetValue<std::u16string>([&](std::u16string* v) { return Object().get_Name(v); });
}
CRange CBookmark::Range() const {
    return GetObject<CRange, word::Range>([&](word::Range** v) { return Object().get_Range(v); });
}
std::int32_t CBookmark::Start() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_Start(v); });
}
void CBookmark::SetStart(std::int32_t start) const {
    ThrowIfFailed(Object().put_Start(start));
}
std::int32_t CBookmark::End() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_End(v); });
}
void CBookmark::SetEnd(std::int32_t end) const {
    ThrowIfFailed(Object().put_End(end));
}
void CBookmark::Delete() const {
    ThrowIfFailed(Object().Delete());
}

CBookmark CBookmarkEnumerator::Next() const {
    return GetObject<CBookmark, Bookmark>([&](Bookmark** v) { return Object().Next(v); });
}

std::int32_t CBookmarks::Count() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_Count(v); });
}
CBookmark CBookmarks::Item(std::int32_t index) const {
    return GetObject<CBookmark, Bookmark>([&](Bookmark** v) { return Object().Item(index, v); });
}
CBookmark CBookmarks::Item(const std::u16string& name) const {
    return GetObject<CBookmark, Bookmark>(
        [&](Bookmark** v) { return Object().ItemByName(name, v); });
}
bool CBookmarks::Exists(const std::u16string& name) const {
    return GetValue<bool>([&](bool* v) { return Object().Exists(name, v); });
}
CBookmark CBookmarks::Add(const std::u16string& name, const CRange& range) const {
    return GetObject<CBookmark, Bookmark>(
        [&](Bookmark** v) { return Object().Add(name, range.Get(), v); });
}
std::int32_t CBookmarks::DefaultSorting() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_DefaultSorting(v); });
}
void CBookmarks::SetDefaultSorting(std::int32_t sorting) const {
    ThrowIfFailed(Object().put_DefaultSorting(sorting));
}
CBookmarkEnumerator CBookmarks::NewEnum() const {
    return GetObject<CBookmarkEnumerator, BookmarkEnumerator>(
        [&](BookmarkEnumerator** v) { return Object().get__NewEnum(v); });
}

void CReplacement::ClearFormatting() const {
    ThrowIfFailed(Object().ClearFormatting());
}
std::u16string CReplacement::Text() const {
    return GetValue<std::u16string>([&](std::u16string* v) { return Object().get_Text(v); });
}
void CReplacement::SetText(const std::u16string& text) const {
    ThrowIfFailed(Object().put_Text(text));
}

void CFind::ClearFormatting() const {
    ThrowIfFailed(Object().ClearFormatting());
}
std::u16string CFind::Text() const {
    return GetValue<std::u16string>([&](std::u16string* v) { return Object().get_Text(v); });
}
void CFind::SetText(const std::u16string& text) const {
    ThrowIfFailed(Object().put_Text(text));
}
CReplacement CFind::Replacement() const {
    return GetObject<CReplacement, word::Replacement>(
        [&](word::Replacement** v) { return Object().get_Replacement(v); });
}
void CFind::SetMatchCase(bool value) const {
    ThrowIfFailed(Object().put_MatchCase(value));
}
void CFind::SetMatchWholeWord(bool value) const {
    ThrowIfFailed(Object().put_MatchWholeWord(value));
}
void CFind::SetMatchWildcards(bool value) const {
    ThrowIfFailed(Object().put_MatchWildcards(value));
}
void CFind::SetMatchByte(bool value) const {
    ThrowIfFailed(Object().put_MatchByte(value));
}
void CFind::SetMatchSoundsLike(bool value) const {
    ThrowIfFailed(Object().put_MatchSoundsLike(value));
}
void CFind::SetMatchAllWordForms(bool value) const {
    ThrowIfFailed(Object().put_MatchAllWordForms(value));
}
void CFind::SetForward(bool value) const {
    ThrowIfFailed(Object().put_Forward(value));
}
void CFind::SetWrap(WdFindWrap wrap) const {
    ThrowIfFailed(Object().put_Wrap(wrap));
}
void CFind::SetFormat(bool value) const {
    ThrowIfFailed(Object().put_Format(value));
}
bool CFind::Execute(const FindExecuteArgs& args) const {
    return GetValue<bool>([&](bool* v) { return Object().Execute(args, v); });
}
bool CFind::Execute(const std::u16string& findText) const {
    FindExecuteArgs args;
    args.m_findText = findText;
    return Execute(args);
}

std::int32_t CSelection::Type() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_Type(v); });
}
std::int32_t CSelection::Start() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_Start(v); });
}
void CSelection::SetStart(std::int32_t start) const {
    ThrowIfFailed(Object().put_Start(start));
}
std::int32_t CSelection::End() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_End(v); });
}
void CSelection::SetEnd(std::int32_t end) const {
    ThrowIfFailed(Object().put_End(end));
}
void CSelection::SetRange(std::int32_t start, std::int32_t end) const {
    ThrowIfFailed(Object().SetRange(start, end));
}
CRange CSelection::Range() const {
    return GetObject<CRange, word::Range>([&](word::Range** v) { return Object().get_Range(v); });
}
std::u16string CSelection::Text() const {
    return GetValue<std::u16string>([&](std::u16string* v) { return Object().get_Text(v); });
}
CFind CSelection::Find() const {
    return GetObject<CFind, word::Find>([&](word::Find** v) { return Object().get_Find(v); });
}
CFont CSelection::Font() const {
    return GetObject<CFont, _Font>([&](_Font** v) { return Object().get_Font(v); });
}
CParagraphs CSelection::Paragraphs() const {
    return GetObject<CParagraphs, word::Paragraphs>(
        [&](word::Paragraphs** v) { return Object().get_Paragraphs(v); });
}
CParagraphFormat CSelection::ParagraphFormat() const {
    return GetObject<CParagraphFormat, _ParagraphFormat>(
        [&](_ParagraphFormat** v) { return Object().get_ParagraphFormat(v); });
}
void CSelection::CopyFormat() const {
    ThrowIfFailed(Object().CopyFormat());
}
void CSelection::PasteFormat() const {
    ThrowIfFailed(Object().PasteFormat());
}

bool CView::ShowHiddenText() const {
    return GetValue<bool>([&](bool* v) { return Object().get_ShowHiddenText(v); });
}
void CView::SetShowHiddenText(bool show) const {
    ThrowIfFailed(Object().put_ShowHiddenText(show));
}
bool CView::ShowAll() const {
    return GetValue<bool>([&](bool* v) { return Object().get_ShowAll(v); });
}
void CView::SetShowAll(bool show) const {
    ThrowIfFailed(Object().put_ShowAll(show));
}

CView CWindow::View() const {
    return GetObject<CView, word::View>([&](word::View** v) { return Object().get_View(v); });
}
void CWindow::ScrollIntoView(const CRange& range, bool start) const {
    ThrowIfFailed(Object().ScrollIntoView(range.Get(), start));
}

std::u16string CFileDialog::InitialFileName() const {
    return GetValue<std::u16string>(
        [&](std::u16string* v) { return Object().get_InitialFileName(v); });
}
void CFileDialog::SetInitialFileName(const std::u16string& name) const {
    ThrowIfFailed(Object().put_InitialFileName(name));
}
std::int32_t CFileDialog::Show() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().Show(v); });
}
void CFileDialog::Execute() const {
    ThrowIfFailed(Object().Execute());
}
CFileDialogSelectedItems CFileDialog::SelectedItems() const {
    return GetObject<CFileDialogSelectedItems, word::FileDialogSelectedItems>(
        [&](word::FileDialogSelectedItems** v) { return Object().get_SelectedItems(v); });
}

std::int32_t CFileDialogSelectedItems::Count() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_Count(v); });
}
std::u16string CFileDialogSelectedItems::Item(std::int32_t index) const {
    return GetValue<std::u16string>([&](std::u16string* v) { return Object().Item(index, v); });
}

std::int32_t CFields::Count() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_Count(v); });
}
std::int32_t CFields::Update() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().Update(v); });
}

std::u16string CDocument::Name() const {
    return GetValue<std::u16string>([&](std::u16string* v) { return Object().get_Name(v); });
}
std::u16string CDocument::FullName() const {
    return GetValue<std::u16string>([&](std::u16string* v) { return Object().get_FullName(v); });
}
CBookmarks CDocument::Bookmarks() const {
    return GetObject<CBookmarks, word::Bookmarks>(
        [&](word::Bookmarks** v) { return Object().get_Bookmarks(v); });
}
CParagraphs CDocument::Paragraphs() const {
    return GetObject<CParagraphs, word::Paragraphs>(
        [&](word::Paragraphs** v) { return Object().get_Paragraphs(v); });
}
CSentences CDocument::Sentences() const {
    return GetObject<CSentences, word::Sentences>(
        [&](word::Sentences** v) { return Object().get_Sentences(v); });
}
CFields CDocument::Fields() const {
    return GetObject<CFields, word::Fields>(
        [&](word::Fields** v) { return Object().get_Fields(v); });
}
CRange CDocument::Content() const {
    return GetObject<CRange, word::Range>([&](word::Range** v) { return Object().get_Content(v); });
}
CRange CDocument::Range(std::int32_t start, std::int32_t end) const {
    return GetObject<CRange, word::Range>(
        [&](word::Range** v) { return Object().Range(start, end, v); });
}
CWindow CDocument::ActiveWindow() const {
    return GetObject<CWindow, Window>([&](Window** v) { return Object().get_ActiveWindow(v); });
}
void CDocument::SaveAs(const std::u16string& fileName) const {
    ThrowIfFailed(Object().SaveAs(fileName));
}

void CDocument::Save() const {
    ThrowIfFailed(Object().Save());
}

void CDocument::Close(WdSaveOptions saveChanges) const {
    ThrowIfFailed(Object().Close(saveChanges));
}

std::int32_t CDocuments::Count() const {
    return GetValue<std::int32_t>([&](std::int32_t* v) { return Object().get_Count(v); });
}
CDocument CDocuments::Item(std::int32_t index) const {
    return GetObject<CDocument, _Document>([&](_Document** v) { return Object().Item(index, v); });
}
CDocument CDocuments::Add(const std::u16string& templateName) const {
    return GetObject<CDocument, _Document>(
        [&](_Document** v) { return Object().Add(templateName, v); });
}
CDocument CDocuments::Open(const std::u16string& fileName) const {
    return GetObject<CDocument, _Document>(
        [&](_Document** v) { return Object().Open(fileName, v); });
}

CDocument CApplication::ActiveDocument() const {
    return GetObject<CDocument, _Document>(
        [&](_Document** v) { return Object().get_ActiveDocument(v); });
}
CDocuments CApplication::Documents() const {
    return GetObject<CDocuments, word::Documents>(
        [&](word::Documents** v) { return Object().get_Documents(v); });
}
CWindow CApplication::ActiveWindow() const {
    return GetObject<CWindow, Window>([&](Window** v) { return Object().get_ActiveWindow(v); });
}
CSelection CApplication::Selection() const {
    return GetObject<CSelection, word::Selection>(
        [&](word::Selection** v) { return Object().get_Selection(v); });
}
bool CApplication::ScreenUpdating() const {
    return GetValue<bool>([&](bool* v) { return Object().get_ScreenUpdating(v); });
}
void CApplication::SetScreenUpdating(bool updating) const {
    ThrowIfFailed(Object().put_ScreenUpdating(updating));
}
void CApplication::ScreenRefresh() const {
    ThrowIfFailed(Object().ScreenRefresh());
}
float CApplication::LinesToPoints(float lines) const {
    return GetValue<float>([&](float* v) { return Object().LinesToPoints(lines, v); });
}
CFileDialog CApplication::FileDialog(MsoFileDialogType type) const {
    return GetObject<CFileDialog, word::FileDialog>(
        [&](word::FileDialog** v) { return Object().get_FileDialog(type, v); });
}
std::uint32_t CApplication::Advise(com::IDispatch* sink) const {
    return GetValue<std::uint32_t>([&](std::uint32_t* v) { return Object().Advise(sink, v); });
}
void CApplication::Unadvise(std::uint32_t cookie) const {
    ThrowIfFailed(Object().Unadvise(cookie));
}

}  // namespace quillora::word
