// Copying formatted text between documents (what an export does to write a copy) and closing a
// document without saving it.

#include <gtest/gtest.h>

#include "tests/wordmodel/ModelFixture.h"
#include "wordmodel/core/FieldList.h"

namespace quillora::wordmodel {
namespace {

using testing::CModelFixture;

// "Intro" then two numbered paragraphs in the source's second list, a hidden word, a bookmark
// over a word, a collapsed one and a field.
class CFormattedSource : public CModelFixture {
public:
    CFormattedSource() : CModelFixture({}) {
        Story().Lists().Add(ListDefinition{});
        ListDefinition letters;
        letters.m_levels[0].m_style = NumberStyle::UpperLetter;
        const std::uint32_t list = Story().Lists().Add(letters);
        Story().AppendParagraph(u"Intro hidden");
        ParagraphFormat numbered;
        numbered.m_listId = list;
        numbered.m_alignment = word::wdAlignParagraphCenter;
        Story().AppendParagraph(u"First", ParagraphEnd::Paragraph, numbered);
        Story().AppendParagraph(u"Second", ParagraphEnd::Paragraph, numbered);
        Story().ApplyCharFormat(6, 12, [](CharFormat& format) { format.m_hidden = true; });
        Story().AddBookmark(u"Word", 13, 18);
        Story().AddBookmark(u"TRB_ID", 3, 3);
        ModelDocument()->FieldList().Add(u"SEQ Figure", {19, 25});
    }
};

TEST(FormattedTextTest, AWholeDocumentCopiesIntoANewOneWithItsFormatsListsMarksAndFields) {
    const CFormattedSource source;
    const word::CDocument copy = source.Application().Documents().Add();
    copy.Content().SetFormattedText(source.Document().Content().FormattedText());

    auto& model = *source.Model().Active();
    CStory& story = model.Story();
    ASSERT_EQ(story.Text(0, story.Length()), source.Text()) << "no paragraph added at the end";
    for (std::int32_t i = 0; i < story.Length(); ++i) {
        EXPECT_EQ(story.CharFormatAt(i), source.Story().CharFormatAt(i)) << i;
        EXPECT_EQ(story.ParagraphFormatAt(i).m_alignment,
                  source.Story().ParagraphFormatAt(i).m_alignment)
            << i;
        EXPECT_EQ(story.ListString(i), source.Story().ListString(i)) << i;
    }
    for (const std::u16string name : {u"Word", u"TRB_ID"}) {
        const auto mark = story.FindBookmark(name);
        ASSERT_TRUE(mark);
        EXPECT_EQ(story.BookmarkSpan(*mark),
                  source.Story().BookmarkSpan(*source.Story().FindBookmark(name)));
    }
    ASSERT_EQ(model.FieldList().Count(), 1);
    EXPECT_EQ(model.FieldList().Code(0), u"SEQ Figure");
    EXPECT_EQ(model.FieldList().Result(0), (Span{19, 25}));

    copy.Close(word::wdDoNotSaveChanges);
    EXPECT_EQ(source.Model().Active(), source.ModelDocument()) << "the source is active again";
    EXPECT_EQ(source.Model().Documents().size(), 1u);
}

TEST(FormattedTextTest, APartCopiesIntoAnotherDocumentAtTheRange) {
    const CFormattedSource source;
    const CModelFixture target({u"Start", u"End"});
    const word::CRange at = target.Document().Range(6, 6);
    at.SetFormattedText(source.Document().Range(13, 19).FormattedText());
    EXPECT_EQ(target.Text(), u"Start\rFirst\rEnd\r");
    EXPECT_EQ(at.Start(), 6);
    EXPECT_EQ(at.End(), 12);
    EXPECT_EQ(target.Story().ListString(6), u"A.");
    const auto mark = target.Story().FindBookmark(u"Word");
    ASSERT_TRUE(mark) << "a bookmark wholly inside the copied part comes along";
    EXPECT_EQ(target.Story().BookmarkSpan(*mark), (Span{6, 11}));
    EXPECT_FALSE(target.Story().FindBookmark(u"TRB_ID")) << "one outside it does not";
}

}  // namespace
}  // namespace quillora::wordmodel
