/*
 * Turns the body of a WordprocessingML main part into story paragraphs, character formats,
 * bookmarks and fields, in two passes. CBodyReader::ReadBody walks blocks, table rows and inline
 * content recursively. It collects PendingParagraph text and format runs and tracks story offsets
 * itself through m_paragraphStart and Position(). Field markers are matched on a stack and
 * bookmark marks in a map keyed by id, so their spans are in story offsets as the text grows. Fill
 * then replays everything into the story, and only runs when ReadBody found no problem. Alongside,
 * m_read records each paragraph's element and the bookmark marks that stood before it.
 */
#include "wordmodel/docx/DocumentReader.h"

#include <algorithm>
#include <string_view>

#include "wordmodel/docx/RunContent.h"
#include "wordmodel/docx/XmlText.h"

namespace quillora::wordmodel::docx {
namespace {

// Nesting beyond this is refused rather than followed: real documents stay far below it.
constexpr int kMaxDepth = 64;

// A paragraph before the story exists: m_text excludes the paragraph mark, and each run entry
// gives the offset in m_text where a format begins, lasting up to the next entry's offset or the
// end of the text.
struct PendingParagraph {
    std::u16string m_text;
    std::vector<std::pair<std::int32_t, CharFormat>> m_runs;  // start in m_text, format
    ParagraphFormat m_format;
    CharFormat m_markFormat;  // the paragraph mark's own
    ParagraphEnd m_end = ParagraphEnd::Paragraph;
};

// A bookmark whose span is already in story offsets; m_id is the file's own id text, kept so a
// writer can reuse it.
struct PendingBookmark {
    std::u16string m_name;
    std::string m_id;
    Span m_span;
};

// A field between its begin and end markers: m_code collects instruction text until the separator,
// after which m_inResult is set and m_resultStart holds the offset where the result begins.
struct OpenField {
    std::u16string m_code;
    bool m_inResult = false;
    bool m_inCode = false;  // begun inside another field's code: part of that code
    std::int32_t m_resultStart = 0;
};

// True for names ending in "Pr" with something before it, such as w:sdtPr or w:rPr; a bare "Pr"
// does not count.
bool IsPropertiesName(std::string_view name) {
    return name.size() > 2 && name.substr(name.size() - 2) == "Pr";
}

// The wrapper without its content: its name, attributes and property children.
std::string ShallowWrapper(const pugi::xml_node& wrapper) {
    // The copy is built in a scratch document so the source tree is left as it is; its serialized
    // text is what ReadInline stacks onto m_wrappers.
    pugi::xml_document scratch;
    pugi::xml_node copy = scratch.append_child(wrapper.name());
    for (const pugi::xml_attribute& attribute : wrapper.attributes()) {
        copy.append_copy(attribute);
    }
    for (const pugi::xml_node& child : wrapper.children()) {
        if (IsPropertiesName(child.name())) {
            copy.append_copy(child);
        }
    }
    return Serialize(copy);
}

// Used once per body: ReadBody, then Fill, since offsets, the field stack and open bookmarks carry
// over from element to element.
class CBodyReader {
public:
    CBodyReader(const ListNumbering& numbering, ReadDocument& read)
        : m_numbering(numbering), m_read(read) {}

    std::string ReadBody(const pugi::xml_node& body) {
        // Body-level blocks belong to no cell, so the index written here is never used.
        int lastInCell = -1;
        ReadBlocks(body, 0, false, &lastInCell);
        if (!m_problem.empty()) {
            return m_problem;
        }
        // An empty body is refused, which also guarantees the trailing marks below have a
        // paragraph to join.
        if (m_paragraphs.empty()) {
            return "word/document.xml has no paragraphs";
        }
        // Bookmark marks after the last paragraph have no paragraph following them, so they become
        // leading marks of the last one.
        for (pugi::xml_node& leading : m_pendingLeading) {
            m_read.m_paragraphs.back().m_leading.push_back(leading);
        }
        return {};
    }

