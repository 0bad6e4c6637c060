#pragma once

// How every check sets up Word's Find before a pass, kept in one place for the checks and for
// the tests and benchmarks that search the way they do.

#include "platform/word/Wrappers.h"

namespace quillora::addin {

// The selection's Find cleared of formatting and set to search forward and stop at the end,
// ignoring case, width and whole words, without sounds-like or word-form matching; wildcards
// as asked.
inline word::CFind PrepareCheckFind(const word::CSelection& selection, bool wildcards) {
    const word::CFind find = selection.Find();
    find.ClearFormatting();
    find.SetMatchWildcards(wildcards);
    find.SetForward(true);
    find.SetWrap(word::wdFindStop);
    find.SetFormat(false);
    find.SetMatchCase(false);
    find.SetMatchWholeWord(false);
    find.SetMatchByte(false);
    find.SetMatchSoundsLike(false);
    find.SetMatchAllWordForms(false);
    return find;
}

}  // namespace quillora::addin
