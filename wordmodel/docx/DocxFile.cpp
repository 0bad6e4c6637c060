/*
 * Opens, creates and saves .docx packages while keeping as much of the original main part as it
 * can. Loading reads the package, then the numbering part reached through the main part's
 * relationships, then the main document. Each paragraph element read is remembered with the
 * signature CParagraphWriter gives its story paragraph and the cell, or gap between tables, that
 * holds it. Saving matches the story's current paragraphs against those elements in order, reuses
 * matches untouched, writes new w:p elements only for the rest and removes unused ones. The main
 * part is reserialized only when something changed.
 */
#include "wordmodel/docx/DocxFile.h"

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "wordmodel/docx/DocumentReader.h"
#include "wordmodel/docx/NumberingXml.h"
#include "wordmodel/docx/ParagraphWriter.h"
#include "wordmodel/docx/XmlText.h"

namespace quillora::wordmodel::docx {
namespace {

constexpr const char* kMainPart = "word/document.xml";
constexpr const char* kMainRelationships = "word/_rels/document.xml.rels";

// Where a paragraph lives: in table cell m_cell, or between block elements before that cell.
struct Container {
    std::int32_t m_cell = 0;
    bool m_inCell = false;
    // Ordered so it can key std::map; the defaulted comparison orders by m_cell, then m_inCell.
    friend auto operator<=>(const Container&, const Container&) = default;
};

// A paragraph element of the main part as last read or saved, with the bookmark marks before it,
// the writer's signature for its story paragraph, and where it lives.
struct KeptParagraph {
    pugi::xml_node m_node;
    std::vector<pugi::xml_node> m_leading;
    std::string m_signature;
    Container m_container;
};

// A relationship target resolved against the folder of the main part; none when it leaves the
// package.
std::optional<std::string> ResolveTarget(std::string_view target) {
    std::vector<std::string> parts;
    // A relative target starts from the main part's folder; one beginning with a slash starts from
    // the package root.
    if (!target.starts_with('/')) {
        parts.emplace_back("word");
    }
    std::size_t start = 0;
    // Running up to start == size reads the last segment: find gives npos there, clipped to the
    // end.
    while (start <= target.size()) {
        const std::size_t slash = std::min(target.find('/', start), target.size());
        const std::string_view segment = target.substr(start, slash - start);
        // Each ".." drops a folder, and one too many leaves the package. Example:
        // "../customXml/item1.xml" gives "customXml/item1.xml", while "../../x" fails at the
        // second "..".
        if (segment == "..") {
            if (parts.empty()) {
                return std::nullopt;
            }
            parts.pop_back();
        } else if (!segment.empty() && segment != ".") {
            parts.emplace_back(segment);
        }
        start = slash + 1;
    }
    std::string resolved;
    for (const std::string& part : parts) {
        resolved += (resolved.empty() ? "" : "/") + part;
    }
    return resolved;
}

// Which cell or gap between tables each paragraph of the story belongs to.
std::vector<Container> ContainersOf(CStory& story, const std::vector<Span>& paragraphs) {
    std::int32_t cells = 0;
    for (const Span& paragraph : paragraphs) {
        cells += story.At(paragraph.m_end - 1) == kCellMark ? 1 : 0;
    }
    std::vector<Container> containers;
    std::int32_t cell = 0;
    for (const Span& paragraph : paragraphs) {
        // A paragraph's cell index is the number of cells ended before it; it is in that cell only
        // when some cell still ends after it and its format says it is in a table, else it is in
        // the gap before that cell. Example: body, cell, body paragraphs give {0,false}, {0,true},
        // {1,false}.
        const bool inCell = cell < cells && story.ParagraphFormatAt(paragraph.m_start).m_inTable;
        containers.push_back({cell, inCell});
        cell += story.At(paragraph.m_end - 1) == kCellMark ? 1 : 0;
    }
    return containers;
}

// Climbs to the ancestor that is a direct child of body, such as the table around a cell
// paragraph; null when node is null or not under body.
pugi::xml_node BodyChildHolding(pugi::xml_node node, const pugi::xml_node& body) {
    while (node && node.parent() != body) {
        node = node.parent();
    }
    return node;
}

}  // namespace

// What a file keeps between load and save; m_document is the parsed main part that saving edits in
// place.
struct CDocxFile::State {
    std::string m_name;
    CPackage m_package;
    pugi::xml_document m_document;
    ListNumbering m_numbering;
    BookmarkIds m_bookmarkIds;
    std::vector<KeptParagraph> m_paragraphs;

