#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillora::service {

// A piece of text to translate: plain text, or a protected term that the engine must carry
// through untouched and that comes back as the given replacement.
struct TextPiece {
    std::string text;
    bool isTerm = false;
};

// Writes the pieces in Apertium's stream format: reserved characters escaped, line breaks and
// protected terms as format blocks (which every stage passes on as they are), and an empty
// block at the end so that the analyser lets go of the last punctuation.
std::string ToApertiumStream(const std::vector<TextPiece>& pieces);

// Reads the engine's output back into text; the n-th protected term's block becomes
// replacements[n].
std::string FromApertiumStream(std::string_view stream,
                               const std::vector<std::string>& replacements);

}  // namespace quillora::service
