#include "addin/proofread/TermMatcher.h"

#include <algorithm>
#include <numeric>
#include <queue>

#include "platform/text/TextFold.h"

namespace quillora::addin {

namespace {

// Entries are compared as Word's Find compares plain text with MatchCase and MatchByte off.
constexpr unsigned kFolding = text::kFoldCase | text::kFoldWidth;
constexpr std::size_t kUnits = 0x10000;
constexpr std::int32_t kRoot = 0;

bool IsLead(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsTrail(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Find decodes the text by code points, so a hit can neither start nor end between the two
// halves of a pair.
bool StartsInsidePair(std::u16string_view text, std::size_t start) {
    return start > 0 && start < text.size() && IsTrail(text[start]) && IsLead(text[start - 1]);
}

bool EndsInsidePair(std::u16string_view text, std::size_t end) {
    return end > 0 && end < text.size() && IsLead(text[end - 1]) && IsTrail(text[end]);
}

}  // namespace

void CTermMatcher::Add(std::u16string_view source, std::size_t group) {
    if (source.empty()) {
        return;
    }
    std::u16string folded = text::FoldString(kFolding, source);
    const auto [found, added] = m_patternOf.try_emplace(std::move(folded), m_patterns.size());
    if (added) {
        m_patterns.push_back({found->first, group});
    } else {
        // The same text in several entries finds the same hits; the first group shades them.
        Pattern& pattern = m_patterns[found->second];
        pattern.m_group = std::min(pattern.m_group, group);
    }
}

void CTermMatcher::Build() {
    // Labels number the units that occur in entries in the order of their values, so that
    // inserting the entries in sorted order keeps every node's children in label order.
    m_classes.assign(kUnits, 0);
    for (const Pattern& pattern : m_patterns) {
        for (const char16_t unit : pattern.m_folded) {
            m_classes[unit] = 1;
        }
    }
    std::uint32_t labels = 0;
    for (std::uint32_t& label : m_classes) {
        if (label != 0) {
            label = ++labels;
        }
    }
    m_rootChildren.assign(labels + 1, -1);
    m_nodes.assign(1, Node{});

    std::vector<std::size_t> order(m_patterns.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return m_patterns[a].m_folded < m_patterns[b].m_folded;
    });
    for (const std::size_t pattern : order) {
        Insert(pattern);
    }
    LinkFailures();
}

std::int32_t CTermMatcher::Child(std::int32_t node, std::uint32_t label) const {
    if (node == kRoot) {
        return m_rootChildren[label];
    }
    for (std::int32_t child = m_nodes[static_cast<std::size_t>(node)].m_firstChild; child >= 0;
         child = m_nodes[static_cast<std::size_t>(child)].m_nextSibling) {
        const std::uint32_t childLabel = m_nodes[static_cast<std::size_t>(child)].m_label;
        if (childLabel >= label) {
            return childLabel == label ? child : -1;
        }
    }
    return -1;
}

void CTermMatcher::Insert(std::size_t pattern) {
    std::int32_t node = kRoot;
    for (const char16_t unit : m_patterns[pattern].m_folded) {
        const std::uint32_t label = m_classes[unit];
        std::int32_t child = Child(node, label);
        if (child < 0) {
            child = static_cast<std::int32_t>(m_nodes.size());
            Node added;
            added.m_label = label;
            m_nodes.push_back(added);
            if (node == kRoot) {
                m_rootChildren[label] = child;
            } else {
                // Entries come sorted, so a new child has the largest label so far.
                std::int32_t* link = &m_nodes[static_cast<std::size_t>(node)].m_firstChild;
                while (*link >= 0) {
                    link = &m_nodes[static_cast<std::size_t>(*link)].m_nextSibling;
                }
                *link = child;
            }
        }
        node = child;
    }
    m_nodes[static_cast<std::size_t>(node)].m_pattern = static_cast<std::int32_t>(pattern);
}

void CTermMatcher::LinkFailures() {
    std::queue<std::int32_t> pending;
    for (const std::int32_t child : m_rootChildren) {
        if (child >= 0) {
            pending.push(child);  // fails to the root, which ends no entry
        }
    }
    while (!pending.empty()) {
        const std::int32_t node = pending.front();
        pending.pop();
        const Node& parent = m_nodes[static_cast<std::size_t>(node)];
        for (std::int32_t child = parent.m_firstChild; child >= 0;
             child = m_nodes[static_cast<std::size_t>(child)].m_nextSibling) {
            const std::uint32_t label = m_nodes[static_cast<std::size_t>(child)].m_label;
            std::int32_t fail = parent.m_fail;
            std::int32_t target = Child(fail, label);
            while (target < 0 && fail != kRoot) {
                fail = m_nodes[static_cast<std::size_t>(fail)].m_fail;
                target = Child(fail, label);
            }
            const std::int32_t failTo = std::max(target, kRoot);
            const Node& failNode = m_nodes[static_cast<std::size_t>(failTo)];
            Node& linked = m_nodes[static_cast<std::size_t>(child)];
            linked.m_fail = failTo;
            linked.m_output = failNode.m_pattern >= 0 ? failTo : failNode.m_output;
            pending.push(child);
        }
    }
}

std::vector<TermHit> CTermMatcher::Find(std::u16string_view text, std::size_t textStart,
                                        TermScope scope) const {
    enum class Phase : std::uint8_t { First, Later, Done };
    struct Progress {
        Phase m_phase = Phase::First;
        std::size_t m_resume = 0;  // where the entry's next search starts
    };
    std::vector<Progress> progress(m_patterns.size());
    std::vector<TermHit> hits;
    if (m_patterns.empty()) {
        return hits;
    }
    const std::size_t from = scope.m_start - textStart;
    const std::size_t until = scope.m_end - textStart;

    // One entry's hit candidate ending at end, taken as its search from hit to hit would.
    const auto consider = [&](std::size_t pattern, std::size_t end) {
        const Pattern& entry = m_patterns[pattern];
        const std::size_t start = end - entry.m_folded.size();
        Progress& state = progress[pattern];
        if (start < from || state.m_phase == Phase::Done || start < state.m_resume) {
            return;
        }
        if (state.m_phase == Phase::First) {
            // The first search stays inside the scope; finding nothing there ends the entry.
            if (end > until) {
                state.m_phase = Phase::Done;
                return;
            }
            // That search reads no further than the scope's end, so a pair cut there is read
            // as its first half alone.
            if (StartsInsidePair(text, start) || (end < until && EndsInsidePair(text, end))) {
                return;
            }
        } else {
            // Later searches run to the end of the story; a hit past the scope ends the check.
            if (start >= until) {
                state.m_phase = Phase::Done;
                return;
            }
            if (StartsInsidePair(text, start) || EndsInsidePair(text, end)) {
                return;
            }
        }
        hits.push_back({start + textStart, end + textStart, entry.m_group});
        state.m_phase = Phase::Later;
        state.m_resume = end;
    };

    const std::u16string folded = text::FoldString(kFolding, text);
    std::int32_t node = kRoot;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const std::uint32_t label = m_classes[folded[i]];
        if (label == 0) {
            node = kRoot;
            continue;
        }
        std::int32_t next = Child(node, label);
        while (next < 0 && node != kRoot) {
            node = m_nodes[static_cast<std::size_t>(node)].m_fail;
            next = Child(node, label);
        }
        node = std::max(next, kRoot);
        const Node& reached = m_nodes[static_cast<std::size_t>(node)];
        for (std::int32_t ending = reached.m_pattern >= 0 ? node : reached.m_output; ending >= 0;
             ending = m_nodes[static_cast<std::size_t>(ending)].m_output) {
            consider(static_cast<std::size_t>(m_nodes[static_cast<std::size_t>(ending)].m_pattern),
                     i + 1);
        }
    }
    std::sort(hits.begin(), hits.end(), [](const TermHit& a, const TermHit& b) {
        return a.m_group != b.m_group ? a.m_group < b.m_group : a.m_start < b.m_start;
    });
    return hits;
}

}  // namespace quillora::addin
