// The C locale of a French machine, as Qt sets it in the program, for the span of
// one test: numbers written or read through that locale would get a decimal comma.
#pragma once

#include <clocale>
#include <string>

namespace tvx::test {

class CommaLocale {
 public:
  CommaLocale() : before_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (std::setlocale(LC_ALL, name)) {
        active_ = true;
        break;
      }
    }
  }
  ~CommaLocale() { std::setlocale(LC_ALL, before_.c_str()); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // False when the machine has no French locale: the caller skips.
  bool active() const { return active_; }

 private:
  std::string before_;
  bool active_ = false;
};

}  // namespace tvx::test
