/*
 * The pointer is a function-local static, so it is built on first use, whichever function is
 * called first.
 */
#include "video/render/test_pattern_hook.h"

namespace tvx {
namespace {

std::shared_ptr<TestPatterns>& hook() {
  static std::shared_ptr<TestPatterns> patterns;
  return patterns;
}

}  // namespace

void set_test_patterns_hook(std::shared_ptr<TestPatterns> patterns) { hook() = std::move(patterns); }

std::shared_ptr<TestPatterns> test_patterns_hook() { return hook(); }

}  // namespace tvx
