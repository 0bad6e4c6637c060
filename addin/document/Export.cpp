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

word::CDocument WriteExportCopy(const word::CApplication& application,
                                const CBilingualMarkup& markup, const word::CDocument& document,
                                const std::u16string& path, ExportMode mode) {
    // The copy starts from the document's file, so that it keeps what the text does not carry
    // (styles, headers and footers, page setup); its text is then replaced by the document's
    // current one. A document never saved has no file: its name alone is its full name.
    const std::u16string file = document.FullName();
    const word::CDocument copy =
        application.Documents().Add(file != document.Name() ? file : std::u16string());
    try {
        copy.Content().SetFormattedText(document.Content().FormattedText());
        const word::CBookmarks bookmarks = copy.Bookmarks();
        if (mode == ExportMode::Translation) {
            markup.StripPairs(bookmarks, kTranslationSide);
        }
        markup.ColorPairs(bookmarks, 0);
        copy.SaveAs(path);
    } catch (...) {
        copy.Close(word::wdDoNotSaveChanges);
        throw;
    }
    copy.Close(word::wdDoNotSaveChanges);
    return copy;
}

}  // namespace quillora::addin
