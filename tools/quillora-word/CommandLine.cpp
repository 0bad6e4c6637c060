#include "tools/quillora-word/CommandLine.h"

#include <charconv>
#include <map>
#include <string_view>

namespace quillora::wordcli {

namespace {

constexpr char kStepNames[] =
    "source=, target=, domain=, select=, press=, pick=, answer=, saveas=, login=, report=, "
    "dump, save=";

const std::map<std::string_view, StepKind>& StepsWithValue() {
    static const std::map<std::string_view, StepKind> steps = {
        {"source", StepKind::Source}, {"target", StepKind::Target}, {"domain", StepKind::Domain},
        {"select", StepKind::Select}, {"press", StepKind::Press},   {"pick", StepKind::Pick},
        {"answer", StepKind::Answer}, {"saveas", StepKind::SaveAs}, {"login", StepKind::Login},
        {"report", StepKind::Report}, {"save", StepKind::Save},
    };
    return steps;
}

// A whole decimal number without sign; nothing for anything else.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

CUsageError BadStep(const std::string& written, const std::string& why) {
    return CUsageError("step '" + written + "': " + why);
}

SelectionRequest ParseSelection(const std::string& written, const std::string& value) {
    SelectionRequest request;
    if (value == "all") {
        return request;
    }
    const std::size_t dash = value.find('-');
    const bool range = dash != std::string::npos && AllDigits(value.substr(0, dash)) &&
                       AllDigits(value.substr(dash + 1));
    if (AllDigits(value) || range) {
        const auto first = Number(value.substr(0, dash));
        const auto last = range ? Number(value.substr(dash + 1)) : first;
        if (!first || !last || *first < 1 || *last < *first) {
            throw BadStep(written, "paragraphs are counted from 1, N-M needs N <= M");
        }
        request.kind = SelectionRequest::Kind::Paragraphs;
        request.first = *first;
        request.last = *last;
        return request;
    }
    request.kind = SelectionRequest::Kind::Text;
    request.text = value;
    return request;
}

Step ParseStep(const std::string& argument) {
    Step step;
    step.written = argument;
    if (argument == "dump") {
        step.kind = StepKind::Dump;
        return step;
    }
    const std::size_t equals = argument.find('=');
    const auto known = equals == std::string::npos
                           ? StepsWithValue().end()
                           : StepsWithValue().find(std::string_view(argument).substr(0, equals));
    if (known == StepsWithValue().end()) {
        throw CUsageError("unknown step '" + argument + "' (steps are " + kStepNames + ")");
    }
    step.kind = known->second;
    step.value = argument.substr(equals + 1);
    if (step.value.empty()) {
        throw BadStep(argument, "a value is missing after '='");
    }
    switch (step.kind) {
        case StepKind::Select:
            step.selection = ParseSelection(argument, step.value);
            break;
        case StepKind::Pick: {
            const std::size_t colon = step.value.rfind(':');
            const auto index =
                colon == std::string::npos ? std::nullopt : Number(step.value.substr(colon + 1));
            if (colon == 0 || !index) {
                throw BadStep(argument, "expected GALLERY:INDEX with INDEX a number from 0");
            }
            step.index = *index;
            step.value.resize(colon);
            break;
        }
        case StepKind::Answer:
            if (step.value != "ok" && step.value != "cancel" && step.value != "yes" &&
                step.value != "no") {
                throw BadStep(argument, "the answer is one of ok, cancel, yes, no");
            }
            break;
        case StepKind::Report:
            if (step.value != "numbers") {
                throw BadStep(argument, "the only report is numbers");
            }
            break;
        default:
            break;
    }
    return step;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.help = true;
            return line;
        }
        if (argument == "--visible") {
            line.visible = true;
        } else if (argument == "--registry") {
            if (++i == arguments.size() || arguments[i].empty()) {
                throw CUsageError("--registry needs a file");
            }
            line.registry = arguments[i];
        } else if (argument.starts_with("--registry=")) {
            line.registry = argument.substr(std::string_view("--registry=").size());
        } else if (argument.starts_with("-") && argument.size() > 1) {
            throw CUsageError("unknown option '" + argument + "'");
        } else {
            break;
        }
    }
    if (i == arguments.size()) {
        throw CUsageError("no input document given");
    }
    line.input = arguments[i++];
    if (i == arguments.size()) {
        throw CUsageError("no step given (steps are " + std::string(kStepNames) + ")");
    }
    for (; i < arguments.size(); ++i) {
        line.steps.push_back(ParseStep(arguments[i]));
    }
    return line;
}

