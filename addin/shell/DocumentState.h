#pragma once

#include <string>
#include <vector>

class CSupportLanguage;
class CProfession;

namespace quillora::addin {

// The ribbon's choices for one open document. It lives in memory only: nothing of it is written
// to the document or to the configuration.
struct DocumentState {
    std::u16string sourceLanguage;  // catalogue code, "" until chosen
    std::u16string targetLanguage;
    std::u16string domain;
    int sourceReadOrder = 1;  // 1 left to right, 0 right to left
    int targetReadOrder = 1;
    int digitCheckOn = 0;
    int fullWidthCheckOn = 0;
    int halfWidthCheckOn = 0;
    std::vector<CSupportLanguage*> targetChoices;  // as the target drop-down last listed them
    std::vector<CProfession*> domainChoices;       // as the domain drop-down last listed them
};

}  // namespace quillora::addin
