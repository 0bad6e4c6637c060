#include <gtest/gtest.h>

#include "platform/text/Convert.h"
#include "platform/text/OleDateTime.h"

namespace quillora::text {
namespace {

constexpr std::uint32_t kEnglishUs = 1033;
constexpr std::uint32_t kChinese = 2052;
constexpr std::uint32_t kGerman = 1031;
constexpr char16_t kStamp[] = u"%m/%d/%Y %H:%M:%S";

TEST(OleDateTimeTest, FormatsDayCountsAndStatuses) {
    struct Case {
        COleDateTime value;
        std::u16string expected;
    };
    COleDateTime null;
    null.SetStatus(DateTimeStatus::null);
    COleDateTime invalid(43402.5);
    invalid.SetStatus(DateTimeStatus::invalid);
    const Case cases[] = {
        {COleDateTime(), u"12/30/1899 00:00:00"},
        {COleDateTime(43402.26241898148), u"10/29/2018 06:17:53"},
        {COleDateTime(2018, 10, 29, 6, 17, 53), u"10/29/2018 06:17:53"},
        {COleDateTime(-1.25), u"12/29/1899 06:00:00"},
        {COleDateTime(1.999999999), u"01/01/1900 00:00:00"},
        {COleDateTime(-657434.0), u"01/01/0100 00:00:00"},
        {COleDateTime(2958465.999988), u"12/31/9999 23:59:59"},
        {null, u""},
        {invalid, u"Invalid DateTime"},
        {COleDateTime(3e6), u"Invalid DateTime"},
        {COleDateTime(2019, 2, 29, 0, 0, 0), u"Invalid DateTime"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.Format(kStamp), c.expected) << c.value.GetValue();
    }
    EXPECT_EQ(COleDateTime(2018, 10, 29, 18, 5, 0).Format(u"%y %I%p %j %%"), u"18 06PM 302 %");
}

TEST(OleDateTimeTest, DayOfYearIsMinusOneWhenItCannotBeComputed) {
    EXPECT_EQ(COleDateTime(2020, 12, 31, 23, 0, 0).GetDayOfYear(), 366);
    EXPECT_EQ(COleDateTime(2021, 1, 1, 0, 0, 0).GetDayOfYear(), 1);
    EXPECT_EQ(COleDateTime().GetDayOfYear(), 364);
    COleDateTime invalid;
    invalid.SetStatus(DateTimeStatus::invalid);
    EXPECT_EQ(invalid.GetDayOfYear(), -1);
    EXPECT_EQ(COleDateTime(-1e7).GetDayOfYear(), -1);
}

TEST(OleDateTimeTest, ParsesDatesInTheOrderOfTheLocale) {
    struct Case {
        const char16_t* text;
        std::uint32_t locale;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"10/29/2018 06:17:53", kEnglishUs, u"10/29/2018 06:17:53"},
        {u"10/29/2018 06:17:53", kChinese, u"10/29/2018 06:17:53"},
        {u"10/29/2018 06:17:53", kGerman, u"10/29/2018 06:17:53"},
        {u"03/04/2018", kEnglishUs, u"03/04/2018 00:00:00"},
        {u"03/04/2018", kGerman, u"04/03/2018 00:00:00"},
        {u"2018-03-04 6:05 PM", kGerman, u"03/04/2018 18:05:00"},
        {u"2018年3月4日 下午6:05", kChinese, u"03/04/2018 18:05:00"},
        {u"18/3/4", kChinese, u"03/04/2018 00:00:00"},
        {u"4.3.98", kGerman, u"03/04/1998 00:00:00"},
        {u"Oct 29, 2018 12:00:01 am", kEnglishUs, u"10/29/2018 00:00:01"},
        {u"Monday, 29 October 2018", kGerman, u"10/29/2018 00:00:00"},
        {u"12/30/1899 00:00:00", kEnglishUs, u"12/30/1899 00:00:00"},
        {u"13:45", kEnglishUs, u"12/30/1899 13:45:00"},
        {u"  1/2/2003  ", kEnglishUs, u"01/02/2003 00:00:00"},
        {u"1/2/2003 5 PM", kEnglishUs, u"01/02/2003 17:00:00"},
    };
    for (const Case& c : cases) {
        COleDateTime parsed;
        EXPECT_TRUE(parsed.ParseDateTime(c.text, c.locale)) << Utf16ToUtf8(c.text);
        EXPECT_EQ(parsed.Format(kStamp), c.expected) << Utf16ToUtf8(c.text);
    }
}

TEST(OleDateTimeTest, RejectedTextsLeaveAnInvalidDateTime) {
    struct Case {
        const char16_t* text;
        com::HRESULT expectedResult;
        DATE expectedDay;
    };
    const Case cases[] = {
        {u"", com::DISP_E_TYPEMISMATCH, 0.0},
        {u"   ", com::DISP_E_TYPEMISMATCH, 0.0},
        {u"Invalid DateTime", com::DISP_E_TYPEMISMATCH, 0.0},
        {u"2/30/2019", com::DISP_E_TYPEMISMATCH, 0.0},
        {u"25:00", com::DISP_E_TYPEMISMATCH, 0.0},
        {u"13:00 PM", com::DISP_E_TYPEMISMATCH, 0.0},
        {u"1/2/3/4", com::DISP_E_TYPEMISMATCH, 0.0},
        {u"12", com::DISP_E_TYPEMISMATCH, 0.0},
        {u"1/2/12000", com::DISP_E_OVERFLOW, -1.0},
    };
    for (const Case& c : cases) {
        DATE date = 99.0;
        EXPECT_EQ(VarDateFromStr(c.text, kEnglishUs, date), c.expectedResult)
            << Utf16ToUtf8(c.text);
        EXPECT_EQ(date, 99.0) << Utf16ToUtf8(c.text);
        COleDateTime parsed(500.0);
        EXPECT_FALSE(parsed.ParseDateTime(c.text, kEnglishUs));
        EXPECT_EQ(parsed.GetStatus(), DateTimeStatus::invalid) << Utf16ToUtf8(c.text);
        EXPECT_EQ(parsed.GetValue(), c.expectedDay) << Utf16ToUtf8(c.text);
    }
}

TEST(OleDateTimeTest, CurrentTimeRoundTripsThroughItsOwnText) {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    ASSERT_EQ(now.GetStatus(), DateTimeStatus::valid);
    COleDateTime parsed;
    ASSERT_TRUE(parsed.ParseDateTime(now.Format(kStamp), kEnglishUs));
    EXPECT_EQ(parsed.Format(kStamp), now.Format(kStamp));
    EXPECT_NEAR(parsed.GetValue(), now.GetValue(), 1e-9);
}

}  // namespace
}  // namespace quillora::text
