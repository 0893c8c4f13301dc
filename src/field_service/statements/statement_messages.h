#pragma once

namespace tavelorn::statement_messages {

/// The group of the messages of the technicians' work statements and of the material they consume.
inline constexpr const char* group = "PRVYKAZ";

// The work statement.
inline constexpr int kindMissing = 1, timesMissing = 2, commentMissing = 3, manyDays = 4, dayStated = 8;
// The material consumption.
inline constexpr int overheadMissing = 20, overheadZero = 21, reasonMissing = 22;

} // namespace tavelorn::statement_messages
