#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/text/Format.h"

// The diagnostic log of one deliverable. This module is linked statically into each deliverable
// with hidden symbols, so every deliverable keeps its own file: log_<file base name>.log in the
// log folder, UTF-16LE with a byte-order mark and CR LF line ends. Safe to use from any thread.
namespace quillora {

// A local time to the millisecond.
struct LogTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int millisecond;
};

// "<local data folder>/quillora/officePlugins/log", created when missing; empty when no data
// folder is known.
std::u16string GetLogFolder();

// Opens this deliverable's log file for appending, or returns the file already open. The fallback
// folder is used when no log folder is known. The module owns the file; null when it cannot be
// opened.
std::FILE* LogOpen(std::u16string_view fallbackFolder = {});

// Closes the file; the folder stays remembered, so the next write opens it again.
void LogClose();

// "[yyyy-mm-dd hh:mm:ss.mmm]", the head of every record.
std::u16string FormatLogTimeStamp(const LogTime& time);

// Writes the time stamp and the message as one record; callers end messages with "\n".
// A message is dropped when no file can be opened. Always 0.
int LogWriteText(std::u16string_view message);

// printf-style LogWriteText: LogWrite(u"request %d failed: %s\n", code, text).
template <typename... Args>
int LogWrite(std::u16string_view format, const Args&... args) {
    return LogWriteText(text::Format(format, args...));
}

}  // namespace quillora
