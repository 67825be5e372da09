// The day a book is made, which its description carries.
#pragma once

namespace sorubex {

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The date of the local time now.
CalendarDate LocalDateToday();

}  // namespace sorubex