std::string HelpText() {
    return R"(Usage: quillora-word [--registry FILE] [--visible] INPUT.docx STEP...

Runs the Quillora add-in registered for Word on a .docx document without Word: finds the add-in
under the Word add-in key of the registry store (as quillora-regsvr registered it), connects it,
opens INPUT.docx, performs the steps in order and disconnects the add-in.

Options:
  --registry FILE   the registry store to use instead of $QUILLORA_REGISTRY_FILE, else
                    <local app data>/quillora/registry.json
  --visible         show the engine's and the add-in's windows for real when a display is set;
                    you then answer message boxes and dialogs yourself, so answer= and login=
                    are refused
  -h, --help        this text

Steps:
  source=CODE, target=CODE, domain=CODE
                    choose in the ribbon's source, target or domain drop-down by catalogue
                    code; a code the drop-down does not offer is an error listing what it offers
  select=all        select the whole main story
  select=N, select=N-M
                    select paragraph N, or paragraphs N to M (from 1, as Paragraphs counts them)
  select=TEXT       select the first occurrence of TEXT in the main story (a TEXT of digits, or
                    of digits around one '-', is read as paragraph numbers)
  press=CONTROL     the action of the ribbon control with that id (toggle buttons flip)
  pick=GALLERY:INDEX
                    choose item INDEX (from 0) of a gallery or drop-down
  answer=ok|cancel|yes|no
                    the answer to the next message box; a box without a queued answer gets its
                    default button
  saveas=FILE       the file chosen in the next Save As dialog; a dialog without one is cancelled
                    answer= and saveas= steps queue in order; those written right after another
                    step are queued before that step runs, for the windows it shows
                    (press=butTranslateAll answer=ok answers that press's confirmation)
  login=ACCOUNT     sign in through the engine's login dialog; the password comes from the
                    environment variable QUILLORA_PASSWORD, else from one line of standard input
  report=numbers    print the pair-aware number check of the document as JSON lines on
                    standard output, with the languages the drop-downs show:
                      {"pair": N, "kind": "missing" or "extra", "number": T, "position": P}
                      for each number a pair's translation lacks or has beyond its source
  dump              print the document as the add-in sees it on standard output, one JSON object
                    a line:
                      {"paragraph": N, "start": S, "end": E, "text": T, "list": L, "table": B}
                      for each paragraph of the main story (L the list number as shown, "" out
                      of lists; B true inside a table),
                      {"bookmark": NAME, "start": S, "end": E, "text": T} for each bookmark in
                      the order of the document,
                      {"shading": COLOUR, "start": S, "end": E} for each stretch of one
                      background shading colour other than automatic (COLOUR a Word colour
                      value: red in the low byte, then green, then blue)
                    positions are in UTF-16 units as Range.Start and Range.End give them
  save=FILE         save the document as .docx at FILE (written beside it, then renamed over it)

Message boxes, their captions and the answers given, and the progress of long runs, are printed
on standard error.

Exit status: 0 when every step succeeded; 1 when the document or the add-in could not be opened or
a step failed (the message says which and why; later steps are not run and nothing is saved
after it); 2 for a command line that does not follow this usage.
)";
}

}  // namespace quillora::wordcli
