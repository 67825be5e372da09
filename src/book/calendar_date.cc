#include "book/calendar_date.h"

#include <ctime>

namespace sorubex {

CalendarDate LocalDateToday() {
  const std::time_t now = std::time(nullptr);
  // One thread asks: localtime's shared result is safe here, and it is the same call on every
  // platform.
  const std::tm* local = std::localtime(&now);
  if (local == nullptr) return {1970, 1, 1};
  return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

}  // namespace sorubex
