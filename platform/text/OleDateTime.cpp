#include "platform/text/OleDateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/text/Format.h"

namespace quillora::text {
namespace {

using namespace std::chrono;

constexpr DATE kMinDate = -657434.0;      // 1 January 100
constexpr DATE kMaxDate = 2958465.99999;  // 31 December 9999, 23:59:59
constexpr int kSecondsPerDay = 86400;
constexpr sys_days kBaseDay = sys_days(year(1899) / December / 30);

struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

bool InRange(DATE value) {
    return value >= kMinDate && value <= kMaxDate;
}

std::optional<DateParts> SplitDate(DATE value) {
    if (!InRange(value)) {
        return std::nullopt;
    }
    // The day is the integer part towards zero; the fraction is the time of that day whatever
    // the sign. Rounding to the second may carry into the next day (away from the base).
    double days = std::trunc(value);
    auto seconds = static_cast<long long>(std::llround(std::fabs(value - days) * kSecondsPerDay));
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        days += value < 0 ? -1 : 1;
    }
    const year_month_day ymd(kBaseDay + sys_days::duration(static_cast<int>(days)));
    return DateParts{static_cast<int>(ymd.year()),
                     static_cast<int>(static_cast<unsigned>(ymd.month())),
                     static_cast<int>(static_cast<unsigned>(ymd.day())),
                     static_cast<int>(seconds / 3600),
                     static_cast<int>(seconds / 60 % 60),
                     static_cast<int>(seconds % 60)};
}

// The day count of a calendar date and time, or nullopt when a field is out of range.
std::optional<DATE> JoinDate(const DateParts& parts) {
    const year_month_day ymd(year(parts.year), month(static_cast<unsigned>(parts.month)),
                             day(static_cast<unsigned>(parts.day)));
    if (parts.year < 100 || parts.year > 9999 || parts.month < 1 || parts.month > 12 ||
        parts.day < 1 || parts.day > 31 || !ymd.ok() || parts.hour < 0 || parts.hour > 23 ||
        parts.minute < 0 || parts.minute > 59 || parts.second < 0 || parts.second > 59) {
        return std::nullopt;
    }
    const double days = (sys_days(ymd) - kBaseDay).count();
    const double fraction =
        (parts.hour * 3600.0 + parts.minute * 60.0 + parts.second) / kSecondsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

int CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// --- parsing -----------------------------------------------------------------------------------

enum class DateOrder { kMonthDayYear, kDayMonthYear, kYearMonthDay };

// How the locale writes a short date; the order settles which of two small numbers is the month.
DateOrder OrderOfLocale(std::uint32_t locale) {
    const unsigned language = locale & 0xFFFF;
    switch (language & 0x3FF) {
        case 0x04:  // Chinese
        case 0x11:  // Japanese
        case 0x12:  // Korean
        case 0x0E:  // Hungarian
        case 0x27:  // Lithuanian
        case 0x1D:  // Swedish
        case 0x50:  // Mongolian
            return DateOrder::kYearMonthDay;
        case 0x09:  // English: the United States writes the month first, the others the day
            return language == 0x0409 ? DateOrder::kMonthDayYear : DateOrder::kDayMonthYear;
        default:
            return DateOrder::kDayMonthYear;
    }
}

struct Token {
    enum class Kind { kNumber, kWord, kDateSeparator, kTimeSeparator };
    explicit Token(Kind tokenKind, std::u16string lowerCaseWord = {})
        : kind(tokenKind), word(std::move(lowerCaseWord)) {}

    Kind kind;
    int value = 0;  // numbers: the value, capped
    int digits = 0;
    std::u16string word;  // words: lower case
};

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

std::optional<std::vector<Token>> Tokenize(std::u16string_view text) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            Token token(Token::Kind::kNumber);
            while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
                token.value = std::min(token.value * 10 + (text[i] - u'0'), 1000000);
                ++token.digits;
                ++i;
            }
            tokens.push_back(token);
        } else if (IsAsciiLetter(c)) {
            Token token(Token::Kind::kWord);
            while (i < text.size() && IsAsciiLetter(text[i])) {
                token.word.push_back(text[i] | 0x20);
                ++i;
            }
            tokens.push_back(token);
        } else if (c == u'上' || c == u'下') {
            // 上午 / 下午: morning and afternoon.
            if (i + 1 >= text.size() || text[i + 1] != u'午') {
                return std::nullopt;
            }
            tokens.emplace_back(Token::Kind::kWord, c == u'上' ? u"am" : u"pm");
            i += 2;
        } else if (c == u':') {
            tokens.emplace_back(Token::Kind::kTimeSeparator);
            ++i;
        } else if (c == u'/' || c == u'-' || c == u'.' || c == u'年' || c == u'月') {
            tokens.emplace_back(Token::Kind::kDateSeparator);
            ++i;
        } else if (c == u' ' || c == u'\t' || c == u',' || c == u'日' || c == u'\u3000') {
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

int MonthOfName(std::u16string_view word) {
    static constexpr std::u16string_view kMonths[] = {
        u"january", u"february", u"march",     u"april",   u"may",      u"june",
        u"july",    u"august",   u"september", u"october", u"november", u"december"};
    for (int i = 0; i < 12; ++i) {
        if (word.size() >= 3 && kMonths[i].starts_with(word)) {
            return i + 1;
        }
    }
    return 0;
}

bool IsWeekdayName(std::u16string_view word) {
    static constexpr std::u16string_view kDays[] = {
        u"sunday", u"monday", u"tuesday", u"wednesday", u"thursday", u"friday", u"saturday"};
    for (std::u16string_view day : kDays) {
        if (word.size() >= 3 && day.starts_with(word)) {
            return true;
        }
    }
    return false;
}

struct DateNumber {
    int value;
    int digits;
};

bool LooksLikeYear(const DateNumber& n) {
    return n.digits >= 3 || n.value > 31;
}

// Two-digit years fall in 1930 to 2029.
int FullYear(const DateNumber& n) {
    if (n.digits <= 2) {
        return n.value < 30 ? 2000 + n.value : 1900 + n.value;
    }
    return n.value;
}

struct ParsedText {
    std::vector<DateNumber> numbers;
    int monthByName = 0;
    bool hasTime = false;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int meridiem = 0;  // 0 none, 1 AM, 2 PM
};

bool ReadTime(const std::vector<Token>& tokens, std::size_t& i, ParsedText& parsed) {
    if (parsed.hasTime) {
        return false;
    }
    parsed.hasTime = true;
    int* fields[] = {&parsed.hour, &parsed.minute, &parsed.second};
    std::size_t field = 0;
    *fields[field++] = tokens[i++].value;
    while (i + 1 < tokens.size() && tokens[i].kind == Token::Kind::kTimeSeparator &&
           tokens[i + 1].kind == Token::Kind::kNumber) {
        if (field == 3) {
            return false;
        }
        *fields[field++] = tokens[i + 1].value;
        i += 2;
    }
    return i >= tokens.size() || tokens[i].kind != Token::Kind::kTimeSeparator;
}

std::optional<ParsedText> Classify(const std::vector<Token>& tokens) {
    ParsedText parsed;
    // "5 PM" has its hour before the marker; with a "h:mm" elsewhere ("4日 下午6:05") a number
    // before the marker still belongs to the date.
    const bool anyColon = std::ranges::any_of(
        tokens, [](const Token& t) { return t.kind == Token::Kind::kTimeSeparator; });
    for (std::size_t i = 0; i < tokens.size();) {
        const Token& token = tokens[i];
        const bool timeFollows =
            i + 1 < tokens.size() && tokens[i + 1].kind == Token::Kind::kTimeSeparator;
        const bool meridiemFollows = !anyColon && i + 1 < tokens.size() &&
                                     tokens[i + 1].kind == Token::Kind::kWord &&
                                     (tokens[i + 1].word == u"am" || tokens[i + 1].word == u"pm");
        if (token.kind == Token::Kind::kNumber && (timeFollows || meridiemFollows)) {
            if (!ReadTime(tokens, i, parsed)) {
                return std::nullopt;
            }
        } else if (token.kind == Token::Kind::kNumber) {
            parsed.numbers.push_back({token.value, token.digits});
            ++i;
        } else if (token.kind == Token::Kind::kWord) {
            if (token.word == u"am" || token.word == u"pm") {
                if (parsed.meridiem != 0) {
                    return std::nullopt;
                }
                parsed.meridiem = token.word == u"am" ? 1 : 2;
            } else if (const int month = MonthOfName(token.word); month != 0) {
                if (parsed.monthByName != 0) {
                    return std::nullopt;
                }
                parsed.monthByName = month;
            } else if (!IsWeekdayName(token.word)) {
                return std::nullopt;
            }
            ++i;
        } else if (token.kind == Token::Kind::kDateSeparator) {
            ++i;
        } else {
            return std::nullopt;  // a ':' without an hour before it
        }
    }
    return parsed;
}

// Puts the numbers of the date in place; false when they make no date.
bool ResolveDate(const ParsedText& parsed, DateOrder order, DateParts& parts) {
    const std::vector<DateNumber>& n = parsed.numbers;
    if (parsed.monthByName != 0) {
        parts.month = parsed.monthByName;
        if (n.size() == 1) {
            parts.year = LooksLikeYear(n[0]) ? FullYear(n[0]) : CurrentYear();
            parts.day = LooksLikeYear(n[0]) ? 1 : n[0].value;
        } else if (n.size() == 2) {
            const bool yearFirst = LooksLikeYear(n[0]) && !LooksLikeYear(n[1]);
            parts.year = FullYear(yearFirst ? n[0] : n[1]);
            parts.day = (yearFirst ? n[1] : n[0]).value;
        } else {
            return false;
        }
        return true;
    }
    const bool monthBeforeDay = order != DateOrder::kDayMonthYear;
    DateNumber first{0, 0};
    DateNumber second{0, 0};
    if (n.size() == 2) {
        if (LooksLikeYear(n[0]) || LooksLikeYear(n[1])) {
            // Month and year: the first of that month.
            const bool yearFirst = LooksLikeYear(n[0]);
            parts.year = FullYear(yearFirst ? n[0] : n[1]);
            parts.month = (yearFirst ? n[1] : n[0]).value;
            parts.day = 1;
            return true;
        }
        parts.year = CurrentYear();
        first = n[0];
        second = n[1];
    } else if (n.size() == 3) {
        if (LooksLikeYear(n[0]) || (order == DateOrder::kYearMonthDay && !LooksLikeYear(n[2]))) {
            parts.year = FullYear(n[0]);
            first = n[1];
            second = n[2];
            // After a leading year the month always comes first.
            parts.month = first.value;
            parts.day = second.value;
            if (parts.month > 12 && parts.day <= 12) {
                std::swap(parts.month, parts.day);
            }
            return true;
        }
        parts.year = FullYear(n[2]);
        first = n[0];
        second = n[1];
    } else {
        return false;
    }
    parts.month = monthBeforeDay ? first.value : second.value;
    parts.day = monthBeforeDay ? second.value : first.value;
    if (parts.month > 12 && parts.day <= 12) {
        std::swap(parts.month, parts.day);
    }
    return true;
}

bool ResolveTime(const ParsedText& parsed, DateParts& parts) {
    parts.hour = parsed.hour;
    parts.minute = parsed.minute;
    parts.second = parsed.second;
    if (parsed.meridiem != 0) {
        if (!parsed.hasTime || parts.hour < 1 || parts.hour > 12) {
            return false;
        }
        parts.hour = parts.hour % 12 + (parsed.meridiem == 2 ? 12 : 0);
    }
    return parts.hour <= 23 && parts.minute <= 59 && parts.second <= 59;
}

}  // namespace

