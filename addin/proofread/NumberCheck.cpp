/*
 * Finds the numbers that a bilingual document's source and translation do not share. ReadNumbers
 * splits a text into digit runs and normalizes each one with the language's decimal mark through
 * ValueOf. CompareNumbers matches the two sides' values as multisets. CheckPairNumbers pairs each
 * source bookmark with the translation bookmark of the same suffix, compares their texts and turns
 * the offsets into document positions.
 */
#include "addin/proofread/NumberCheck.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/word/Wrappers.h"

namespace quillora::addin {

namespace {

// These are bookmark name prefixes; the rest of each name is the pair's number.
constexpr std::u16string_view kSourceMark = u"TRF_";
constexpr std::u16string_view kTranslationMark = u"TRT_";

// Languages that write a comma as decimal mark and group thousands with a point.
constexpr std::array<std::u16string_view, 17> kDecimalCommaLanguages = {
    u"de", u"fr", u"es", u"it", u"pt", u"ru", u"nl", u"pl", u"tr",
    u"sv", u"da", u"nb", u"fi", u"cs", u"id", u"vi", u"uk"};

bool WritesDecimalComma(std::u16string_view language) {
    // Only the part before the first '-' is compared, so "de-AT" counts as "de". With no '-', find
    // gives npos and substr keeps the whole code.
    const std::u16string_view base = language.substr(0, language.find(u'-'));
    return std::find(kDecimalCommaLanguages.begin(), kDecimalCommaLanguages.end(), base) !=
           kDecimalCommaLanguages.end();
}

// The ASCII digit a character stands for, or -1.
int DigitOf(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    // Full-width digits lie in order just as ASCII digits do, so they map to the same values.
    if (c >= u'０' && c <= u'９') {
        return c - u'０';
    }
    return -1;
}

bool IsMark(char16_t c) {
    return c == u',' || c == u'.' || c == u'，' || c == u'．';
}

// The value of a number written with these digits and marks: grouping marks dropped, the
// decimal mark a point, trailing zeros of a fraction dropped.
std::u16string ValueOf(std::u16string_view written, bool decimalComma) {
    std::u16string value;
    for (const char16_t c : written) {
        if (const int digit = DigitOf(c); digit >= 0) {
            value += static_cast<char16_t>(u'0' + digit);
            continue;
        }
        const bool comma = c == u',' || c == u'，';
        // A mark is the decimal mark only when it is a comma in a decimal-comma language, or a
        // point in any other language; every other mark groups digits and is dropped. Example for
        // "de": "1.000,50" gives "1000.50" and then "1000.5".
        if (comma == decimalComma) {
            value += u'.';
        }
    }
    // Zeros are stripped only after a decimal point, so "100" stays whole while "2.0" becomes "2".
    // The value starts with a digit and holds a point, so "0.0" ends as "0", not as empty.
    if (value.find(u'.') != std::u16string::npos) {
        value.erase(value.find_last_not_of(u'0') + 1);
        if (value.back() == u'.') {
            value.pop_back();
        }
    }
    return value;
}

// The number after the prefix of a mark's name, or -1.
int PairNumber(std::u16string_view name, std::u16string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) {
        return -1;
    }
    int number = 0;
    for (const char16_t c : name.substr(prefix.size())) {
        // The check comes before the multiplication. The largest result is 100000000 * 10 + 9 =
        // 1000000009, which fits in an int, so a longer number gives -1 instead of overflowing.
        if (c < u'0' || c > u'9' || number > 100000000) {
            return -1;
        }
        number = number * 10 + (c - u'0');
    }
    return number;
}

}  // namespace

