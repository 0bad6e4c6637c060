#pragma once

#include <string>
#include <vector>

#include "wordmodel/ModelDocument.h"

namespace quillora::addintest {

// What a bilingual document must look like after any translation command.
struct PairExpectations {
    // The source paragraphs, in order, once translations are taken out (line breaks and list
    // numbers already turned into paragraphs and text where the run does so).
    std::vector<std::u16string> sources;
    // Whether pairs are shaded in the style's colours (else not at all).
    bool colored = true;
    // Source marks whose translation failed in a paragraph that keeps other pairs may stand
    // alone; everywhere else a mark without its partner is a fault.
    bool allowUntranslatedParts = false;
};

// Asserts over the whole document: every "TRF_"n has its "TRT_"n; a source mark covers a whole
// paragraph with its mark or a part of one paragraph; a translation mark covers whole text ending
// with a paragraph (or cell) mark, in the paragraph right after its source's; "TRB_ID" stands at
// the highest pair number; the shading follows the style; the source text is intact.
void ExpectPairInvariants(wordmodel::CModelDocument& document, const PairExpectations& expected);

// Everything a command can change in the document: the text, every bookmark where it stands,
// and the formats of every character and paragraph mark.
std::string DumpDocument(wordmodel::CModelDocument& document);

// The text of every paragraph of the document, without its mark.
std::vector<std::u16string> ParagraphTexts(wordmodel::CModelDocument& document);

}  // namespace quillora::addintest
