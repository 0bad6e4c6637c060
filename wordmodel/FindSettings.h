#pragma once

#include <string>

#include "platform/word/WordTypes.h"

namespace quillora::wordmodel {

// What Word's Find keeps between searches: its texts and options.
struct FindSettings {
    std::u16string m_text;
    std::u16string m_replacementText;
    bool m_matchCase = false;
    bool m_matchWholeWord = false;
    bool m_matchWildcards = false;
    bool m_matchByte = false;
    bool m_matchSoundsLike = false;
    bool m_matchAllWordForms = false;
    bool m_forward = true;
    std::int32_t m_wrap = word::wdFindStop;
    bool m_format = false;
};

}  // namespace quillora::wordmodel
