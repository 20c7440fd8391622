#include "video/mapping/image_mask.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "core/owned_thread.h"
#include "video/mapping/picture_limits.h"

namespace tvx {

namespace {

struct WorkCounters {
  std::atomic<std::uint64_t> keyed{0};
  std::atomic<std::uint64_t> decoded{0};
  std::atomic<std::uint64_t> stretched{0};
  std::atomic<std::uint64_t> waited{0};
};

WorkCounters& painting_work() {
  static WorkCounters counters;
  return counters;
}

struct WorkerHold {
  std::mutex mutex;
  std::condition_variable released;
  int holds = 0;
};

WorkerHold& worker_hold() {
  static auto* hold = new WorkerHold;
  return *hold;
}

// A worker's first step: held while a test holds the workers.
void pass_worker_hold() {
  WorkerHold& hold = worker_hold();
  std::unique_lock lock(hold.mutex);
  hold.released.wait_for(lock, std::chrono::seconds(10), [&] { return hold.holds == 0; });
}

// Base64 as the stored text is read: characters outside the alphabet (line breaks,
// spaces) are skipped, decoding stops at the padding, and a last group left short
// is an error.
QByteArray decode_base64(std::string_view text) {
  static constexpr std::array<signed char, 256> TABLE = [] {
    std::array<signed char, 256> t{};
    t.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return t;
  }();
  QByteArray out;
  out.reserve(static_cast<qsizetype>(text.size() / 4 * 3 + 3));
  unsigned int bits = 0;
  int quad = 0;  // characters of the current group of four
  int pads = 0;
  for (const char ch : text) {
    if (ch == '=') {
      if (quad >= 2 && quad + ++pads >= 4) {
        quad = 0;
        break;
      }
      continue;
    }
    const int v = TABLE[static_cast<unsigned char>(ch)];
    if (v < 0) continue;
    pads = 0;
    bits = (bits << 6) | static_cast<unsigned int>(v);
    if (quad > 0) out.append(static_cast<char>((bits >> (6 - 2 * quad)) & 0xFF));
    quad = (quad + 1) % 4;
  }
  if (quad != 0) throw std::invalid_argument("mask text: incorrect base64 padding");
  return out;
}

// A stored mask comes from settings, show files and peers: its size is read from the
// header and checked before anything is decoded, so a crafted PNG cannot make us
// allocate more than COTE_MAX x COTE_MAX pixels (at most 128 MB at 16-bit RGBA).
std::optional<QImage> read_stored_png(const QByteArray& bytes) {
  BudgetedDevice<QBuffer> buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
  QImageReader reader(&buffer, "PNG");
  reader.setAutoDetectImageFormat(false);
  // Nor may notes padded into the text cost more than the pixels.
  QSize size;
  if (check_picture_header(reader, buffer, bytes.size(), size) != PictureRefusal::NONE) return std::nullopt;
  if (!size.isValid() || size.width() > COTE_MAX || size.height() > COTE_MAX) return std::nullopt;
  const QImage img = reader.read();
  if (img.isNull()) return std::nullopt;
  return img.convertToFormat(QImage::Format_Grayscale8);
}

// Why a chosen file gave no picture, in the words the operator is shown.
std::string unreadable_reason(const QString& chemin, const QImageReader& reader, QSize size) {
  const QFileInfo info(chemin);
  if (!info.exists()) return "fichier introuvable";
  if (info.isDir()) return "c'est un dossier";
  if (!info.isReadable()) return "fichier illisible (droits d'accès)";
  if (info.size() == 0) return "fichier vide";
  switch (reader.error()) {
    case QImageReader::UnsupportedFormatError:
      return "ce n'est pas une image (format inconnu)";
    case QImageReader::DeviceError:
      return "fichier illisible";
    default:
      break;
  }
  const double megabytes = static_cast<double>(size.width()) * size.height() * 4.0 / (1024.0 * 1024.0);
  if (size.isValid() && megabytes > QImageReader::allocationLimit()) {
    return "image trop grande (" + std::to_string(size.width()) + " x " + std::to_string(size.height()) + ")";
  }
  return "image endommagée ou incomplète";
}

// The operator's picture, checked on what the file claims before a pixel is decoded,
// then read already scaled down when the reader can (a large photo then never reaches
// the reader's allocation limit), else read whole. `why` says what went wrong when the
// picture is null.
QImage read_chosen_picture(const QString& chemin, std::string& why) {
  BudgetedDevice<QFile> file(chemin);
  if (!open_regular(file)) {
    why = unreadable_reason(chemin, QImageReader(), QSize());
    return {};
  }
  // The suffix first, then the content, as for a reader made on the path.
  QImageReader reader(&file);
  QSize size;
  const PictureRefusal refusal = check_picture_header(reader, file, file.size(), size);
  if (refusal == PictureRefusal::TOO_MANY_PIXELS) {
    throw PictureRefused(chemin.toStdString() + " : image trop grande (" + std::to_string(size.width()) + " x " +
                         std::to_string(size.height()) + ")");
  }
  if (refusal == PictureRefusal::TOO_HEAVY) {
    throw PictureRefused(chemin.toStdString() + " : fichier trop lourd pour les pixels qu'il annonce");
  }
  // Chunks that end before the pixels: a damaged file, like one the reader cannot read.
  if (refusal == PictureRefusal::DAMAGED) {
    why = unreadable_reason(chemin, reader, size);
    return {};
  }
  if (size.isValid() && (size.width() > COTE_MAX || size.height() > COTE_MAX)) {
    reader.setScaledSize(size.scaled(COTE_MAX, COTE_MAX, Qt::KeepAspectRatio));
    QImage img = reader.read();
    if (!img.isNull()) return img;
    // Some readers cannot scale: read again, whole, and scale here.
    file.seek(0);
    QImageReader whole(&file);
    img = whole.read();
    if (img.isNull()) {
      why = unreadable_reason(chemin, whole, size);
      return img;
    }
    return img.scaled(COTE_MAX, COTE_MAX, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  QImage img = reader.read();
  if (img.isNull()) {
    why = unreadable_reason(chemin, reader, size);
    return img;
  }
  if (img.width() > COTE_MAX || img.height() > COTE_MAX) {
    img = img.scaled(COTE_MAX, COTE_MAX, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  return img;
}

// The same pixels in a new image: none of the file's texts or other notes, which a
// conversion keeps and the PNG writer would copy into the stored mask.
QImage pixels_only(const QImage& gris) {
  const QImage view(gris.constBits(), gris.width(), gris.height(), gris.bytesPerLine(), gris.format());
  return view.copy();
}

}  // namespace

std::string encoder(const QString& chemin) {
  std::string why;
  const QImage img = read_chosen_picture(chemin, why);
  if (img.isNull()) throw std::invalid_argument(chemin.toStdString() + " : " + why);
  // Transparent areas are hidden by the mask, half-transparent ones dimmed. An opaque
  // picture goes to grey directly: flattening it would change nothing and cost a copy.
  QImage gris;
  if (img.hasAlphaChannel()) {
    QImage flat(img.size(), QImage::Format_RGB32);
    flat.fill(QColor(0, 0, 0));
    {
      QPainter painter(&flat);
      painter.drawImage(0, 0, img);
    }
    gris = flat.convertToFormat(QImage::Format_Grayscale8);
  } else {
    gris = img.convertToFormat(QImage::Format_Grayscale8);
  }
  gris = pixels_only(gris);
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    gris.save(&buffer, "PNG");
    buffer.close();
  }
  const QByteArray text = png.toBase64();
  return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

std::string _cle(std::string_view donnees) {
  if (std::any_of(donnees.begin(), donnees.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; })) {
    throw std::invalid_argument("mask text: character outside ASCII");
  }
  const QByteArray digest = QCryptographicHash::hash(
      QByteArrayView(donnees.data(), static_cast<qsizetype>(donnees.size())), QCryptographicHash::Sha256);
  const QByteArray hex = digest.toHex();
  return std::string(hex.constData(), static_cast<std::size_t>(hex.size()));
}

QImage _alpha(const QImage& gris, bool inverse) {
  QImage copy = gris.copy();
  if (inverse) copy.invertPixels();
  // Same bytes, row for row; the final copy owns them.
  const QImage view(copy.constBits(), copy.width(), copy.height(), copy.bytesPerLine(), QImage::Format_Alpha8);
  return view.copy();
}

std::string_view _masque_image_de(const VideoSurface* surface) {
  if (surface == nullptr || surface->masque_source != "image") return {};
  return surface->masque_image;
}

void MaskText::assign(std::string_view text) {
  if (text == text_) return;
  std::string key;
  if (!text.empty()) {
    painting_work().keyed.fetch_add(1);
    key = _cle(text);
  }
  text_.assign(text);
  key_ = std::move(key);
}

MaskCache::MaskCache(std::size_t capacity) : capacity_(std::max<std::size_t>(1, capacity)) {}

void MaskCache::set_capacity(std::size_t capacity) {
  capacity_ = std::max<std::size_t>(1, capacity);
  _decodes.trim(capacity_);
  _calques.trim(capacity_);
}

namespace {

// One text handed to prepare_mask: decoded by its job, then read by the first paint.
struct PreparedMask {
  explicit PreparedMask(std::string t) : text(std::move(t)) {}
  const std::string text;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool failed = false;  // the paint decodes it again and meets the error itself
  std::optional<QImage> grey;
};

constexpr std::size_t PREPARED_MASKS_KEPT = 4;

struct PreparedMasks {
  std::mutex mutex;
  std::list<std::shared_ptr<PreparedMask>> recent;  // most recent first
  ThreadGroup jobs{"[MaskCache]", 0, "tvx-mask"};

  std::shared_ptr<PreparedMask> find(std::string_view text) {
    for (auto it = recent.begin(); it != recent.end(); ++it) {
      if ((*it)->text == text) {
        recent.splice(recent.begin(), recent, it);
        return recent.front();
      }
    }
    return nullptr;
  }
};

// Never destroyed: a job may still run while the program exits.
PreparedMasks& prepared_masks() {
  static auto* masks = new PreparedMasks;
  return *masks;
}

// The picture prepare_mask made of this text, waiting for it when its job still runs;
// none when no job had it or its job failed.
std::optional<std::optional<QImage>> take_prepared(std::string_view text, bool painting = true) {
  std::shared_ptr<PreparedMask> entry;
  {
    PreparedMasks& masks = prepared_masks();
    std::lock_guard lock(masks.mutex);
    entry = masks.find(text);
  }
  if (!entry) return std::nullopt;
  std::unique_lock lock(entry->mutex);
  if (!entry->done && painting) painting_work().waited.fetch_add(1);
  entry->finished.wait(lock, [&] { return entry->done; });
  if (entry->failed) return std::nullopt;
  return entry->grey;
}

// The black layer at w x h of a grey mask: the mask stretched, alpha 255 - grey; none
// for a size the machine cannot hold. Any thread.
std::optional<QImage> black_layer(const QImage& gris, int w, int h) {
  const QImage stretched = gris.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage layer(w, h, QImage::Format_ARGB32_Premultiplied);
  if (layer.isNull()) return std::nullopt;
  layer.fill(QColor(0, 0, 0));
  {
    // Destination-in keeps the black and takes alpha 255 - s from the mask.
    QPainter painter(&layer);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, _alpha(stretched, true));
  }
  return layer;
}

// One layer handed to prepare_mask_layer: made by its job, then taken by the first paint
// at that size.
struct PreparedLayer {
  PreparedLayer(std::string t, int width, int height) : text(std::move(t)), w(width), h(height) {}
  const std::string text;
  const int w;
  const int h;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::optional<QImage> layer;  // none: the paint makes it (or finds no mask) itself
};

struct PreparedLayers {
  std::mutex mutex;
  std::list<std::shared_ptr<PreparedLayer>> recent;  // most recent first
  ThreadGroup jobs{"[MaskCache]", 0, "tvx-mask-layer"};

  std::shared_ptr<PreparedLayer> find(std::string_view text, int w, int h) {
    for (auto it = recent.begin(); it != recent.end(); ++it) {
      if ((*it)->w == w && (*it)->h == h && (*it)->text == text) {
        recent.splice(recent.begin(), recent, it);
        return recent.front();
      }
    }
    return nullptr;
  }
};

// Never destroyed, as prepared_masks().
PreparedLayers& prepared_layers() {
  static auto* layers = new PreparedLayers;
  return *layers;
}

std::optional<QImage> take_prepared_layer(std::string_view text, int w, int h) {
  std::shared_ptr<PreparedLayer> entry;
  {
    PreparedLayers& layers = prepared_layers();
    std::lock_guard lock(layers.mutex);
    entry = layers.find(text, w, h);
  }
  if (!entry) return std::nullopt;
  std::unique_lock lock(entry->mutex);
  if (!entry->done) painting_work().waited.fetch_add(1);
  entry->finished.wait(lock, [&] { return entry->done; });
  return entry->layer;
}

}  // namespace

void prepare_mask_layer(std::string text, int w, int h) {
  if (text.empty() || w <= 0 || h <= 0) return;
  prepare_mask(text);
  PreparedLayers& layers = prepared_layers();
  std::shared_ptr<PreparedLayer> entry;
  {
    std::lock_guard lock(layers.mutex);
    if (layers.find(text, w, h)) return;
    entry = std::make_shared<PreparedLayer>(std::move(text), w, h);
    layers.recent.push_front(entry);
    while (layers.recent.size() > PREPARED_MASKS_KEPT) layers.recent.pop_back();
  }
  const bool started = layers.jobs.start("mask layer", [entry](std::stop_token) {
    std::optional<QImage> layer;
    pass_worker_hold();
    try {
      // The picture prepare_mask is decoding, waited for on this thread.
      const std::optional<std::optional<QImage>> grey = take_prepared(entry->text, false);
      if (grey && *grey) layer = black_layer(**grey, entry->w, entry->h);
    } catch (...) {
      layer.reset();
    }
    {
      std::lock_guard lock(entry->mutex);
      entry->layer = std::move(layer);
      entry->done = true;
    }
    entry->finished.notify_all();
  });
  if (!started) {
    std::lock_guard lock(entry->mutex);
    entry->done = true;
  }
}

void prepare_mask(std::string text) {
  if (text.empty()) return;
  PreparedMasks& masks = prepared_masks();
  std::shared_ptr<PreparedMask> entry;
  {
    std::lock_guard lock(masks.mutex);
    if (masks.find(text)) return;
    entry = std::make_shared<PreparedMask>(std::move(text));
    masks.recent.push_front(entry);
    while (masks.recent.size() > PREPARED_MASKS_KEPT) masks.recent.pop_back();
  }
  const bool started = masks.jobs.start("mask", [entry](std::stop_token) {
    std::optional<QImage> grey;
    bool failed = false;
    pass_worker_hold();
    try {
      grey = read_stored_png(decode_base64(entry->text));
    } catch (...) {
      failed = true;
    }
    {
      std::lock_guard lock(entry->mutex);
      entry->grey = std::move(grey);
      entry->failed = failed;
      entry->done = true;
    }
    entry->finished.notify_all();
  });
  if (!started) {
    std::lock_guard lock(entry->mutex);
    entry->failed = true;
    entry->done = true;
  }
}

std::optional<QImage> MaskCache::decoder(const MaskText& donnees) {
  if (donnees.empty()) return std::nullopt;
  if (const std::optional<QImage>* hit = _decodes.find(donnees.key())) return *hit;
  std::optional<std::optional<QImage>> prepared = take_prepared(donnees.text());
  if (!prepared) painting_work().decoded.fetch_add(1);
  std::optional<QImage> value = prepared ? std::move(*prepared) : read_stored_png(decode_base64(donnees.text()));
  _decodes.put(donnees.key(), value, capacity_);
  return value;
}

std::optional<QImage> MaskCache::noir(const MaskText& donnees, int w, int h) {
  const std::optional<QImage> gris = decoder(donnees);
  if (!gris || w <= 0 || h <= 0) return std::nullopt;
  if (const QImage* hit = _calques.find(LayerProbe{donnees.key(), w, h})) return *hit;
  std::optional<QImage> layer = take_prepared_layer(donnees.text(), w, h);
  if (!layer) {
    painting_work().stretched.fetch_add(1);
    layer = black_layer(*gris, w, h);
  }
  if (!layer) return std::nullopt;  // a size the machine cannot hold
  _calques.put(LayerKey{donnees.key(), w, h}, *layer, capacity_);
  return layer;
}

void MaskCache::appliquer(QImage& img, const MaskText& donnees) {
  const std::optional<QImage> layer = noir(donnees, img.width(), img.height());
  if (!layer) return;
  QPainter painter(&img);
  painter.drawImage(0, 0, *layer);
  painter.end();
}

MaskWorkCounts mask_work_on_painting_thread() {
  const WorkCounters& c = painting_work();
  return {c.keyed.load(), c.decoded.load(), c.stretched.load(), c.waited.load()};
}

HeldMaskWorkers::HeldMaskWorkers() {
  std::lock_guard lock(worker_hold().mutex);
  ++worker_hold().holds;
}

HeldMaskWorkers::~HeldMaskWorkers() {
  {
    std::lock_guard lock(worker_hold().mutex);
    --worker_hold().holds;
  }
  worker_hold().released.notify_all();
}

}  // namespace tvx
