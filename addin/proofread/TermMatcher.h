#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/TextFold.h"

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
    // The trie holds no more than this many first units of an entry; a longer entry is found
    // where its first units are and then compared whole. Long entries (memory segments) would
    // otherwise make most of the nodes, and their tails are seldom reached.
    static constexpr std::size_t kKeyUnits = 8;
    static constexpr std::size_t kWalks = 4;

    // Nodes are numbered breadth first, so the children of a node are neighbours and their
    // labels one short run of m_labels.
    struct Node {
        std::int32_t m_firstChild = 0;
        std::int32_t m_childCount = 0;
        std::int32_t m_fail = 0;
        std::int32_t m_output = -1;    // the nearest node on the fail chain that ends an entry
        std::int32_t m_pattern = -1;   // the entry that ends here
        std::int32_t m_longFirst = 0;  // the longer entries that begin here, in m_longEntries
        std::int32_t m_longCount = 0;

        bool EndsEntries() const { return m_pattern >= 0 || m_longCount > 0; }
    };
    struct Pattern {
        std::u16string m_folded;
        std::size_t m_group = 0;
    };

    // An entry found ending at m_end, before the rules of Word's searches are applied.
    struct Candidate {
        std::size_t m_pattern = 0;
        std::size_t m_end = 0;
    };
    // One walk of the automaton over a stretch of the text. Walks over neighbouring stretches
    // run side by side, so that each waits for its reads of the moves while the others go on;
    // a walk takes only the entries that end in its stretch.
    struct Stretch {
        std::size_t m_position = 0;
        std::size_t m_reportFrom = 0;
        std::size_t m_end = 0;
        std::int32_t m_node = 0;
        std::vector<Candidate> m_found;
    };

    // Every candidate in the text, in the order of the units they end with.
    std::vector<Candidate> Walk(std::u16string_view text, const text::CTextFolder& folder) const;
    // Walks one stretch on to its end, a unit or surrogate pair at a time.
    void WalkAlone(Stretch& stretch, std::u16string_view text,
                   const text::CTextFolder& folder) const;
    std::int32_t Next(std::int32_t node, std::uint32_t label) const {
        const auto at = static_cast<std::size_t>(node);
        return at < m_rowNodes ? m_moves[(at << m_rowShift) + label] : Move(node, label);
    }
    // Takes the entries that end with the unit at index, which brought the walk to node.
    void Report(std::int32_t node, std::size_t index, std::u16string_view text,
                const text::CTextFolder& folder, std::vector<Candidate>& found) const;
    // The child of a node without a row of moves, or -1.
    std::int32_t Child(std::int32_t node, std::uint32_t label) const;
    // Where the walk goes from node on a unit of label, failing back as far as it must.
    std::int32_t Move(std::int32_t node, std::uint32_t label) const;
    void BuildTrie();
    // Fail and output links, and the rows of moves.
    void LinkNodes(std::size_t labels);
    void LabelUnits();

    std::vector<Pattern> m_patterns;
    std::vector<Node> m_nodes;
    std::vector<std::int32_t> m_longEntries;
    std::vector<std::uint32_t> m_labels;      // the label of the unit leading to each node
    std::vector<std::uint32_t> m_classes;     // folded unit to its label; 0 for units of no key
    std::vector<std::uint32_t> m_unitLabels;  // the label of a unit's folded form
    std::vector<std::uint8_t> m_reports;      // whether a walk reaching the node ends entries
    std::unique_ptr<std::int32_t[]> m_moves;  // the moves of the first m_rowNodes nodes, a row each
    std::size_t m_rowShift = 0;  // a row holds 2 to this power moves: every label and the 0
    std::size_t m_rowNodes = 0;
};

}  // namespace quillora::addin
