#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/text/Convert.h"
#include "tests/wordmodel/ModelFixture.h"
#include "wordmodel/docx/DocxPackage.h"

namespace quillora::wordmodel {
namespace {

using testing::CModelFixture;

// A sink of the application events, as an add-in advises one: it records them as text and can
// cancel saves and closes.
class CEventRecorder : public CComObject<com::IDispatch> {
public:
    com::HRESULT GetTypeInfoCount(std::uint32_t* count) override {
        *count = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(std::uint32_t, com::LCID, com::ITypeInfo**) override {
        return com::E_NOTIMPL;
    }
    com::HRESULT GetIDsOfNames(const com::IID&, char16_t**, std::uint32_t, com::LCID,
                               com::DISPID*) override {
        return com::DISP_E_UNKNOWNNAME;
    }
    com::HRESULT Invoke(com::DISPID id, const com::IID&, com::LCID, std::uint16_t,
                        com::DISPPARAMS* params, com::VARIANT*, com::EXCEPINFO*,
                        std::uint32_t*) override {
        using Events = word::ApplicationEvents2;
        switch (id) {
            case Events::kDocumentChange:
                EXPECT_EQ(params->cArgs, 0u);
                m_events.push_back(u"change");
                break;
            case Events::kDocumentOpen:
                m_events.push_back(u"open " + Name(params->rgvarg[0]));
                break;
            case Events::kDocumentBeforeSave:
                // Arguments come last first: Cancel, SaveAsUI, then the document.
                EXPECT_EQ(params->rgvarg[1].vt, com::VT_BOOL | com::VT_BYREF);
                m_events.push_back(
                    std::u16string(u"save ") +
                    (*params->rgvarg[1].pboolVal == com::VARIANT_TRUE ? u"ui " : u"") +
                    Name(params->rgvarg[2]));
                *params->rgvarg[0].pboolVal = m_cancel ? com::VARIANT_TRUE : com::VARIANT_FALSE;
                break;
            case Events::kDocumentBeforeClose:
                m_events.push_back(u"close " + Name(params->rgvarg[1]));
                *params->rgvarg[0].pboolVal = m_cancel ? com::VARIANT_TRUE : com::VARIANT_FALSE;
                break;
            default:
                ADD_FAILURE() << "unexpected event " << id;
        }
        return com::S_OK;
    }

    std::vector<std::u16string> m_events;
    bool m_cancel = false;

private:
    // The name of the document a by-reference dispatch argument points at.
    static std::u16string Name(const com::VARIANT& argument) {
        EXPECT_EQ(argument.vt, com::VT_DISPATCH | com::VT_BYREF);
        word::_Document* document = nullptr;
        if (com::Failed(
                (*argument.ppdispVal)
                    ->QueryInterface(word::_Document::kIid, reinterpret_cast<void**>(&document)))) {
            return u"?";
        }
        return word::CDocument(com::ComPtr<word::_Document>::Attach(document)).Name();
    }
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

TEST(ApplicationTest, HostObjectIsADispatchThatAnswersForTheApplication) {
    // An add-in receives the application as an IDispatch and asks it for _Application.
    auto application = MakeObject<CModelApplication>();
    com::IDispatch* host = application.Get();
    void* asked = nullptr;
    ASSERT_EQ(host->QueryInterface(word::_Application::kIid, &asked), com::S_OK);
    EXPECT_EQ(asked, static_cast<word::_Application*>(application.Get()));
    static_cast<word::_Application*>(asked)->Release();
    ASSERT_EQ(host->QueryInterface(com::IDispatch::kIid, &asked), com::S_OK);
    static_cast<com::IDispatch*>(asked)->Release();
    EXPECT_EQ(host->QueryInterface(word::_Document::kIid, &asked), com::E_NOINTERFACE);
    EXPECT_THROW(word::CApplication(application).ActiveDocument(), com::ComError);
}

// Model objects are counted like every other COM object of the module: the creator holds the
// only reference, and the object goes when the last one is released.
TEST(ApplicationTest, ModelObjectsLiveExactlyAsLongAsTheirReferences) {
    const std::int32_t before = com::ThisModuleLock().Count();
    {
        auto application = MakeObject<CModelApplication>();
        EXPECT_EQ(com::ThisModuleLock().Count(), before + 1);
        EXPECT_EQ(application->AddRef(), 2u);
        EXPECT_EQ(application->Release(), 1u);
        const word::CRange range = CModelFixture().Document().Content();
        EXPECT_GT(com::ThisModuleLock().Count(), before + 1);
    }
    EXPECT_EQ(com::ThisModuleLock().Count(), before);
}

// The host object binds no members late: names are unknown and calls find no member.
TEST(ApplicationTest, LateBindingOnTheHostObjectFindsNoMembers) {
    auto application = MakeObject<CModelApplication>();
    com::IDispatch* host = application.Get();
    char16_t name[] = u"ActiveDocument";
    char16_t* names[] = {name};
    com::DISPID id = 0;
    EXPECT_EQ(host->GetIDsOfNames(com::IID{}, names, 1, 0, &id), com::DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, com::DISPID_UNKNOWN);
    com::DISPPARAMS none{};
    EXPECT_EQ(
        host->Invoke(1, com::IID{}, 0, com::DISPATCH_PROPERTYGET, &none, nullptr, nullptr, nullptr),
        com::DISP_E_MEMBERNOTFOUND);
    std::uint32_t count = 1;
    EXPECT_EQ(host->GetTypeInfoCount(&count), com::S_OK);
    EXPECT_EQ(count, 0u);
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
                                           u"close Opened.docx", u"close Opened.docx", u"change"}));
    EXPECT_THROW(word::CApplication(application).Unadvise(cookie), com::ComError);
}

TEST(ApplicationTest, KeepsScreenWindowAndViewSettings) {
    CModelFixture fixture({u"one", u"two"});
    const auto application = fixture.Application();
    application.SetScreenUpdating(false);
    EXPECT_FALSE(application.ScreenUpdating());
    application.ScreenRefresh();
    application.ScreenRefresh();
    EXPECT_EQ(fixture.Model().RefreshCount(), 2);

    const auto view = fixture.Document().ActiveWindow().View();
    view.SetShowHiddenText(true);
    view.SetShowAll(true);
    EXPECT_TRUE(application.ActiveWindow().View().ShowHiddenText());
    view.SetShowAll(false);
    EXPECT_FALSE(fixture.ModelDocument()->View().m_showAll);

    const auto second = fixture.Document().Paragraphs().Item(2).Range();
    application.ActiveWindow().ScrollIntoView(second, true);
    EXPECT_EQ(fixture.ModelDocument()->ScrolledTo(), 4);
}

TEST(ApplicationTest, SelectionTypeTellsCaretTextPictureAndSelectedObjects) {
    const std::u16string text = std::u16string(u"ab") + kInlineShape + u"cd";
    CModelFixture fixture({text});
    const auto selection = fixture.Selection();
    const struct {
        std::int32_t m_start;
        std::int32_t m_end;
        SelectedObject m_object;
        std::int32_t m_type;
    } kCases[] = {
        {1, 1, SelectedObject::None, word::wdSelectionIP},
        {0, 2, SelectedObject::None, word::wdSelectionNormal},
        {2, 3, SelectedObject::None, word::wdSelectionInlineShape},
        {1, 3, SelectedObject::None, word::wdSelectionNormal},
        {0, 4, SelectedObject::Block, word::wdSelectionBlock},
        {1, 1, SelectedObject::Block, word::wdSelectionIP},
        {3, 3, SelectedObject::Frame, word::wdSelectionFrame},
        {0, 0, SelectedObject::Shape, word::wdSelectionShape},
    };
    for (const auto& entry : kCases) {
        fixture.ModelDocument()->SetSelection({entry.m_start, entry.m_end}, SelectionOrigin::User,
                                              entry.m_object);
        EXPECT_EQ(selection.Type(), entry.m_type) << entry.m_start << "-" << entry.m_end;
    }
    selection.SetRange(0, 2);
    EXPECT_EQ(selection.Type(), word::wdSelectionNormal) << "selecting text ends the object's";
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

TEST(ApplicationTest, DocumentsOpenAndSaveDocxFilesWithWordsEvents) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("open-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path copy = folder / "Source.docx";
    std::filesystem::copy_file(std::filesystem::path(QUILLORA_DOCX_FIXTURES) / "pandoc.docx", copy,
                               std::filesystem::copy_options::overwrite_existing);
    auto model = MakeObject<CModelApplication>();
    const word::CApplication application(model);
    auto recorder = MakeObject<CEventRecorder>();
    const std::uint32_t cookie = application.Advise(recorder.Get());

    const word::CDocuments documents = application.Documents();
    const auto path = text::Utf8ToUtf16(copy.string());
    const word::CDocument opened = documents.Open(path);
    EXPECT_EQ(opened.Name(), u"Source.docx");
    EXPECT_EQ(opened.FullName(), path);
    EXPECT_EQ(documents.Count(), 1);
    const std::int32_t paragraphs = opened.Paragraphs().Count();
    EXPECT_EQ(opened.Paragraphs().First().Range().Text(), u"A heading\r");
    const word::CRange end = opened.Content();
    end.InsertParagraphAfter();
    end.Collapse(word::wdCollapseEnd);
    end.SetText(u"Added at the end");
    opened.Save();
    const auto savedAs = text::Utf8ToUtf16((folder / "Copy.docx").string());
    opened.SaveAs(savedAs);
    EXPECT_EQ(opened.Name(), u"Copy.docx");
    EXPECT_EQ(recorder->m_events,
              (std::vector<std::u16string>{u"open Source.docx", u"change", u"save Source.docx",
                                           u"save Source.docx"}));
    for (const auto& saved : {path, savedAs}) {
        const word::CDocument reopened = documents.Open(saved);
        EXPECT_EQ(reopened.Paragraphs().Count(), paragraphs + 1);
        EXPECT_EQ(reopened.Paragraphs().Last().Range().Text(), u"Added at the end\r");
    }
    EXPECT_EQ(documents.Count(), 3);

    // A file that is not a document fails with a description naming it.
    std::ofstream(folder / "broken.docx") << "not a document";
    try {
        documents.Open(text::Utf8ToUtf16((folder / "broken.docx").string()));
        ADD_FAILURE() << "opened a broken file";
    } catch (const com::ComError& error) {
        EXPECT_NE(error.Description().find(u"broken.docx: not a readable zip package"),
                  std::u16string::npos);
    }
    application.Unadvise(cookie);
}

// The parts of the package at path, by name.
std::map<std::string, std::string> PackageParts(const std::filesystem::path& path) {
    std::string bytes;
    EXPECT_EQ(docx::ReadFileBytes(path, std::size_t{64} << 20, &bytes), "");
    docx::CPackage package;
    EXPECT_EQ(package.Read(bytes, {}), "");
    std::map<std::string, std::string> parts;
    for (const docx::PackagePart& part : package.Parts()) {
        parts[part.m_name] = part.m_data;
    }
    return parts;
}

TEST(ApplicationTest, DocumentsAddBasedOnADocxMakesAnUntitledCopyOfIt) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("template-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path fixture =
        std::filesystem::path(QUILLORA_DOCX_FIXTURES) / "libreoffice.docx";
    const std::filesystem::path source = folder / "Template.docx";
    std::filesystem::copy_file(fixture, source, std::filesystem::copy_options::overwrite_existing);
    auto model = MakeObject<CModelApplication>();
    const word::CApplication application(model);
    const word::CDocuments documents = application.Documents();
    const auto templatePath = text::Utf8ToUtf16(source.string());

    const word::CDocument created = documents.Add(templatePath);
    EXPECT_EQ(created.Name(), u"Document1");
    EXPECT_EQ(created.FullName(), u"Document1") << "no file of its own";
    EXPECT_EQ(application.ActiveDocument().Get(), created.Get());
    const word::CDocument opened = documents.Open(templatePath);
    EXPECT_EQ(created.Content().Text(), opened.Content().Text());
    EXPECT_THROW(created.Save(), com::ComError) << "Save asks for a name, and none is given";

    // A template that cannot be read fails as Open does, and makes no document.
    std::ofstream(folder / "broken.docx") << "not a document";
    try {
        documents.Add(text::Utf8ToUtf16((folder / "broken.docx").string()));
        ADD_FAILURE() << "added a document from a broken file";
    } catch (const com::ComError& error) {
        EXPECT_NE(error.Description().find(u"broken.docx: not a readable zip package"),
                  std::u16string::npos);
    }
    EXPECT_EQ(documents.Count(), 2);
    EXPECT_EQ(documents.Add().Name(), u"Document2");

    // Saved under a name, it keeps every part of its template (header, footer, styles, ...).
    const word::CRange end = created.Content();
    end.InsertParagraphAfter();
    const std::filesystem::path saved = folder / "Copy.docx";
    created.SaveAs(text::Utf8ToUtf16(saved.string()));
    EXPECT_EQ(created.Name(), u"Copy.docx");
    auto expected = PackageParts(source);
    auto written = PackageParts(saved);
    ASSERT_TRUE(expected.contains("word/header1.xml"));
    expected.erase("word/document.xml");
    written.erase("word/document.xml");
    EXPECT_EQ(written, expected);
    EXPECT_EQ(PackageParts(source), PackageParts(fixture)) << "the template is left alone";
}

}  // namespace
}  // namespace quillora::wordmodel
