#include "addin/proofread/TermMatcher.h"

#include <algorithm>
#include <memory>

#include "platform/text/TextFold.h"

namespace quillora::addin {

namespace {

// Entries are compared as Word's Find compares plain text with MatchCase and MatchByte off.
constexpr unsigned kFolding = text::kFoldCase | text::kFoldWidth;
constexpr std::size_t kUnits = 0x10000;
constexpr std::int32_t kRoot = 0;
// Marks a unit that may begin a surrogate pair, whose label depends on the unit after it.
constexpr std::uint32_t kPairLabel = 0xFFFFFFFF;
// The nodes nearest the root, where a walk spends most of its steps, get a full row of moves
// each, as many as fit in this many bytes.
constexpr std::size_t kMoveTableBytes = 1 << 19;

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

// The code point of the pair at index, folded, when a pair is there; 0 when not.
char32_t FoldedPairAt(const text::CTextFolder& folder, std::u16string_view text,
                      std::size_t index) {
    if (index + 1 >= text.size() || !IsLead(text[index]) || !IsTrail(text[index + 1])) {
        return 0;
    }
    const char32_t c = 0x10000 + ((static_cast<char32_t>(text[index]) - 0xD800) << 10) +
                       (static_cast<char32_t>(text[index + 1]) - 0xDC00);
    return folder.Fold(c);
}

char16_t LeadOf(char32_t c) {
    return static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
}

char16_t TrailOf(char32_t c) {
    return static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
}

// Whether the text from start, folded as a whole text would be, begins with folded.
bool FoldedTextStartsWith(const text::CTextFolder& folder, std::u16string_view text,
                          std::size_t start, std::u16string_view folded) {
    if (text.size() - start < folded.size()) {
        return false;
    }
    for (std::size_t k = 0; k < folded.size(); ++k) {
        const char32_t pair = FoldedPairAt(folder, text, start + k);
        if (pair == 0) {
            if (folder.Fold(text[start + k]) != folded[k]) {
                return false;
            }
            continue;
        }
        if (LeadOf(pair) != folded[k] ||
            (k + 1 < folded.size() && TrailOf(pair) != folded[k + 1])) {
            return false;
        }
        ++k;
    }
    return true;
}

}  // namespace

void CTermMatcher::Add(std::u16string_view source, std::size_t group) {
    if (!source.empty()) {
        m_patterns.push_back({text::FoldString(kFolding, source), group});
    }
}

void CTermMatcher::Build() {
    // Labels number the units that occur in the trie's keys in the order of their values, so
    // that the children of a node, made in the order of their units, are in the order of their
    // labels.
    m_classes.assign(kUnits, 0);
    for (const Pattern& pattern : m_patterns) {
        const std::size_t keyLength = std::min(pattern.m_folded.size(), kKeyUnits);
        for (std::size_t k = 0; k < keyLength; ++k) {
            m_classes[pattern.m_folded[k]] = 1;
        }
    }
    std::uint32_t labels = 0;
    for (std::uint32_t& label : m_classes) {
        if (label != 0) {
            label = ++labels;
        }
    }
    BuildTrie();
    LinkNodes(labels + 1);
    LabelUnits();
}

void CTermMatcher::LinkNodes(std::size_t labels) {
    // Rows a power of two wide make finding a row a shift, not a multiplication, on the path
    // from one move to the next.
    m_rowShift = 0;
    while ((std::size_t{1} << m_rowShift) < labels) {
        ++m_rowShift;
    }
    const std::size_t rowWidth = std::size_t{1} << m_rowShift;
    m_rowNodes =
        std::min(m_nodes.size(),
                 std::max<std::size_t>(1, kMoveTableBytes / sizeof(std::int32_t) / rowWidth));
    m_moves = std::make_unique_for_overwrite<std::int32_t[]>(m_rowNodes * rowWidth);
    // Breadth-first numbering puts every node after its fail node, which is nearer the root:
    // its row of moves and its own fail node are there when the node needs them.
    for (std::size_t index = 0; index < m_nodes.size(); ++index) {
        const Node node = m_nodes[index];
        if (index < m_rowNodes) {
            // What the node does not continue with, its fail node does.
            std::int32_t* row = m_moves.get() + index * rowWidth;
            if (index == kRoot) {
                std::fill(row, row + rowWidth, kRoot);
            } else {
                const std::int32_t* failRow =
                    m_moves.get() + static_cast<std::size_t>(node.m_fail) * rowWidth;
                std::copy(failRow, failRow + rowWidth, row);
            }
            for (std::int32_t child = node.m_firstChild;
                 child < node.m_firstChild + node.m_childCount; ++child) {
                row[m_labels[static_cast<std::size_t>(child)]] = child;
            }
        }
        // A child fails to where its parent's fail node moves on the child's unit.
        for (std::int32_t child = node.m_firstChild; child < node.m_firstChild + node.m_childCount;
             ++child) {
            const std::int32_t fail =
                index == kRoot ? kRoot
                               : Next(node.m_fail, m_labels[static_cast<std::size_t>(child)]);
            const Node& failNode = m_nodes[static_cast<std::size_t>(fail)];
            Node& linked = m_nodes[static_cast<std::size_t>(child)];
            linked.m_fail = fail;
            linked.m_output = failNode.EndsEntries() ? fail : failNode.m_output;
        }
    }
}

void CTermMatcher::LabelUnits() {
    // A walk reads the text as it is and takes each unit's label through its folded form; a
    // unit that may begin a surrogate pair is folded with its partner as the walk meets it.
    const text::CTextFolder folder(kFolding);
    m_unitLabels.resize(kUnits);
    for (std::size_t unit = 0; unit < kUnits; ++unit) {
        m_unitLabels[unit] = IsLead(static_cast<char16_t>(unit))
                                 ? kPairLabel
                                 : m_classes[folder.Fold(static_cast<char32_t>(unit))];
    }
    m_reports.resize(m_nodes.size());
    for (std::size_t node = 0; node < m_nodes.size(); ++node) {
        m_reports[node] = m_nodes[node].EndsEntries() || m_nodes[node].m_output >= 0 ? 1 : 0;
    }
}

void CTermMatcher::BuildTrie() {
    // Sorted by their first four units packed into one number, and only on a tie by the whole
    // texts, which mostly live apart in memory.
    struct SortKey {
        std::uint64_t m_prefix = 0;
        std::size_t m_pattern = 0;
    };
    std::vector<SortKey> keys(m_patterns.size());
    for (std::size_t pattern = 0; pattern < m_patterns.size(); ++pattern) {
        const std::u16string& folded = m_patterns[pattern].m_folded;
        SortKey& key = keys[pattern];
        key.m_pattern = pattern;
        for (std::size_t k = 0; k < 4; ++k) {
            key.m_prefix = (key.m_prefix << 16) | (k < folded.size() ? folded[k] : 0U);
        }
    }
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        if (a.m_prefix != b.m_prefix) {
            return a.m_prefix < b.m_prefix;
        }
        return m_patterns[a.m_pattern].m_folded < m_patterns[b.m_pattern].m_folded;
    });
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const SortKey& key : keys) {
        order.push_back(key.m_pattern);
    }
    // The same text in several entries finds the same hits; the first group shades them.
    const auto kept = std::unique(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        Pattern& first = m_patterns[a];
        if (first.m_folded != m_patterns[b].m_folded) {
            return false;
        }
        first.m_group = std::min(first.m_group, m_patterns[b].m_group);
        return true;
    });
    order.erase(kept, order.end());
    // The keys of the sorted entries side by side in one buffer, and the entries' lengths,
    // read level by level below.
    std::u16string units;
    std::vector<std::size_t> begins;
    std::vector<std::size_t> lengths;
    begins.reserve(order.size() + 1);
    lengths.reserve(order.size());
    for (const std::size_t pattern : order) {
        begins.push_back(units.size());
        const std::u16string& folded = m_patterns[pattern].m_folded;
        units.append(folded, 0, std::min(folded.size(), kKeyUnits));
        lengths.push_back(folded.size());
    }
    begins.push_back(units.size());

    // A node stands for the sorted entries [m_first, m_last) that share its first m_depth units.
    struct Pending {
        std::int32_t m_node;
        std::uint32_t m_first;
        std::uint32_t m_last;
        std::uint32_t m_depth;
    };
    m_nodes.assign(1, Node{});
    m_nodes.reserve(units.size() + 1);
    m_longEntries.clear();
    m_labels.assign(1, 0);
    m_labels.reserve(units.size() + 1);
    std::vector<Pending> pending;
    pending.reserve(units.size() + 1);
    pending.push_back({kRoot, 0, static_cast<std::uint32_t>(order.size()), 0});
    for (std::size_t next = 0; next < pending.size(); ++next) {
        const Pending here = pending[next];
        std::uint32_t i = here.m_first;
        // Entries are distinct, so at most one ends here, and it sorts first; past it, at the
        // depth of a whole key, come the longer entries that begin with that key.
        Node& reached = m_nodes[static_cast<std::size_t>(here.m_node)];
        if (i < here.m_last && lengths[i] == here.m_depth) {
            reached.m_pattern = static_cast<std::int32_t>(order[i]);
            ++i;
        }
        if (here.m_depth == kKeyUnits) {
            reached.m_longFirst = static_cast<std::int32_t>(m_longEntries.size());
            reached.m_longCount = static_cast<std::int32_t>(here.m_last - i);
            for (; i < here.m_last; ++i) {
                m_longEntries.push_back(static_cast<std::int32_t>(order[i]));
            }
        }
        const auto firstChild = static_cast<std::int32_t>(m_nodes.size());
        while (i < here.m_last) {
            const char16_t unit = units[begins[i] + here.m_depth];
            std::uint32_t j = i + 1;
            while (j < here.m_last && units[begins[j] + here.m_depth] == unit) {
                ++j;
            }
            pending.push_back({static_cast<std::int32_t>(m_nodes.size()), i, j, here.m_depth + 1});
            m_nodes.emplace_back();
            m_labels.push_back(m_classes[unit]);
            i = j;
        }
        Node& node = m_nodes[static_cast<std::size_t>(here.m_node)];
        node.m_firstChild = firstChild;
        node.m_childCount = static_cast<std::int32_t>(m_nodes.size()) - firstChild;
    }
}