std::vector<WrittenNumber> ReadNumbers(std::u16string_view text, std::u16string_view language) {
    const bool decimalComma = WritesDecimalComma(language);
    std::vector<WrittenNumber> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        if (DigitOf(text[i]) < 0) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        // A mark joins the run only when a digit follows it, so in "costs 1,000." the run is
        // "1,000" and the sentence's point is left out.
        while (i < text.size() &&
               (DigitOf(text[i]) >= 0 ||
                (IsMark(text[i]) && i + 1 < text.size() && DigitOf(text[i + 1]) >= 0))) {
            ++i;
        }
        const std::u16string_view written = text.substr(start, i - start);
        numbers.push_back({std::u16string(written), ValueOf(written, decimalComma),
                           static_cast<std::int32_t>(start)});
    }
    return numbers;
}

std::vector<NumberMismatch> CompareNumbers(int pair, std::u16string_view source,
                                           std::u16string_view sourceLanguage,
                                           std::u16string_view translation,
                                           std::u16string_view targetLanguage) {
    const std::vector<WrittenNumber> inSource = ReadNumbers(source, sourceLanguage);
    const std::vector<WrittenNumber> inTranslation = ReadNumbers(translation, targetLanguage);
    // Each translation number answers the first unanswered source number of the same value.
    std::vector<bool> answered(inSource.size(), false);
    std::vector<NumberMismatch> mismatches;
    std::vector<NumberMismatch> extras;
    // Example: source 3, 3, 5 against translation 3, 7 gives Missing 3 (the second one), Missing
    // 5, then Extra 7. Missing numbers come first in source order, then extras in translation
    // order.
    for (const WrittenNumber& number : inTranslation) {
        bool found = false;
        for (std::size_t s = 0; s < inSource.size() && !found; ++s) {
            if (!answered[s] && inSource[s].value == number.value) {
                answered[s] = true;
                found = true;
            }
        }
        if (!found) {
            extras.push_back({pair, NumberMismatch::Kind::Extra, number.text, number.position});
        }
    }
    for (std::size_t s = 0; s < inSource.size(); ++s) {
        if (!answered[s]) {
            mismatches.push_back(
                {pair, NumberMismatch::Kind::Missing, inSource[s].text, inSource[s].position});
        }
    }
    mismatches.insert(mismatches.end(), extras.begin(), extras.end());
    return mismatches;
}

std::vector<NumberMismatch> CheckPairNumbers(word::_Document* document,
                                             std::u16string_view sourceLanguage,
                                             std::u16string_view targetLanguage) {
    const word::CBookmarks bookmarks =
        word::CDocument(com::ComPtr<word::_Document>(document)).Bookmarks();
    std::map<int, std::u16string> sourceNames;
    const word::CBookmarkEnumerator walk = bookmarks.NewEnum();
    for (word::CBookmark mark = walk.Next(); mark; mark = walk.Next()) {
        const std::u16string name = mark.Name();
        // A name like TRF_007 gives pair 7 and keeps the suffix "007", so the translation mark is
        // looked up with the same spelling. When two names give one number, emplace keeps the
        // first one seen.
        if (const int pair = PairNumber(name, kSourceMark); pair >= 0) {
            sourceNames.emplace(pair, name.substr(kSourceMark.size()));
        }
    }
    std::vector<NumberMismatch> report;
    for (const auto& [pair, suffix] : sourceNames) {
        const std::u16string translationName = std::u16string(kTranslationMark) + suffix;
        if (!bookmarks.Exists(translationName)) {
            continue;  // a source not translated yet has nothing to compare with
        }
        const word::CRange source = bookmarks.Item(std::u16string(kSourceMark) + suffix).Range();
        const word::CRange translation = bookmarks.Item(translationName).Range();
        std::vector<NumberMismatch> found =
            CompareNumbers(pair, source.Text(), sourceLanguage, translation.Text(), targetLanguage);
        const std::int32_t sourceStart = source.Start();
        const std::int32_t translationStart = translation.Start();
        for (NumberMismatch& mismatch : found) {
            // CompareNumbers gives offsets within each text, so missing numbers are moved by the
            // source range's start and extras by the translation range's start.
            mismatch.position +=
                mismatch.kind == NumberMismatch::Kind::Missing ? sourceStart : translationStart;
        }
        report.insert(report.end(), found.begin(), found.end());
    }
    return report;
}

}  // namespace quillora::addin
