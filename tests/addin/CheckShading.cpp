/*
 * Test helpers that build a model document from paragraphs and read back its story's shading one
 * character at a time. OpenDocument gives each document an application of its own and appends the
 * paragraphs in order. Each reader walks indices 0..Length()-1 and pairs CharFormatAt(i) with the
 * same index of the story's text view. One lists every shading value, one groups maximal runs of a
 * single colour, and one gathers every character not shaded automatic.
 */
#include "tests/addin/CheckShading.h"

namespace quillora::addintest {

OpenedDocument OpenDocument(const std::vector<std::u16string>& paragraphs) {
    OpenedDocument opened{wordmodel::MakeObject<wordmodel::CModelApplication>(), {}};
    opened.m_document = opened.m_application->NewDocument();
    for (const auto& paragraph : paragraphs) {
        opened.m_document->Story().AppendParagraph(paragraph);
    }
    return opened;
}

std::vector<std::int32_t> CharacterShading(wordmodel::CModelDocument& document) {
    std::vector<std::int32_t> colors;
    for (std::int32_t i = 0; i < document.Story().Length(); ++i) {
        colors.push_back(document.Story().CharFormatAt(i).m_shading);
    }
    return colors;
}

std::vector<std::u16string> ShadedRuns(wordmodel::CModelDocument& document, std::int32_t color) {
    wordmodel::CStory& story = document.Story();
    const std::u16string_view text = story.View();
    std::vector<std::u16string> runs;
    bool inRun = false;
    for (std::int32_t i = 0; i < story.Length(); ++i) {
        const bool shaded = story.CharFormatAt(i).m_shading == color;
        // inRun holds the previous character's state, so a run opens only after an unshaded
        // character: shading at indices 2, 3 and 5 gives two runs.
        if (shaded && !inRun) {
            runs.emplace_back();
        }
        if (shaded) {
            runs.back() += text[static_cast<std::size_t>(i)];
        }
        inRun = shaded;
    }
    return runs;
}

std::u16string ShadedText(wordmodel::CModelDocument& document) {
    wordmodel::CStory& story = document.Story();
    const std::u16string_view text = story.View();
    std::u16string shaded;
    for (std::int32_t i = 0; i < story.Length(); ++i) {
        if (story.CharFormatAt(i).m_shading != word::wdColorAutomatic) {
            shaded += text[static_cast<std::size_t>(i)];
        }
    }
    return shaded;
}

}  // namespace quillora::addintest