std::int32_t CTermMatcher::Child(std::int32_t node, std::uint32_t label) const {
    const Node& parent = m_nodes[static_cast<std::size_t>(node)];
    const std::uint32_t* labels = m_labels.data() + parent.m_firstChild;
    for (std::int32_t i = 0; i < parent.m_childCount && labels[i] <= label; ++i) {
        if (labels[i] == label) {
            return parent.m_firstChild + i;
        }
    }
    return -1;
}

std::int32_t CTermMatcher::Move(std::int32_t node, std::uint32_t label) const {
    for (;;) {
        const auto index = static_cast<std::size_t>(node);
        if (index < m_rowNodes) {
            return m_moves[(index << m_rowShift) + label];
        }
        const std::int32_t child = Child(node, label);
        if (child >= 0) {
            return child;
        }
        node = m_nodes[index].m_fail;
    }
}

void CTermMatcher::Report(std::int32_t node, std::size_t index, std::u16string_view text,
                          const text::CTextFolder& folder, std::vector<Candidate>& found) const {
    const Node& reached = m_nodes[static_cast<std::size_t>(node)];
    for (std::int32_t ending = reached.EndsEntries() ? node : reached.m_output; ending >= 0;
         ending = m_nodes[static_cast<std::size_t>(ending)].m_output) {
        const Node& ends = m_nodes[static_cast<std::size_t>(ending)];
        if (ends.m_pattern >= 0) {
            found.push_back({static_cast<std::size_t>(ends.m_pattern), index + 1});
        }
        // A longer entry begins with the key just read; it is there if the rest follows.
        const std::size_t start = index + 1 - kKeyUnits;
        for (std::int32_t k = ends.m_longFirst; k < ends.m_longFirst + ends.m_longCount; ++k) {
            const auto pattern =
                static_cast<std::size_t>(m_longEntries[static_cast<std::size_t>(k)]);
            const std::u16string& entry = m_patterns[pattern].m_folded;
            if (FoldedTextStartsWith(folder, text, start, entry)) {
                found.push_back({pattern, start + entry.size()});
            }
        }
    }
}

