// The README's main job, run as a user runs it: scripts/translate on the English sample, with
// its own data folder, registry and a local service on a port of its choosing, the bilingual
// output reopened and held to the pair invariants.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/text/Convert.h"
#include "tests/addin/PairInvariants.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDataFolder.h"
#include "wordmodel/ModelDocument.h"

namespace quillora::toolstest {
namespace {

namespace fs = std::filesystem;
using testsupport::ProgramResult;
using testsupport::RunProgram;

// Stops the service the script left running, whatever the test's outcome.
class CStartedService {
public:
    explicit CStartedService(const std::string& scriptErrors) {
        std::smatch found;
        if (std::regex_search(scriptErrors, found,
                              std::regex(R"(Started quillora-service on (\S+) \(pid (\d+))"))) {
            m_address = found[1];
            m_process = std::stoi(found[2]);
        }
    }
    ~CStartedService() {
        if (m_process > 0) {
            kill(m_process, SIGTERM);
        }
    }
    CStartedService(const CStartedService&) = delete;
    CStartedService& operator=(const CStartedService&) = delete;

    const std::string& Address() const { return m_address; }

private:
    std::string m_address;
    pid_t m_process = -1;
};

com::ComPtr<wordmodel::CModelDocument> Open(const fs::path& file) {
    std::string problem;
    auto document = wordmodel::CModelDocument::OpenFile(text::Utf8ToUtf16(file.string()), &problem);
    EXPECT_TRUE(document) << problem;
    return document;
}

std::string FileText(const fs::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(MainJobTest, TranslatesTheSampleIntoABilingualSpanishDocument) {
    const testsupport::CTempDataFolder data;
    const fs::path input = data.Path() / "sample.docx";
    fs::copy_file(QUILLORA_SAMPLE_DOCUMENT, input);

    const ProgramResult run =
        RunProgram(QUILLORA_TRANSLATE_SCRIPT, {input.string(), "--to", "es", "--port", "0"},
                   {{"QUILLORA_REGISTRY_FILE", (data.Path() / "registry.json").string()},
                    {"QUILLORA_BUILD_DIR", QUILLORA_BUILD_DIR}});
    const CStartedService service(run.err);
    ASSERT_EQ(run.status, 0) << run.err;
    const fs::path output = data.Path() / "sample_en-es.docx";
    EXPECT_NE(run.out.find("Bilingual document: " + output.string()), std::string::npos) << run.out;

    // The service it started on a free port is the one the product file now names.
    ASSERT_FALSE(service.Address().empty()) << run.err;
    EXPECT_NE(service.Address(), "http://127.0.0.1:18080");
    EXPECT_NE(FileText(data.Path() / "quillora/officePlugins/product.json")
                  .find(service.Address() + "/mt-api/v1/%s/%s/translate"),
              std::string::npos);
    struct stat account {};
    ASSERT_EQ(stat((data.Path() / "quillora/service/local-account").c_str(), &account), 0);
    EXPECT_EQ(account.st_mode & 0777, 0600);

    const auto source = Open(input);
    const auto bilingual = Open(output);
    ASSERT_TRUE(source && bilingual);
    const std::vector<std::u16string> sources = addintest::ParagraphTexts(*source);
    addintest::ExpectPairInvariants(*bilingual, {sources});
    // Every paragraph with words (not a number alone) gets its Spanish translation.
    const std::vector<std::u16string> paragraphs = addintest::ParagraphTexts(*bilingual);
    const auto hasWords = [](const std::u16string& text) {
        return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= u'A'; });
    };
    EXPECT_EQ(paragraphs.size(),
              sources.size() + std::count_if(sources.begin(), sources.end(), hasWords));
    const std::vector<std::pair<std::u16string, std::u16string>> expected = {
        {u"Quarterly Report", u"Informe trimestral"},
        {u"Highlights", u"Puntos destacados"},
        {u"Thank you for your work this quarter.", u"Gracias"},
    };
    for (const auto& [english, spanish] : expected) {
        const auto at = std::find(paragraphs.begin(), paragraphs.end(), english);
        ASSERT_NE(at, paragraphs.end()) << text::Utf16ToUtf8(english);
        ASSERT_NE(at + 1, paragraphs.end());
        EXPECT_TRUE((at + 1)->starts_with(spanish)) << text::Utf16ToUtf8(*(at + 1));
    }
}

}  // namespace
}  // namespace quillora::toolstest
