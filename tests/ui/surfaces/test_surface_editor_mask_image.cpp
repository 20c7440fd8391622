#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QtEndian>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "surface_editor_fixture.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "video/mapping/image_mask.h"
#include "support/need_program.h"

namespace tvx::ui {
namespace {

// Counts the paints a widget receives.
class PaintCounter final : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Spins the event loop until `done` holds, for at most 10 s of a loaded machine.
template <class Done>
bool wait_for(Done done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// A mask picture: black on the left half, white on the right.
QImage half_and_half(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter painter(&img);
  painter.fillRect(w / 2, 0, w - w / 2, h, Qt::white);
  return img;
}

std::optional<QImage> stored_mask(const VideoSurface& s) {
  MaskCache cache;
  return cache.decoder(MaskText(s.masque_image));
}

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

// A valid RGBA PNG header of side x side pixels whose image data holds only its first
// `rows` rows (of zeros): a few hundred kilobytes on disk, side² x 4 bytes decoded. The
// rows that are there make a decoder that allocates the whole picture touch its memory.
QByteArray crafted_png(int side, int rows) {
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(side), header.data());
  qToBigEndian<quint32>(static_cast<quint32>(side), header.data() + 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const QByteArray zlib = qCompress(QByteArray(static_cast<qsizetype>(rows) * (1 + 4 * side), '\0')).mid(4);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", header) + png_chunk("IDAT", zlib) +
         png_chunk("IEND", {});
}

// Peak resident memory in kB since the last reset_peak().
long peak_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}
// Linux resets the peak on "5" written to clear_refs; without it the peak of earlier
// tests stays, which the bound below still holds against.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

class MaskImage : public testing::SurfaceEditorTest {
 protected:
  SurfaceEditor& editor_on(const std::shared_ptr<VideoSurface>& s) {
    SurfaceEditor& e = make_editor();
    e.load_surface(s);
    return e;
  }
  QString write_picture(const QString& name, const QImage& img, const char* format) {
    const QString path = QString::fromStdString((dir / name.toStdString()).string());
    EXPECT_TRUE(img.save(path, format, 90)) << name.toStdString();
    return path;
  }
  QString write_bytes(const QString& name, const QByteArray& bytes) {
    const QString path = QString::fromStdString((dir / name.toStdString()).string());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  static QString source_of(const SurfaceEditor& e) { return e._masque_source->currentData().toString(); }
  static void pick_source(SurfaceEditor& e, const char* key) {
    e._masque_source->setCurrentIndex(e._masque_source->findData(QString::fromLatin1(key)));
  }
  // The record's mask fields, to check that a refusal left them alone.
  static std::vector<std::string> mask_fields(const VideoSurface& s) {
    return {s.masque_source, s.masque_image, s.masque_nom};
  }
  // Waits for the chosen picture's reading, done on the editor's worker, to come back.
  static bool read_back(const SurfaceEditor& e) { return wait_for([&] { return !e._mask_reading_pending; }); }
  void expect_unreadable_warning(const SurfaceEditor& e) {
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].parent, &e);
    EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Warning);
    EXPECT_EQ(prompts.messages[0].title, "Masque");
    // The second line is the encoder's: the path and why it gave no picture.
    EXPECT_TRUE(prompts.messages[0].text.startsWith("Ce fichier n'est pas une image lisible.\n/"))
        << prompts.messages[0].text.toStdString();
    EXPECT_TRUE(prompts.messages[0].text.contains(" : ")) << prompts.messages[0].text.toStdString();
  }
};

TEST_F(MaskImage, ChoosingAnImageOfEachFormatStoresItAndShowsIt) {
  struct Case {
    const char* format;
    const char* file;
  };
  QStringList missing;
  for (const Case& c : std::vector<Case>{{"png", "rond.png"},
                                         {"jpeg", "rond.jpg"},
                                         {"bmp", "rond.bmp"},
                                         {"webp", "rond.webp"},
                                         {"tiff", "rond.tif"}}) {
    SCOPED_TRACE(c.format);
    if (!QImageWriter::supportedImageFormats().contains(c.format) ||
        !QImageReader::supportedImageFormats().contains(c.format)) {
      missing << c.format;
      continue;
    }
    prompts = {};
    const QString path = write_picture(c.file, half_and_half(64, 32), c.format);
    prompts.paths = {path};
    auto s = add_surface(c.file);
    SurfaceEditor& e = editor_on(s);
    EXPECT_TRUE(e._masque_choisir->isHidden());

    pick_source(e, "image");
    ASSERT_TRUE(read_back(e));

    ASSERT_EQ(prompts.files.size(), 1u);
    EXPECT_EQ(prompts.files[0].kind, "open");
    EXPECT_EQ(prompts.files[0].parent, &e);
    EXPECT_EQ(prompts.files[0].caption, "Choisir l'image du masque");
    EXPECT_EQ(prompts.files[0].folder, "");
    EXPECT_EQ(prompts.files[0].filter, "Images (*.png *.jpg *.jpeg *.bmp *.webp *.tif *.tiff)");
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(s->masque_source, "image");
    EXPECT_EQ(s->masque_nom, c.file);
    const std::optional<QImage> mask = stored_mask(*s);
    ASSERT_TRUE(mask.has_value());
    EXPECT_EQ(mask->size(), QSize(64, 32));
    EXPECT_LT(qGray(mask->pixel(8, 16)), 24);  // JPEG and WebP are lossy
    EXPECT_GT(qGray(mask->pixel(56, 16)), 231);
    EXPECT_EQ(source_of(e), "image");
    EXPECT_FALSE(e._masque_choisir->isHidden());
    EXPECT_FALSE(e._masque_nom->isHidden());
    EXPECT_EQ(e._masque_nom->text(), c.file);
  }
  if (!missing.isEmpty()) {
    TVX_MISSING("no Qt image plugin for " + missing.join(", ").toStdString() + " (qt6-image-formats-plugins)");
  }
}

