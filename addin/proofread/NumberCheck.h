#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/word/Document.h"

namespace quillora::addin {

// One number as it is written in a text, and the value it stands for.
struct WrittenNumber {
    std::u16string text;    // as written, full-width digits included
    std::u16string value;   // ASCII digits, "." as decimal mark, no grouping
    std::int32_t position;  // offset of its first character
};

// A number of a pair's source without its like in the translation, or the other way round.
struct NumberMismatch {
    enum class Kind { Missing, Extra };

    int pair;               // n of the pair's marks
    Kind kind;              // Missing: only in the source; Extra: only in the translation
    std::u16string number;  // as written
    std::int32_t position;  // where it stands in the document
    friend bool operator==(const NumberMismatch&, const NumberMismatch&) = default;
};

// The numbers written in digits (ASCII or full-width) in `text`, read with the grouping and
// decimal marks of `language` (a catalogue code: "de" writes 1.000,5 where "en" writes 1,000.5).
// Numbers written in words are not numbers here.
std::vector<WrittenNumber> ReadNumbers(std::u16string_view text, std::u16string_view language);

// The numbers one side has and the other lacks, as many times as it lacks them; the order in
// which numbers appear does not matter. Positions are offsets in the two texts.
std::vector<NumberMismatch> CompareNumbers(int pair, std::u16string_view source,
                                           std::u16string_view sourceLanguage,
                                           std::u16string_view translation,
                                           std::u16string_view targetLanguage);

// Compares the numbers of every pair of a bilingual document (its "TRF_"n and "TRT_"n marks),
// pairs in ascending n; positions are document positions.
std::vector<NumberMismatch> CheckPairNumbers(word::_Document* document,
                                             std::u16string_view sourceLanguage,
                                             std::u16string_view targetLanguage);

}  // namespace quillora::addin
