// The calendar texts of the usage signal, all from the local clock without time zone:
// month "%Y-%m", day "%Y-%m-%d", year "%Y". Month texts have one width, so comparing
// them as texts orders them by date.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tvx::usage {

// A local date as the clock reads it.
struct LocalDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  friend bool operator==(const LocalDate&, const LocalDate&) = default;
};

// Where the usage signal reads today's date; a test gives its own. Any thread.
using Clock = std::function<LocalDate()>;

// The machine's local clock: no allocation and no file once the time zone is known.
const Clock& local_clock();

std::string month_text(LocalDate date);
std::string day_text(LocalDate date);
std::string year_text(LocalDate date);

// Whether a text has exactly the form of a calendar text (a real month, a real day).
bool is_month_text(std::string_view text);
bool is_day_text(std::string_view text);
bool is_year_text(std::string_view text);

// A month as one number, year * 12 + month - 1, ordered as the months are.
constexpr int month_key(LocalDate date) { return date.year * 12 + date.month - 1; }
// The month text of a key.
std::string month_text_of_key(int key);

}  // namespace tvx::usage
