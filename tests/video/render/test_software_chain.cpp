// The software drawing chain on images: no window.
#include <gtest/gtest.h>

#include "video/render/software_chain.h"

namespace tvx {
namespace {

TEST(SoftwareComposerTest, StartsWithoutBuffers) {
  SoftwareComposer composer;
  EXPECT_TRUE(composer._surf_render_cache.isNull());
  EXPECT_TRUE(composer._preview_render_cache.isNull());
}

}  // namespace
}  // namespace tvx