com::HRESULT VarDateFromStr(std::u16string_view text, std::uint32_t locale, DATE& date) {
    const std::optional<std::vector<Token>> tokens = Tokenize(text);
    if (!tokens || tokens->empty()) {
        return com::DISP_E_TYPEMISMATCH;
    }
    const std::optional<ParsedText> parsed = Classify(*tokens);
    if (!parsed) {
        return com::DISP_E_TYPEMISMATCH;
    }
    DateParts parts;
    const bool hasDate = !parsed->numbers.empty() || parsed->monthByName != 0;
    if (!parsed->hasTime && !hasDate) {
        return com::DISP_E_TYPEMISMATCH;
    }
    if (hasDate && !ResolveDate(*parsed, OrderOfLocale(locale), parts)) {
        return com::DISP_E_TYPEMISMATCH;
    }
    if (!ResolveTime(*parsed, parts)) {
        return com::DISP_E_TYPEMISMATCH;
    }
    if (parts.year < 100 || parts.year > 9999) {
        return com::DISP_E_OVERFLOW;
    }
    const std::optional<DATE> value = JoinDate(parts);
    if (!value) {
        return com::DISP_E_TYPEMISMATCH;
    }
    date = *value;
    return com::S_OK;
}

COleDateTime::COleDateTime(DATE value)
    : m_dt(value), m_status(InRange(value) ? DateTimeStatus::valid : DateTimeStatus::invalid) {}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    const std::optional<DATE> value = JoinDate({year, month, day, hour, minute, second});
    m_dt = value.value_or(0.0);
    m_status = value ? DateTimeStatus::valid : DateTimeStatus::invalid;
}

