#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Export.h"
#include "platform/HResult.h"

namespace quillora::text {

// An OLE automation date: days since 30 December 1899 00:00; the fraction is the time of day
// (for days before the base the fraction counts forward from the day's start all the same).
using DATE = double;

// Reads a date, a time or both as a user types them in the given locale (a Windows locale id;
// its language decides whether 3/4 is March or April). Accepts "/", "-", "." and 年月日 between
// date parts, English month names, "h:mm[:ss]" times with an optional AM/PM, and two-digit years
// (00-29 are 20xx). A time alone falls on day 0. DISP_E_TYPEMISMATCH when the text is no date at
// all, DISP_E_OVERFLOW when it names one outside 1 January 100 to 31 December 9999.
QPLATFORM_API com::HRESULT VarDateFromStr(std::u16string_view text, std::uint32_t locale,
                                          DATE& date);

enum class DateTimeStatus { valid, invalid, null };

// A date-time with a validity status, as OLE automation code keeps it.
class QPLATFORM_API COleDateTime {
public:
    // Day 0, valid.
    COleDateTime() = default;
    // The given day count; invalid outside the years 100 to 9999.
    explicit COleDateTime(DATE value);
    // A calendar date and time; invalid when any field is out of range.
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    // The local time now, to the second.
    static COleDateTime GetCurrentTime();

    DATE GetValue() const { return m_dt; }
    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Day of the year, 1 to 366; -1 when the date-time is not valid.
    int GetDayOfYear() const;

    // strftime-like: %Y %y %m %d %H %I %M %S %p %j %%; empty when null, "Invalid DateTime" when
    // invalid or out of range.
    std::u16string Format(std::u16string_view format) const;

    // Parses with VarDateFromStr. A text that is no date (the empty text too) leaves an invalid
    // day 0, any other failure an invalid day -1; false in both cases.
    bool ParseDateTime(std::u16string_view text, std::uint32_t locale);

    bool operator==(const COleDateTime&) const = default;

private:
    DATE m_dt = 0.0;
    DateTimeStatus m_status = DateTimeStatus::valid;
};

}  // namespace quillora::text
