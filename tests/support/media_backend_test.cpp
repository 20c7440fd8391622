// Linked into every test program that plays media through Qt Multimedia: the back-end
// Qt loads there is FFmpeg's, the program's, even on a machine that also has
// GStreamer's plugins (whose threads and sound server the program never runs).
#include <QList>
#include <QMediaFormat>

#include <gtest/gtest.h>

#include "support/media_backend.h"

namespace tvx {
namespace {

TEST(MediaBackend, IsFfmpegAsInTheProgram) {
  // Asking what can be decoded makes Qt load its back-end.
  EXPECT_FALSE(QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty());
  EXPECT_EQ(testing::loaded_media_backends(), std::vector<std::string>{"libffmpegmediaplugin.so"});
}

}  // namespace
}  // namespace tvx
