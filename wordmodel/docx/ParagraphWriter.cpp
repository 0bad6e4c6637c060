#include "wordmodel/docx/ParagraphWriter.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>

#include "wordmodel/docx/RunContent.h"
#include "wordmodel/docx/XmlText.h"

namespace quillora::wordmodel::docx {

// At one position, ends come before beginnings so that touching spans do not overlap.
// At one position, ends come before beginnings; an empty bookmark is written whole (its start,
// then its end) after the ends of the others, so that it is read back where it was.
enum class BoundaryKind { BookmarkEnd, FieldEnd, EmptyBookmark, FieldBegin, BookmarkStart };

struct CParagraphWriter::Boundary {
    std::int32_t m_position;
    BoundaryKind m_kind;
    std::u16string m_text;  // a bookmark's name or a field's code
    std::string m_id;       // a bookmark's id

    friend bool operator<(const Boundary& a, const Boundary& b) {
        return std::tie(a.m_position, a.m_kind) < std::tie(b.m_position, b.m_kind);
    }
};

// How runs of one character format are written: inside these wrappers, as this run.
struct CParagraphWriter::RunTemplate {
    std::vector<std::string> m_wrapperKeys;
    std::vector<pugi::xml_node> m_wrappers;
    pugi::xml_node m_textRun;
    pugi::xml_node m_objectRun;  // its object in a run (or bare), for the object character
    bool m_deleted = false;
};

// Writes the runs of one paragraph, opening and closing wrappers as the formats change.
class CParagraphWriter::CRunEmitter {
public:
    explicit CRunEmitter(pugi::xml_node paragraph) : m_paragraph(paragraph) {}

    void CloseWrappers() { m_open.clear(); }

    void Emit(std::u16string_view text, const RunTemplate& run) {
        OpenWrappers(run);
        pugi::xml_node container = Container();
        pugi::xml_node current;
        std::u16string pending;
        const auto textRun = [&] {
            if (!current) {
                current = container.append_copy(run.m_textRun);
            }
            return current;
        };
        const auto flush = [&] {
            if (pending.empty()) {
                return;
            }
            pugi::xml_node element = textRun().append_child(run.m_deleted ? "w:delText" : "w:t");
            // Spaces at either end or in a row would be folded by a reader without this.
            if (pending.front() == u' ' || pending.back() == u' ' ||
                pending.find(u"  ") != std::u16string::npos) {
                element.append_attribute("xml:space") = "preserve";
            }
            element.text().set(ToUtf8(pending).c_str());
            pending.clear();
        };
        for (const char16_t c : text) {
            const char* element = c == u'\t'                ? "w:tab"
                                  : c == kLineBreak         ? "w:br"
                                  : c == kPageBreak         ? "w:br"
                                  : c == kColumnBreak       ? "w:br"
                                  : c == kNonBreakingHyphen ? "w:noBreakHyphen"
                                  : c == kOptionalHyphen    ? "w:softHyphen"
                                                            : nullptr;
            if (element != nullptr) {
                flush();
                pugi::xml_node added = textRun().append_child(element);
                if (c == kPageBreak || c == kColumnBreak) {
                    added.append_attribute("w:type") = c == kPageBreak ? "page" : "column";
                }
            } else if (IsObjectMark(c)) {
                flush();
                if (run.m_objectRun) {
                    container.append_copy(run.m_objectRun);
                    current = {};  // text after the object goes into a run after it
                }
            } else if (c >= 0x20 && c != 0xFFFE && c != 0xFFFF) {
                pending += c;  // other control characters cannot be written in XML
            }
        }
        flush();
    }

    pugi::xml_node Container() const { return m_open.empty() ? m_paragraph : m_open.back().second; }

private:
    void OpenWrappers(const RunTemplate& run) {
        std::size_t common = 0;
        while (common < m_open.size() && common < run.m_wrapperKeys.size() &&
               m_open[common].first == run.m_wrapperKeys[common]) {
            ++common;
        }
        m_open.resize(common);
        for (std::size_t i = common; i < run.m_wrappers.size(); ++i) {
            pugi::xml_node wrapper = Container().append_copy(run.m_wrappers[i]);
            const bool control = std::string_view(wrapper.name()) == "w:sdt";
            m_open.emplace_back(run.m_wrapperKeys[i],
                                control ? wrapper.append_child("w:sdtContent") : wrapper);
        }
    }

    pugi::xml_node m_paragraph;
    std::vector<std::pair<std::string, pugi::xml_node>> m_open;  // key, where runs go
};

CParagraphWriter::CParagraphWriter(CStory& story, const CFieldList& fields,
                                   BookmarkIds& bookmarkIds, const ListNumbering& numbering)
    : m_story(story), m_numbering(numbering), m_text(story.View()) {
    std::int32_t start = 0;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(m_text.size()); ++i) {
        if (CStory::IsParagraphEnd(m_text[static_cast<std::size_t>(i)])) {
            m_paragraphs.push_back({start, i + 1});
            start = i + 1;
        }
    }
    CollectBoundaries(fields, bookmarkIds);
}

CParagraphWriter::~CParagraphWriter() = default;

