#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wordmodel/ModelFixture.h"

namespace quillora::wordmodel {
namespace {

using testing::CModelFixture;

// Records the application events as text and can cancel saves and closes.
class CEventRecorder : public CComObject<word::ApplicationEvents2> {
public:
    com::HRESULT DocumentOpen(word::_Document* document) override {
        m_events.push_back(u"open " +
                           word::CDocument(com::ComPtr<word::_Document>(document)).Name());
        return com::S_OK;
    }
    com::HRESULT DocumentChange() override {
        m_events.push_back(u"change");
        return com::S_OK;
    }
    com::HRESULT DocumentBeforeSave(word::_Document* document, bool* saveAsUI,
                                    bool* cancel) override {
        // What a handler sees is the document as it is before the file is written.
        m_events.push_back(std::u16string(u"save ") + (*saveAsUI ? u"ui " : u"") +
                           word::CDocument(com::ComPtr<word::_Document>(document)).Name());
        *cancel = m_cancel;
        return com::S_OK;
    }
    com::HRESULT DocumentBeforeClose(word::_Document*, bool* cancel) override {
        m_events.push_back(u"close");
        *cancel = m_cancel;
        return com::S_OK;
    }

    std::vector<std::u16string> m_events;
    bool m_cancel = false;
};

struct Saved {
    std::u16string m_path;
    std::u16string m_text;
};

TEST(ApplicationTest, SaveAsThroughTheFileDialogRaisesBeforeSaveWithSaveAsUi) {
    CModelFixture fixture({u"Report text"});
    auto recorder = MakeObject<CEventRecorder>();
    const auto application = fixture.Application();
    const std::uint32_t cookie = application.Advise(recorder.Get());
    std::vector<std::u16string> offered;
    fixture.Model().SetFileChooser(
        [&](word::MsoFileDialogType type,
            const std::u16string& initialName) -> std::optional<std::u16string> {
            EXPECT_EQ(type, word::msoFileDialogSaveAs);
            offered.push_back(initialName);
            return u"/tmp/out/" + initialName;
        });
    std::vector<Saved> saved;
    fixture.Model().SetDocumentWriter([&](CModelDocument& document, const std::u16string& path) {
        saved.push_back({path, document.Story().Text(0, document.Story().Length())});
        return com::S_OK;
    });

    const auto dialog = application.FileDialog(word::msoFileDialogSaveAs);
    dialog.SetInitialFileName(u"Report_zh.docx");
    ASSERT_EQ(dialog.Show(), word::kFileDialogChosen);
    dialog.Execute();

    EXPECT_EQ(offered, (std::vector<std::u16string>{u"Report_zh.docx"}));
    EXPECT_EQ(recorder->m_events, (std::vector<std::u16string>{u"save ui Report.docx"}));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].m_path, u"/tmp/out/Report_zh.docx");
    EXPECT_EQ(fixture.Document().Name(), u"Report_zh.docx");
    EXPECT_EQ(fixture.Document().FullName(), u"/tmp/out/Report_zh.docx");

    // A save without the dialog says so; a handler can cancel it.
    recorder->m_cancel = true;
    EXPECT_THROW(fixture.Document().SaveAs(u"/tmp/out/Other.docx"), com::ComError);
    EXPECT_EQ(recorder->m_events.back(), u"save Report_zh.docx");
    EXPECT_EQ(saved.size(), 1u);
    application.Unadvise(cookie);
}

TEST(ApplicationTest, CancelledDialogSavesNothing) {
    CModelFixture fixture;
    fixture.Model().SetFileChooser(
        [](word::MsoFileDialogType, const std::u16string&) { return std::nullopt; });
    const auto dialog = fixture.Application().FileDialog(word::msoFileDialogSaveAs);
    EXPECT_EQ(dialog.Show(), word::kFileDialogCancelled);
    EXPECT_THROW(dialog.Execute(), com::ComError);
    EXPECT_EQ(fixture.Document().Name(), u"Report.docx");
}

TEST(ApplicationTest, RaisesDocumentEventsToAdvisedSinks) {
    auto application = MakeObject<CModelApplication>();
    auto recorder = MakeObject<CEventRecorder>();
    const std::uint32_t cookie = word::CApplication(application).Advise(recorder.Get());

    const auto opened = CModelDocument::Create(u"Opened.docx");
    application->OpenDocument(opened);
    const auto created = application->NewDocument();
    application->Activate(opened);
    recorder->m_cancel = true;
    EXPECT_FALSE(application->CloseDocument(opened));
    recorder->m_cancel = false;
    EXPECT_TRUE(application->CloseDocument(opened));
    EXPECT_EQ(word::CApplication(application).ActiveDocument().Name(), u"Document1");
    word::CApplication(application).Unadvise(cookie);
    application->Activate(created);

    EXPECT_EQ(recorder->m_events,
              (std::vector<std::u16string>{u"open Opened.docx", u"change", u"change", u"change",
                                           u"close", u"close", u"change"}));
    EXPECT_THROW(word::CApplication(application).Unadvise(cookie), com::ComError);
}

TEST(ApplicationTest, SelectionCopiesAndPastesCharacterFormat) {
    CModelFixture fixture({u"Source", u"Target"});
    const auto document = fixture.Document();
    document.Range(0, 3).Font().SetName(u"Arial");
    const auto selection = fixture.Selection();
    document.Range(0, 6).Select();
    selection.CopyFormat();
    document.Range(0, 6).Font().Shading().SetBackgroundPatternColor(0x00FFFF);
    selection.SetRange(7, 14);
    selection.PasteFormat();
    EXPECT_EQ(document.Range(7, 14).Font().Name(), u"Arial");
    EXPECT_EQ(document.Range(7, 14).Font().Shading().BackgroundPatternColor(),
              word::wdColorAutomatic);
    EXPECT_FLOAT_EQ(fixture.Application().LinesToPoints(1.5f), 18.0f);
}

TEST(ApplicationTest, FieldsUpdateSequencesAndReferences) {
    CModelFixture fixture({u"Figure ?: cat", u"Figure ?: dog", u"See ?"});
    CModelDocument& model = *fixture.ModelDocument();
    model.FieldList().Add(u"SEQ Figure", {7, 8});
    model.FieldList().Add(u"SEQ Figure \\* ARABIC", {21, 22});
    model.FieldList().Add(u"REF Dog", {32, 33});
    const auto document = fixture.Document();
    document.Bookmarks().Add(u"Dog", document.Range(24, 27));
    EXPECT_EQ(document.Fields().Count(), 3);
    EXPECT_EQ(document.Fields().Update(), 0);
    EXPECT_EQ(fixture.Text(), u"Figure 1: cat\rFigure 2: dog\rSee dog\r");

    document.Bookmarks().Item(u"Dog").Delete();
    EXPECT_EQ(document.Fields().Update(), 3);
    EXPECT_EQ(document.Paragraphs().Item(3).Range().Text(), u"See Error! Bookmark not defined.\r");
}

}  // namespace
}  // namespace quillora::wordmodel
