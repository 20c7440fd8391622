/*
 * Formats dates as zero-padded texts and checks that a given text has such a form. The checks
 * build on each other: a day text must first hold a valid month text, and its day is then held
 * against the length of that month.
 */
#include "usage/calendar.h"

#include <ctime>

#include <fmt/format.h>

namespace tvx::usage {
namespace {

// Reads without a bounds check, so callers test the text's size first.
bool digits(std::string_view text, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

int number(std::string_view text, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1..12, as it indexes the table. February has 29 days in 2000 and 2024, but
  // 28 in 1900.
  return month == 2 && leap(year) ? 29 : DAYS[month - 1];
}

}  // namespace

const Clock& local_clock() {
  // Only the function object is kept; each call reads the time anew, so a change of day is seen.
  static const Clock clock = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  };
  return clock;
}

std::string month_text(LocalDate date) { return fmt::format("{:04d}-{:02d}", date.year, date.month); }

std::string day_text(LocalDate date) {
  return fmt::format("{:04d}-{:02d}-{:02d}", date.year, date.month, date.day);
}

std::string year_text(LocalDate date) { return fmt::format("{:04d}", date.year); }

bool is_year_text(std::string_view text) { return text.size() == 4 && digits(text, 0, 4); }

bool is_month_text(std::string_view text) {
  if (text.size() != 7 || text[4] != '-' || !digits(text, 0, 4) || !digits(text, 5, 2)) return false;
  const int month = number(text, 5, 2);
  return month >= 1 && month <= 12;
}

bool is_day_text(std::string_view text) {
  if (text.size() != 10 || text[7] != '-' || !is_month_text(text.substr(0, 7)) || !digits(text, 8, 2)) {
    return false;
  }
  const int day = number(text, 8, 2);
  return day >= 1 && day <= days_in(number(text, 0, 4), number(text, 5, 2));
}

// Key 24299 gives year 2024, remainder 11, hence "2024-12".
std::string month_text_of_key(int key) { return month_text({key / 12, key % 12 + 1, 1}); }

}  // namespace tvx::usage
