// No reader of the program opens anything but a regular file: a path naming a FIFO (a
// damaged show, an import, a peer's record) is refused at once by the thumbnails, the
// header probe, the import's media lookup and workspace reader, the decoders and the
// picture reader, and never holds the thread that reads. A reader that does wait is
// released through the FIFO's other end, so that it fails instead of hanging.
#include <QImage>
#include <QString>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "audio/decoding/decode.h"
#include "import/media_lookup.h"
#include "import/workspace.h"
#include "media_info/media_probe.h"
#include "support/event_pump.h"
#include "support/media_fifo.h"
#include "support/test_files.h"
#include "video/image_text/picture_decode.h"
#include "video/player/video_thumb.h"

namespace tvx {
namespace {

QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

TEST(MediaFiles, NoReaderOpensAFifo) {
  testing::TempFolder dir{"tvx-media-fifo"};
  const testing::MediaFifo picture(dir / "pipe.png");
  const testing::MediaFifo sound(dir / "pipe.wav");
  const testing::MediaFifo workbook(dir / "pipe.qlab5");
  const std::filesystem::path real = dir / "real.png";
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkRed);
  ASSERT_TRUE(image.save(q(real), "PNG"));

  // The thumbnails' one worker takes the pipe, then a real picture: the second comes.
  {
    VideoThumb piped;
    VideoThumb after;
    piped.load(q(picture.path()));
    after.load(q(real));
    const bool came = testing::pump_until([&] { return VideoThumb::thumb_cache().contains(q(real)); }, 5.0);
    EXPECT_TRUE(came) << "the thumbnail of a FIFO holds the worker";
    if (!came) {
      testing::pump_until([&] {
        picture.release();
        return VideoThumb::thumb_cache().contains(q(real));
      });
    }
    EXPECT_FALSE(VideoThumb::thumb_cache().contains(q(picture.path())));
  }

  const auto release_all = [&] {
    picture.release();
    sound.release();
    workbook.release();
  };
  const auto refused = [&](const char* what, const std::function<void()>& open) {
    return testing::refusal_without_waiting(what, open, release_all);
  };

  // The header probe: unreadable, at once.
  FileCheck check = FileCheck::PLAYABLE;
  EXPECT_EQ(refused("probe", [&] { check = media_info::DurationCache::shared().read_header(sound.path().string()).check; }),
            "(ouvert)");
  EXPECT_EQ(check, FileCheck::UNREADABLE);

  // The import: a FIFO where a media file is looked for is not found (the real file is),
  // and a FIFO in place of the workspace is no workspace.
  EXPECT_FALSE(exists_on_disk(sound.path().string()));
  EXPECT_TRUE(exists_on_disk(real.string()));
  EXPECT_FALSE(exists_on_disk(dir.path().string())) << "a folder is no media file either";
  MediaLookup lookup(dir.path().string(), {}, {});
  const DecodedPtr target = make_decoded(
      DecodedRecord({{make_decoded(std::string("relativePath")), make_decoded(std::string("pipe.wav"))}}));
  const MediaMatch match = lookup.find(target.get());
  EXPECT_FALSE(match.found) << match.path;
  EXPECT_EQ(refused("workspace", [&] { (void)lire_fichier(workbook.path()); }), "ce n'est pas un fichier ordinaire");

  // The decoders and the picture reader.
  EXPECT_EQ(refused("decode", [&] { (void)_read_audio_data(sound.path().string()); }),
            "ce n'est pas un fichier ordinaire");
  DecodedPicture decoded;
  EXPECT_EQ(refused("picture", [&] { decoded = decode_picture(PictureKey{picture.path().string(), {}}); }),
            "(ouvert)");
  EXPECT_NE(decoded.failure, PictureFailure::NONE);
}

}  // namespace
}  // namespace tvx
