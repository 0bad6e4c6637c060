#include "tools/quillora-word/DocumentSelection.h"

#include <string>

#include "platform/text/Convert.h"
#include "tools/quillora-word/StepError.h"

namespace quillora::wordcli {

namespace {

word::CRange ParagraphsRange(const word::CDocument& document, int first, int last) {
    const word::CParagraphs paragraphs = document.Paragraphs();
    const std::int32_t count = paragraphs.Count();
    if (last > count) {
        throw CStepError("the document has " + std::to_string(count) + " paragraphs");
    }
    const std::int32_t start = paragraphs.Item(first).Range().Start();
    const std::int32_t end = paragraphs.Item(last).Range().End();
    return document.Range(start, end);
}

word::CRange TextRange(const word::CDocument& document, const std::string& text) {
    const word::CRange content = document.Content();
    const std::u16string wanted = text::Utf8ToUtf16(text);
    const std::size_t at = content.Text().find(wanted);
    if (at == std::u16string::npos) {
        throw CStepError("the main story does not contain \"" + text + "\"");
    }
    const std::int32_t start = content.Start() + static_cast<std::int32_t>(at);
    return document.Range(start, start + static_cast<std::int32_t>(wanted.size()));
}

}  // namespace

word::CRange SelectionRange(const word::CDocument& document, const SelectionRequest& request) {
    switch (request.kind) {
        case SelectionRequest::Kind::Paragraphs:
            return ParagraphsRange(document, request.first, request.last);
        case SelectionRequest::Kind::Text:
            return TextRange(document, request.text);
        case SelectionRequest::Kind::All:
            break;
    }
    return document.Content();
}

}  // namespace quillora::wordcli
