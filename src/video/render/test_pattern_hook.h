// The test-pattern registries as the output windows reach them on Escape. They live in
// the interface above this module, which sets the hook when it starts; until then a
// window's Escape closes only that window.
//
// GUI thread only.
#pragma once

#include <memory>

#include "video/player/output_common.h"

namespace tvx {

// A surface window names the pattern it shows in this property; empty for none.
inline constexpr const char* TEST_PATTERN_PROPERTY = "tvx_test_pattern";

void set_test_patterns_hook(std::shared_ptr<TestPatterns> patterns);
std::shared_ptr<TestPatterns> test_patterns_hook();

// The window's own registries when it was given some, else the hook's.
inline OutputWindowServices with_test_patterns_hook(OutputWindowServices services) {
  if (!services.test_patterns) services.test_patterns = test_patterns_hook();
  return services;
}

}  // namespace tvx