    // start is the story offset of the current paragraph; each adds its length plus one for its
    // mark. Example: "ab" with runs at 0 (F1) and 1 (F2) gets F1 on [0,1), F2 on [1,2), its mark
    // at 2, and the next paragraph starts at 3.
    void Fill(CStory& story, CFieldList& fields) {
        std::int32_t start = 0;
        for (const PendingParagraph& paragraph : m_paragraphs) {
            story.AppendParagraph(paragraph.m_text, paragraph.m_end, paragraph.m_format);
            const auto length = static_cast<std::int32_t>(paragraph.m_text.size());
            for (std::size_t i = 0; i < paragraph.m_runs.size(); ++i) {
                const auto& [runStart, format] = paragraph.m_runs[i];
                const std::int32_t runEnd =
                    i + 1 < paragraph.m_runs.size() ? paragraph.m_runs[i + 1].first : length;
                // A run that ends where it starts, or keeps the default format, sets nothing.
                if (runEnd > runStart && format != CharFormat{}) {
                    story.SetCharFormat(start + runStart, start + runEnd, format);
                }
            }
            if (paragraph.m_markFormat != CharFormat{}) {
                story.SetCharFormat(start + length, start + length + 1, paragraph.m_markFormat);
            }
            start += length + 1;
        }
        // Bookmarks and fields go in once every paragraph is in, as their spans can reach across
        // paragraphs.
        for (const PendingBookmark& bookmark : m_bookmarks) {
            story.AddBookmark(bookmark.m_name, bookmark.m_span.m_start, bookmark.m_span.m_end);
            // A later bookmark with the same name overwrites the id recorded for an earlier one.
            m_read.m_bookmarkIds.m_idOfName[bookmark.m_name] = bookmark.m_id;
        }
        for (auto& [code, span] : m_fields) {
            fields.Add(std::move(code), span);
        }
    }

private:
    // Once any problem is recorded every later Enter fails too, so the walk unwinds without
    // reading more; only the first problem is kept.
    bool Enter(int depth) {
        if (depth > kMaxDepth && m_problem.empty()) {
            m_problem = "word/document.xml nests its elements too deeply";
        }
        return m_problem.empty();
    }

    // The offset the next character will get: the open paragraph's start plus its text so far, or,
    // between paragraphs, the start of the next one.
    std::int32_t Position() const {
        return m_paragraphStart +
               (m_current ? static_cast<std::int32_t>(m_current->m_text.size()) : 0);
    }

    // lastInCell receives the index the next paragraph will have in m_paragraphs, so after the
    // loop it names the last paragraph read at this level (through content controls and custom
    // XML); a nested table keeps its own.
    void ReadBlocks(const pugi::xml_node& parent, int depth, bool inCell, int* lastInCell) {
        if (!Enter(depth)) {
            return;
        }
        for (const pugi::xml_node& child : parent.children()) {
            const std::string_view name = child.name();
            if (name == "w:p") {
                *lastInCell = static_cast<int>(m_paragraphs.size());
                ReadParagraph(child, inCell, depth + 1);
            } else if (name == "w:tbl") {
                ReadRows(child, depth + 1);
            } else if (name == "w:sdt") {
                ReadBlocks(child.child("w:sdtContent"), depth + 1, inCell, lastInCell);
            } else if (name == "w:customXml") {
                ReadBlocks(child, depth + 1, inCell, lastInCell);
            } else if (name == "w:bookmarkStart" || name == "w:bookmarkEnd") {
                BookmarkMark(child);
                // Marks between blocks are also held for the next paragraph's source record, so
                // they stay with it when written.
                m_pendingLeading.push_back(child);
            }
        }
    }