// The canvas draws the image mask, so each choice repaints it, from the combo as from
// the button.
TEST_F(MaskImage, ChoosingAnImageRepaintsTheCanvas) {
  prompts.paths = {write_picture("rond.png", half_and_half(64, 32), "PNG"),
                   write_picture("carre.png", half_and_half(32, 32), "PNG")};
  auto s = add_surface("Rond");
  SurfaceEditor& e = editor_on(s);
  e._tabs->setCurrentIndex(1);
  e.resize(1000, 800);
  e.show();
  PaintCounter counter;
  e._warp_editor->installEventFilter(&counter);
  const auto painted_after = [&](const std::function<void()>& act) {
    EXPECT_TRUE(wait_for([&] { return counter.paints > 0; }));
    QCoreApplication::processEvents();
    counter.paints = 0;
    act();
    return wait_for([&] { return counter.paints > 0; });
  };

  EXPECT_TRUE(painted_after([&] {
    pick_source(e, "image");
    ASSERT_TRUE(read_back(e));
  }));
  EXPECT_EQ(s->masque_nom, "rond.png");
  EXPECT_TRUE(painted_after([&] {
    e._masque_choisir->click();
    ASSERT_TRUE(read_back(e));
  }));
  EXPECT_EQ(s->masque_nom, "carre.png");
}

TEST_F(MaskImage, CancellingOnASurfaceWithoutImageGoesBackToTheShape) {
  auto s = add_surface("Rond");
  SurfaceEditor& e = editor_on(s);
  int changes = 0;
  QObject::connect(e._masque_source, &QComboBox::currentIndexChanged, [&] { ++changes; });

  pick_source(e, "image");  // the dialog is cancelled: no path scripted

  EXPECT_EQ(prompts.files.size(), 1u);
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_EQ(source_of(e), "forme");
  EXPECT_EQ(changes, 1);  // the operator's choice only: the way back is silent
  EXPECT_TRUE(e._masque_choisir->isHidden());
  EXPECT_TRUE(e._masque_nom->isHidden());
  EXPECT_EQ(mask_fields(*s), (std::vector<std::string>{"forme", "", ""}));
}

// Whether the file came from the source combo or the button, the record keeps the mask
// it had; a first choice from the combo also puts the combo back on the shape.
TEST_F(MaskImage, AnUnreadableFileWarnsAndLeavesTheSurfaceAsItWas) {
  const QString good = write_picture("bon.png", half_and_half(64, 32), "PNG");
  const QString text = write_bytes("notes.png", "pas une image\n");
  QFile whole(good);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QString cut = write_bytes("coupe.png", whole.read(40));  // the header, cut short
  const QString missing = QString::fromStdString((dir / "absent.png").string());
  for (const QString& bad : {text, cut, missing}) {
    for (const bool had_image : {false, true}) {
      SCOPED_TRACE(bad.toStdString() + (had_image ? " over an image" : " on a shape"));
      prompts = {};
      auto s = add_surface("Rond");
      if (had_image) {
        prompts.paths = {good};
        SurfaceEditor& first = editor_on(s);
        pick_source(first, "image");
        ASSERT_TRUE(read_back(first));
        ASSERT_EQ(s->masque_nom, "bon.png");
        prompts = {};
      }
      const std::vector<std::string> before = mask_fields(*s);
      SurfaceEditor& e = editor_on(s);
      prompts.paths = {bad};

      if (had_image) {
        e._masque_choisir->click();
      } else {
        pick_source(e, "image");
      }
      ASSERT_TRUE(read_back(e));

      expect_unreadable_warning(e);
      EXPECT_EQ(mask_fields(*s), before);
      EXPECT_EQ(source_of(e), QString::fromStdString(before[0]));
      EXPECT_EQ(e._masque_choisir->isHidden(), !had_image);
      EXPECT_EQ(e._masque_nom->text(), QString::fromStdString(before[2]));
    }
  }
}

