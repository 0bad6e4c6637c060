#pragma once

// The one Find.Execute that turns manual line breaks into paragraph marks, kept in one place for
// the whole-document run and for the model's tests that replay it.

#include "platform/word/Wrappers.h"

namespace quillora::addin {

// Find "^l" and replace every one with "^p": forward, continuing at the start, plain text
// (no case, whole-word, wildcard, sounds-like, word-form or format matching).
inline word::FindExecuteArgs LineBreaksToParagraphMarks() {
    word::FindExecuteArgs args;
    args.m_findText = u"^l";
    args.m_matchCase = false;
    args.m_matchWholeWord = false;
    args.m_matchWildcards = false;
    args.m_matchSoundsLike = false;
    args.m_matchAllWordForms = false;
    args.m_forward = true;
    args.m_wrap = word::wdFindContinue;
    args.m_format = false;
    args.m_replaceWith = u"^p";
    args.m_replace = word::wdReplaceAll;
    return args;
}

}  // namespace quillora::addin