    // Rows and cells, also when content controls or custom XML wrap them.
    void ReadRows(const pugi::xml_node& parent, int depth) {
        if (!Enter(depth)) {
            return;
        }
        for (const pugi::xml_node& child : parent.children()) {
            const std::string_view name = child.name();
            if (name == "w:tc") {
                int lastInCell = -1;
                ReadBlocks(child, depth + 1, true, &lastInCell);
                // The last paragraph of each cell ends with the end-of-cell mark; a cell without
                // paragraphs changes nothing.
                if (lastInCell >= 0) {
                    m_paragraphs[static_cast<std::size_t>(lastInCell)].m_end = ParagraphEnd::Cell;
                }
            } else if (name == "w:tr" || name == "w:customXml") {
                ReadRows(child, depth + 1);
            } else if (name == "w:sdt") {
                ReadRows(child.child("w:sdtContent"), depth + 1);
            } else if (name == "w:bookmarkStart" || name == "w:bookmarkEnd") {
                BookmarkMark(child);
                m_pendingLeading.push_back(child);
            }
        }
    }

    void ReadParagraph(const pugi::xml_node& paragraph, bool inCell, int depth) {
        m_read.m_paragraphs.push_back({paragraph, std::move(m_pendingLeading)});
        m_pendingLeading.clear();
        m_paragraphs.emplace_back();
        // m_current points into m_paragraphs; nothing is appended there until it is reset below,
        // so the pointer stays valid.
        m_current = &m_paragraphs.back();
        if (pugi::xml_node properties = paragraph.child("w:pPr")) {
            // Properties are read from a copy; whatever the copy still holds after both Take calls
            // is kept serialized as the paragraph's opaque part.
            pugi::xml_document scratch;
            pugi::xml_node copy = scratch.append_copy(properties);
            TakeParagraphProperties(copy, m_numbering, &m_current->m_format);
            TakeMarkProperties(copy, &m_current->m_markFormat);
            if (copy.first_child() || copy.first_attribute()) {
                m_current->m_format.m_opaque = Serialize(copy);
            }
        }
        m_current->m_format.m_inTable = inCell;
        m_wrappers.clear();
        ReadInline(paragraph, depth);
        // One more offset for the paragraph mark, which m_text leaves out.
        m_paragraphStart += static_cast<std::int32_t>(m_current->m_text.size()) + 1;
        m_current = nullptr;
    }

    void ReadInline(const pugi::xml_node& parent, int depth) {
        if (!Enter(depth)) {
            return;
        }
        for (const pugi::xml_node& child : parent.children()) {
            const std::string_view name = child.name();
            if (name == "w:r") {
                ReadRun(child);
            } else if (IsRunWrapper(name)) {
                // m_wrappers works as a stack of text: the wrapper is appended before its content
                // is read and cut by the same length afterwards, so each run inside carries every
                // wrapper around it, outermost first.
                const std::string wrapper = ShallowWrapper(child);
                m_wrappers += wrapper;
                // A content control holds its runs in w:sdtContent, the others directly.
                ReadInline(name == "w:sdt" ? child.child("w:sdtContent") : child, depth + 1);
                m_wrappers.resize(m_wrappers.size() - wrapper.size());
            } else if (name == "w:fldSimple") {
                // A simple field has no separator element: its instr attribute is the whole code
                // and all its content is the result, so it is separated at once.
                BeginField();
                m_fieldStack.back().m_code = ToUtf16(child.attribute("w:instr").value());
                SeparateField();
                ReadInline(child, depth + 1);
                EndField();
            } else if (name == "w:bookmarkStart" || name == "w:bookmarkEnd") {
                BookmarkMark(child);
            } else if ((name == "m:oMath" || name == "m:oMathPara" ||
                        name == "mc:AlternateContent") &&
                       !InFieldCode()) {
                // An equation (or content in alternative forms) is one object character that
                // keeps the whole element.
                CharFormat format;
                format.m_opaque = m_wrappers + Serialize(child);
                AddText(std::u16string(1, kObjectMark), format);
            }
        }
    }

