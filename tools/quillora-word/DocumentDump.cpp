#include "tools/quillora-word/DocumentDump.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/quillora-word/JsonLine.h"

namespace quillora::wordcli {

namespace {

void DumpParagraphs(const word::CDocument& document, std::ostream& out) {
    const word::CParagraphEnumerator paragraphs = document.Paragraphs().NewEnum();
    std::int64_t number = 0;
    for (word::CParagraph paragraph = paragraphs.Next(); paragraph; paragraph = paragraphs.Next()) {
        const word::CRange range = paragraph.Range();
        CJsonLine line;
        line.AddNumber("paragraph", ++number)
            .AddNumber("start", range.Start())
            .AddNumber("end", range.End())
            .AddText("text", range.Text())
            .AddText("list", range.ListFormat().ListString())
            .AddFlag("table", range.Information(word::wdWithInTable) != 0);
        out << line.Text() << '\n';
    }
}

struct BookmarkLine {
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::string text;
};

// The collection may be sorted by name; the dump sorts by position, the order of the document.
void DumpBookmarks(const word::CDocument& document, std::ostream& out) {
    const word::CBookmarks bookmarks = document.Bookmarks();
    std::vector<BookmarkLine> lines;
    const word::CBookmarkEnumerator all = bookmarks.NewEnum();
    for (word::CBookmark bookmark = all.Next(); bookmark; bookmark = all.Next()) {
        BookmarkLine line{bookmark.Start(), bookmark.End(), {}};
        CJsonLine json;
        json.AddText("bookmark", bookmark.Name())
            .AddNumber("start", line.start)
            .AddNumber("end", line.end)
            .AddText("text", bookmark.Range().Text());
        line.text = json.Text();
        lines.push_back(std::move(line));
    }
    std::stable_sort(lines.begin(), lines.end(), [](const BookmarkLine& a, const BookmarkLine& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    for (const BookmarkLine& line : lines) {
        out << line.text << '\n';
    }
}

// Gathers stretches of one shading colour; automatic shading ends a stretch.
class CShadingStretches {
public:
    explicit CShadingStretches(std::ostream& out) : m_out(out) {}
    ~CShadingStretches() { Flush(); }
    CShadingStretches(const CShadingStretches&) = delete;
    CShadingStretches& operator=(const CShadingStretches&) = delete;

    void Add(word::WdColor colour, std::int32_t start, std::int32_t end) {
        if (m_open && m_colour == colour && m_end == start) {
            m_end = end;
            return;
        }
        Flush();
        if (colour != word::wdColorAutomatic) {
            m_open = true;
            m_colour = colour;
            m_start = start;
            m_end = end;
        }
    }

private:
    void Flush() {
        if (m_open) {
            CJsonLine line;
            line.AddNumber("shading", m_colour).AddNumber("start", m_start).AddNumber("end", m_end);
            m_out << line.Text() << '\n';
            m_open = false;
        }
    }

    std::ostream& m_out;
    bool m_open = false;  // a stretch is being gathered
    word::WdColor m_colour = word::wdColorAutomatic;
    std::int32_t m_start = 0;
    std::int32_t m_end = 0;
};

// A paragraph of one colour is taken whole; only a mixed one is read character by character.
void DumpShading(const word::CDocument& document, std::ostream& out) {
    CShadingStretches stretches(out);
    const word::CParagraphEnumerator paragraphs = document.Paragraphs().NewEnum();
    for (word::CParagraph paragraph = paragraphs.Next(); paragraph; paragraph = paragraphs.Next()) {
        const word::CRange range = paragraph.Range();
        const std::int32_t start = range.Start();
        const std::int32_t end = range.End();
        const word::WdColor colour = range.Font().Shading().BackgroundPatternColor();
        if (colour != word::wdUndefined) {
            stretches.Add(colour, start, end);
            continue;
        }
        for (std::int32_t at = start; at < end; ++at) {
            stretches.Add(document.Range(at, at + 1).Font().Shading().BackgroundPatternColor(), at,
                          at + 1);
        }
    }
}

}  // namespace

void DumpDocument(const word::CDocument& document, std::ostream& out) {
    DumpParagraphs(document, out);
    DumpBookmarks(document, out);
    DumpShading(document, out);
    out.flush();
}

}  // namespace quillora::wordcli
