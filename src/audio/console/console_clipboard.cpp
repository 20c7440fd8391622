/*
 * Holds the single record in a function-local static, built on first call.
 */
#include "audio/console/console_clipboard.h"

namespace tvx {

ConsoleClipboard& CONSOLE_CLIPBOARD() {
  static ConsoleClipboard record;
  return record;
}

}  // namespace tvx