    // True while any open field, not only the innermost, is still in its code: a field nested in
    // another's code has its result inside that code too.
    bool InFieldCode() const {
        return std::any_of(m_fieldStack.begin(), m_fieldStack.end(),
                           [](const OpenField& field) { return !field.m_inResult; });
    }

    // The start offset is a placeholder; only SeparateField sets the one a span uses.
    void BeginField() { m_fieldStack.push_back({{}, false, InFieldCode(), Position()}); }
    // Only the first separator of the innermost field counts; a repeat, or one with no open field,
    // is ignored.
    void SeparateField() {
        if (!m_fieldStack.empty() && !m_fieldStack.back().m_inResult) {
            m_fieldStack.back().m_inResult = true;
            m_fieldStack.back().m_resultStart = Position();
        }
    }
    void EndField() {
        if (m_fieldStack.empty()) {
            return;  // an end without a beginning marks nothing
        }
        OpenField field = std::move(m_fieldStack.back());
        m_fieldStack.pop_back();
        // A field begun inside another's code gets no span of its own. A field ended without a
        // separator gets an empty span at the current offset.
        if (!field.m_inCode) {
            const std::int32_t start = field.m_inResult ? field.m_resultStart : Position();
            m_fields.emplace_back(std::move(field.m_code), Span{start, Position()});
        }
    }

    void BookmarkMark(const pugi::xml_node& mark) {
        const std::string id = mark.attribute("w:id").value();
        // Each numeric id, start or end, raises the next free id above it: ids 3 and 10 give 11.
        if (const auto number = IntAttribute(mark, "w:id", INT32_MIN, INT32_MAX)) {
            m_read.m_bookmarkIds.m_nextId = std::max(m_read.m_bookmarkIds.m_nextId, *number + 1);
        }
        if (std::string_view(mark.name()) == "w:bookmarkStart") {
            // A start whose id is already open replaces it: ids must be unique.
            m_openBookmarks[id] = {
                ToUtf16(mark.attribute("w:name").value()), id, {Position(), Position()}};
            return;
        }
        const auto open = m_openBookmarks.find(id);
        if (open == m_openBookmarks.end()) {
            return;  // an end without a start marks nothing
        }
        open->second.m_span.m_end = std::max(open->second.m_span.m_start, Position());
        // A bookmark with an empty name is closed but not kept; a start never ended stays open and
        // never reaches the story.
        if (!open->second.m_name.empty()) {
            m_bookmarks.push_back(std::move(open->second));
        }
        m_openBookmarks.erase(open);
    }

