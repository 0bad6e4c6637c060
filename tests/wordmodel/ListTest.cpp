#include <gtest/gtest.h>

#include <vector>

#include "tests/wordmodel/ModelFixture.h"

namespace quillora::wordmodel {
namespace {

using testing::CModelFixture;

struct ListedParagraph {
    std::u16string m_text;
    std::uint32_t m_list;  // 0: none, 1: numbered, 2: outline, 3: bullets
    std::int32_t m_level;
};

// A document holding the three kinds of list the tests use.
class CListFixture : public CModelFixture {
public:
    explicit CListFixture(const std::vector<ListedParagraph>& paragraphs) : CModelFixture({}) {
        ListDefinition numbered;
        numbered.m_levels[1].m_style = NumberStyle::LowerLetter;
        numbered.m_levels[1].m_numberFormat = u"%2)";
        ListDefinition outline;
        outline.m_outline = true;
        outline.m_levels[1].m_numberFormat = u"%1.%2";
        outline.m_levels[0].m_startAt = 3;
        ListDefinition bullets;
        bullets.m_levels[0].m_style = NumberStyle::Bullet;
        bullets.m_levels[0].m_numberFormat = u"\uF06C";
        bullets.m_levels[0].m_fontName = u"Wingdings";
        Story().Lists().Add(numbered);
        Story().Lists().Add(outline);
        Story().Lists().Add(bullets);
        for (const ListedParagraph& paragraph : paragraphs) {
            ParagraphFormat format;
            format.m_listId = paragraph.m_list;
            format.m_listLevel = paragraph.m_level;
            Story().AppendParagraph(paragraph.m_text, ParagraphEnd::Paragraph, format);
        }
    }
};

const std::vector<ListedParagraph> kDocument = {
    {u"Intro", 0, 0},  {u"Apple", 1, 0}, {u"Banana", 1, 0},  {u"Seed", 1, 1},    {u"Core", 1, 1},
    {u"Cherry", 1, 0}, {u"Pit", 1, 1},   {u"Chapter", 2, 0}, {u"Section", 2, 1}, {u"Point", 3, 0},
};

TEST(ListTest, ListStringsAndTypesFollowTheLevelsAndCounters) {
    CListFixture fixture(kDocument);
    const std::vector<std::pair<std::u16string, std::int32_t>> expected = {
        {u"", word::wdListNoNumbering},         {u"1.", word::wdListSimpleNumbering},
        {u"2.", word::wdListSimpleNumbering},   {u"a)", word::wdListSimpleNumbering},
        {u"b)", word::wdListSimpleNumbering},   {u"3.", word::wdListSimpleNumbering},
        {u"a)", word::wdListSimpleNumbering},   {u"3.", word::wdListOutlineNumbering},
        {u"3.1", word::wdListOutlineNumbering}, {u"\uF06C", word::wdListBullet},
    };
    const auto paragraphs = fixture.Document().Paragraphs();
    ASSERT_EQ(paragraphs.Count(), static_cast<std::int32_t>(expected.size()));
    for (std::int32_t i = 0; i < paragraphs.Count(); ++i) {
        SCOPED_TRACE(i + 1);
        const auto format = paragraphs.Item(i + 1).Range().ListFormat();
        EXPECT_EQ(format.ListString(), expected[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(format.ListType(), expected[static_cast<std::size_t>(i)].second);
    }
}

TEST(ListTest, ConvertingFromTheLastParagraphBackKeepsEveryNumber) {
    CListFixture fixture(kDocument);
    const auto paragraphs = fixture.Document().Paragraphs();
    // The translation run's walk: backwards, numbers only, symbol-font bullets left alone.
    for (auto paragraph = paragraphs.Last(); paragraph; paragraph = paragraph.Previous()) {
        const auto format = paragraph.Range().ListFormat();
        const auto type = format.ListType();
        if (type == word::wdListNoNumbering || type == word::wdListBullet ||
            type == word::wdListPictureBullet || format.ListString().starts_with(u"\uF06C")) {
            continue;
        }
        format.ConvertNumbersToText();
    }
    EXPECT_EQ(fixture.Text(),
              u"Intro\r1.\tApple\r2.\tBanana\ra)\tSeed\rb)\tCore\r3.\tCherry\ra)\tPit\r"
              u"3.\tChapter\r3.1\tSection\rPoint\r");
    EXPECT_EQ(paragraphs.Item(2).Range().ListFormat().ListType(), word::wdListNoNumbering);
    EXPECT_EQ(paragraphs.Item(10).Range().ListFormat().ListType(), word::wdListBullet);
}

TEST(ListTest, NumberStylesWriteTheirCounters) {
    const struct {
        std::int32_t m_value;
        NumberStyle m_style;
        std::u16string m_text;
    } kCases[] = {
        {4, NumberStyle::Arabic, u"4"},      {28, NumberStyle::UpperLetter, u"BB"},
        {3, NumberStyle::LowerLetter, u"c"}, {1994, NumberStyle::UpperRoman, u"MCMXCIV"},
        {9, NumberStyle::LowerRoman, u"ix"}, {5, NumberStyle::Bullet, u""},
    };
    for (const auto& entry : kCases) {
        EXPECT_EQ(FormatListNumber(entry.m_value, entry.m_style), entry.m_text);
    }
}

}  // namespace
}  // namespace quillora::wordmodel
