#include <fstream>

#include "HeadlessEnvironment.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Shell.h"
#include "tests/support/TempFolder.h"

namespace quillora::ui {
namespace {

class ShellTest : public HeadlessTest {};

TEST_F(ShellTest, OnlyWebAddressesReachTheBrowser) {
    struct Case {
        std::u16string_view url;
        bool opened;
    };
    const Case cases[] = {
        {u"https://example.com/doc/#/corpus", true},
        {u"HTTP://example.com", true},
        {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false},
        {u"https://", false},
        {u"https:///path", false},
        {u"https://example.com/a b", false},
        {u"https://example.com/\n--help", false},
        {u"-https://example.com", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenUrlInBrowser(c.url), c.opened) << std::string(c.url.begin(), c.url.end());
    }
    EXPECT_EQ(headless::OpenedTargets(),
              (std::vector<std::string>{"https://example.com/doc/#/corpus", "HTTP://example.com"}));
}

TEST_F(ShellTest, FoldersMustExistAndAreHandedOverAbsolute) {
    const testsupport::CTempFolder folder;
    const auto file = folder.Path() / "file.txt";
    std::ofstream(file) << "x";
    EXPECT_TRUE(OpenFolder(folder.Path().u16string()));
    EXPECT_FALSE(OpenFolder(u"/no/such/folder"));
    EXPECT_FALSE(OpenFolder(file.u16string())) << "a file is not a folder";
    ASSERT_EQ(headless::OpenedTargets().size(), 1u);
    EXPECT_EQ(headless::OpenedTargets()[0].front(), '/');
}

TEST_F(ShellTest, WaitCursorIsRestoredToThePreviousOne) {
    const CursorKind before = SetCursor(CursorKind::Wait);
    EXPECT_EQ(GetCursor(), CursorKind::Wait);
    EXPECT_EQ(SetCursor(before), CursorKind::Wait);
    EXPECT_EQ(GetCursor(), before);
}

}  // namespace
}  // namespace quillora::ui
