// Opening and saving .docx files of growing size, against the floor of any reader and writer of
// the format: inflating every part, parsing and re-serialising the main part, writing the zip.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "wordmodel/core/FieldList.h"
#include "wordmodel/core/Story.h"
#include "wordmodel/docx/DocxFile.h"
#include "wordmodel/docx/DocxPackage.h"

namespace quillora::wordmodel::docx {
namespace {

namespace fs = std::filesystem;

// One folder per process, named by process id and created on the first call only; later calls
// return the same path.
fs::path Scratch() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("docx-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

// Runs a program with its output discarded and waits for it. The child exits with 127 when exec
// fails. The result is the exit status, or -1 when the child did not exit normally, e.g. when it
// was killed by a signal.
int Run(std::vector<std::string> arguments) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            // data() gives the non-const char pointers that execvp needs; `arguments` lives until
            // exec replaces the child.
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A document of paragraphs (with emphasis, links and a list now and then) made by pandoc.
fs::path Document(int paragraphs) {
    // Reused when already made; every size shares the same markdown source file.
    const fs::path path = Scratch() / ("paragraphs-" + std::to_string(paragraphs) + ".docx");
    if (!fs::exists(path)) {
        const fs::path markdown = Scratch() / "source.md";
        std::ofstream text(markdown);
        for (int i = 0; i < paragraphs; ++i) {
            // Every tenth paragraph is a list item; every other paragraph carries a link as well
            // as bold text.
            if (i % 10 == 9) {
                text << "- Item " << i << " of a list with *some* words\n\n";
            } else {
                text << "Paragraph " << i << " has **strong** text, a [link](https://example.com/"
                     << i << ") and plain words to translate into another language.\n\n";
            }
        }
        text.close();
        Run({"pandoc", markdown.string(), "-o", path.string()});
    }
    return path;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Collects what pugixml writes into one string, so the main part can be stored back in the
// package.
struct StringWriter : pugi::xml_writer {
    std::string m_text;
    void write(const void* data, std::size_t size) override {
        m_text.append(static_cast<const char*>(data), size);
    }
};

// The least any reader and writer does: read the zip, parse and re-serialise only document.xml,
// and write the zip again.
void Floor(const fs::path& source, const fs::path& target) {
    CPackage package;
    package.Read(ReadAll(source), {});
    const PackagePart* main = package.Find("word/document.xml");
    pugi::xml_document document;
    document.load_buffer(main->m_data.data(), main->m_data.size());
    StringWriter writer;
    // Raw format with no indent writes no whitespace between elements, keeping the serialisation
    // as cheap as it can be.
    document.save(writer, "", pugi::format_raw);
    package.Set("word/document.xml", std::move(writer.m_text));
    package.Write(target);
}

// Opens, changes the first paragraph (so that the main part is written again) and saves.
void OpenEditSave(const fs::path& source, const fs::path& target) {
    CStory story;
    CFieldList fields(story);
    std::string error;
    auto file = CDocxFile::Open(source, story, fields, &error);
    // Inserting at offset 0 changes the first paragraph, so that saving must write the main part
    // again instead of copying it.
    story.Replace(0, 0, u"Edited ");
    file->Save(target, story, fields);
}

// Returns the fastest of `times` runs; the 1e9 start is what comes back when `times` is 0.
double BestSeconds(const std::function<void()>& run, int times) {
    double best = 1e9;
    for (int i = 0; i < times; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_DocxOpenEditSave(benchmark::State& state) {
    const fs::path source = Document(static_cast<int>(state.range(0)));
    const fs::path target = Scratch() / "saved.docx";
    // The framework times this loop; the counters below come from separate best-of-5 timings after
    // it.
    for (auto _ : state) {
        OpenEditSave(source, target);
    }
    // The floor, timed in the same run, and how far above it we are.
    const double floor = BestSeconds([&] { Floor(source, Scratch() / "floor.docx"); }, 5);
    const double ours = BestSeconds([&] { OpenEditSave(source, target); }, 5);
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["ours_ms"] = ours * 1e3;
    // Ours over the floor, e.g. 120 ms / 40 ms = 3.
    state.counters["x_floor"] = ours / floor;
    // Best seconds per paragraph in microseconds, e.g. 0.12 s × 1e6 / 2,000 = 60.
    state.counters["us_per_paragraph"] = ours * 1e6 / static_cast<double>(state.range(0));
}
BENCHMARK(BM_DocxOpenEditSave)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// What LibreOffice, the practical alternative, takes to convert the same file.
void BM_LibreOfficeConvert(benchmark::State& state) {
    const fs::path source = Document(static_cast<int>(state.range(0)));
    // A profile folder of its own under the scratch folder, so the converter starts from the same
    // profile on every run.
    const std::string profile = "-env:UserInstallation=file://" + (Scratch() / "profile").string();
    // A first run creates the profile; it is not what a conversion costs.
    const auto convert = [&] {
        Run({"soffice", profile, "--headless", "--convert-to", "docx:MS Word 2007 XML", "--outdir",
             (Scratch() / "office").string(), source.string()});
    };
    // This first conversion is left out of the timings.
    convert();
    for (auto _ : state) {
        // One timed conversion, reported as the iteration time through manual timing.
        const double seconds = BestSeconds(convert, 1);
        state.SetIterationTime(seconds);
    }
    const double ours = BestSeconds([&] { OpenEditSave(source, Scratch() / "saved.docx"); }, 3);
    // Another conversion after the loop, so the ratio compares two figures taken in the same run.
    const double office = BestSeconds(convert, 1);
    state.counters["ours_ms"] = ours * 1e3;
    state.counters["office_ms"] = office * 1e3;
    state.counters["office_over_ours"] = office / ours;
}
// A single iteration at 2,000 paragraphs, since each conversion starts a whole external program.
BENCHMARK(BM_LibreOfficeConvert)
    ->Arg(2000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillora::wordmodel::docx

// Provides main for this benchmark program.
BENCHMARK_MAIN();
