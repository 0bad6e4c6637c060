/*
 * Builds a Word wildcard class from the punctuation sets the flags select. SetFlags joins the
 * chosen sets, MergeClassMembers removes repeated characters, and the bracketed result is appended
 * to the pattern that GetPattern hands to Find.
 */
#include "addin/proofread/PunctuationProofread.h"

#include <set>

#include "quillora/CustomStyle.h"

namespace quillora::addin {

namespace {

// The sets as Word's wildcard syntax writes them: characters special inside a class carry a
// backslash. Characters in more than one set are listed by each.
constexpr std::u16string_view kFullWidthMarks =
    u"。？！，、；：“”‘’「」『』（）\\[\\]〔〕【】…\\-～《》〈〉﹏﹏___";
constexpr std::u16string_view kHalfWidthMarks = u"｡\\?\\!,､;:｢｣\\(\\)\\[\\]——……—\\-~·<>﹏___.";
constexpr std::u16string_view kAsciiMarks = u"[.\\?\\!,:;\\–—\\(\\)\\[\\]{}\"'']";

}  // namespace

std::u16string MergeClassMembers(std::u16string_view members) {
    std::u16string body;
    if (members.size() < 2) {
        return body;
    }
    std::set<char16_t> seen;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // A backslash and the unit after it form one member, keyed by that unit. A trailing
        // backslash stands for itself. For example, the units a, \, ?, a merge to a\? because the
        // final a is already seen.
        const bool escaped = members[i] == u'\\' && i + 1 < members.size();
        const char16_t character = escaped ? members[i + 1] : members[i];
        if (seen.insert(character).second) {
            body.append(members.substr(i, escaped ? 2 : 1));
        }
        if (escaped) {
            ++i;
        }
    }
    return body;
}

int CPunctuationProofread::GetMarkColor() {
    return style->PunctColor;
}

void CPunctuationProofread::SetFlags(int flags) {
    this->flags = flags;
    std::u16string members;
    // Sets are joined in the fixed order full, half, ascii, so a character shared by several sets
    // keeps its position and escape from the first.
    if ((flags & kFullWidthSet) != 0) {
        members += kFullWidthMarks;
    }
    if ((flags & kHalfWidthSet) != 0) {
        members += kHalfWidthMarks;
    }
    if ((flags & kAsciiSet) != 0) {
        members += kAsciiMarks;
    }
    pattern += u"[" + MergeClassMembers(members) + u"]";
}

}  // namespace quillora::addin
