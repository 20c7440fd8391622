#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include "video/mapping/image_mask.h"

namespace tvx {
namespace {

std::string base64_png(const QImage& img) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(img.save(&buffer, "PNG"));
  const QByteArray text = png.toBase64();
  return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

QImage decode_text(const std::string& text) {
  return QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(text)), "PNG");
}

QImage grey(int w, int h, int value) {
  QImage img(w, h, QImage::Format_Grayscale8);
  img.fill(QColor(value, value, value));
  return img;
}

// A mask of known grey bands across: black, 128, white, each a third of the width.
QImage banded_mask(int w, int h) {
  QImage img(w, h, QImage::Format_Grayscale8);
  for (int y = 0; y < h; ++y) {
    uchar* row = img.scanLine(y);
    for (int x = 0; x < w; ++x) row[x] = x < w / 3 ? 0 : (x < 2 * w / 3 ? 128 : 255);
  }
  return img;
}

class MappingMasks : public ::testing::Test {
 protected:
  QString write_file(const QString& name, const QImage& img, const char* format) {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(img.save(path, format, 90));  // light compression: large fixtures stay quick
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(MappingMasks, EncoderKeepsSmallPicturesAndScalesLargeOnesToFit) {
  struct Case {
    int w, h;
    QSize want;
  };
  for (const Case& c : std::vector<Case>{{100, 100, {100, 100}},
                                         {4096, 3000, {4096, 3000}},
                                         {8000, 3000, {4096, 1536}},
                                         {3000, 8000, {1536, 4096}},
                                         // thinner than 1:4096: scaled down, never to no row at all
                                         {8200, 1, {4096, 1}},
                                         {1, 8200, {1, 4096}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const std::string text = encoder(write_file("pic.png", grey(c.w, c.h, 200), "PNG"));
    ASSERT_TRUE(std::all_of(text.begin(), text.end(), [](char ch) { return ch > ' ' && ch < 0x7F; }));
    const QImage back = decode_text(text);
    EXPECT_EQ(back.size(), c.want);
    EXPECT_EQ(back.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(qGray(back.pixel(back.width() / 2, back.height() / 2)), 200);
  }
}

// Decoded whole, this picture (144 MB of 32-bit pixels) passes the image reader's
// allocation limit; the operator's choice is scaled down, never refused.
TEST_F(MappingMasks, EncoderScalesDownAPictureBeyondTheReaderAllocationLimit) {
  QImage big(9000, 4000, QImage::Format_ARGB32);
  big.fill(Qt::white);
  ASSERT_GT(static_cast<qint64>(big.sizeInBytes()) >> 20, QImageReader::allocationLimit());
  const QString path = write_file("big.jpg", big, "JPEG");
  big = QImage();
  const QImage back = decode_text(encoder(path));
  EXPECT_EQ(back.size(), QSize(4096, 1820));
  EXPECT_EQ(qGray(back.pixel(2000, 900)), 255);
}

TEST_F(MappingMasks, EncoderHidesTransparencyAndRefusesWhatIsNoPicture) {
  QImage pic(40, 20, QImage::Format_ARGB32);
  pic.fill(Qt::transparent);
  {
    QPainter painter(&pic);
    painter.fillRect(20, 0, 20, 20, Qt::white);
  }
  const QImage back = decode_text(encoder(write_file("alpha.png", pic, "PNG")));
  EXPECT_EQ(qGray(back.pixel(5, 10)), 0);
  EXPECT_EQ(qGray(back.pixel(30, 10)), 255);

}

// The crc of a PNG chunk (its type and data), as the format defines it.
quint32 png_crc(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char ch : bytes) {
    crc ^= static_cast<quint8>(ch);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

void put_be32(QByteArray& bytes, int at, quint32 v) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((v >> (24 - 8 * k)) & 0xFF);
}

// The refusal says which file and why it gave no picture.
TEST_F(MappingMasks, EncoderRefusalNamesThePathAndWhy) {
  auto write_bytes = [&](const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  };
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, 7 * x % 256));
    }
    ASSERT_TRUE(noise.save(&buffer, "PNG"));
  }
  // The header claims 30,000 x 30,000 pixels (its crc made right): more than the
  // reader may allocate.
  QByteArray huge = png;
  put_be32(huge, 16, 30000);
  put_be32(huge, 20, 30000);
  put_be32(huge, 29, png_crc(huge.mid(12, 17)));
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.png"));

  struct Case { QString path; std::string why; };
  const Case cases[] = {
      {dir_.filePath("missing.png"), "fichier introuvable"},
      {dir_.filePath("folder.png"), "c'est un dossier"},
      {write_bytes("empty.png", {}), "fichier vide"},
      {write_bytes("notes.txt", "not a picture\n"), "ce n'est pas une image (format inconnu)"},
      {write_bytes("cut.png", png.left(png.size() / 3)), "image endommagée ou incomplète"},
      {write_bytes("huge.png", huge), "image trop grande (30000 x 30000)"},
  };
  for (const Case& c : cases) {
    try {
      encoder(c.path);
      ADD_FAILURE() << "no error for " << c.path.toStdString();
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.path.toStdString() + " : " + c.why);
    }
  }
}

