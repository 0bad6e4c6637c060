#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quillora::bench {

// A document for the term check and the corpora it is checked against: term libraries of
// one to three words and translation memories of whole segments, with the document's words
// drawn from a vocabulary of its own and a term of the libraries, in some letter case, written
// in every so many words. The same text on every run.
struct TermDocument {
    std::vector<std::u16string> m_paragraphs;
    std::vector<std::vector<std::u16string>> m_corpora;
};

// About wordCount words in paragraphs of about a hundred; corpora of entryCount entries each,
// the last memoryCount of them translation memories; a library term in every termSpacing words.
TermDocument MakeTermDocument(std::size_t wordCount, std::size_t corpusCount,
                              std::size_t entryCount, std::size_t memoryCount,
                              std::size_t termSpacing);

}  // namespace quillora::bench
