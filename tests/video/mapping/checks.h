// Checks the mapping tests share: a point that may be absent, and an error's message.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "video/mapping/shapes.h"

namespace tvx {

inline void expect_point(const std::optional<Point2D>& got, const std::optional<Point2D>& want,
                         double eps = 1e-9) {
  ASSERT_EQ(got.has_value(), want.has_value());
  if (!want) return;
  EXPECT_NEAR(got->x, want->x, eps);
  EXPECT_NEAR(got->y, want->y, eps);
}

// The call throws std::invalid_argument with exactly this message.
inline void expect_message(const std::function<void()>& call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no error, expected: " << message;
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

}  // namespace tvx
