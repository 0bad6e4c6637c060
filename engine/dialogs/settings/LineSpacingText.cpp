#include "engine/dialogs/settings/LineSpacingText.h"

#include <locale.h>
#include <stdlib.h>

#include <cfloat>
#include <cmath>

#include "platform/text/Convert.h"
#include "platform/text/Format.h"

namespace quillora::engine {

namespace {

// Reading numbers must not depend on the locale a window toolkit may have switched to.
locale_t NumericCLocale() {
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

double ReadLikeAtof(std::u16string_view text) {
    const std::string bytes = quillora::text::Utf16ToUtf8(text);
    return strtod_l(bytes.c_str(), nullptr, NumericCLocale());
}

}  // namespace

bool RuleTakesValue(int rule) {
    return rule == kRuleMinimum || rule == kRuleFixed || rule == kRuleMultiple;
}

std::u16string DefaultSettingText(int rule) {
    if (rule == kRuleMinimum || rule == kRuleFixed) {
        return quillora::text::Format(u"%.1f", 12.0);
    }
    if (rule == kRuleMultiple) {
        return quillora::text::Format(u"%.0f", 3.0);
    }
    return {};
}

std::optional<float> ParseLineSpacing(std::u16string_view text) {
    const double value = ReadLikeAtof(text);
    // Infinities and NaN would be written to config.json as no number at all and spoil the file;
    // a double beyond the float range becomes an infinity too.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
        return std::nullopt;
    }
    const float spacing = static_cast<float>(value);
    if (spacing == 0.0f) {
        return std::nullopt;
    }
    return spacing;
}

}  // namespace quillora::engine