TEST_F(MappingMasks, ContentKeyAndSurfaceMaskText) {
  EXPECT_EQ(_cle("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_THROW(_cle("masqu\xC3\xA9"), std::invalid_argument);

  MaskText handle("abc");
  EXPECT_EQ(handle.key(), _cle("abc"));
  EXPECT_THROW(handle.assign("\xC3\xA9t\xC3\xA9"), std::invalid_argument);
  EXPECT_EQ(handle.text(), "abc");  // kept what it held
  handle.assign("");
  EXPECT_TRUE(handle.empty());
  EXPECT_TRUE(handle.key().empty());

  VideoSurface s;
  s.masque_image = "QUJD";
  EXPECT_EQ(_masque_image_de(nullptr), "");
  EXPECT_EQ(_masque_image_de(&s), "");  // masque_source "forme"
  s.masque_source = "image";
  EXPECT_EQ(_masque_image_de(&s), "QUJD");
  s.masque_image.clear();
  EXPECT_EQ(_masque_image_de(&s), "");
}

TEST_F(MappingMasks, DecodingStoredText) {
  MaskCache cache;
  EXPECT_FALSE(cache.decoder(MaskText()).has_value());
  EXPECT_EQ(cache.decoded_count(), 0u);

  // Line breaks and spaces in the text are skipped.
  std::string text = base64_png(banded_mask(30, 4));
  const std::string wrapped = text.substr(0, 10) + "\n " + text.substr(10);
  const std::optional<QImage> gris = cache.decoder(MaskText(wrapped));
  ASSERT_TRUE(gris.has_value());
  EXPECT_EQ(gris->format(), QImage::Format_Grayscale8);
  EXPECT_EQ(gris->size(), QSize(30, 4));
  EXPECT_EQ(qGray(gris->pixel(15, 1)), 128);

  // A colour PNG becomes grey.
  QImage colour(8, 8, QImage::Format_RGB32);
  colour.fill(QColor(255, 255, 255));
  const std::optional<QImage> from_colour = cache.decoder(MaskText(base64_png(colour)));
  ASSERT_TRUE(from_colour.has_value());
  EXPECT_EQ(from_colour->format(), QImage::Format_Grayscale8);

  // Bytes that are no PNG: none, remembered.
  const MaskText not_png(QByteArray("GIF89a not a png").toBase64().toStdString());
  EXPECT_FALSE(cache.decoder(not_png).has_value());
  EXPECT_EQ(cache.decoded_count(), 3u);
  EXPECT_FALSE(cache.decoder(not_png).has_value());
  EXPECT_EQ(cache.decoded_count(), 3u);

  // A short last group is an error that leaves both caches as they were.
  EXPECT_THROW(cache.decoder(MaskText("QUJDR")), std::invalid_argument);
  EXPECT_THROW(cache.noir(MaskText("QUJDRA="), 10, 10), std::invalid_argument);
  EXPECT_EQ(cache.decoded_count(), 3u);
  EXPECT_EQ(cache.layer_count(), 0u);
}

// Golden image: the layer at the mask's size is black with alpha 255 - grey, and laid
// over a picture it keeps white areas, blacks out black ones and halves at 128.
TEST_F(MappingMasks, BlackLayerAndMaskedPicture) {
  MaskCache cache;
  const MaskText mask(base64_png(banded_mask(30, 4)));
  const std::optional<QImage> layer = cache.noir(mask, 30, 4);
  ASSERT_TRUE(layer.has_value());
  EXPECT_EQ(layer->format(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 30; ++x) {
      const int want = x < 10 ? 255 : (x < 20 ? 127 : 0);
      ASSERT_EQ(layer->pixel(x, y), qRgba(0, 0, 0, want)) << x << "," << y;
    }
  }

  QImage picture(30, 4, QImage::Format_ARGB32_Premultiplied);
  picture.fill(QColor(200, 200, 200));
  picture.setPixel(29, 3, qRgba(0, 0, 0, 0));  // transparent under white stays so
  picture.setPixel(0, 3, qRgba(0, 0, 0, 0));   // transparent under black turns black
  cache.appliquer(picture, mask);
  EXPECT_EQ(picture.pixel(5, 0), qRgba(0, 0, 0, 255));
  EXPECT_EQ(picture.pixel(15, 0), qRgba(100, 100, 100, 255));
  EXPECT_EQ(picture.pixel(25, 0), qRgba(200, 200, 200, 255));
  EXPECT_EQ(picture.pixel(29, 3), qRgba(0, 0, 0, 0));
  EXPECT_EQ(picture.pixel(0, 3), qRgba(0, 0, 0, 255));

  // A mask is stretched over the whole surface, its proportions changed.
  QImage halves(1000, 500, QImage::Format_Grayscale8);
  halves.fill(0);
  for (int y = 0; y < 500; ++y) std::fill_n(halves.scanLine(y) + 500, 500, uchar{255});
  const std::optional<QImage> stretched = cache.noir(MaskText(base64_png(halves)), 1920, 1080);
  ASSERT_TRUE(stretched.has_value());
  EXPECT_EQ(stretched->size(), QSize(1920, 1080));
  for (int y : {0, 540, 1079}) {
    EXPECT_EQ(qAlpha(stretched->pixel(0, y)), 255);
    EXPECT_EQ(qAlpha(stretched->pixel(955, y)), 255);
    EXPECT_EQ(qAlpha(stretched->pixel(965, y)), 0);
    EXPECT_EQ(qAlpha(stretched->pixel(1919, y)), 0);
  }

  // Without a layer the picture is left alone; a bad size decodes first.
  const MaskText other(base64_png(grey(4, 4, 0)));
  const std::size_t decoded = cache.decoded_count();
  EXPECT_FALSE(cache.noir(other, 0, 10).has_value());
  EXPECT_FALSE(cache.noir(other, 10, -1).has_value());
  EXPECT_EQ(cache.decoded_count(), decoded + 1);
  QImage untouched = picture;
  cache.appliquer(untouched, MaskText());
  EXPECT_EQ(untouched, picture);
}

// The layer an output window's making prepares off the GUI thread is the one its paint
// would make, and only at the size it was made for; a text that is no mask prepares none.
TEST_F(MappingMasks, ALayerPreparedAheadIsTheOneThePaintWouldMake) {
  const std::string text = base64_png(banded_mask(300, 40));
  prepare_mask_layer(text, 90, 12);
  const MaskText mask(text);
  const std::optional<QImage> prepared = MaskCache().noir(mask, 90, 12);
  ASSERT_TRUE(prepared.has_value());
  MaskCache fresh;
  EXPECT_EQ(*prepared, *fresh.noir(MaskText(text), 90, 12)) << "the same layer, made on the paint's thread";
  const std::optional<QImage> other_size = MaskCache().noir(mask, 60, 12);
  ASSERT_TRUE(other_size.has_value());
  EXPECT_EQ(other_size->size(), QSize(60, 12));
  EXPECT_EQ(qAlpha(other_size->pixel(59, 0)), 0);

  prepare_mask_layer("QUJDRA=", 90, 12);
  EXPECT_THROW(MaskCache().noir(MaskText("QUJDRA="), 90, 12), std::invalid_argument);
}

// A record whose mask was prepared, then changed in place as the surface editor
// changed its own under a test pattern: the new text, met by content in another string
// (the published settings), is keyed and decoded as it reads, never as the old text the
// preparation met; the record met again gives a key and a picture of one same text.
// Mid-work, the workers are still keying and decoding while the record changes (a data
// race ThreadSanitizer reports when they read the record).
TEST_F(MappingMasks, ARecordChangedAfterItsPreparationGivesTheNewKeyAndPicture) {
  struct Case {
    const char* name;
    bool mid_work;
    int old_grey;
    int new_grey;
  };
  for (const Case& c : {Case{"prepared", false, 3, 251}, Case{"mid-work", true, 5, 249}}) {
    SCOPED_TRACE(c.name);
    const std::string old_text = base64_png(grey(16, 16, c.old_grey));
    const std::string new_text = base64_png(grey(16, 16, c.new_grey));
    auto record = std::make_shared<VideoSurface>();
    record->masque_source = "image";
    record->masque_image = old_text;
    std::shared_ptr<MaskReadiness> readiness;
    {
      std::optional<HeldMaskWorkers> held;
      if (c.mid_work) held.emplace();
      readiness = prepare_mask_layer(shared_mask_text(record), 64, 64);
      ASSERT_NE(readiness, nullptr);
    }
    if (!c.mid_work) {
      std::promise<void> made;
      readiness->when_ready([&] { made.set_value(); });
      made.get_future().wait();
    }
    record->masque_image = new_text;
    std::promise<void> made;
    readiness->when_ready([&] { made.set_value(); });
    made.get_future().wait();

    const MaskText published{std::string(new_text)};
    EXPECT_EQ(published.key(), _cle(new_text));
    MaskCache cache;
    const std::optional<QImage> picture = cache.decoder(published);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(qGray(picture->pixel(8, 8)), c.new_grey) << "the old picture";
    const std::optional<QImage> layer = cache.noir(published, 64, 64);
    ASSERT_TRUE(layer.has_value());
    EXPECT_EQ(qAlpha(layer->pixel(32, 32)), 255 - c.new_grey) << "the old black layer";

    // The record met again by its object, which is known without being read: whichever
    // text that gives, its key and picture are that text's.
    MaskText again;
    again.assign(shared_mask_text(record));
    EXPECT_EQ(again.key(), _cle(again.text())) << "a key of another text";
    const std::optional<QImage> its_picture = MaskCache().decoder(again);
    ASSERT_TRUE(its_picture.has_value());
    EXPECT_EQ(qGray(its_picture->pixel(8, 8)), again.text() == new_text ? c.new_grey : c.old_grey);
  }
}

TEST_F(MappingMasks, AlphaImageOfGreyValues) {
  QImage gris(3, 2, QImage::Format_Grayscale8);  // rows padded to 4 bytes
  const uchar values[2][3] = {{0, 128, 255}, {10, 20, 30}};
  for (int y = 0; y < 2; ++y) std::copy_n(values[y], 3, gris.scanLine(y));
  const QImage before = gris.copy();
  for (bool inverse : {false, true}) {
    const QImage a = _alpha(gris, inverse);
    ASSERT_EQ(a.format(), QImage::Format_Alpha8);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(a.constScanLine(y)[x], inverse ? 255 - values[y][x] : values[y][x]) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(gris, before);
}

TEST_F(MappingMasks, SurfacesWithTheSameTextShareLayers) {
  MaskCache cache;
  const std::string text = base64_png(banded_mask(30, 4));
  const MaskText a(text);
  const MaskText b(text);
  const std::optional<QImage> first = cache.noir(a, 64, 32);
  const std::optional<QImage> second = cache.noir(b, 64, 32);
  const std::optional<QImage> other_size = cache.noir(a, 32, 16);
  ASSERT_TRUE(first && second && other_size);
  EXPECT_EQ(first->cacheKey(), second->cacheKey());
  EXPECT_NE(first->cacheKey(), other_size->cacheKey());
  EXPECT_EQ(cache.decoded_count(), 1u);
  EXPECT_EQ(cache.layer_count(), 2u);
}

// Twelve masked projectors painted frame after frame keep their layers: no cache is
// emptied whole when a ninth entry comes.
TEST_F(MappingMasks, TwelveMaskedSurfacesKeepTheirLayersFrameAfterFrame) {
  MaskCache cache(12);
  std::vector<MaskText> masks;
  for (int i = 0; i < 12; ++i) masks.emplace_back(base64_png(grey(8, 8, 10 * i)));
  std::vector<qint64> first_frame;
  for (const MaskText& m : masks) first_frame.push_back(cache.noir(m, 320, 180)->cacheKey());
  for (int frame = 0; frame < 3; ++frame) {
    for (std::size_t i = 0; i < masks.size(); ++i) {
      EXPECT_EQ(cache.noir(masks[i], 320, 180)->cacheKey(), first_frame[i]) << "frame " << frame << " mask " << i;
    }
  }
  EXPECT_EQ(cache.decoded_count(), 12u);
  EXPECT_EQ(cache.layer_count(), 12u);
}

TEST_F(MappingMasks, TheLeastRecentlyUsedMaskGoesFirst) {
  MaskCache cache(2);
  const MaskText a(base64_png(grey(4, 4, 0)));
  const MaskText b(base64_png(grey(4, 4, 100)));
  const MaskText c(base64_png(grey(4, 4, 200)));
  const qint64 a_key = cache.noir(a, 10, 10)->cacheKey();
  const qint64 b_key = cache.noir(b, 10, 10)->cacheKey();
  EXPECT_EQ(cache.noir(a, 10, 10)->cacheKey(), a_key);
  cache.noir(c, 10, 10);  // b is the least recently used
  EXPECT_EQ(cache.layer_count(), 2u);
  EXPECT_EQ(cache.noir(a, 10, 10)->cacheKey(), a_key);
  EXPECT_NE(cache.noir(b, 10, 10)->cacheKey(), b_key);

  cache.set_capacity(1);
  EXPECT_EQ(cache.layer_count(), 1u);
  EXPECT_EQ(cache.decoded_count(), 1u);
}

TEST_F(MappingMasks, StoredMasksOfAtMost4096ASideAreDecoded) {
  struct Case {
    int w, h;
    bool decoded;
  };
  MaskCache cache;
  for (const Case& c : std::vector<Case>{{4096, 8, true}, {8, 4096, true}, {4097, 8, false}, {8, 4097, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(cache.decoder(MaskText(base64_png(grey(c.w, c.h, 255)))).has_value(), c.decoded);
  }
}

long peak_rss_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The image reader's allocation limit is one for the whole process; the stored-mask
// bound must hold whatever another part of the program sets it to.
struct ReaderLimit {
  explicit ReaderLimit(int mb) : saved(QImageReader::allocationLimit()) { QImageReader::setAllocationLimit(mb); }
  ~ReaderLimit() { QImageReader::setAllocationLimit(saved); }
  int saved;
};

// A 20,000 x 20,000 PNG is a few kilobytes of text; decoded it would take 400 MB of
// grey pixels. Its size is read from the header and refused before decoding.
TEST_F(MappingMasks, StoredMaskAbove4096IsRefusedWithLittleMemory) {
  const ReaderLimit unlimited(0);
  std::string text;
  {
    QImage huge(20000, 20000, QImage::Format_Mono);
    huge.fill(0);
    text = base64_png(huge);
  }
  ASSERT_LT(text.size(), 1u << 20);
  const MaskText mask(text);
  MaskCache cache;
  const long before = peak_rss_kb();
  EXPECT_FALSE(cache.decoder(mask).has_value());
  EXPECT_FALSE(cache.noir(mask, 1920, 1080).has_value());
  EXPECT_LT(peak_rss_kb() - before, 64L * 1024) << "peak memory grew by " << (peak_rss_kb() - before) << " kB";
  EXPECT_EQ(cache.decoded_count(), 1u);  // remembered as no mask
}

}  // namespace
}  // namespace tvx