std::vector<CTermMatcher::Candidate> CTermMatcher::Walk(std::u16string_view text,
                                                        const text::CTextFolder& folder) const {
    // A walk starts a key's length before its stretch: the node it is at when the stretch
    // begins depends only on the units just before, fewer than a key, so it is the node a walk
    // from the start of the text would be at, even when the walk began on the second half of
    // a surrogate pair. An entry ending on the second half of a pair cut by a stretch's end is
    // found by both walks; the repeat finds nothing new when the rules of the searches apply.
    std::array<Stretch, kWalks> stretches;
    for (std::size_t k = 0; k < kWalks; ++k) {
        Stretch& stretch = stretches[k];
        stretch.m_reportFrom = text.size() * k / kWalks;
        stretch.m_end = text.size() * (k + 1) / kWalks;
        stretch.m_position = stretch.m_reportFrom - std::min(stretch.m_reportFrom, kKeyUnits);
    }

    // Side by side for as long as every walk has units left and none meets a surrogate.
    std::size_t steps = text.size();
    for (const Stretch& stretch : stretches) {
        steps = std::min(steps, stretch.m_end - stretch.m_position);
    }
    std::array<std::int32_t, kWalks> nodes{};
    std::size_t step = 0;
    for (; step < steps; ++step) {
        std::array<std::uint32_t, kWalks> labels{};
        bool surrogate = false;
        for (std::size_t k = 0; k < kWalks; ++k) {
            labels[k] = m_unitLabels[text[stretches[k].m_position + step]];
            surrogate = surrogate || labels[k] == kPairLabel;
        }
        if (surrogate) {
            break;
        }
        bool reached = false;
        for (std::size_t k = 0; k < kWalks; ++k) {
            nodes[k] = Next(nodes[k], labels[k]);
            reached = reached || m_reports[static_cast<std::size_t>(nodes[k])] != 0;
        }
        if (!reached) {
            continue;
        }
        for (std::size_t k = 0; k < kWalks; ++k) {
            const std::size_t index = stretches[k].m_position + step;
            if (m_reports[static_cast<std::size_t>(nodes[k])] != 0 &&
                index >= stretches[k].m_reportFrom) {
                Report(nodes[k], index, text, folder, stretches[k].m_found);
            }
        }
    }

    std::vector<Candidate> found;
    for (std::size_t k = 0; k < kWalks; ++k) {
        Stretch& stretch = stretches[k];
        stretch.m_position += step;
        stretch.m_node = nodes[k];
        WalkAlone(stretch, text, folder);
        found.insert(found.end(), stretch.m_found.begin(), stretch.m_found.end());
    }
    return found;
}

