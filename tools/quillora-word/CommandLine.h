#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillora::wordcli {

// What one step on the command line asks for.
enum class StepKind {
    Source,
    Target,
    Domain,
    Select,
    Press,
    Pick,
    Answer,
    SaveAs,
    Login,
    Report,
    Dump,
    Save,
};

// Which part of the main story a select= step means.
struct SelectionRequest {
    enum class Kind { All, Paragraphs, Text };
    Kind kind = Kind::All;
    int first = 0;  // paragraphs, from 1
    int last = 0;
    std::string text;
};

// One step as the user wrote it, checked for its form.
struct Step {
    StepKind kind = StepKind::Dump;
    std::string written;  // the argument as given, for messages
    std::string value;    // what follows "=": a code, control id, account, file or answer
    int index = 0;        // pick=: the item index
    SelectionRequest selection;
};

// The whole command line.
struct CommandLine {
    bool help = false;
    bool visible = false;
    std::optional<std::filesystem::path> registry;
    std::filesystem::path input;
    std::vector<Step> steps;
};

// A command line that does not follow the usage: the program exits with 2.
class CUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name; throws CUsageError naming the faulty argument.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The --help text.
std::string HelpText();

}  // namespace quillora::wordcli
