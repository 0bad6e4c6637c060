#include "tests/wordmodel/docx/DocxTestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "platform/text/Convert.h"
#include "wordmodel/docx/DocxPackage.h"

namespace quillora::wordmodel::docx::testing {
namespace {

std::string Describe(const pugi::xml_node& node) {
    return std::string(node.path().c_str());
}

std::string Compare(const pugi::xml_node& expected, const pugi::xml_node& actual) {
    if (expected.type() != actual.type() ||
        std::string_view(expected.name()) != std::string_view(actual.name()) ||
        std::string_view(expected.value()) != std::string_view(actual.value())) {
        return "node " + Describe(expected) + " differs from " + Describe(actual);
    }
    pugi::xml_attribute a = expected.first_attribute();
    pugi::xml_attribute b = actual.first_attribute();
    for (; a && b; a = a.next_attribute(), b = b.next_attribute()) {
        if (std::string_view(a.name()) != b.name() || std::string_view(a.value()) != b.value()) {
            return "attribute " + std::string(a.name()) + " of " + Describe(expected);
        }
    }
    if (a || b) {
        return "attribute count of " + Describe(expected);
    }
    pugi::xml_node x = expected.first_child();
    pugi::xml_node y = actual.first_child();
    for (; x && y; x = x.next_sibling(), y = y.next_sibling()) {
        std::string difference = Compare(x, y);
        if (!difference.empty()) {
            return difference;
        }
    }
    return x || y ? "child count of " + Describe(expected) : std::string();
}

constexpr unsigned kParse = pugi::parse_default | pugi::parse_ws_pcdata_single;

}  // namespace

std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(QUILLORA_DOCX_FIXTURES) / name;
}

std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) /
        ("docx-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::u16string> COpened::Paragraphs() const {
    std::vector<std::u16string> paragraphs(1);
    const std::u16string text = Text();
    for (const char16_t c : text) {
        if (CStory::IsParagraphEnd(c)) {
            paragraphs.emplace_back();
        } else {
            paragraphs.back() += c;
        }
    }
    paragraphs.pop_back();
    return paragraphs;
}

std::map<std::string, std::string> ReadParts(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string data = bytes.str();
    CPackage package;
    EXPECT_EQ(package.Read(data, {}), "");
    std::map<std::string, std::string> parts;
    for (const PackagePart& part : package.Parts()) {
        parts[part.m_name] = part.m_data;
    }
    return parts;
}

void WriteParts(const std::filesystem::path& path,
                const std::map<std::string, std::string>& parts) {
    CPackage package;
    for (const auto& [name, data] : parts) {
        package.Set(name, data);
    }
    ASSERT_EQ(package.Write(path), "");
}

std::string XmlDifference(const std::string& expected, const std::string& actual) {
    pugi::xml_document a;
    pugi::xml_document b;
    if (!a.load_buffer(expected.data(), expected.size(), kParse) ||
        !b.load_buffer(actual.data(), actual.size(), kParse)) {
        return "not well-formed";
    }
    return Compare(a.document_element(), b.document_element());
}

std::vector<std::string> ParagraphElements(const std::string& mainPart) {
    pugi::xml_document document;
    document.load_buffer(mainPart.data(), mainPart.size(), kParse);
    std::vector<std::string> paragraphs;
    for (const pugi::xpath_node& found : document.select_nodes("//w:p")) {
        std::ostringstream text;
        found.node().print(text, "", pugi::format_raw);
        paragraphs.push_back(text.str());
    }
    return paragraphs;
}

int RunProgram(const std::vector<std::string>& arguments) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

int ConvertWithLibreOffice(const std::filesystem::path& file, const std::string& format,
                           const std::filesystem::path& outFolder) {
    // A profile of its own, so that conversions running at the same time do not share one.
    const std::string profile = "-env:UserInstallation=file://" + (outFolder / "profile").string();
    return RunProgram({"soffice", profile, "--headless", "--convert-to", format, "--outdir",
                       outFolder.string(), file.string()});
}

}  // namespace quillora::wordmodel::docx::testing
