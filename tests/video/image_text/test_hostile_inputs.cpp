// Texts and pictures made to cost time and memory: a megabyte of markup-looking
// characters or of line feeds in a text cue, a small PNG padded with a huge text chunk,
// a PNG whose header claims gigapixels. Each is bounded or refused where it is read,
// before its cost is paid.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/models/cue_media.h"
#include "core/models/record.h"
#include "core/project.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "video/image_text/picture_decode.h"
#include "video/image_text/text_image.h"
#include "video/mapping/image_mask.h"
#include "video/mapping/picture_limits.h"

namespace tvx {
namespace {

std::size_t lines_of(const std::string& text) { return std::count(text.begin(), text.end(), '\n') + 1; }

std::shared_ptr<TextCue> text_cue(const std::string& text) {
  auto cue = std::make_shared<TextCue>();
  cue->id = "longue";
  cue->text = text;
  cue->font_family = "Liberation Sans";
  return cue;
}

TEST(HostileText, LongAndMarkupTextsAreBoundedAndLaidOutQuickly) {
  struct Case {
    const char* what;
    std::string text;
  };
  std::string markup;
  while (markup.size() < 1'000'000) markup += "<b>&amp;<i>\"'</i></b><br>";
  const std::vector<Case> cases{
      {"markup", markup},
      {"line feeds", std::string(1'000'000, '\n')},
      {"lines of words", [] {
         std::string s;
         while (s.size() < 1'000'000) s += "une ligne de surtitre\n";
         return s;
       }()},
  };
  testing::TempFolder dir("tvx-hostile-text");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json record = text_cue(c.text)->to_dict();

    // A record from the bus (or a paste) is refused, naming the field.
    try {
      Cue::from_dict(record);
      ADD_FAILURE() << "accepted";
    } catch (const ReadError& e) {
      EXPECT_NE(std::string(e.what()).find("\"text\""), std::string::npos) << e.what();
    }

    // A show file opens, with the text cut to its bounds and a warning naming the cue.
    Project show;
    show.cuelist().cues.push_back(text_cue(c.text));
    const auto path = dir / "show.tvx";
    show.save(path);
    LogCapture log;
    const Project opened = Project::load(path);
    const auto& cue = static_cast<const TextCue&>(*opened.cuelist().cues.front());
    EXPECT_LE(cue.text.size(), TEXT_MAX_BYTES);
    EXPECT_LE(lines_of(cue.text), TEXT_MAX_LINES);
    EXPECT_EQ(cue.text, c.text.substr(0, cue.text.size()));
    EXPECT_NE(log.text().find("\"longue\""), std::string::npos) << log.text();

    // The layout takes whatever it is given, bounded: the picture is the one of the
    // bounded text, and markup stays characters.
    const QImage img = render_text_image(*text_cue(c.text), 1920, 1080);
    EXPECT_EQ(img.size(), QSize(1920, 1080));
    EXPECT_EQ(img, render_text_image(*text_cue(bounded_text(c.text)), 1920, 1080));
  }
}

// The cut keeps whole lines and whole characters; a text within the bounds is kept.
TEST(HostileText, TheBoundsCutLinesAndCharactersWhole) {
  const std::string e_acute = "\xc3\xa9";
  struct Case {
    std::string text;
    std::size_t bytes;
    std::size_t lines;
  };
  const std::vector<Case> cases{
      {std::string(TEXT_MAX_BYTES, 'a'), TEXT_MAX_BYTES, 1},
      {std::string(TEXT_MAX_BYTES + 1, 'a'), TEXT_MAX_BYTES, 1},
      // The 32,768th "é" would end one byte past the bound.
      {"a" + [&] {
         std::string s;
         for (std::size_t i = 0; i < TEXT_MAX_BYTES / 2; ++i) s += e_acute;
         return s;
       }(),
       TEXT_MAX_BYTES - 1, 1},
      {std::string(TEXT_MAX_LINES - 1, '\n'), TEXT_MAX_LINES - 1, TEXT_MAX_LINES},
      {std::string(TEXT_MAX_LINES, '\n'), TEXT_MAX_LINES - 1, TEXT_MAX_LINES},
  };
  for (const Case& c : cases) {
    const std::string cut = bounded_text(c.text);
    EXPECT_EQ(cut.size(), c.bytes);
    EXPECT_EQ(lines_of(cut), c.lines);
    EXPECT_TRUE(text_within_bounds(cut));
    EXPECT_EQ(text_within_bounds(c.text), cut == c.text);
    EXPECT_EQ(QString::fromStdString(cut).toStdString(), cut);  // valid UTF-8
  }
}

// ---- pictures

quint32 png_crc(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char ch : bytes) {
    crc ^= static_cast<unsigned char>(ch);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

QByteArray png_chunk(const char* type, const QByteArray& data) {
  char word[4];
  QByteArray out;
  qToBigEndian<quint32>(static_cast<quint32>(data.size()), word);
  out.append(word, 4);
  const QByteArray typed = QByteArray(type, 4) + data;
  out += typed;
  qToBigEndian<quint32>(png_crc(typed), word);
  out.append(word, 4);
  return out;
}

// The chunks of a real w x h PNG, split after its header and before its end.
struct PngParts {
  QByteArray head;  // signature and IHDR
  QByteArray body;  // the rest up to IEND
  QByteArray end;   // IEND
};

PngParts png_parts(const QImage& img) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  const qsizetype after_header = 8 + 25;
  const qsizetype end = bytes.size() - 12;
  return {bytes.left(after_header), bytes.mid(after_header, end - after_header), bytes.mid(end)};
}

// Writes `before`, then a text chunk of `padding` bytes (a hole in the file where the
// system allows), then `after`. The chunk's CRC is not computed: nothing that honours
// the bounds reads that far.
void write_padded(const std::filesystem::path& path, const QByteArray& before, std::int64_t padding,
                  const QByteArray& after) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(before.constData(), before.size());
  char word[4];
  qToBigEndian<quint32>(static_cast<quint32>(padding), word);
  out.write(word, 4);
  out.write("tEXt", 4);
  out.write("Comment", 8);  // keyword and its NUL, then zeros
  out.seekp(padding - 8, std::ios::cur);
  out.write("\0\0\0\0", 4);  // CRC
  out.write(after.constData(), after.size());
}