COleDateTime COleDateTime::GetCurrentTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, std::min(local.tm_sec, 59));
}

int COleDateTime::GetDayOfYear() const {
    const std::optional<DateParts> parts =
        m_status == DateTimeStatus::valid ? SplitDate(m_dt) : std::nullopt;
    if (!parts) {
        return -1;
    }
    const year_month_day ymd(year(parts->year), month(static_cast<unsigned>(parts->month)),
                             day(static_cast<unsigned>(parts->day)));
    return static_cast<int>((sys_days(ymd) - sys_days(ymd.year() / January / 1)).count()) + 1;
}

std::u16string COleDateTime::Format(std::u16string_view format) const {
    if (m_status == DateTimeStatus::null) {
        return {};
    }
    const std::optional<DateParts> parts =
        m_status == DateTimeStatus::valid ? SplitDate(m_dt) : std::nullopt;
    if (!parts) {
        return u"Invalid DateTime";
    }
    std::u16string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%' || i + 1 == format.size()) {
            out.push_back(format[i]);
            continue;
        }
        switch (format[++i]) {
            case u'Y':
                out += text::Format(u"%04d", parts->year);
                break;
            case u'y':
                out += text::Format(u"%02d", parts->year % 100);
                break;
            case u'm':
                out += text::Format(u"%02d", parts->month);
                break;
            case u'd':
                out += text::Format(u"%02d", parts->day);
                break;
            case u'H':
                out += text::Format(u"%02d", parts->hour);
                break;
            case u'I':
                out += text::Format(u"%02d", (parts->hour + 11) % 12 + 1);
                break;
            case u'M':
                out += text::Format(u"%02d", parts->minute);
                break;
            case u'S':
                out += text::Format(u"%02d", parts->second);
                break;
            case u'p':
                out += parts->hour < 12 ? u"AM" : u"PM";
                break;
            case u'j':
                out += text::Format(u"%03d", GetDayOfYear());
                break;
            case u'%':
                out.push_back(u'%');
                break;
            default:
                out.push_back(u'%');
                out.push_back(format[i]);
                break;
        }
    }
    return out;
}

bool COleDateTime::ParseDateTime(std::u16string_view text, std::uint32_t locale) {
    DATE value = 0.0;
    const com::HRESULT result = VarDateFromStr(text, locale, value);
    if (com::Succeeded(result)) {
        m_dt = value;
        m_status = DateTimeStatus::valid;
        return true;
    }
    m_dt = result == com::DISP_E_TYPEMISMATCH ? 0.0 : -1.0;
    m_status = DateTimeStatus::invalid;
    return false;
}

}  // namespace quillora::text
