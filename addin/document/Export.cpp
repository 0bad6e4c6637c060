#include "addin/document/Export.h"

#include "addin/document/PairMarks.h"

namespace quillora::addin {

std::u16string MakeExportName(const word::CDocument& document, const std::u16string& source,
                              const std::u16string& target) {
    const std::u16string full = document.Name();
    const std::size_t dot = full.rfind(u'.');
    if (full.empty() || dot == std::u16string::npos) {
        return {};
    }
    std::u16string name = full.substr(0, dot) + u"_";
    if (!source.empty()) {
        name += source + u"-";
    }
    return name + target + full.substr(dot);
}

bool HasBilingualMarkup(const word::CDocument& document) {
    return document.Bookmarks().Exists(std::u16string(kPairCounterName));
}

void PrepareExport(const CBilingualMarkup& markup, const word::CDocument& document,
                   ExportMode mode) {
    const word::CBookmarks bookmarks = document.Bookmarks();
    if (mode == ExportMode::Translation) {
        markup.StripPairs(bookmarks, kTranslationSide);
    }
    if (mode != ExportMode::None) {
        markup.ColorPairs(bookmarks, 0);
    }
}

}  // namespace quillora::addin
