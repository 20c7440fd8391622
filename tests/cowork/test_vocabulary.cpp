#include <gtest/gtest.h>

#include "cowork/peer_json.h"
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

// A peer's value is taken only in the type the record asks for: nothing is converted.
TEST(CoworkPeerJson, GettersTakeOnlyTheirOwnJsonType) {
  const Json record = Json::parse(R"({"t": "x", "b": true, "bt": "false", "i": 3, "f": 3.0, "h": 2.5,
                                      "big": 18446744073709551615, "n": null, "o": {}, "a": []})");
  EXPECT_EQ(peer::text(record, "t"), "x");
  EXPECT_EQ(peer::text(record, "i"), std::nullopt);
  EXPECT_EQ(peer::boolean(record, "b"), true);
  EXPECT_EQ(peer::boolean(record, "bt"), std::nullopt);
  EXPECT_EQ(peer::integer(record, "i"), 3);
  EXPECT_EQ(peer::integer(record, "f"), 3);
  EXPECT_EQ(peer::integer(record, "h"), std::nullopt);
  EXPECT_EQ(peer::integer(record, "big"), std::nullopt);
  EXPECT_EQ(peer::integer(record, "t"), std::nullopt);
  EXPECT_EQ(peer::number(record, "h"), 2.5);
  EXPECT_EQ(peer::number(record, "n"), std::nullopt);
  EXPECT_EQ(peer::number(record, "missing"), std::nullopt);
  EXPECT_NE(peer::object(record, "o"), nullptr);
  EXPECT_EQ(peer::object(record, "a"), nullptr);
  EXPECT_NE(peer::array(record, "a"), nullptr);
  EXPECT_EQ(peer::text(Json::array({1}), "t"), std::nullopt);
}

}  // namespace
}  // namespace tvx