    std::string Problem(const std::string& problem) const { return m_name + ": " + problem; }
    std::string ReadLists(CStory& story);
    std::string Read(CStory& story, CFieldList& fields);
    // Puts the story's paragraphs into the main part; false when every element stayed.
    bool UpdateMainPart(CStory& story, const CFieldList& fields);
};

std::string CDocxFile::State::ReadLists(CStory& story) {
    const PackagePart* relationships = m_package.Find(kMainRelationships);
    // No main relationships means no numbering, which is not a problem.
    if (relationships == nullptr) {
        return {};
    }
    pugi::xml_document document;
    std::string problem = ParsePart(kMainRelationships, relationships->m_data, &document);
    if (!problem.empty()) {
        return problem;
    }
    std::string numberingPart;
    for (const pugi::xml_node& relationship :
         document.child("Relationships").children("Relationship")) {
        if (std::string_view(relationship.attribute("TargetMode").value()) == "External") {
            continue;
        }
        const auto target = ResolveTarget(relationship.attribute("Target").value());
        // A target escaping the package fails the whole read, whatever its type.
        if (!target) {
            return std::string(kMainRelationships) + ": relationship " +
                   relationship.attribute("Id").value() + " points outside the package";
        }
        // When several relationships are of the numbering type, the last one wins.
        if (std::string_view(relationship.attribute("Type").value()).ends_with("/numbering")) {
            numberingPart = *target;
        }
    }
    const PackagePart* numbering = numberingPart.empty() ? nullptr : m_package.Find(numberingPart);
    // A missing numbering part is tolerated; m_numbering keeps its default.
    if (numbering == nullptr) {
        return {};
    }
    pugi::xml_document numberingDocument;
    problem = ParsePart(numberingPart, numbering->m_data, &numberingDocument);
    if (problem.empty()) {
        m_numbering = ReadNumbering(numberingDocument, story.Lists());
    }
    return problem;
}

std::string CDocxFile::State::Read(CStory& story, CFieldList& fields) {
    const PackagePart* main = m_package.Find(kMainPart);
    if (main == nullptr) {
        return "the package has no word/document.xml";
    }
    std::string problem = ParsePart(kMainPart, main->m_data, &m_document);
    if (problem.empty()) {
        // Numbering is read first because ReadMainDocument takes m_numbering for paragraph
        // properties.
        problem = ReadLists(story);
    }
    ReadDocument read;
    if (problem.empty()) {
        problem = ReadMainDocument(m_document, m_numbering, story, fields, &read);
    }
    if (!problem.empty()) {
        return problem;
    }
    // The ids go into the state first, and the writer is built from the state's ids.
    m_bookmarkIds = std::move(read.m_bookmarkIds);
    CParagraphWriter writer(story, fields, m_bookmarkIds, m_numbering);
    const std::vector<Container> containers = ContainersOf(story, writer.Paragraphs());
    // read.m_paragraphs has one entry per story paragraph in story order, so index i pairs each
    // element with its paragraph's signature and container.
    for (std::size_t i = 0; i < read.m_paragraphs.size(); ++i) {
        m_paragraphs.push_back({read.m_paragraphs[i].m_node,
                                std::move(read.m_paragraphs[i].m_leading), writer.Signature(i),
                                containers[i]});
    }
    return {};
}

bool CDocxFile::State::UpdateMainPart(CStory& story, const CFieldList& fields) {
    CParagraphWriter writer(story, fields, m_bookmarkIds, m_numbering);
    const std::vector<Span>& paragraphs = writer.Paragraphs();
    const std::vector<Container> containers = ContainersOf(story, paragraphs);

    // The elements read, by container and signature, in document order.
    std::map<Container, std::map<std::string, std::vector<std::size_t>>> bySignature;
    std::map<Container, pugi::xml_node> firstOfContainer;
    // k grows, so every candidate list is sorted for lower_bound; emplace keeps the first element
    // met in each container.
    for (std::size_t k = 0; k < m_paragraphs.size(); ++k) {
        const KeptParagraph& kept = m_paragraphs[k];
        bySignature[kept.m_container][kept.m_signature].push_back(k);
        firstOfContainer.emplace(kept.m_container, kept.m_node);
    }
    // Each paragraph keeps the first unused element of its container with its signature that
    // comes after the last one kept there, so that kept elements stay in order.
    std::map<Container, std::size_t> nextInContainer;
    std::map<Container, pugi::xml_node> lastWritten;
    std::vector<bool> used(m_paragraphs.size(), false);
    std::vector<KeptParagraph> now;
    pugi::xml_node body = m_document.document_element().child("w:body");
    bool changed = false;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const Container container = containers[i];
        std::string signature = writer.Signature(i);
        const auto& candidates = bySignature[container][signature];
        // Finds the first candidate at or after the element following the last one kept in this
        // container. Example: elements A, B, C with signatures a, b, c and paragraphs now a, x, c:
        // a keeps A, x has no candidate, c keeps C, and B stays unused.
        const auto match =
            std::lower_bound(candidates.begin(), candidates.end(), nextInContainer[container]);
        if (match != candidates.end()) {
            KeptParagraph& kept = m_paragraphs[*match];
            used[*match] = true;
            nextInContainer[container] = *match + 1;
            lastWritten[container] = kept.m_node;
            // A match is reused as it stands, without Write, so only the signature decides whether
            // a paragraph is rewritten.
            now.push_back(
                {kept.m_node, std::move(kept.m_leading), std::move(signature), container});
            continue;
        }
        changed = true;
        pugi::xml_node element;
        // A new element goes after the last one placed in its container; else before its first
        // original element; else, for an empty gap, before the table holding the next cell; else
        // before a trailing w:sectPr; else at the body's end. In the example, x goes right after
        // A.
        if (const pugi::xml_node after = lastWritten[container]) {
            element = after.parent().insert_child_after("w:p", after);
        } else if (const pugi::xml_node before = firstOfContainer[container]) {
            element = before.parent().insert_child_before("w:p", before);
        } else if (const pugi::xml_node table = BodyChildHolding(
                       firstOfContainer[Container{container.m_cell, true}], body)) {
            element = body.insert_child_before("w:p", table);
        } else if (const pugi::xml_node section = body.last_child();
                   std::string_view(section.name()) == "w:sectPr") {
            element = body.insert_child_before("w:p", section);
        } else {
            element = body.append_child("w:p");
        }
        writer.Write(i, element);
        lastWritten[container] = element;
        now.push_back({element, {}, std::move(signature), container});
    }
    // Unused elements go with their leading bookmark marks; new elements were placed beside them
    // earlier, and removing them leaves those in place.
    for (std::size_t k = 0; k < m_paragraphs.size(); ++k) {
        if (!used[k]) {
            changed = true;
            for (const pugi::xml_node& leading : m_paragraphs[k].m_leading) {
                leading.parent().remove_child(leading);
            }
            m_paragraphs[k].m_node.parent().remove_child(m_paragraphs[k].m_node);
        }
    }
    // The new list is what the next save matches against.
    m_paragraphs = std::move(now);
    return changed;
}

