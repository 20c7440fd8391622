// The message of a caught exception, for a log line written inside `catch (...)`.
#pragma once

#include <exception>
#include <string>

namespace tvx {

inline std::string exception_text(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "erreur inconnue";
  }
}

}  // namespace tvx
