/*
 * Finds the installed Apertium directions and keeps one started pipeline for each. Mode files
 * named like "eng-spa.mode" are scanned, and their three-letter codes are turned into catalogue
 * codes such as "en-es". Translate looks up that key, runs the pieces through the pipeline as an
 * Apertium stream within the time limit, and reads the output back with the protected terms'
 * targets.
 */
#include "service/MachineTranslator.h"

#include <fstream>
#include <sstream>

namespace quillora::service {

std::optional<std::string> CatalogueCode(const std::string& apertiumCode) {
    // The table is built once, on the first call.
    static const std::map<std::string, std::string> codes = {
        {"eng", "en"}, {"spa", "es"}, {"fra", "fr"}, {"deu", "de"}, {"ita", "it"},
        {"por", "pt"}, {"rus", "ru"}, {"cat", "ca"}, {"nld", "nl"}, {"dan", "da"},
        {"pol", "pl"}, {"ces", "cs"}, {"bul", "bg"}, {"tur", "tr"}, {"ara", "ar"},
        {"zho", "zh"}, {"jpn", "ja"}, {"kor", "ko"}, {"vie", "vi"}, {"uig", "ug"}};
    const auto found = codes.find(apertiumCode);
    if (found == codes.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::map<std::string, std::filesystem::path> FindDirections(
    const std::filesystem::path& modesFolder) {
    std::map<std::string, std::filesystem::path> directions;
    std::error_code error;
    // The error_code form means a missing or unreadable folder yields no directions rather than
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(modesFolder, error)) {
        const std::filesystem::path& file = entry.path();
        const std::string stem = file.stem().string();
        // For "eng-spa" the dash is at 3, giving "eng" and "spa", so the key is "en-es". Only the
        // first dash splits, so "eng-spa-x" has the target "spa-x", which is unknown, and the file
        // is skipped.
        const std::size_t dash = stem.find('-');
        if (file.extension() != ".mode" || dash == std::string::npos) {
            continue;
        }
        // Variants such as spa-eng_US name no language of the catalogue and are left out.
        const std::optional<std::string> source = CatalogueCode(stem.substr(0, dash));
        const std::optional<std::string> target = CatalogueCode(stem.substr(dash + 1));
        if (source && target) {
            // When two files give the same key, the one iterated later wins.
            directions[*source + "-" + *target] = file;
        }
    }
    return directions;
}

CMachineTranslator::CMachineTranslator(const std::filesystem::path& modesFolder,
                                       std::chrono::milliseconds limit)
    : m_limit(limit) {
    for (const auto& [direction, file] : FindDirections(modesFolder)) {
        std::ifstream mode(file);
        std::stringstream text;
        text << mode.rdbuf();
        auto pipeline = std::make_unique<CApertiumPipeline>(ParseModeText(text.str()));
        // A pipeline that fails to start is dropped, so Has and Directions report only running
        // engines.
        if (pipeline->Start()) {
            m_pipelines[direction] = std::move(pipeline);
        }
    }
}

std::vector<std::string> CMachineTranslator::Directions() const {
    std::vector<std::string> directions;
    for (const auto& [direction, pipeline] : m_pipelines) {
        // The map keeps its keys sorted, so the list comes out sorted.
        directions.push_back(direction);
    }
    return directions;
}

bool CMachineTranslator::Has(const std::string& direction) const {
    return m_pipelines.contains(direction);
}

std::optional<std::string> CMachineTranslator::Translate(
    const std::string& direction, const std::vector<TextPiece>& pieces,
    const std::vector<std::string>& termTargets) {
    const auto found = m_pipelines.find(direction);
    if (found == m_pipelines.end()) {
        return std::nullopt;
    }
    std::optional<std::string> output = found->second->Translate(ToApertiumStream(pieces), m_limit);
    // A failure or overrun within the pipeline arrives here as nothing.
    if (!output) {
        return std::nullopt;
    }
    return FromApertiumStream(*output, termTargets);
}

}  // namespace quillora::service