void CParagraphWriter::CollectBoundaries(const CFieldList& fields, BookmarkIds& bookmarkIds) {
    std::vector<std::shared_ptr<BookmarkEntry>> bookmarks = m_story.Bookmarks();
    // Ids go to bookmarks in story order so that the same story always gets the same ids.
    std::vector<std::pair<Span, std::u16string>> named;
    for (const auto& bookmark : bookmarks) {
        named.emplace_back(m_story.BookmarkSpan(*bookmark), bookmark->m_name);
    }
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.m_start, a.first.m_end, a.second) <
               std::tie(b.first.m_start, b.first.m_end, b.second);
    });
    std::set<std::string> used;
    for (const auto& [span, name] : named) {
        std::string& id = bookmarkIds.m_idOfName[name];
        if (id.empty() || used.contains(id)) {
            id = std::to_string(bookmarkIds.m_nextId++);
        }
        used.insert(id);
        if (span.m_start == span.m_end) {
            m_boundaries.push_back({span.m_start, BoundaryKind::EmptyBookmark, name, id});
            continue;
        }
        m_boundaries.push_back({span.m_start, BoundaryKind::BookmarkStart, name, id});
        m_boundaries.push_back({span.m_end, BoundaryKind::BookmarkEnd, name, id});
    }
    for (std::int32_t i = 0; i < fields.Count(); ++i) {
        const Span result = fields.Result(i);
        m_boundaries.push_back({result.m_start, BoundaryKind::FieldBegin, fields.Code(i), {}});
        m_boundaries.push_back({result.m_end, BoundaryKind::FieldEnd, {}, {}});
    }
    std::stable_sort(m_boundaries.begin(), m_boundaries.end());
    // A boundary at a paragraph's mark ends that paragraph's content; one past the last mark
    // ends the last paragraph's.
    m_firstBoundary.assign(m_paragraphs.size() + 1, m_boundaries.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < m_paragraphs.size(); ++i) {
        while (next < m_boundaries.size() &&
               m_boundaries[next].m_position < m_paragraphs[i].m_start) {
            ++next;
        }
        m_firstBoundary[i] = next;
    }
    m_firstBoundary.back() = m_boundaries.size();
}

