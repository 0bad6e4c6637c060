// quillora-word run as a user runs it: the add-in registered with quillora-regsvr into a
// throw-away registry, the services played by the fake service, the outputs read back.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>

#include "tests/support/FileBytes.h"
#include "tests/tools/QuilloraWordFixture.h"

namespace quillora::toolstest {
namespace {

using testsupport::JsonReply;
using testsupport::ReadFileBytes;

// dump prints one JSON object per line, and the name of each line's first member is its kind. The
// fixture yields 25 paragraphs and 4 bookmarks, and the input stays byte-identical.
TEST_F(QuilloraWordTest, DumpsParagraphsBookmarksAndShadingAsJsonLines) {
    const std::string before = ReadFileBytes(kLibreOfficeDocument);
    const ProgramResult run = Word({kLibreOfficeDocument.string(), "dump"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    std::vector<std::string> kinds;
    for (const std::string& line : lines) {
        rapidjson::Document object;
        // Each line has to parse on its own and have at least one member, because the kind is read
        // from the first member's name.
        ASSERT_FALSE(object.Parse(line.c_str()).HasParseError()) << line;
        ASSERT_TRUE(object.IsObject() && object.MemberCount() > 0) << line;
        kinds.emplace_back(object.MemberBegin()->name.GetString());
    }
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "paragraph"), 25);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "bookmark"), 4);
    for (
        const char* expected : {
            R"({"paragraph":1,"start":0,"end":23,"text":"Plain first paragraph.\r","list":"","table":false})",
            R"({"paragraph":7,"start":156,"end":167,"text":"First item\r","list":"1.","table":false})",
            R"({"paragraph":14,"start":258,"end":266,"text":"Cell A1\u0007","list":"","table":true})",
            R"({"bookmark":"Intro","start":203,"end":218,"text":"Bookmarked text"})",
            R"({"bookmark":"Point","start":230,"end":230,"text":""})",
            R"({"shading":65535,"start":39,"end":45})",
        }) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
    // Compares the first paragraph line with the first bookmark line, so the first bookmark has to
    // come after the first paragraph.
    EXPECT_LT(std::find(kinds.begin(), kinds.end(), "paragraph"),
              std::find(kinds.begin(), kinds.end(), "bookmark"));
    EXPECT_EQ(ReadFileBytes(kLibreOfficeDocument), before) << "the input is only read";
}

// The first run saves to another file and leaves the copy untouched. The saved file is then
// reopened, dumped and saved over itself, and every dump has to match the first.
TEST_F(QuilloraWordTest, SavesWhatReopensAsTheSameDocumentAndReplacesTheInputOnlyWhenAsked) {
    const fs::path copy = m_folder.Path() / "copy.docx";
    fs::copy_file(kLibreOfficeDocument, copy);
    const fs::path saved = m_folder.Path() / "saved.docx";
    const ProgramResult first =
        Word({copy.string(), "select=2-3", "dump", "save=" + saved.string()});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(kLibreOfficeDocument));

    // This run saves over its own input, and the next run's dump reads the replaced file.
    const ProgramResult reopened = Word({saved.string(), "dump", "save=" + saved.string()});
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_EQ(reopened.out, first.out);
    const ProgramResult again = Word({saved.string(), "dump"});
    EXPECT_EQ(again.out, first.out) << "saving over the input replaces it whole";
    // Only copy.docx and saved.docx may remain, so a leftover temporary file would make the count
    // three.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path()), fs::directory_iterator()), 2)
        << "no sibling file is left behind";
}

