#pragma once

// Holidays as an iCalendar file (RFC 5545) that calendar programs import: a
// whole day is an all-day event, a half day an event from 13:00 to midnight,
// Istanbul time. The window's holiday editor and the command line write the
// same bytes for the same days.

#include <cstdint>
#include <span>
#include <string>

#include "core/holidays.h"

namespace dorvanta {

// The file for `holidays`, one event each, in their order. An event's UID
// depends on its date and kind alone, so that a calendar importing a later
// file replaces the event instead of showing it twice. A day without a name
// is called "Tatil". `stamp` is every event's DTSTAMP in seconds since 1970
// UTC: the time of writing, or a fixed time when the file must come out the
// same byte for byte.
std::string HolidayCalendar(std::span<const Holiday> holidays, std::int64_t stamp);

}  // namespace dorvanta
