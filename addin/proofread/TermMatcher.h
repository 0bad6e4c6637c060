#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillora::addin {

// One stretch of text that a term check shades, in story positions, and the first group (the
// corpus) whose entries found it.
struct TermHit {
    std::size_t m_start = 0;
    std::size_t m_end = 0;
    std::size_t m_group = 0;

    friend bool operator==(const TermHit&, const TermHit&) = default;
};

// Where the searches of a check run: from m_start, with the first hit of an entry ending at or
// before m_end and its later hits starting before it. A caret stands for the whole story.
struct TermScope {
    std::size_t m_start = 0;
    std::size_t m_end = 0;
};

// Finds every entry of a term list in one walk of the text (an Aho-Corasick automaton over the
// case- and width-folded entries), with exactly the hits that Word's Find gives when it looks
// for each entry on its own as plain text, case and width ignored: each search goes on after
// the end of the entry's previous hit, so the hits of one entry never overlap while those of
// different entries may.
class CTermMatcher {
public:
    // Adds an entry found for group; an empty entry matches nothing and is left out.
    void Add(std::u16string_view source, std::size_t group);
    // Makes the automaton; Find needs it, and Add may not follow.
    void Build();

    // The hits in text, which holds the story from position textStart to its end, for the
    // searches of scope (textStart at most one before scope.m_start, so that a hit is never
    // taken to start inside a surrogate pair). Hits come ordered by group, then position.
    std::vector<TermHit> Find(std::u16string_view text, std::size_t textStart,
                              TermScope scope) const;

private:
    struct Node {
        std::int32_t m_firstChild = -1;
        std::int32_t m_nextSibling = -1;  // siblings are kept in the order of their labels
        std::int32_t m_fail = 0;
        std::int32_t m_output = -1;   // the nearest node on the fail chain that ends an entry
        std::int32_t m_pattern = -1;  // the entry that ends here
        std::uint32_t m_label = 0;    // the class of the unit leading here
    };
    struct Pattern {
        std::u16string m_folded;
        std::size_t m_group = 0;
    };

    std::int32_t Child(std::int32_t node, std::uint32_t label) const;
    void Insert(std::size_t pattern);
    void LinkFailures();

    std::vector<Pattern> m_patterns;
    std::unordered_map<std::u16string, std::size_t> m_patternOf;  // folded text to its pattern
    std::vector<Node> m_nodes;
    std::vector<std::uint32_t> m_classes;      // folded unit to its label; 0 for units of no entry
    std::vector<std::int32_t> m_rootChildren;  // label to the root's child, or -1
};

}  // namespace quillora::addin
