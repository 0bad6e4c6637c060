#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "wordmodel/core/FieldList.h"
#include "wordmodel/core/Story.h"
#include "wordmodel/docx/DocxFile.h"

namespace quillora::wordmodel::docx::testing {

// The fixtures made by fixtures/make-fixtures, one per producer.
inline const std::vector<std::string> kFixtures = {"libreoffice.docx", "pandoc.docx",
                                                   "python-docx.docx", "docx-js.docx"};

std::filesystem::path FixturePath(const std::string& name);
// A new empty folder for one test.
std::filesystem::path FreshFolder();

// A story opened from a file, with its fields and the file.
struct COpened {
    CStory m_story;
    CFieldList m_fields{m_story};
    std::string m_error;  // before m_file: opening writes it
    std::unique_ptr<CDocxFile> m_file;

    explicit COpened(const std::filesystem::path& path, const PackageLimits& limits = {})
        : m_file(CDocxFile::Open(path, m_story, m_fields, &m_error, limits)) {}

    std::u16string Text() const { return m_story.Text(0, m_story.Length()); }
    // The text of every paragraph, without its mark.
    std::vector<std::u16string> Paragraphs() const;
    std::string Save(const std::filesystem::path& path) {
        return m_file->Save(path, m_story, m_fields);
    }
};

// Every part of the package at path, by name.
std::map<std::string, std::string> ReadParts(const std::filesystem::path& path);
// Writes parts as a zip at path.
void WriteParts(const std::filesystem::path& path, const std::map<std::string, std::string>& parts);
// Empty when the two documents hold the same elements, attributes and text in the same order
// (white space between elements aside); else where they first differ.
std::string XmlDifference(const std::string& expected, const std::string& actual);
// The serialized w:p elements of a main part, in order.
std::vector<std::string> ParagraphElements(const std::string& mainPart);
// Runs a program with arguments (no shell) and waits for it; its exit status, -1 if it could
// not run.
int RunProgram(const std::vector<std::string>& arguments);
// Converts a file with LibreOffice into outFolder; its exit status.
int ConvertWithLibreOffice(const std::filesystem::path& file, const std::string& format,
                           const std::filesystem::path& outFolder);

}  // namespace quillora::wordmodel::docx::testing