CDocxFile::CDocxFile(std::unique_ptr<State> state) : m_state(std::move(state)) {}

CDocxFile::~CDocxFile() = default;

std::unique_ptr<CDocxFile> CDocxFile::Open(const std::filesystem::path& path, CStory& story,
                                           CFieldList& fields, std::string* error,
                                           const PackageLimits& limits) {
    std::string bytes;
    const std::string problem = ReadFileBytes(path, limits.m_maxTotalBytes, &bytes);
    if (!problem.empty()) {
        *error = path.string() + ": " + problem;
        return nullptr;
    }
    return Load(bytes, path.string(), story, fields, error, limits);
}

std::unique_ptr<CDocxFile> CDocxFile::Load(std::string_view bytes, const std::string& name,
                                           CStory& story, CFieldList& fields, std::string* error,
                                           const PackageLimits& limits) {
    // error is written only on failure, prefixed by name; a file is returned only when the package
    // and its main document both read.
    auto state = std::make_unique<State>();
    state->m_name = name;
    std::string problem = state->m_package.Read(bytes, limits);
    if (problem.empty()) {
        problem = state->Read(story, fields);
    }
    if (!problem.empty()) {
        *error = state->Problem(problem);
        return nullptr;
    }
    return std::unique_ptr<CDocxFile>(new CDocxFile(std::move(state)));
}

std::unique_ptr<CDocxFile> CDocxFile::CreateEmpty() {
    // The parts every package needs: content types, the package relationship to the main part,
    // and a main part whose body holds only the section properties.
    auto state = std::make_unique<State>();
    state->m_name = "new document";
    state->m_package.Set(
        "[Content_Types].xml",
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" )"
        R"(ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/)"
        R"(vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)");
    state->m_package.Set(
        "_rels/.rels",
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/)"
        R"(2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)");
    const std::string main =
        std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") +
        R"(<w:document xmlns:w=")" + kMainNamespace +
        R"("><w:body><w:sectPr/></w:body></w:document>)";
    state->m_package.Set(kMainPart, main);
    // The tree lets a first save work: with no remembered paragraphs, every story paragraph is
    // inserted before w:sectPr.
    ParsePart(kMainPart, main, &state->m_document);
    return std::unique_ptr<CDocxFile>(new CDocxFile(std::move(state)));
}

std::string CDocxFile::Save(const std::filesystem::path& path, CStory& story,
                            const CFieldList& fields) {
    // With nothing changed, the stored bytes of the main part are written back as they are.
    if (m_state->UpdateMainPart(story, fields)) {
        m_state->m_package.Set(kMainPart, SerializeDocument(m_state->m_document));
    }
    const std::string problem = m_state->m_package.Write(path);
    return problem.empty() ? problem : path.string() + ": " + problem;
}

// Loads arbitrary bytes under tight limits (64 parts, 4 MiB per part, 8 MiB in all), discards the
// result and any error, and always returns 0.
int ReadDocxForFuzzing(const std::uint8_t* data, std::size_t size) {
    PackageLimits limits;
    limits.m_maxParts = 64;
    limits.m_maxPartBytes = std::size_t{4} << 20;
    limits.m_maxTotalBytes = std::size_t{8} << 20;
    CStory story;
    CFieldList fields(story);
    std::string error;
    CDocxFile::Load(std::string_view(reinterpret_cast<const char*>(data), size), "input", story,
                    fields, &error, limits);
    return 0;
}

}  // namespace quillora::wordmodel::docx
