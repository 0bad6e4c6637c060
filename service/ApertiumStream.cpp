/*
 * Converts text pieces to and from Apertium's stream format. ToApertiumStream escapes reserved
 * characters and writes line breaks as "[\n]" blocks and each protected term as a numbered
 * "[qt:N]" block. FromApertiumStream removes the escapes and hands each block to BlockText, which
 * turns a numbered term block back into the caller's replacement. Term numbers count only the term
 * pieces, so the replacements must follow the order of the term pieces given to ToApertiumStream.
 */
#include "service/ApertiumStream.h"

#include <charconv>
#include <string_view>

namespace quillora::service {
namespace {

constexpr std::string_view kReserved = "\\[]^$/<>@{}*#+~|";
constexpr std::string_view kTermPrefix = "qt:";

void AppendEscaped(std::string& stream, std::string_view text) {
    for (char c : text) {
        if (c == '\n') {
            stream += "[\n]";
        } else if (c == '\0') {
            stream += ' ';  // the stream's record separator never comes from the text
        } else {
            if (kReserved.find(c) != std::string_view::npos) {
                stream += '\\';
            }
            stream += c;
        }
    }
}

// The text of a format block, or a protected term's replacement.
std::string BlockText(std::string_view block, const std::vector<std::string>& replacements) {
    // A block counts as a term only when everything after "qt:" is a decimal number below
    // replacements.size(). With three replacements, "[qt:2]" gives replacements[2], while "[qt:7]"
    // or "[qt:2x]" falls through and comes out as the text "qt:7" or "qt:2x".
    if (block.starts_with(kTermPrefix)) {
        std::size_t index = 0;
        const std::string_view number = block.substr(kTermPrefix.size());
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), index);
        if (error == std::errc() && end == number.data() + number.size() &&
            index < replacements.size()) {
            return replacements[index];
        }
    }
    std::string text;
    // Any other block, such as a "[\n]" line break, comes back as its own text with backslash
    // escapes removed; a lone backslash at the block's end is kept.
    for (std::size_t i = 0; i < block.size(); ++i) {
        if (block[i] == '\\' && i + 1 < block.size()) {
            ++i;
        }
        text += block[i];
    }
    return text;
}

}  // namespace

std::string ToApertiumStream(const std::vector<TextPiece>& pieces) {
    std::string stream;
    // Numbers only the term pieces, so the first term is qt:0 however much plain text comes before
    // it.
    std::size_t term = 0;
    for (const TextPiece& piece : pieces) {
        if (piece.isTerm) {
            stream += "[" + std::string(kTermPrefix) + std::to_string(term++) + "]";
        } else {
            AppendEscaped(stream, piece.text);
        }
    }
    stream += "[]";
    return stream;
}

std::string FromApertiumStream(std::string_view stream,
                               const std::vector<std::string>& replacements) {
    std::string text;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        const char c = stream[i];
        // A backslash before the last character copies that character as text; a backslash that
        // ends the stream is copied as it is.
        if (c == '\\' && i + 1 < stream.size()) {
            text += stream[++i];
        } else if (c == '[') {
            std::size_t end = i + 1;
            while (end < stream.size() && stream[end] != ']') {
                // Skipping the character after a backslash keeps an escaped "\]" from closing the
                // block. An unclosed block runs to the end of the stream; std::min keeps the
                // substring inside the stream, and setting i to end stops the loop.
                end += stream[end] == '\\' ? 2 : 1;
            }
            text +=
                BlockText(stream.substr(i + 1, std::min(end, stream.size()) - i - 1), replacements);
            i = end;
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace quillora::service
