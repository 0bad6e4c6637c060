#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/ApertiumPipeline.h"
#include "service/ApertiumStream.h"

namespace quillora::service {

// The translation engines of the service: one warm Apertium pipeline per installed direction,
// named by the catalogue's language codes ("en-es").
class CMachineTranslator {
public:
    // Finds the directions described in the modes folder and starts their programs.
    explicit CMachineTranslator(const std::filesystem::path& modesFolder,
                                std::chrono::milliseconds limit);

    // Directions with an engine, sorted.
    std::vector<std::string> Directions() const;
    bool Has(const std::string& direction) const;
    // The translation of the pieces, protected terms replaced by their targets; nothing when
    // the direction has no engine or the engine failed.
    std::optional<std::string> Translate(const std::string& direction,
                                         const std::vector<TextPiece>& pieces,
                                         const std::vector<std::string>& termTargets);

private:
    std::map<std::string, std::unique_ptr<CApertiumPipeline>> m_pipelines;
    std::chrono::milliseconds m_limit;
};

// The installed directions ("en-es") and the files that describe their programs.
std::map<std::string, std::filesystem::path> FindDirections(
    const std::filesystem::path& modesFolder);

// The catalogue's two-letter code of a three-letter code of Apertium's, or nothing.
std::optional<std::string> CatalogueCode(const std::string& apertiumCode);

}  // namespace quillora::service