std::string CParagraphWriter::Signature(std::size_t index) const {
    const Span paragraph = m_paragraphs[index];
    const std::u16string_view text =
        m_text.substr(static_cast<std::size_t>(paragraph.m_start),
                      static_cast<std::size_t>(paragraph.m_end - paragraph.m_start));
    std::string signature(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    const auto add = [&signature](std::uint64_t value) {
        signature.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    add(m_story.ParagraphFormatIdOfMark(paragraph.m_end - 1));
    std::uint32_t format = UINT32_MAX;
    for (std::int32_t i = paragraph.m_start; i < paragraph.m_end - 1; ++i) {
        const std::uint32_t here = m_story.CharFormatIdAt(i);
        if (here != format) {
            add(static_cast<std::uint64_t>(i - paragraph.m_start));
            add(here);
            format = here;
        }
    }
    for (std::size_t b = m_firstBoundary[index]; b < m_firstBoundary[index + 1]; ++b) {
        const Boundary& boundary = m_boundaries[b];
        add(static_cast<std::uint64_t>(boundary.m_position - paragraph.m_start));
        add(static_cast<std::uint64_t>(boundary.m_kind));
        signature += boundary.m_id;
        signature.append(reinterpret_cast<const char*>(boundary.m_text.data()),
                         boundary.m_text.size() * 2);
        add(boundary.m_text.size());
    }
    return signature;
}

const CParagraphWriter::RunTemplate& CParagraphWriter::TemplateOf(std::int32_t position) {
    const std::uint32_t id = m_story.CharFormatIdAt(position);
    const auto found = m_runTemplates.find(id);
    if (found != m_runTemplates.end()) {
        return found->second;
    }
    const CharFormat& format = m_story.CharFormatAt(position);
    RunTemplate& run = m_runTemplates[id];
    pugi::xml_node holder = m_cache.append_child("run");
    pugi::xml_node parsedRun;
    if (!format.m_opaque.empty()) {
        pugi::xml_document parsed;
        parsed.load_buffer(format.m_opaque.data(), format.m_opaque.size(),
                           kParseOptions | pugi::parse_fragment, pugi::encoding_utf8);
        for (const pugi::xml_node& child : parsed.children()) {
            if (std::string_view(child.name()) == "w:r") {
                parsedRun = holder.append_copy(child);
            } else if (IsRunWrapper(child.name())) {
                run.m_wrapperKeys.push_back(Serialize(child));
                run.m_wrappers.push_back(holder.append_copy(child));
                run.m_deleted = run.m_deleted || IsDeletion(child.name());
            } else if (child.type() == pugi::node_element) {
                run.m_objectRun = holder.append_copy(child);  // an object outside any run
            }
        }
    }
    run.m_textRun = holder.append_child("w:r");
    pugi::xml_node properties = parsedRun.child("w:rPr")
                                    ? run.m_textRun.append_copy(parsedRun.child("w:rPr"))
                                    : run.m_textRun.append_child("w:rPr");
    PutRunProperties(format, properties);
    if (!properties.first_child() && !properties.first_attribute()) {
        run.m_textRun.remove_child(properties);
    }
    for (const pugi::xml_node& child : parsedRun.children()) {
        if (std::string_view(child.name()) != "w:rPr") {
            run.m_objectRun = holder.append_copy(run.m_textRun);
            run.m_objectRun.append_copy(child);
            break;
        }
    }
    return run;
}

pugi::xml_node CParagraphWriter::ParagraphPropertiesOf(std::int32_t mark) {
    const std::uint32_t id = m_story.ParagraphFormatIdOfMark(mark);
    const auto found = m_paragraphProperties.find(id);
    if (found != m_paragraphProperties.end()) {
        return found->second;
    }
    const ParagraphFormat& format = m_story.ParagraphFormatAt(mark);
    pugi::xml_node properties;
    if (!format.m_opaque.empty()) {
        pugi::xml_document parsed;
        parsed.load_buffer(format.m_opaque.data(), format.m_opaque.size(), kParseOptions,
                           pugi::encoding_utf8);
        properties = m_cache.append_copy(parsed.document_element());
    }
    if (!properties) {
        properties = m_cache.append_child("w:pPr");
    }
    PutParagraphProperties(format, m_numbering, properties);
    return m_paragraphProperties[id] = properties;
}

void CParagraphWriter::Write(std::size_t index, pugi::xml_node paragraph) {
    const Span span = m_paragraphs[index];
    const std::int32_t mark = span.m_end - 1;
    const std::int32_t markPosition = mark;
    pugi::xml_node afterParagraph = paragraph;
    const pugi::xml_node properties = ParagraphPropertiesOf(mark);
    pugi::xml_node written = paragraph.append_copy(properties);
    PutMarkProperties(m_story.CharFormatAt(mark), written);
    if (!written.first_child() && !written.first_attribute()) {
        paragraph.remove_child(written);
    }
    CRunEmitter emitter(paragraph);
    std::size_t boundary = m_firstBoundary[index];
    const std::size_t lastBoundary = m_firstBoundary[index + 1];
    std::int32_t position = span.m_start;
    while (true) {
        // At the mark, what is left is written too: the last paragraph also writes, after
        // itself, what ends after the story's last mark.
        const bool atEnd = position >= mark;
        const auto due = [&] {
            return boundary < lastBoundary &&
                   (atEnd || m_boundaries[boundary].m_position <= position);
        };
        if (due()) {
            emitter.CloseWrappers();
        }
        for (; due(); ++boundary) {
            const Boundary& mark = m_boundaries[boundary];
            // What ends after the story's last mark is written after the last paragraph, so
            // that the mark is read back inside it.
            const bool afterMark = mark.m_position > markPosition;
            const auto add = [&](const char* name) {
                if (!afterMark) {
                    return paragraph.append_child(name);
                }
                afterParagraph = paragraph.parent().insert_child_after(name, afterParagraph);
                return afterParagraph;
            };
            switch (mark.m_kind) {
                case BoundaryKind::BookmarkStart:
                case BoundaryKind::EmptyBookmark: {
                    pugi::xml_node start = add("w:bookmarkStart");
                    start.append_attribute("w:id") = mark.m_id.c_str();
                    start.append_attribute("w:name") = ToUtf8(mark.m_text).c_str();
                    if (mark.m_kind == BoundaryKind::EmptyBookmark) {
                        add("w:bookmarkEnd").append_attribute("w:id") = mark.m_id.c_str();
                    }
                    break;
                }
                case BoundaryKind::BookmarkEnd:
                    add("w:bookmarkEnd").append_attribute("w:id") = mark.m_id.c_str();
                    break;
                case BoundaryKind::FieldBegin: {
                    paragraph.append_child("w:r")
                        .append_child("w:fldChar")
                        .append_attribute("w:fldCharType") = "begin";
                    pugi::xml_node code = paragraph.append_child("w:r").append_child("w:instrText");
                    code.append_attribute("xml:space") = "preserve";
                    code.text().set(ToUtf8(mark.m_text).c_str());
                    paragraph.append_child("w:r")
                        .append_child("w:fldChar")
                        .append_attribute("w:fldCharType") = "separate";
                    break;
                }
                case BoundaryKind::FieldEnd:
                    paragraph.append_child("w:r")
                        .append_child("w:fldChar")
                        .append_attribute("w:fldCharType") = "end";
                    break;
            }
        }
        if (atEnd) {
            break;
        }
        // The run goes on while the format stays and no boundary comes.
        const std::uint32_t format = m_story.CharFormatIdAt(position);
        std::int32_t end = position + 1;
        const std::int32_t stop =
            boundary < lastBoundary ? std::min(mark, m_boundaries[boundary].m_position) : mark;
        while (end < stop && m_story.CharFormatIdAt(end) == format) {
            ++end;
        }
        emitter.Emit(m_text.substr(static_cast<std::size_t>(position),
                                   static_cast<std::size_t>(end - position)),
                     TemplateOf(position));
        position = end;
    }
}

}  // namespace quillora::wordmodel::docx
