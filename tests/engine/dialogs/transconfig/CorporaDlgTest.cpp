/*
 * Drives the corpus configuration dialog, whose tab control holds a term-library pane and a
 * translation-memory pane with the same grid layout. Run queues a script that receives both panes,
 * then opens the dialog through Trans_ShowCorporaDlg. The tests compare each grid with the
 * fixture's listing and with the lists held by the corpus library. The cases cover texts in
 * English and Chinese, a failed listing, the search filters, reordering with Up and Down,
 * mounting, the match percentage cell, and when the config file is written.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/dialogs/transconfig/CorporaDlg.h"
#include "generated/EngineResourceIds.h"
#include "platform/text/Convert.h"
#include "quillora/CorporaExports.h"
#include "tests/engine/dialogs/transconfig/CorporaDialogFixture.h"

using quillora::engine::CCorporaDlg;
using quillora::engine::CTermLibDlg;
using quillora::ui::CheckState;
using quillora::ui::IDCANCEL;
using quillora::ui::IDOK;
using quillora::ui::headless::CWindowDriver;
using quillora::ui::headless::QueueDialogScript;
using Names = std::vector<std::u16string>;

namespace quillora::testsupport {
namespace {

constexpr int kTabs = engine_ids::corpora::kTabs;
constexpr int kGrid = engine_ids::term_lib::kGrid;
// Column 0 holds the mount check box; the match column exists only in the memory pane.
constexpr int kNameColumn = 1;
constexpr int kLanguageColumn = 2;
constexpr int kMatchColumn = 3;

class CorporaDlgTest : public CorporaDialogTest {
protected:
    // Runs the corpus dialog; `play` gets the dialog, its term pane and its memory pane.
    template <typename Play>
    void Run(Play play) {
        QueueDialogScript([&](CWindowDriver& dialog) {
            // Both pane drivers are fetched once before play; switching tabs only changes which
            // pane is visible.
            CWindowDriver terms = dialog.Page(kTabs, 0);
            CWindowDriver memories = dialog.Page(kTabs, 1);
            play(dialog, terms, memories);
        });
        // This call blocks until the dialog closes, which is why the script is queued first.
        Trans_ShowCorporaDlg();
    }
};

TEST_F(CorporaDlgTest, OpensOnTheTermTabWithBothPanesListed) {
    Run([&](CWindowDriver& dialog, CWindowDriver& terms, CWindowDriver& memories) {
        EXPECT_EQ(dialog.Caption(), u"Config");
        EXPECT_EQ(dialog.Tabs(kTabs), (Names{u"Term", u"Translation memory"}));
        EXPECT_TRUE(terms.IsVisible());
        EXPECT_FALSE(memories.IsVisible());
        EXPECT_EQ(dialog.LinkUrl(engine_ids::corpora::kCorpusLink), String(135));

        EXPECT_EQ(terms.Columns(kGrid), (Names{u"Mount ", u"Corpus", u"Language "}));
        // Rows follow the order of the local choices, and unmounted libraries are listed too.
        EXPECT_EQ(Column(terms, kGrid, kNameColumn),
                  (Names{u"law", u"Law terms", u"Medical law", u"Patent", u"Odd"}));
        EXPECT_EQ(Column(terms, kGrid, kLanguageColumn),
                  (Names{u"English>>Simplified Chinese", u"Simplified Chinese>>English",
                         u"Simplified Chinese>>English", u"Simplified Chinese>>Japanese", u""}))
            << "no language cell for a language the catalogue lacks";
        // Row 0 (law) is mounted and row 2 (Medical law) is not, as the local choices set them.
        EXPECT_EQ(terms.CellCheck(kGrid, 0, 0), CheckState::Checked);
        EXPECT_EQ(terms.CellCheck(kGrid, 2, 0), CheckState::Unchecked);
        EXPECT_FALSE(terms.IsControlVisible(engine_ids::term_lib::kMatchHint));
        EXPECT_EQ(terms.Background(), ui::RGB(255, 255, 255));

        const Names languages = terms.Items(engine_ids::term_lib::kSourceCombo);
        ASSERT_EQ(languages.size(), 20u) << "an empty item and every language but \"Select\"";
        EXPECT_EQ(languages.front(), u"");
        EXPECT_EQ(languages[1], u"Simplified Chinese");
        EXPECT_EQ(languages.back(), u"Vietnamese");
        EXPECT_EQ(terms.Items(engine_ids::term_lib::kTargetCombo), languages);
        EXPECT_EQ(terms.Items(engine_ids::term_lib::kFieldCombo).size(), 12u);
        EXPECT_EQ(terms.Selection(engine_ids::term_lib::kFieldCombo), 0);

        EXPECT_TRUE(dialog.Select(kTabs, 1));
        EXPECT_TRUE(memories.IsVisible());
        EXPECT_FALSE(terms.IsVisible());
        EXPECT_EQ(memories.Columns(kGrid),
                  (Names{u"Mount ", u"Translation memory", u"Language ", u"Status"}));
        EXPECT_EQ(Column(memories, kGrid, kNameColumn), (Names{u"Memory A", u"Memory B"}));
        // Memory A shows the 80 from its local choice; Memory B shows 0.
        EXPECT_EQ(Column(memories, kGrid, kMatchColumn), (Names{u"80", u"0"}));
        EXPECT_TRUE(memories.IsControlVisible(engine_ids::term_lib::kMatchHint));
        EXPECT_EQ(memories.FontFace(engine_ids::term_lib::kMatchHint), u"宋体,Arial");
    });
    EXPECT_EQ(ListRequests(), 2) << "each pane lists the corpora again";
    // Listing requests carry the fixture's token as a bearer header.
    EXPECT_EQ(m_service.Requests().at(0).Header("authorization"), "bearer tok");
}

TEST_F(CorporaDlgTest, ChineseDialogTakesItsTextsFromTheChineseResources) {
    win::SetThreadUILanguage(win::kLangChinesePRC);
    Run([&](CWindowDriver& dialog, CWindowDriver& terms, CWindowDriver& memories) {
        EXPECT_EQ(dialog.Caption(), u"语料配置");
        EXPECT_EQ(dialog.Tabs(kTabs), (Names{u"术语库", u"记忆库"}));
        EXPECT_EQ(terms.Columns(kGrid), (Names{u"挂载", u"术语库", u"语言"}));
        EXPECT_EQ(memories.Columns(kGrid), (Names{u"挂载", u"记忆库", u"语言", u"匹配度%"}));
        EXPECT_EQ(memories.Text(engine_ids::term_lib::kMatchHint), u"*匹配度输入完成后，请按回车");
    });
}

TEST_F(CorporaDlgTest, FailedListingLeavesThePanesWithTheRecordsHeldSilently) {
    // A term library that the corpus client already holds; the dropped listing leaves it in place.
    _Corpora held;
    held.id = 30;
    held.name = u"Held";
    held.lasType = 1;
    m_corpora->remoteList = {held};
    FakeReply dropped;
    dropped.fault = FakeReply::Fault::DropBeforeReply;
    m_service.Answer(kListPath, dropped);
    Run([&](CWindowDriver&, CWindowDriver& terms, CWindowDriver& memories) {
        EXPECT_EQ(Column(terms, kGrid, kNameColumn), (Names{u"Held"}));
        // The memory pane stays empty because the held record is a term library.
        EXPECT_EQ(memories.RowCount(kGrid), 0);
        // Search lists again, fails again and still shows the held record. That makes three
        // listings: two from the panes opening and one from this search. No message box is shown
        // for any of the failures.
        ASSERT_TRUE(terms.Click(engine_ids::term_lib::kSearchButton));
        EXPECT_EQ(Column(terms, kGrid, kNameColumn), (Names{u"Held"}));
    });
    EXPECT_EQ(ListRequests(), 3);
    EXPECT_TRUE(ui::headless::MessageBoxes().empty());
}

TEST_F(CorporaDlgTest, SearchAppliesTheFiltersOfThePane) {
    struct Case {
        const char* name;
        std::u16string typed;
        std::u16string source;
        std::u16string target;
        std::u16string field;
        Names expected;
    };
    // Names match case-sensitively as substrings, whether the library is mounted or not, so law
    // finds law and Medical law but not Law terms. Languages are chosen by their catalogue names,
    // and the domain by its combo text, which matches the libraries listed with that field id: Law
    // terms and Odd both have field 1. An empty item clears a filter.
    const Case cases[] = {
        {"name only, case-sensitive, enabled or not",
         u"law",
         u"",
         u"",
         u"",
         {u"law", u"Medical law"}},
        {"source language",
         u"",
         u"Simplified Chinese",
         u"",
         u"",
         {u"Law terms", u"Medical law", u"Patent"}},
        {"both languages",
         u"",
         u"Simplified Chinese",
         u"English",
         u"",
         {u"Law terms", u"Medical law"}},
        {"domain by its id", u"", u"", u"", u"Legal contract", {u"Law terms", u"Odd"}},
        {"name and languages", u"Law", u"Simplified Chinese", u"English", u"", {u"Law terms"}},
        {"nothing matches", u"nothing", u"", u"", u"", {}},
        {"no criterion",
         u"",
         u"",
         u"",
         u"",
         {u"law", u"Law terms", u"Medical law", u"Patent", u"Odd"}},
    };
    Run([&](CWindowDriver&, CWindowDriver& terms, CWindowDriver&) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case sets all four filters, so nothing carries over from the case before.
            const int listed = ListRequests();
            ASSERT_TRUE(terms.Type(engine_ids::term_lib::kNameEdit, c.typed));
            ASSERT_TRUE(terms.Select(engine_ids::term_lib::kSourceCombo, c.source));
            ASSERT_TRUE(terms.Select(engine_ids::term_lib::kTargetCombo, c.target));
            ASSERT_TRUE(terms.Select(engine_ids::term_lib::kFieldCombo, c.field));
            EXPECT_EQ(ListRequests(), listed) << "a combo change searches without listing";
            ASSERT_TRUE(terms.Click(engine_ids::term_lib::kSearchButton));
            EXPECT_EQ(ListRequests(), listed + 1) << "Search lists the corpora again";
            EXPECT_EQ(Column(terms, kGrid, kNameColumn), c.expected);
        }
    });
}

TEST_F(CorporaDlgTest, CombosSearchAtOnceAndTheMemoryPaneKeepsToMemories) {
    Run([&](CWindowDriver& dialog, CWindowDriver& terms, CWindowDriver& memories) {
        // Picking a target language filters at once; Patent is the only zh>>ja library.
        ASSERT_TRUE(terms.Select(engine_ids::term_lib::kTargetCombo, u"Japanese"));
        EXPECT_EQ(Column(terms, kGrid, kNameColumn), (Names{u"Patent"}));
        ASSERT_TRUE(dialog.Select(kTabs, 1));
        // The memory pane filters only memories, so an English source leaves Memory B and no term
        // library.
        ASSERT_TRUE(memories.Select(engine_ids::term_lib::kSourceCombo, u"English"));
        EXPECT_EQ(Column(memories, kGrid, kNameColumn), (Names{u"Memory B"}));
    });
    // Only the two opening listings were made; combo changes never list again.
    EXPECT_EQ(ListRequests(), 2);
}

TEST_F(CorporaDlgTest, UpAndDownExchangeRowsAndTheirSortKeys) {
    struct Case {
        const char* name;
        int selected;  // -1: no row selected
        int link;
        std::vector<int> order;  // library ids, top to bottom
        int selectedAfter;
    };
    // Moving past either end, or moving with no row selected, changes nothing. Otherwise the
    // selected row swaps with its neighbour and the selection follows it: up on row 3 swaps
    // Medical law and Patent and selects row 2.
    const Case cases[] = {
        {"up on the first row", 0, engine_ids::term_lib::kUpLink, {12, 11, 13, 14, 15}, 0},
        {"down on the last row", 4, engine_ids::term_lib::kDownLink, {12, 11, 13, 14, 15}, 4},
        {"no selection", -1, engine_ids::term_lib::kDownLink, {12, 11, 13, 14, 15}, -1},
        {"up on row 3", 3, engine_ids::term_lib::kUpLink, {12, 11, 14, 13, 15}, 2},
        {"down on row 0", 0, engine_ids::term_lib::kDownLink, {11, 12, 13, 14, 15}, 1},
    };
    const std::vector<std::u16string> names = {u"law", u"Law terms", u"Medical law", u"Patent",
                                               u"Odd"};
    const std::vector<int> ids = {12, 11, 13, 14, 15};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the local choices with sort keys 0 to 4 in grid order before each run, so one
        // case does not see another case's swaps.
        m_corpora->localList.clear();
        for (int i = 0; i < 5; ++i) {
            _Corpora choice;
            choice.id = ids[i];
            choice.lasType = 1;
            choice.sort = i;
            m_corpora->localList.push_back(choice);
        }
        Run([&](CWindowDriver&, CWindowDriver& terms, CWindowDriver&) {
            if (c.selected >= 0) {
                ASSERT_TRUE(terms.Select(kGrid, c.selected));
            }
            ASSERT_TRUE(terms.Click(c.link));
            Names expected;
            for (std::size_t row = 0; row < c.order.size(); ++row) {
                const int id = c.order[row];
                // Maps the id to its name through the two parallel vectors.
                expected.push_back(names[std::find(ids.begin(), ids.end(), id) - ids.begin()]);
                ASSERT_NE(Remote(id), nullptr);
                EXPECT_EQ(Remote(id)->sort, static_cast<int>(row)) << "each row keeps its key";
                EXPECT_EQ(Local(id)->sort, static_cast<int>(row));
            }
            EXPECT_EQ(Column(terms, kGrid, kNameColumn), expected);
            EXPECT_EQ(terms.Selection(kGrid), c.selectedAfter);
        });
    }
}

TEST_F(CorporaDlgTest, MountingChangesTheStatusAtOnceAndOkSavesIt) {
    Run([&](CWindowDriver& dialog, CWindowDriver& terms, CWindowDriver&) {
        ASSERT_TRUE(terms.ToggleCell(kGrid, 3, 0));  // Patent on
        ASSERT_TRUE(terms.ToggleCell(kGrid, 0, 0));  // law off
        // Toggling writes the status into both the client's record and the local choice at once,
        // before any file is written.
        EXPECT_EQ(Remote(14)->status, 1);
        EXPECT_EQ(Local(14)->status, 1);
        EXPECT_EQ(Remote(12)->status, 0);
        EXPECT_EQ(Local(12)->status, 0);
        EXPECT_FALSE(ConfigFileWritten());
        // Enter closes the dialog with OK, which writes the file.
        dialog.PressEnter();
    });
    ASSERT_TRUE(ConfigFileWritten());
    // A new CConfig reads the written file back; the status lambda returns -1 for an id the file
    // lacks.
    CConfig saved;
    const std::vector<_Corpora>& written = saved.GetCorporaLib()->localList;
    auto status = [&](int id) {
        auto found = std::find_if(written.begin(), written.end(),
                                  [id](const _Corpora& c) { return c.id == id; });
        return found != written.end() ? found->status : -1;
    };
    EXPECT_EQ(status(14), 1);
    EXPECT_EQ(status(12), 0);
    // Law terms was not touched and keeps its mounted state.
    EXPECT_EQ(status(11), 1);
}

TEST_F(CorporaDlgTest, CancelWritesNothingButKeepsTheChangesInMemory) {
    Run([&](CWindowDriver& dialog, CWindowDriver& terms, CWindowDriver&) {
        ASSERT_TRUE(terms.ToggleCell(kGrid, 3, 0));
        dialog.PressEscape();
    });
    // Esc writes no file, yet the toggled local choice stays changed in memory.
    EXPECT_FALSE(ConfigFileWritten());
    EXPECT_EQ(Local(14)->status, 1);
}

TEST_F(CorporaDlgTest, PaneStillReachesItsCorporaAfterTheOtherPaneListedAgain) {
    Run([&](CWindowDriver& dialog, CWindowDriver& terms, CWindowDriver& memories) {
        // A longer listing replaces every record the memory pane shows.
        FakeReply longer;
        longer.body = R"([{"id":40,"name":"New","lasType":1},{"id":41,"name":"Newer","lasType":1},
            {"id":21,"name":"Memory A","lasType":0},{"id":22,"name":"Memory B","lasType":0},
            {"id":42,"name":"Newest","lasType":1},{"id":43,"name":"Last","lasType":1}])";
        m_service.Answer(kListPath, longer);
        // Searching in the term pane makes the new listing replace the client's records before the
        // memory pane is used.
        ASSERT_TRUE(terms.Click(engine_ids::term_lib::kSearchButton));
        ASSERT_TRUE(dialog.Select(kTabs, 1));
        // Edits in the memory pane still land on records 21 and 22 after that replacement.
        ASSERT_TRUE(memories.EditCell(kGrid, 0, kMatchColumn, u"55"));
        ASSERT_TRUE(memories.ToggleCell(kGrid, 1, 0));
    });
    EXPECT_EQ(Remote(21)->matching, 55);
    EXPECT_EQ(Remote(22)->status, 1);
    EXPECT_EQ(Local(22)->status, 1);
}

TEST_F(CorporaDlgTest, MatchCellTakesOnlyWholePercentagesUpTo100) {
    struct Case {
        std::u16string typed;
        std::u16string shown;
        int stored;
    };
    // Each case starts where the previous one left the first memory (80 at first).
    const Case cases[] = {
        {u"101", u"", 80},         {u"-1", u"", 80},     {u"abc", u"", 80},     {u"85%", u"85", 85},
        {u"99999999999", u"", 85}, {u" +40", u"40", 40}, {u"100", u"100", 100}, {u"0", u"0", 0},
    };
    Run([&](CWindowDriver& dialog, CWindowDriver&, CWindowDriver& memories) {
        ASSERT_TRUE(dialog.Select(kTabs, 1));
        for (const Case& c : cases) {
            SCOPED_TRACE(text::Utf16ToUtf8(c.typed));
            ASSERT_TRUE(memories.EditCell(kGrid, 0, kMatchColumn, c.typed));
            EXPECT_EQ(memories.Cell(kGrid, 0, kMatchColumn), c.shown);
            // Both the client's record and the local choice take the accepted value.
            EXPECT_EQ(Remote(21)->matching, c.stored);
            EXPECT_EQ(Local(21)->matching, c.stored);
        }
    });
}

}  // namespace
}  // namespace quillora::testsupport
