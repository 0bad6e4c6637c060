#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::wordmodel::docx {

// How much a package may hold once inflated: a small zip must not be able to fill memory.
struct PackageLimits {
    std::size_t m_maxParts = 10000;
    std::size_t m_maxPartBytes = std::size_t{256} << 20;
    std::size_t m_maxTotalBytes = std::size_t{512} << 20;
};

// One part of a package, inflated.
struct PackagePart {
    std::string m_name;
    std::string m_data;
};

// The parts of an Open Packaging zip in the order the file had them. Parts are kept as bytes, so
// a part nobody changes is written back exactly as it came.
class CPackage {
public:
    // Reads the zip in bytes; an empty result, or the problem with the file.
    std::string Read(std::string_view bytes, const PackageLimits& limits);
    // Replaces the file at path with a zip of every part (win::ReplaceFileContent), so that a
    // failed or killed save never leaves a partly written file; an empty result, or the problem.
    std::string Write(const std::filesystem::path& path) const;

    const std::vector<PackagePart>& Parts() const { return m_parts; }
    // The part named name, or null.
    const PackagePart* Find(std::string_view name) const;
    // Replaces the bytes of the part named name (added at the end when missing).
    void Set(std::string_view name, std::string data);

private:
    // The zip of every part, built in memory; an empty result, or the problem.
    std::string ToZip(std::string* bytes) const;

    std::vector<PackagePart> m_parts;
};

// The whole file at path, up to limit bytes; an empty result, or the problem.
std::string ReadFileBytes(const std::filesystem::path& path, std::size_t limit, std::string* bytes);

}  // namespace quillora::wordmodel::docx
