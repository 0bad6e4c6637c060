#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "tests/wordmodel/ModelFixture.h"
#include "wordmodel/ModelBookmarks.h"

namespace quillora::wordmodel {
namespace {

using testing::CModelFixture;

struct BookmarkEdit {
    const char* m_what;
    std::int32_t m_start;
    std::int32_t m_end;
    std::u16string m_text;
    bool m_survives;
    std::int32_t m_bookmarkStart;
    std::int32_t m_bookmarkEnd;
};

// Word's bookmark behaviour: text added inside a bookmarked item becomes part of it, and deleting
// the bookmarked text deletes the bookmark. At the boundaries, text added right at the start
// joins the bookmark and text added right after its end stays outside.
TEST(BookmarkTest, FollowsInsertionsAndDeletionsAroundIt) {
    const BookmarkEdit kEdits[] = {
        {"insert before", 1, 1, u"ab", true, 5, 9},
        {"insert at start", 3, 3, u"ab", true, 3, 9},
        {"insert inside", 5, 5, u"ab", true, 3, 9},
        {"insert at end", 7, 7, u"ab", true, 3, 7},
        {"insert after", 8, 8, u"ab", true, 3, 7},
        {"delete before", 0, 2, u"", true, 1, 5},
        {"delete over start", 2, 4, u"", true, 2, 5},
        {"delete inside", 4, 6, u"", true, 3, 5},
        {"delete over end", 6, 9, u"", true, 3, 6},
        {"delete its text", 3, 7, u"", false, 0, 0},
        {"delete around it", 1, 9, u"", false, 0, 0},
        {"replace its text", 3, 7, u"new", false, 0, 0},
    };
    for (const BookmarkEdit& edit : kEdits) {
        SCOPED_TRACE(edit.m_what);
        CModelFixture fixture({u"0123456789"});
        const auto document = fixture.Document();
        document.Bookmarks().Add(u"Mark", document.Range(3, 7));
        document.Range(edit.m_start, edit.m_end).SetText(edit.m_text);
        ASSERT_EQ(document.Bookmarks().Exists(u"Mark"), edit.m_survives);
        if (edit.m_survives) {
            const auto bookmark = document.Bookmarks().Item(u"Mark");
            EXPECT_EQ(bookmark.Start(), edit.m_bookmarkStart);
            EXPECT_EQ(bookmark.End(), edit.m_bookmarkEnd);
        }
    }
}

TEST(BookmarkTest, CollapsedBookmarkMovesOnlyWithEditsBeforeIt) {
    CModelFixture fixture({u"0123456789"});
    const auto document = fixture.Document();
    const auto counter = document.Bookmarks().Add(u"TRB_ID", document.Range(7, 7));
    document.Range(7, 7).SetText(u"x");
    EXPECT_EQ(counter.Start(), 7);
    document.Range(2, 2).SetText(u"yy");
    EXPECT_EQ(counter.Start(), 9);
    EXPECT_EQ(counter.End(), 9);
    document.Range(0, 4).Delete();
    EXPECT_TRUE(document.Bookmarks().Exists(u"TRB_ID"));
    EXPECT_EQ(counter.Start(), 5);
}

TEST(BookmarkTest, AddFollowsWordsNameRules) {
    const struct {
        std::u16string m_name;
        bool m_valid;
    } kNames[] = {
        {u"TRF_12", true},
        {u"x", true},
        {u"名称_1", true},
        {u"1abc", false},
        {u"_hidden", false},
        {u"two words", false},
        {u"a-b", false},
        {u"", false},
        {std::u16string(40, u'a'), true},
        {std::u16string(41, u'a'), false},
    };
    for (const auto& entry : kNames) {
        CModelFixture fixture;
        const auto bookmarks = fixture.Document().Bookmarks();
        try {
            bookmarks.Add(entry.m_name, fixture.Document().Range(0, 1));
            EXPECT_TRUE(entry.m_valid) << std::string(entry.m_name.begin(), entry.m_name.end());
        } catch (const com::ComError& error) {
            EXPECT_FALSE(entry.m_valid);
            EXPECT_TRUE(com::Failed(error.Error()));
        }
    }
}

TEST(BookmarkTest, NamesIgnoreCaseAndAddingAnExistingNameMovesIt) {
    CModelFixture fixture({u"0123456789"});
    const auto document = fixture.Document();
    const auto bookmarks = document.Bookmarks();
    const auto first = bookmarks.Add(u"Intro", document.Range(0, 2));
    EXPECT_TRUE(bookmarks.Exists(u"INTRO"));
    EXPECT_FALSE(bookmarks.Exists(u"Intr"));
    bookmarks.Add(u"Intro", document.Range(4, 6));
    EXPECT_EQ(bookmarks.Count(), 1);
    EXPECT_EQ(first.Start(), 4);
    EXPECT_THROW(bookmarks.Item(u"Missing"), com::ComError);
}

std::vector<std::u16string> Names(const word::CBookmarks& bookmarks) {
    std::vector<std::u16string> names;
    const auto walk = bookmarks.NewEnum();
    for (auto bookmark = walk.Next(); bookmark; bookmark = walk.Next()) {
        names.push_back(bookmark.Name());
    }
    return names;
}

TEST(BookmarkTest, EnumeratesByNameUnlessSortedByLocation) {
    CModelFixture fixture({u"aaaa", u"bbbb", u"cccc"});
    const auto document = fixture.Document();
    const auto all = document.Bookmarks();
    all.Add(u"TRT_1", document.Range(5, 10));
    all.Add(u"TRF_1", document.Range(0, 5));
    all.Add(u"Beta", document.Range(10, 12));
    all.Add(u"alpha", document.Range(12, 12));

    EXPECT_EQ(all.DefaultSorting(), word::wdSortByName);
    EXPECT_EQ(Names(all), (std::vector<std::u16string>{u"alpha", u"Beta", u"TRF_1", u"TRT_1"}));
    all.SetDefaultSorting(word::wdSortByLocation);
    EXPECT_EQ(Names(all), (std::vector<std::u16string>{u"TRF_1", u"TRT_1", u"Beta", u"alpha"}));
    EXPECT_EQ(all.Item(2).Name(), u"TRT_1");

    // A range holds the bookmarks that overlap it; one that only touches it is not included.
    const auto second = document.Paragraphs().Item(2).Range().Bookmarks();
    EXPECT_EQ(Names(second), (std::vector<std::u16string>{u"TRT_1"}));
    const auto third = document.Paragraphs().Item(3).Range().Bookmarks();
    EXPECT_EQ(Names(third), (std::vector<std::u16string>{u"alpha", u"Beta"}));
    // A collapsed range holds the bookmarks around it and those starting at it.
    const auto caret = document.Range(5, 5).Bookmarks();
    EXPECT_EQ(Names(caret), (std::vector<std::u16string>{u"TRT_1"}));
}

// A range's collection is found from the positions near the range, not by visiting every
// bookmark; after any mix of edits it must hold exactly the bookmarks that overlap the range.
TEST(BookmarkTest, RangeCollectionsMatchEveryBookmarkOverlappingThem) {
    CModelFixture fixture({u"alpha beta", u"gamma delta", u"epsilon", u"zeta eta theta"});
    const auto document = fixture.Document();
    std::mt19937 random(20261213);
    auto below = [&](std::int32_t limit) {
        return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(limit));
    };
    for (int step = 0; step < 400; ++step) {
        const std::int32_t length = fixture.Story().Length();
        const std::int32_t a = below(length);
        const std::int32_t b = std::min(length, a + below(12));
        const std::string n = std::to_string(below(25));
        const std::u16string name = u"B" + std::u16string(n.begin(), n.end());
        switch (below(5)) {
            case 0:
                document.Bookmarks().Add(name, document.Range(a, below(4) == 0 ? a : b));
                break;
            case 1:
                document.Range(a, a).SetText(below(2) == 0 ? u"xy" : u"\r");
                break;
            case 2:
                document.Range(a, b).Delete();
                break;
            case 3:
                if (document.Bookmarks().Exists(name)) {
                    document.Bookmarks().Item(name).SetStart(a);
                }
                break;
            default:
                if (document.Bookmarks().Exists(name)) {
                    document.Bookmarks().Item(name).Delete();
                }
        }
        const std::int32_t start = below(fixture.Story().Length());
        const std::int32_t end = std::min(fixture.Story().Length(), start + below(20));
        std::set<std::u16string> expected;
        const auto walk = document.Bookmarks().NewEnum();
        for (auto bookmark = walk.Next(); bookmark; bookmark = walk.Next()) {
            if (BookmarkInRange({bookmark.Start(), bookmark.End()}, {start, end})) {
                expected.insert(bookmark.Name());
            }
        }
        const auto found = Names(document.Range(start, end).Bookmarks());
        ASSERT_EQ(std::set<std::u16string>(found.begin(), found.end()), expected) << step;
    }
}

TEST(BookmarkTest, WalkSurvivesDeletingTheTextOfEveryBookmark) {
    CModelFixture fixture({u"one", u"uno", u"two", u"dos"});
    const auto document = fixture.Document();
    const auto all = document.Bookmarks();
    for (int pair = 0; pair < 2; ++pair) {
        const std::string n = std::to_string(pair + 1);
        all.Add(u"TRF_" + std::u16string(n.begin(), n.end()),
                document.Paragraphs().Item(2 * pair + 1).Range());
        all.Add(u"TRT_" + std::u16string(n.begin(), n.end()),
                document.Paragraphs().Item(2 * pair + 2).Range());
    }
    const auto walk = all.NewEnum();
    int visited = 0;
    for (auto bookmark = walk.Next(); bookmark; bookmark = walk.Next()) {
        ++visited;
        if (bookmark.Name().starts_with(u"TRF_")) {
            bookmark.Range().Delete();
        }
    }
    EXPECT_EQ(visited, 4);
    EXPECT_EQ(fixture.Text(), u"uno\rdos\r");
    EXPECT_EQ(Names(all), (std::vector<std::u16string>{u"TRT_1", u"TRT_2"}));
}

TEST(BookmarkTest, DeletedBookmarkObjectReportsWordsError) {
    CModelFixture fixture;
    const auto bookmark =
        fixture.Document().Bookmarks().Add(u"Gone", fixture.Document().Range(0, 2));
    bookmark.Delete();
    EXPECT_FALSE(fixture.Document().Bookmarks().Exists(u"Gone"));
    EXPECT_EQ(fixture.Text(), u"Hello\r");
    EXPECT_THROW(bookmark.Start(), com::ComError);
}

}  // namespace
}  // namespace quillora::wordmodel
