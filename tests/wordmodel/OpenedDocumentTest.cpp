#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text/Convert.h"
#include "platform/word/Wrappers.h"
#include "wordmodel/ModelApplication.h"

namespace quillora::wordmodel {
namespace {

// What the add-in does with a document opened from a real file: find, replace, bookmark.
class COpenedDocument {
public:
    explicit COpenedDocument(const std::string& fixture)
        : m_application(MakeObject<CModelApplication>()) {
        const auto path = std::filesystem::path(QUILLORA_DOCX_FIXTURES) / fixture;
        m_document = m_application.Documents().Open(text::Utf8ToUtf16(path.string()));
    }

    word::CApplication m_application;
    word::CDocument m_document;
};

TEST(OpenedDocumentTest, FindSelectsHitsInTextAndTableCells) {
    COpenedDocument opened("libreoffice.docx");
    const word::CSelection selection = opened.m_application.Selection();
    const word::CFind find = selection.Find();
    EXPECT_TRUE(find.Execute(u"Cell B1"));
    EXPECT_EQ(selection.Text(), u"Cell B1");
    // Over a paragraph mark into the next paragraph, round from the start; then a wildcard.
    word::FindExecuteArgs args;
    args.m_findText = u"item^pN";
    args.m_matchWildcards = false;
    args.m_wrap = word::wdFindContinue;
    EXPECT_TRUE(find.Execute(args));
    EXPECT_EQ(selection.Text(), u"item\rN");
    args.m_findText = u"<[0-9]>";
    args.m_matchWildcards = true;
    EXPECT_TRUE(find.Execute(args));
    EXPECT_EQ(selection.Text(), u"1");
}

TEST(OpenedDocumentTest, ReplaceAllAndBookmarksFollowEditsThroughASave) {
    COpenedDocument opened("libreoffice.docx");
    const word::CSelection selection = opened.m_application.Selection();
    selection.SetRange(0, 0);
    word::FindExecuteArgs args;
    args.m_findText = u"item";
    args.m_replaceWith = u"entry";
    args.m_replace = word::wdReplaceAll;
    args.m_wrap = word::wdFindContinue;
    EXPECT_TRUE(selection.Find().Execute(args));
    const word::CBookmarks bookmarks = opened.m_document.Bookmarks();
    ASSERT_TRUE(bookmarks.Exists(u"Intro"));
    const word::CRange intro = bookmarks.Item(u"Intro").Range();
    EXPECT_EQ(intro.Text(), u"Bookmarked text");
    opened.m_document.Range(0, 0).SetText(u"Inserted before. ");
    EXPECT_EQ(bookmarks.Item(u"Intro").Range().Text(), u"Bookmarked text");

    const auto saved = std::filesystem::path(::testing::TempDir()) / "replaced.docx";
    opened.m_document.SaveAs(text::Utf8ToUtf16(saved.string()));
    const word::CDocument reopened =
        opened.m_application.Documents().Open(text::Utf8ToUtf16(saved.string()));
    EXPECT_EQ(reopened.Content().Text(), opened.m_document.Content().Text());
    EXPECT_NE(reopened.Content().Text().find(u"First entry\rNested entry"), std::u16string::npos);
    EXPECT_EQ(reopened.Bookmarks().Item(u"Intro").Range().Text(), u"Bookmarked text");
}

}  // namespace
}  // namespace quillora::wordmodel