    void ReadRun(const pugi::xml_node& run) {
        CharFormat format;
        pugi::xml_document scratch;
        pugi::xml_node properties;
        if (pugi::xml_node given = run.child("w:rPr")) {
            properties = scratch.append_copy(given);
            // When nothing is left after the modelled properties are taken, the copy is removed so
            // a plain run gets an empty opaque part.
            TakeRunProperties(properties, &format);
            if (!properties.first_child() && !properties.first_attribute()) {
                scratch.remove_child(properties);
                properties = {};
            }
        }
        // What the model does not hold of the run: its wrappers and leftover properties.
        const auto opaque = [&](const pugi::xml_node* object) {
            if (m_wrappers.empty() && !properties && object == nullptr) {
                return std::string();
            }
            pugi::xml_document shell;
            pugi::xml_node copy = shell.append_child("w:r");
            if (properties) {
                copy.append_copy(properties);
            }
            if (object != nullptr) {
                copy.append_copy(*object);
            }
            return m_wrappers + Serialize(copy);
        };
        // Text shares this format; each object gets its own that also holds the object element, so
        // every object starts a new run.
        format.m_opaque = opaque(nullptr);
        for (const pugi::xml_node& child : run.children()) {
            const std::string_view name = child.name();
            if (name == "w:fldChar") {
                const std::string_view type = child.attribute("w:fldCharType").value();
                if (type == "begin") {
                    BeginField();
                } else if (type == "separate") {
                    SeparateField();
                } else if (type == "end") {
                    EndField();
                }
                continue;
            }
            if (name == "w:instrText") {
                // Instruction text counts only while the innermost field is still in its code;
                // after its separator it is dropped.
                if (!m_fieldStack.empty() && !m_fieldStack.back().m_inResult) {
                    m_fieldStack.back().m_code += ToUtf16(child.text().get());
                }
                continue;
            }
            // Anything else inside a field's code, at any level, is code rather than text.
            if (InFieldCode()) {
                continue;
            }
            if (name == "w:t" || name == "w:delText") {
                AddText(ToUtf16(child.text().get()), format);
            } else if (name == "w:tab") {
                AddText(u"\t", format);
            } else if (name == "w:br") {
                const std::string_view type = child.attribute("w:type").value();
                // Page and column breaks have their own characters; any other type, or none, gives
                // a line break.
                AddText(std::u16string(1, type == "page"     ? kPageBreak
                                          : type == "column" ? kColumnBreak
                                                             : kLineBreak),
                        format);
            } else if (name == "w:cr") {
                AddText(std::u16string(1, kLineBreak), format);
            } else if (name == "w:noBreakHyphen") {
                AddText(std::u16string(1, kNonBreakingHyphen), format);
            } else if (name == "w:softHyphen") {
                AddText(std::u16string(1, kOptionalHyphen), format);
            } else if (const char16_t mark = ObjectMarkOf(name); mark != 0) {
                CharFormat objectFormat = format;
                objectFormat.m_opaque = opaque(&child);
                AddText(std::u16string(1, mark), objectFormat);
            }
        }
    }

    // A run entry starts only when the format differs from the last one's, so adjacent pieces with
    // equal formats share a run; empty text adds neither text nor run.
    void AddText(std::u16string_view text, const CharFormat& format) {
        if (text.empty()) {
            return;
        }
        auto& runs = m_current->m_runs;
        if (runs.empty() || runs.back().second != format) {
            runs.emplace_back(static_cast<std::int32_t>(m_current->m_text.size()), format);
        }
        m_current->m_text += text;
    }

    const ListNumbering& m_numbering;
    ReadDocument& m_read;
    std::vector<PendingParagraph> m_paragraphs;
    PendingParagraph* m_current = nullptr;
    std::int32_t m_paragraphStart = 0;
    std::string m_wrappers;  // the serialized wrappers around the runs being read
    std::vector<OpenField> m_fieldStack;
    std::vector<std::pair<std::u16string, Span>> m_fields;
    // Bookmarks begun but not yet ended, keyed by the file's id text.
    std::map<std::string, PendingBookmark> m_openBookmarks;
    std::vector<PendingBookmark> m_bookmarks;
    std::vector<pugi::xml_node> m_pendingLeading;
    std::string m_problem;
};

}  // namespace

std::string ReadMainDocument(const pugi::xml_document& document, const ListNumbering& numbering,
                             CStory& story, CFieldList& fields, ReadDocument* read) {
    const pugi::xml_node root = document.document_element();
    // The w prefix must be bound to exactly the main namespace; a file using another prefix is
    // refused.
    if (std::string_view(root.name()) != "w:document" ||
        std::string_view(root.attribute("xmlns:w").value()) != kMainNamespace) {
        return "word/document.xml is not a WordprocessingML document with the usual w: prefix";
    }
    const pugi::xml_node body = root.child("w:body");
    if (!body) {
        return "word/document.xml has no body";
    }
    CBodyReader reader(numbering, *read);
    std::string problem = reader.ReadBody(body);
    // Story and fields are filled only after the whole body read without a problem, so a failed
    // read leaves them untouched.
    if (problem.empty()) {
        reader.Fill(story, fields);
    }
    return problem;
}

}  // namespace quillora::wordmodel::docx
