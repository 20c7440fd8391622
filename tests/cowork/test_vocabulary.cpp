#include <gtest/gtest.h>

#include "cowork/vocabulary.h"

namespace tvx {
namespace {

TEST(CoworkVocabulary, LevelsAndRoutingTypesAreExactTexts) {
  EXPECT_EQ(PERM_LEVELS, (std::array<std::string_view, 3>{"view", "control", "edit"}));
  for (const auto* text : {"view", "control", "edit"}) EXPECT_TRUE(is_level(text)) << text;
  for (const auto* text : {"", "View", "EDIT", "edit ", "admin"}) EXPECT_FALSE(is_level(text)) << text;
  EXPECT_TRUE(is_routing_op("update_surface"));
  EXPECT_FALSE(is_routing_op("add_cue"));
  EXPECT_FALSE(is_routing_op("update_visca_target"));
}

}  // namespace
}  // namespace tvx
