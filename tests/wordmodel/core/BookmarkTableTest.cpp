#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "wordmodel/core/BookmarkTable.h"

namespace quillora::wordmodel {
namespace {

std::u16string Key(int number) {
    const std::string digits = "b" + std::to_string(number);
    return {digits.begin(), digits.end()};
}

std::shared_ptr<BookmarkEntry> Entry(int number) {
    auto entry = std::make_shared<BookmarkEntry>();
    entry->m_key = Key(number);
    entry->m_name = entry->m_key;
    return entry;
}

// Enough keys to grow the table several times and to put long probe runs (some wrapping round
// the end of the array) behind the keys that are then erased: every key left must still be found.
TEST(BookmarkTableTest, ErasingKeepsEveryOtherKeyReachable) {
    constexpr int kKeys = 3000;
    CBookmarkTable table;
    for (int i = 0; i < kKeys; ++i) {
        table.Insert(Entry(i));
    }
    for (int i = 0; i < kKeys; i += 3) {
        table.Erase(Key(i));
    }
    table.Erase(u"never added");
    EXPECT_EQ(table.Size(), static_cast<std::size_t>(kKeys - kKeys / 3));
    EXPECT_EQ(table.Entries().size(), table.Size());
    for (int i = 0; i < kKeys; ++i) {
        const auto found = table.Find(Key(i));
        if (i % 3 == 0) {
            EXPECT_EQ(found, nullptr) << i;
        } else {
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(found->m_key, Key(i));
        }
    }
    // Erased keys can come back.
    table.Insert(Entry(0));
    EXPECT_NE(table.Find(Key(0)), nullptr);
}

TEST(BookmarkTableTest, EmptyTableFindsNothing) {
    CBookmarkTable table;
    EXPECT_EQ(table.Find(u"b1"), nullptr);
    table.Erase(u"b1");
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_TRUE(table.Entries().empty());
}

}  // namespace
}  // namespace quillora::wordmodel