// The password comes from the environment or, when QUILLORA_PASSWORD is empty, from standard
// input. With neither, the run fails with status 1.
TEST_F(QuilloraWordTest, SignsInWithThePasswordFromTheEnvironmentOrStandardInput) {
    const struct {
        const char* name;
        std::map<std::string, std::string> environment;
        std::string input;
    } cases[] = {
        {"environment", {{"QUILLORA_PASSWORD", "secret"}}, ""},
        {"standard input", {{"QUILLORA_PASSWORD", ""}}, "secret\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The config is removed and requests are cleared on each pass, so the single login counted
        // comes from this pass's login=alice.
        fs::remove(ConfigFile());
        s_service->ClearRequests();
        const ProgramResult run =
            Word({kLibreOfficeDocument.string(), "login=alice", "press=butTranslateConfig"},
                 c.environment, c.input);
        EXPECT_EQ(run.status, 0) << run.err;
        const auto requests = s_service->Requests();
        ASSERT_EQ(std::count_if(requests.begin(), requests.end(),
                                [](const auto& r) { return r.path == kLoginPath; }),
                  1);
        // The password must not appear in either output stream.
        EXPECT_FALSE(Contains(run.err + run.out, "secret")) << "the password is never shown";
    }
    const ProgramResult without =
        Word({kLibreOfficeDocument.string(), "login=alice"}, {{"QUILLORA_PASSWORD", ""}}, "");
    EXPECT_EQ(without.status, 1);
    EXPECT_TRUE(Contains(without.err, "no password: set QUILLORA_PASSWORD")) << without.err;
}

// Both logins reach the service in the order given, and the query of each names its account.
TEST_F(QuilloraWordTest, SigningInAsAnotherAccountSignsTheFirstOneOutThroughTheUserDialog) {
    const ProgramResult run = Word(
        {kLibreOfficeDocument.string(), "login=alice", "login=bob", "press=butTranslateConfig"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> queries;
    for (const auto& request : s_service->Requests()) {
        if (request.path == kLoginPath) {
            queries.push_back(request.query);
        }
    }
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_TRUE(Contains(queries[0], "username=alice"));
    EXPECT_TRUE(Contains(queries[1], "username=bob"));
}

// AnswerOnce makes only the next login get the refusal. The box text shows the service's message
// and the answer it received: ok when none is queued, otherwise the queued answer. The answer
// counts whether its step comes before or after the login. The run ends with status 1.
TEST_F(QuilloraWordTest, RefusedSignInShowsTheServiceMessageWithItsAnswerAndStopsTheRun) {
    const fs::path saved = m_folder.Path() / "never.docx";
    const struct {
        std::vector<std::string> steps;
        std::string answered;
    } cases[] = {
        {{"login=alice"}, "The account does not exist. [OK] answered ok"},
        {{"answer=cancel", "login=alice"}, "The account does not exist. [OK] answered cancel"},
        {{"login=alice", "answer=no"}, "The account does not exist. [OK] answered no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answered);
        fs::remove(ConfigFile());  // the account typed before would sign in at start
        s_service->AnswerOnce(kLoginPath, JsonReply(200, R"({"code":40022})"));
        std::vector<std::string> arguments{kLibreOfficeDocument.string()};
        arguments.insert(arguments.end(), c.steps.begin(), c.steps.end());
        // dump and save come after the failing login, so an empty stdout and a missing file show
        // that the later steps were skipped.
        arguments.insert(arguments.end(), {"dump", "save=" + saved.string()});
        const ProgramResult run = Word(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Contains(run.err, c.answered)) << run.err;
        EXPECT_TRUE(Contains(run.err, "(login=alice) failed: the sign-in of alice was refused"))
            << run.err;
        EXPECT_EQ(run.out, "") << "later steps are not run";
        EXPECT_FALSE(fs::exists(saved));
    }
}

// Codes are chosen in order. A code the drop-down doesn't offer fails with status 1 and lists what
// it does offer, and the dump prints only when every step succeeded. The domain offers follow the
// pair: en-zh lists it and common but not news.
TEST_F(QuilloraWordTest, ChoosesLanguagesAndDomainByCodeAndListsWhatADropDownOffers) {
    const struct {
        std::vector<std::string> steps;
        std::vector<std::string> offered;  // empty: every step succeeds
    } cases[] = {
        {{"source=en", "target=zh", "domain=it"}, {}},
        {{"source=zh", "target=ja", "domain=common"}, {}},
        // The domain list follows the pair chosen before it.
        {{"source=en", "target=zh", "domain=news"},
         {"dropDownProfession does not offer news; it offers ", "it (IT communication)",
          "common (Common domain)"}},
        {{"source=zh", "target=fr"},
         {"dropDownTo does not offer fr; it offers ", "ja (Japanese)", "en (English)"}},
        {{"source=xx"}, {"dropDownFrom does not offer xx", "fr (French)"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{kLibreOfficeDocument.string(), "login=alice"};
        arguments.insert(arguments.end(), c.steps.begin(), c.steps.end());
        arguments.push_back("dump");
        SCOPED_TRACE(arguments.back());
        const ProgramResult run = Word(arguments);
        EXPECT_EQ(run.status, c.offered.empty() ? 0 : 1) << run.err;
        EXPECT_EQ(run.out.empty(), !c.offered.empty()) << "the dump runs only after success";
        for (const std::string& part : c.offered) {
            EXPECT_TRUE(Contains(run.err, part)) << part << "\n" << run.err;
        }
    }
}

// Picks item 12 of the gallery, then presses butShowTransColor. config.json has to contain
// 0xC3D9DD as std::to_string writes it, in decimal.
TEST_F(QuilloraWordTest, GalleryChoiceReachesTheSettingsWhenTheAddInDisconnects) {
    const ProgramResult run = Word(
        {kLibreOfficeDocument.string(), "pick=galTransSourceColor:12", "press=butShowTransColor"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(ReadFileBytes(ConfigFile()), std::to_string(0xC3D9DD)));
}

// An answer no dialog consumed and a saveas= file no file dialog consumed each draw a warning
// without failing the run.
TEST_F(QuilloraWordTest, UnusedAnswersAndSaveAsFilesAreReported) {
    const ProgramResult run =
        Word({kLibreOfficeDocument.string(), "answer=yes", "saveas=/tmp/x.docx", "press=butHelp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "warning: 1 answer(s) left")) << run.err;
    EXPECT_TRUE(Contains(run.err, "warning: 1 saveas= file(s) left")) << run.err;
}

// Builds an empty registry and a registry copy whose add-in path points nowhere, then runs each
// bad command line. Failures found while running give status 1 and usage errors give status 2.
// Each case names its problem on stderr and prints nothing on stdout.
TEST_F(QuilloraWordTest, EveryBadInputGivesOneClearLineAndTheRightStatus) {
    const fs::path folder = m_folder.Path();
    const fs::path missingLibrary = folder / "moved.json";
    std::string registry = ReadFileBytes(s_registry);
    const std::string library = fs::absolute(QUILLORA_ADDIN).string();
    // Replaces every occurrence. Searching on from the same position ends because the replacement
    // doesn't contain the library path.
    for (std::size_t at = registry.find(library); at != std::string::npos;
         at = registry.find(library, at)) {
        registry.replace(at, library.size(), "/nowhere/quilloraWordPlugin.so");
    }
    std::ofstream(missingLibrary) << registry;
    std::ofstream(folder / "empty.json") << "{}";
    const std::string input = kLibreOfficeDocument.string();

    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{(folder / "missing.docx").string(), "dump"}, 1, "missing.docx: no such file"},
        {{folder.string(), "dump"}, 1, "it is a folder"},
        {{(kFixtures / "features.md").string(), "dump"}, 1, "not a readable zip package"},
        {{input, "save=" + (folder / "none" / "out.docx").string()}, 1, "does not exist"},
        {{input, "save=/proc/out.docx"}, 1, "step 1 (save=/proc/out.docx) failed"},
        {{"--registry", (folder / "empty.json").string(), input, "dump"}, 1, "is not registered"},
        {{"--registry", missingLibrary.string(), input, "dump"},
         1,
         "/nowhere/quilloraWordPlugin.so"},
        {{input, "press=butTranslateAl"}, 1, "the ribbon has no control butTranslateAl"},
        {{input, "press=butTranslateAll"}, 1, "is disabled"},
        {{input, "pick=galTransSourceColor:60"}, 1, "has no item 60"},
        {{input, "select=26"}, 1, "the document has 25 paragraphs"},
        {{input, "select=nowhere"}, 1, "does not contain \"nowhere\""},
        {{input, "prss=butHelp"}, 2, "unknown step 'prss=butHelp'"},
        {{input, "answer=maybe"}, 2, "one of ok, cancel, yes, no"},
        {{input, "pick=galTransSourceColor"}, 2, "GALLERY:INDEX"},
        {{input, "select=3-2"}, 2, "N <= M"},
        {{input, "select=0"}, 2, "counted from 1"},
        {{input, "report=terms"}, 2, "the only report is numbers"},
        {{input, "save="}, 2, "a value is missing"},
        {{input}, 2, "no step given"},
        {{"--quiet", input, "dump"}, 2, "unknown option '--quiet'"},
        {{}, 2, "no input document given"},
    };
    // The arguments are joined with spaces to label each case in failure output.
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += argument + " ";
        }
        SCOPED_TRACE(shown);
        const ProgramResult run = Word(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // The shared fixture document still has content after all the failing runs.
    EXPECT_EQ(ReadFileBytes(kLibreOfficeDocument).empty(), false);
}

// The en-zh pairs in number-pairs.docx are compared. Each line gives the pair, whether a number is
// missing from or extra on a side, the number and its position.
TEST_F(QuilloraWordTest, ReportsTheNumbersEachPairsSideLacks) {
    const fs::path pairs = fs::path(QUILLORA_TOOLS_FIXTURES) / "number-pairs.docx";
    const ProgramResult run =
        Word({pairs.string(), "login=alice", "source=en", "target=zh", "report=numbers"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"pair\":1,\"kind\":\"missing\",\"number\":\"12\",\"position\":21}\n"
              "{\"pair\":1,\"kind\":\"extra\",\"number\":\"13\",\"position\":35}\n"
              "{\"pair\":2,\"kind\":\"extra\",\"number\":\"7\",\"position\":79}\n");
}

// One press shades each run of digits, in document order, with one value that is written in
// decimal. The span 21-23 covers the 12 reported at position 21, with the end exclusive. A second
// press removes every shading line.
TEST_F(QuilloraWordTest, DigitCheckShadesEveryRunOfDigitsAndPressedAgainClearsIt) {
    const fs::path pairs = fs::path(QUILLORA_TOOLS_FIXTURES) / "number-pairs.docx";
    // Keeps only the dump lines that start with a shading object, dropping paragraph and bookmark
    // lines.
    const auto shading = [](const std::string& out) {
        std::vector<std::string> lines;
        for (const std::string& line : Lines(out)) {
            if (line.starts_with("{\"shading\"")) {
                lines.push_back(line);
            }
        }
        return lines;
    };
    const ProgramResult once = Word({pairs.string(), "login=alice", "press=butDigitCheck", "dump"});
    ASSERT_EQ(once.status, 0) << once.err;
    std::vector<std::string> expected;
    for (const auto& [start, end] : std::vector<std::pair<int, int>>{{10, 11},
                                                                     {21, 23},
                                                                     {31, 32},
                                                                     {35, 37},
                                                                     {50, 51},
                                                                     {52, 55},
                                                                     {56, 57},
                                                                     {75, 76},
                                                                     {79, 80}}) {
        expected.push_back("{\"shading\":" + std::to_string(0xC6AC4B) + ",\"start\":" +
                           std::to_string(start) + ",\"end\":" + std::to_string(end) + "}");
    }
    EXPECT_EQ(shading(once.out), expected);
    const ProgramResult twice =
        Word({pairs.string(), "login=alice", "press=butDigitCheck", "press=butDigitCheck", "dump"});
    ASSERT_EQ(twice.status, 0) << twice.err;
    EXPECT_EQ(shading(twice.out), std::vector<std::string>{});
}

// --help exits with 0, and its output has to name each step form, each option and the exit-status
// section.
TEST_F(QuilloraWordTest, HelpDescribesEveryStep) {
    const ProgramResult run = Word({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* step :
         {"source=CODE", "select=N-M", "press=CONTROL", "pick=GALLERY:INDEX",
          "answer=ok|cancel|yes|no", "saveas=FILE", "login=ACCOUNT", "QUILLORA_PASSWORD",
          "report=numbers", "dump", "save=FILE", "--registry FILE", "--visible", "Exit status"}) {
        EXPECT_TRUE(Contains(run.out, step)) << step;
    }
}

}  // namespace
}  // namespace quillora::toolstest
