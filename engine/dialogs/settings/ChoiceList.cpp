/*
 * Cuts a string separated by ";" into its non-empty pieces.
 */
#include "engine/dialogs/settings/ChoiceList.h"

namespace quillora::engine {

std::vector<std::u16string> SplitChoiceList(std::u16string_view text) {
    std::vector<std::u16string> choices;
    // Example: "A;;B;" gives "A" and "B", because empty pieces are skipped and the text ends after
    // the last separator.
    while (!text.empty()) {
        const auto end = text.find(u';');
        const std::u16string_view piece = text.substr(0, end);
        if (!piece.empty()) {
            choices.emplace_back(piece);
        }
        if (end == std::u16string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return choices;
}

}  // namespace quillora::engine