TEST_F(MaskImage, SwitchingBackToAChosenImageAsksForNoFile) {
  prompts.paths = {write_picture("rond.png", half_and_half(64, 32), "PNG"),
                   write_picture("carre.bmp", half_and_half(32, 32), "BMP")};
  auto s = add_surface("Rond");
  SurfaceEditor& e = editor_on(s);
  pick_source(e, "image");
  ASSERT_TRUE(read_back(e));
  const std::string chosen = s->masque_image;
  ASSERT_FALSE(chosen.empty());

  pick_source(e, "forme");
  EXPECT_EQ(mask_fields(*s), (std::vector<std::string>{"forme", chosen, "rond.png"}));
  EXPECT_TRUE(e._masque_choisir->isHidden());
  EXPECT_TRUE(e._masque_nom->isHidden());

  pick_source(e, "image");
  EXPECT_EQ(prompts.files.size(), 1u);
  EXPECT_EQ(mask_fields(*s), (std::vector<std::string>{"image", chosen, "rond.png"}));
  EXPECT_FALSE(e._masque_nom->isHidden());
  EXPECT_EQ(e._masque_nom->text(), "rond.png");

  // The button replaces the stored image.
  e._masque_choisir->click();
  ASSERT_TRUE(read_back(e));
  EXPECT_EQ(prompts.files.size(), 2u);
  EXPECT_EQ(s->masque_nom, "carre.bmp");
  EXPECT_EQ(e._masque_nom->text(), "carre.bmp");
  ASSERT_TRUE(stored_mask(*s).has_value());
  EXPECT_EQ(stored_mask(*s)->size(), QSize(32, 32));
}

// The stored-mask reader refuses more than 4,096 a side, so what the operator chooses is
// stored scaled to fit, never refused later where it is drawn.
TEST_F(MaskImage, LargeChosenImageIsScaledToFit4096) {
  prompts.paths = {write_picture("grand.png", half_and_half(6000, 3000), "PNG")};
  auto s = add_surface("Grand");
  SurfaceEditor& e = editor_on(s);

  pick_source(e, "image");
  ASSERT_TRUE(read_back(e));

  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_EQ(s->masque_nom, "grand.png");
  const std::optional<QImage> mask = stored_mask(*s);
  ASSERT_TRUE(mask.has_value());
  EXPECT_EQ(mask->size(), QSize(4096, 2048));
  EXPECT_EQ(qGray(mask->pixel(100, 1024)), 0);
  EXPECT_EQ(qGray(mask->pixel(4000, 1024)), 255);
}

// 30,000 x 30,000 RGBA would take 3.4 GB decoded: its header is refused before a pixel
// is allocated, and the operator is told why.
TEST_F(MaskImage, HugeCraftedPngIsRefusedWithLittleMemory) {
  ASSERT_GT(QImageReader::allocationLimit(), 0);
  const QString path = write_bytes("enorme.png", crafted_png(30000, 1000));
  ASSERT_LT(QFile(path).size(), 1 << 20);
  auto s = add_surface("Rond");
  SurfaceEditor& e = editor_on(s);
  prompts.paths = {path};
  reset_peak();
  const long before = peak_kb();

  pick_source(e, "image");
  ASSERT_TRUE(read_back(e));

  const long growth = peak_kb() - before;
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text,
            "Image refusée : trop lourde pour les pixels qu'elle annonce, ou de plus de 250 mégapixels");
  EXPECT_EQ(mask_fields(*s), (std::vector<std::string>{"forme", "", ""}));
  EXPECT_EQ(source_of(e), "forme");
  EXPECT_LT(growth, 64L * 1024) << "peak memory grew by " << growth << " kB";
}

// The picture is read off the interface's thread: the editor answers at once, and a
// reading that comes back for a surface no longer shown, or after another choice, is
// dropped.
TEST_F(MaskImage, AReadingComesBackOnlyToTheChoiceStillWaitingForIt) {
  prompts.paths = {write_picture("premier.png", half_and_half(64, 32), "PNG"),
                   write_picture("remplace.png", half_and_half(32, 32), "PNG"),
                   write_picture("dernier.png", half_and_half(16, 8), "PNG")};
  auto first = add_surface("Rond");
  auto second = add_surface("Carre");
  SurfaceEditor& e = editor_on(first);

  pick_source(e, "image");
  EXPECT_TRUE(e._mask_reading_pending);
  EXPECT_EQ(mask_fields(*first), (std::vector<std::string>{"forme", "", ""}));

  e.load_surface(second);
  pick_source(e, "image");
  e._masque_choisir->click();
  ASSERT_TRUE(read_back(e));
  // Readings come back in the order they began: the two before have come back too.
  QCoreApplication::processEvents();

  EXPECT_EQ(prompts.files.size(), 3u);
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_EQ(mask_fields(*first), (std::vector<std::string>{"forme", "", ""}));
  EXPECT_EQ(second->masque_source, "image");
  EXPECT_EQ(second->masque_nom, "dernier.png");
  ASSERT_TRUE(stored_mask(*second).has_value());
  EXPECT_EQ(stored_mask(*second)->size(), QSize(16, 8));
  EXPECT_EQ(source_of(e), "image");
  EXPECT_EQ(e._masque_nom->text(), "dernier.png");
}

}  // namespace
}  // namespace tvx::ui
