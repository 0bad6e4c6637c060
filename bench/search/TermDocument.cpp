/*
 * Builds a fixed synthetic document and its corpora for the term-check benchmark from one seeded
 * generator. CWriter makes made-up words and phrases, and every draw advances the same generator,
 * so the order of calls in MakeTermDocument decides the whole text. The two vocabularies are made
 * first, then the corpora, then the paragraphs. InSomeCase recases the library terms and sentence
 * openings written into the text.
 */
#include "bench/search/TermDocument.h"

#include <random>

namespace quillora::bench {

namespace {

constexpr std::size_t kVocabulary = 4000;
constexpr std::size_t kParagraphWords = 100;
constexpr std::size_t kSentenceWords = 15;

class CWriter {
public:
    // A fixed seed gives the same text and corpora on every run.
    CWriter() : m_random(20260601) {}

    // Uniform over 0 to bound - 1 inclusive, so bound must be at least one.
    std::size_t Below(std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random);
    }

    // A made-up word of minLength to maxLength letters, consonants and vowels taking turns.
    std::u16string Word(std::size_t minLength, std::size_t maxLength) {
        static constexpr char16_t kConsonants[] = u"bcdfghjklmnprstvwz";
        static constexpr char16_t kVowels[] = u"aeiou";
        // For Word(2, 9) this is 2 + Below(8), a length from 2 to 9.
        const std::size_t length = minLength + Below(maxLength - minLength + 1);
        std::u16string word;
        for (std::size_t i = 0; i < length; ++i) {
            // std::size counts the array's terminating zero, so subtracting one keeps the pick
            // among the 18 consonants or 5 vowels. Even positions take consonants, so every word
            // starts with one.
            word += i % 2 == 0 ? kConsonants[Below(std::size(kConsonants) - 1)]
                               : kVowels[Below(std::size(kVowels) - 1)];
        }
        return word;
    }

    // words words of vocabulary, joined by spaces.
    std::u16string Phrase(const std::vector<std::u16string>& vocabulary, std::size_t words) {
        std::u16string phrase;
        for (std::size_t i = 0; i < words; ++i) {
            // Words are drawn with replacement, so a phrase may repeat a word.
            phrase += (i == 0 ? u"" : u" ") + vocabulary[Below(vocabulary.size())];
        }
        return phrase;
    }

private:
    std::mt19937 m_random;
};

// The term as the document writes it: as listed, capitalised or in capitals.
std::u16string InSomeCase(std::u16string term, std::size_t which) {
    for (std::size_t i = 0; i < term.size(); ++i) {
        // which 0 leaves the term as listed, 1 raises the first letter of each space-separated
        // word, and 2 raises every letter; only ASCII a to z are changed.
        const bool upper = which == 2 || (which == 1 && (i == 0 || term[i - 1] == u' '));
        if (upper && term[i] >= u'a' && term[i] <= u'z') {
            term[i] = static_cast<char16_t>(term[i] - u'a' + u'A');
        }
    }
    return term;
}

}  // namespace

TermDocument MakeTermDocument(std::size_t wordCount, std::size_t corpusCount,
                              std::size_t entryCount, std::size_t memoryCount,
                              std::size_t termSpacing) {
    CWriter writer;
    std::vector<std::u16string> vocabulary;
    std::vector<std::u16string> termWords;
    // Both vocabularies draw from the one generator in turn, so adding or reordering a draw here
    // changes every later word.
    for (std::size_t i = 0; i < kVocabulary; ++i) {
        vocabulary.push_back(writer.Word(2, 9));
        termWords.push_back(writer.Word(4, 10));
    }

    TermDocument document;
    std::vector<std::u16string> terms;
    for (std::size_t k = 0; k < corpusCount; ++k) {
        auto& corpus = document.m_corpora.emplace_back();
        // The last memoryCount corpora are memories: with 5 corpora and 2 memories, k = 3 and 4.
        const bool memory = k + memoryCount >= corpusCount;
        for (std::size_t i = 0; i < entryCount; ++i) {
            if (memory) {
                corpus.push_back(writer.Phrase(vocabulary, 6 + writer.Below(10)) + u".");
            } else {
                corpus.push_back(writer.Phrase(termWords, 1 + writer.Below(3)));
                // Only library entries can be written into the text, so memory entries never
                // appear in it.
                terms.push_back(corpus.back());
            }
        }
    }

    std::u16string paragraph;
    std::size_t inParagraph = 0;
    for (std::size_t word = 0; word < wordCount; ++word) {
        // With termSpacing 40 the words at indexes 20, 60, 100 and so on are terms. If every
        // corpus is a memory, terms is empty and only vocabulary words are written. A term may
        // have up to three words, so the word count is approximate.
        std::u16string text = word % termSpacing == termSpacing / 2 && !terms.empty()
                                  ? InSomeCase(terms[writer.Below(terms.size())], writer.Below(3))
                                  : vocabulary[writer.Below(vocabulary.size())];
        if (inParagraph % kSentenceWords == 0) {
            // Capitalises each word of a multi-word term that opens a sentence.
            text = InSomeCase(text, 1);
        }
        paragraph += text;
        ++inParagraph;
        // A period follows every fifteenth word and the hundredth, so a full paragraph has seven
        // sentences and ends with a period.
        if (inParagraph % kSentenceWords == 0 || inParagraph == kParagraphWords) {
            paragraph += u'.';
        }
        if (inParagraph == kParagraphWords) {
            document.m_paragraphs.push_back(std::move(paragraph));
            paragraph.clear();
            inParagraph = 0;
        } else {
            paragraph += u' ';
        }
    }
    // A shorter last paragraph keeps the space written after its last word.
    if (!paragraph.empty()) {
        document.m_paragraphs.push_back(std::move(paragraph));
    }
    return document;
}

}  // namespace quillora::bench