void CTermMatcher::WalkAlone(Stretch& stretch, std::u16string_view text,
                             const text::CTextFolder& folder) const {
    const auto step = [&](std::uint32_t label, std::size_t index) {
        stretch.m_node = Next(stretch.m_node, label);
        if (m_reports[static_cast<std::size_t>(stretch.m_node)] != 0 &&
            index >= stretch.m_reportFrom) {
            Report(stretch.m_node, index, text, folder, stretch.m_found);
        }
    };
    for (std::size_t i = stretch.m_position; i < stretch.m_end; ++i) {
        std::uint32_t label = m_unitLabels[text[i]];
        if (label == kPairLabel) {
            const char32_t pair = FoldedPairAt(folder, text, i);
            if (pair == 0) {
                label = m_classes[text[i]];  // a lone surrogate stands for itself
            } else {
                step(m_classes[LeadOf(pair)], i);
                ++i;
                label = m_classes[TrailOf(pair)];
            }
        }
        step(label, i);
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

    const text::CTextFolder folder(kFolding);
    const std::vector<Candidate> found = Walk(text, folder);
    for (const Candidate& candidate : found) {
        consider(candidate.m_pattern, candidate.m_end);
    }
    std::sort(hits.begin(), hits.end(), [](const TermHit& a, const TermHit& b) {
        return a.m_group != b.m_group ? a.m_group < b.m_group : a.m_start < b.m_start;
    });
    return hits;
}

}  // namespace quillora::addin