// A 64 x 64 picture's header claiming `side` x `side` pixels.
QByteArray claiming(int side) {
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(side), header.data());
  qToBigEndian<quint32>(static_cast<quint32>(side), header.data() + 4);
  header[8] = 8;
  header[9] = 6;
  const QByteArray zlib = qCompress(QByteArray(64 * (1 + 4 * side), '\0')).mid(4);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", header) + png_chunk("IDAT", zlib) +
         png_chunk("IEND", {});
}

long peak_rss_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

TEST(HostilePictures, PaddedAndHugePngsAreRefusedBeforeDecoding) {
  testing::TempFolder dir("tvx-hostile-png");
  QImage small(64, 64, QImage::Format_RGB32);
  small.fill(Qt::white);
  const PngParts parts = png_parts(small);
  constexpr std::int64_t PADDING = 160LL * 1024 * 1024;
  const auto before_pixels = dir / "avant.png";
  const auto after_pixels = dir / "apres.png";
  const auto huge = dir / "enorme.png";
  const auto one_chunk = dir / "profil.png";
  const auto cut = dir / "coupe.png";
  write_padded(before_pixels, parts.head, PADDING, parts.body + parts.end);
  write_padded(after_pixels, parts.head + parts.body, PADDING, parts.end);
  testing::write_file(huge, claiming(100'000).toStdString());
  // One chunk before the pixels past the largest colour profile, in a file its pixels
  // could otherwise justify.
  write_padded(one_chunk, parts.head, PNG_MAX_CHUNK_BEFORE_PIXELS_BYTES + 1024 * 1024, parts.body + parts.end);
  // A chunk announcing a megabyte, then the end of the file.
  {
    QByteArray length(4, '\0');
    qToBigEndian<quint32>(1024 * 1024, length.data());
    testing::write_file(cut, (parts.head + length + QByteArray("tEXtComment")).toStdString());
  }

  struct Case {
    std::filesystem::path path;
    PictureFailure failure;
    bool refused_on_claims;  // else a mask reads it as no picture
  };
  const std::vector<Case> cases{
      {before_pixels, PictureFailure::TOO_HEAVY, true},
      {after_pixels, PictureFailure::TOO_HEAVY, true},
      {huge, PictureFailure::REFUSED, true},
      {one_chunk, PictureFailure::TOO_HEAVY, true},
      {cut, PictureFailure::UNREADABLE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.filename().string());
    reset_peak();
    const long start_kb = peak_rss_kb();
    // As an image cue's picture.
    const DecodedPicture picture = decode_picture(PictureKey{c.path.string(), {}});
    EXPECT_EQ(picture.failure, c.failure);
    EXPECT_TRUE(picture.image.isNull());
    // As a mask: refused with its reason, nothing stored.
    try {
      encoder(QString::fromStdString(c.path.string()));
      ADD_FAILURE() << "mask accepted";
    } catch (const PictureRefused& e) {
      EXPECT_TRUE(c.refused_on_claims) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.path.string()), std::string::npos) << e.what();
    } catch (const std::invalid_argument& e) {
      EXPECT_FALSE(c.refused_on_claims) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.path.string()), std::string::npos) << e.what();
    }
    // Loosely: neither the padding nor the claimed pixels were brought into memory (a
    // single read of the padding would cost 160 MB).
    if (start_kb > 0) {
      EXPECT_LT(peak_rss_kb() - start_kb, 32 * 1024);
    }
  }

  // The same picture unpadded is taken, and its mask keeps the pixels only.
  QImage noted = small;
  noted.setText("Comment", QString(4096, QLatin1Char('x')));
  const auto plain = dir / "plain.png";
  ASSERT_TRUE(noted.save(QString::fromStdString(plain.string()), "PNG"));
  ASSERT_EQ(QImage(QString::fromStdString(plain.string())).text("Comment").size(), 4096);
  EXPECT_EQ(decode_picture(PictureKey{plain.string(), {}}).failure, PictureFailure::NONE);
  const std::string mask = encoder(QString::fromStdString(plain.string()));
  QImage stored;
  ASSERT_TRUE(stored.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(mask)), "PNG"));
  EXPECT_EQ(stored.size(), QSize(64, 64));
  EXPECT_TRUE(stored.textKeys().isEmpty()) << stored.textKeys().join(",").toStdString();
  EXPECT_LT(mask.size(), 1024u);
}

}  // namespace
}  // namespace tvx
