#include <gtest/gtest.h>

#include "video/image_text/image_engine.h"

namespace tvx {
namespace {

TEST(ImageEngine, Placeholder) { SUCCEED(); }

}  // namespace
}  // namespace tvx
