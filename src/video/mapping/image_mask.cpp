#include "video/mapping/image_mask.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <spdlog/spdlog.h>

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
  if (quad != 0) throw std::invalid_argument("base64 mal formé (remplissage incorrect)");
  return out;
}

// A stored mask comes from settings, show files and peers: its size is read from the
// header and checked before anything is decoded, so a crafted PNG cannot make us
// allocate more than COTE_MAX x COTE_MAX pixels (at most 128 MB at 16-bit RGBA).
// `why` says why when there is no picture.
std::optional<QImage> read_stored_png(const QByteArray& bytes, std::string& why) {
  BudgetedDevice<QBuffer> buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) {
    why = "texte illisible";
    return std::nullopt;
  }
  QImageReader reader(&buffer, "PNG");
  reader.setAutoDetectImageFormat(false);
  // Nor may notes padded into the text cost more than the pixels.
  QSize size;
  switch (check_picture_header(reader, buffer, bytes.size(), size)) {
    case PictureRefusal::NONE:
      break;
    case PictureRefusal::TOO_MANY_PIXELS:
      why = "image trop grande";
      return std::nullopt;
    case PictureRefusal::TOO_HEAVY:
      why = "texte trop lourd pour les pixels qu'il annonce";
      return std::nullopt;
    case PictureRefusal::DAMAGED:
      why = "image PNG endommagée";
      return std::nullopt;
  }
  if (!size.isValid()) {
    why = "ce n'est pas une image PNG";
    return std::nullopt;
  }
  if (size.width() > COTE_MAX || size.height() > COTE_MAX) {
    why = "image de plus de " + std::to_string(COTE_MAX) + " pixels de côté";
    return std::nullopt;
  }
  const QImage img = reader.read();
  if (img.isNull()) {
    why = "image PNG endommagée";
    return std::nullopt;
  }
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
    throw std::invalid_argument("caractère hors ASCII dans le texte du masque");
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

SharedMaskText shared_mask_text(const std::shared_ptr<const VideoSurface>& surface) {
  if (_masque_image_de(surface.get()).empty()) return nullptr;
  // Shares the record's ownership: the text lives as long as anyone holds it.
  return SharedMaskText(surface, &surface->masque_image);
}

namespace {

constexpr std::size_t OBJECTS_KNOWN_PER_MASK = 4;

// The same text object: two shared texts of one record (their owner) are one text.
bool same_object(const SharedMaskText& a, const std::weak_ptr<const std::string>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

// One text handed to prepare_mask: keyed and decoded by two jobs side by side, then
// read by the paints. It keeps its own copy, which the jobs read and which its content
// is compared with: the text it was handed belongs to a record that its owner may drop,
// or change against the rule. Known by the objects it met (records are replaced, never
// changed in place), else by its content.
struct PreparedMask {
  explicit PreparedMask(SharedMaskText own) : text(std::move(own)) {}
  const SharedMaskText text;  // never changed
  std::vector<std::weak_ptr<const std::string>> also;  // other objects with this text
  std::mutex mutex;
  std::condition_variable finished;
  bool keyed = false;
  std::optional<std::string> key;  // none: not ASCII, the paint meets the error itself
  bool decoded = false;
  bool failed = false;  // the paint decodes it again and meets the error itself
  std::optional<QImage> grey;
  std::string why;  // no picture: why

  bool is(const SharedMaskText& probe) const {
    if (text == probe) return true;
    return std::any_of(also.begin(), also.end(), [&](const auto& a) { return same_object(probe, a); });
  }
  void known_by(const SharedMaskText& probe) {
    if (probe == text) return;
    std::erase_if(also, [](const auto& a) { return a.expired(); });
    if (also.size() >= OBJECTS_KNOWN_PER_MASK) also.erase(also.begin());
    also.push_back(probe);
  }
};

// One black layer handed to prepare_mask_layer: made by its job once its mask is
// decoded, ready once its mask is keyed too.
struct PreparedLayer final : MaskReadiness {
  PreparedLayer(std::shared_ptr<PreparedMask> m, int width, int height) : mask(std::move(m)), w(width), h(height) {}
  const std::shared_ptr<PreparedMask> mask;
  const int w;
  const int h;
  mutable std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::optional<QImage> layer;  // none: the paint makes it (or finds no mask) itself
  std::vector<std::function<void()>> waiting;

  bool ready() const override {
    std::lock_guard lock(mutex);
    return done;
  }
  void when_ready(std::function<void()> then) override {
    {
      std::lock_guard lock(mutex);
      if (!done) {
        waiting.push_back(std::move(then));
        return;
      }
    }
    then();
  }
  void finish(std::optional<QImage> made) {
    std::vector<std::function<void()>> told;
    {
      std::lock_guard lock(mutex);
      layer = std::move(made);
      done = true;
      told.swap(waiting);
    }
    finished.notify_all();
    for (auto& then : told) then();
  }
};

constexpr std::size_t PREPARED_MASKS_KEPT = 4;

struct Prepared {
  std::mutex mutex;
  std::list<std::shared_ptr<PreparedMask>> masks;    // most recent first
  std::list<std::shared_ptr<PreparedLayer>> layers;  // most recent first
  ThreadGroup jobs{"[MaskCache]", 0, "tvx-mask"};

  // By the text's object first: its content is read only for a text met in another
  // object, which is then known by that one too. Content is compared with each entry's
  // own copy, which nothing changes.
  std::shared_ptr<PreparedMask> find(const SharedMaskText& text) {
    auto it = std::find_if(masks.begin(), masks.end(), [&](const auto& m) { return m->is(text); });
    if (it == masks.end()) {
      it = std::find_if(masks.begin(), masks.end(), [&](const auto& m) { return *m->text == *text; });
      if (it == masks.end()) return nullptr;
      (*it)->known_by(text);
    }
    masks.splice(masks.begin(), masks, it);
    return masks.front();
  }
  std::shared_ptr<PreparedLayer> find_layer(const std::shared_ptr<PreparedMask>& mask, int w, int h) {
    for (auto it = layers.begin(); it != layers.end(); ++it) {
      if ((*it)->mask == mask && (*it)->w == w && (*it)->h == h) {
        layers.splice(layers.begin(), layers, it);
        return layers.front();
      }
    }
    return nullptr;
  }
};

// Never destroyed: a job may still run while the program exits.
Prepared& prepared() {
  static auto* all = new Prepared;
  return *all;
}

std::shared_ptr<PreparedMask> find_prepared(const SharedMaskText& text) {
  if (!text || text->empty()) return nullptr;
  Prepared& all = prepared();
  std::lock_guard lock(all.mutex);
  return all.find(text);
}

// The prepared mask of this text, its jobs started when it is new; `own`: the text is
// this module's own, which nobody else holds.
std::shared_ptr<PreparedMask> start_mask(const SharedMaskText& text, bool own) {
  Prepared& all = prepared();
  if (!own) {
    std::lock_guard lock(all.mutex);
    if (auto known = all.find(text)) return known;
  }
  // Copied here, on the caller's thread, which alone may change the text it handed.
  const SharedMaskText copy = own ? text : std::make_shared<const std::string>(*text);
  std::shared_ptr<PreparedMask> entry;
  {
    std::lock_guard lock(all.mutex);
    if (auto known = all.find(copy)) {
      if (!own) known->known_by(text);
      return known;
    }
    entry = std::make_shared<PreparedMask>(copy);
    if (!own) entry->known_by(text);
    all.masks.push_front(entry);
    while (all.masks.size() > PREPARED_MASKS_KEPT) all.masks.pop_back();
  }
  const bool keying = all.jobs.start("mask key", [entry](std::stop_token) {
    pass_worker_hold();
    std::optional<std::string> key;
    try {
      key = _cle(*entry->text);
    } catch (...) {
      key.reset();
    }
    {
      std::lock_guard lock(entry->mutex);
      entry->key = std::move(key);
      entry->keyed = true;
    }
    entry->finished.notify_all();
  });
  const bool decoding = all.jobs.start("mask", [entry](std::stop_token) {
    pass_worker_hold();
    std::optional<QImage> grey;
    std::string why;
    bool failed = false;
    try {
      grey = read_stored_png(decode_base64(*entry->text), why);
    } catch (...) {
      failed = true;
    }
    {
      std::lock_guard lock(entry->mutex);
      entry->grey = std::move(grey);
      entry->why = std::move(why);
      entry->failed = failed;
      entry->decoded = true;
    }
    entry->finished.notify_all();
  });
  if (!keying || !decoding) {
    {
      std::lock_guard lock(entry->mutex);
      if (!keying) entry->keyed = true;  // no key: the paint keys it
      if (!decoding) entry->decoded = entry->failed = true;
    }
    entry->finished.notify_all();
  }
  return entry;
}

// The prepared key of this text (none when its job had none), waiting for its job, with
// the preparation's own copy of the text; none when no job had it.
struct PreparedKey {
  SharedMaskText text;
  std::optional<std::string> key;
};
std::optional<PreparedKey> take_prepared_key(const SharedMaskText& text) {
  const std::shared_ptr<PreparedMask> entry = find_prepared(text);
  if (!entry) return std::nullopt;
  std::unique_lock lock(entry->mutex);
  if (!entry->keyed) painting_work().waited.fetch_add(1);
  entry->finished.wait(lock, [&] { return entry->keyed; });
  return PreparedKey{entry->text, entry->key};
}

// What prepare_mask made of this text, waiting for it when its job still runs; none
// when no job had it or its job failed.
std::optional<MaskCache::Decoded> take_prepared(const SharedMaskText& text) {
  const std::shared_ptr<PreparedMask> entry = find_prepared(text);
  if (!entry) return std::nullopt;
  std::unique_lock lock(entry->mutex);
  if (!entry->decoded) painting_work().waited.fetch_add(1);
  entry->finished.wait(lock, [&] { return entry->decoded; });
  if (entry->failed) return std::nullopt;
  return MaskCache::Decoded{entry->grey, entry->why};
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

std::optional<QImage> take_prepared_layer(const SharedMaskText& text, int w, int h) {
  std::shared_ptr<PreparedLayer> entry;
  {
    if (!text || text->empty()) return std::nullopt;
    Prepared& all = prepared();
    std::lock_guard lock(all.mutex);
    if (auto mask = all.find(text)) entry = all.find_layer(mask, w, h);
  }
  if (!entry) return std::nullopt;
  std::unique_lock lock(entry->mutex);
  if (!entry->done) painting_work().waited.fetch_add(1);
  entry->finished.wait(lock, [&] { return entry->done; });
  return entry->layer;
}

// prepare_mask_layer; `own` as for start_mask.
std::shared_ptr<MaskReadiness> prepare_layer(const SharedMaskText& text, bool own, int w, int h) {
  if (!text || text->empty() || w <= 0 || h <= 0) return nullptr;
  std::shared_ptr<PreparedMask> mask = start_mask(text, own);
  Prepared& all = prepared();
  std::shared_ptr<PreparedLayer> entry;
  {
    std::lock_guard lock(all.mutex);
    if (auto known = all.find_layer(mask, w, h)) return known;
    entry = std::make_shared<PreparedLayer>(mask, w, h);
    all.layers.push_front(entry);
    while (all.layers.size() > PREPARED_MASKS_KEPT) all.layers.pop_back();
  }
  const bool started = all.jobs.start("mask layer", [entry](std::stop_token) {
    pass_worker_hold();
    std::optional<QImage> layer;
    PreparedMask& m = *entry->mask;
    {
      // The picture its other job is decoding, waited for on this thread.
      std::unique_lock lock(m.mutex);
      m.finished.wait(lock, [&] { return m.decoded; });
    }
    try {
      if (!m.failed && m.grey) layer = black_layer(*m.grey, entry->w, entry->h);
    } catch (...) {
      layer.reset();
    }
    {
      // Ready once the paint can find it by its key too.
      std::unique_lock lock(m.mutex);
      m.finished.wait(lock, [&] { return m.keyed; });
    }
    entry->finish(std::move(layer));
  });
  if (!started) entry->finish(std::nullopt);
  return entry;
}

}  // namespace

void prepare_mask(SharedMaskText text) {
  if (!text || text->empty()) return;
  (void)start_mask(text, false);
}

void prepare_mask(std::string text) {
  if (text.empty()) return;
  (void)start_mask(std::make_shared<const std::string>(std::move(text)), true);
}

std::shared_ptr<MaskReadiness> prepare_mask_layer(SharedMaskText text, int w, int h) {
  return prepare_layer(text, false, w, h);
}

std::shared_ptr<MaskReadiness> prepare_mask_layer(std::string text, int w, int h) {
  if (text.empty()) return nullptr;
  return prepare_layer(std::make_shared<const std::string>(std::move(text)), true, w, h);
}

const std::string& MaskText::text() const {
  static const std::string none;
  return text_ ? *text_ : none;
}

void MaskText::assign(std::string_view text) {
  if (text == this->text()) {
    seen_.reset();
    return;
  }
  if (text.empty()) {
    seen_.reset();
    text_.reset();
    key_.clear();
    return;
  }
  adopt(std::make_shared<const std::string>(text), true);
  seen_.reset();
}

void MaskText::assign(SharedMaskText text) {
  if (text && text == seen_) return;
  if (!text || text->empty()) {
    seen_.reset();
    text_.reset();
    key_.clear();
    return;
  }
  // Another record with the same text (the settings published again): the same key.
  if (text_ && *text_ == *text) {
    seen_ = std::move(text);
    return;
  }
  adopt(text, false);
  seen_ = std::move(text);
}

void MaskText::adopt(const SharedMaskText& text, bool own) {
  SharedMaskText kept;
  std::optional<std::string> key;
  if (std::optional<PreparedKey> prepared = take_prepared_key(text)) {
    // The preparation's copy: the same text, copied once already.
    kept = std::move(prepared->text);
    key = std::move(prepared->key);
  } else {
    kept = own ? text : std::make_shared<const std::string>(*text);
  }
  if (!key) {
    painting_work().keyed.fetch_add(1);
    key = _cle(*kept);
  }
  text_ = std::move(kept);
  key_ = std::move(*key);
}

MaskCache::MaskCache(std::size_t capacity) : capacity_(std::max<std::size_t>(1, capacity)) {}

void MaskCache::set_capacity(std::size_t capacity) {
  capacity_ = std::max<std::size_t>(1, capacity);
  _decodes.trim(capacity_);
  _calques.trim(capacity_);
}

std::optional<QImage> MaskCache::decoder(const MaskText& donnees) {
  if (donnees.empty()) return std::nullopt;
  if (const Decoded* hit = _decodes.find(donnees.key())) return hit->grey;
  std::optional<Decoded> value = take_prepared(donnees.shared());
  if (!value) {
    painting_work().decoded.fetch_add(1);
    value.emplace();
    value->grey = read_stored_png(decode_base64(donnees.text()), value->why);
  }
  std::optional<QImage> grey = value->grey;
  _decodes.put(donnees.key(), std::move(*value), capacity_);
  return grey;
}

std::string MaskCache::why_unreadable(const MaskText& donnees) {
  if (donnees.empty()) return {};
  const Decoded* hit = _decodes.find(donnees.key());
  return hit && !hit->grey ? hit->why : std::string();
}

std::optional<QImage> MaskCache::noir(const MaskText& donnees, int w, int h) {
  const std::optional<QImage> gris = decoder(donnees);
  if (!gris || w <= 0 || h <= 0) return std::nullopt;
  if (const QImage* hit = _calques.find(LayerProbe{donnees.key(), w, h})) return *hit;
  std::optional<QImage> layer = take_prepared_layer(donnees.shared(), w, h);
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

void tell_unreadable_mask(const VideoSurface& surface, std::string_view why) {
  static std::mutex mutex;
  static std::set<std::pair<std::string, std::size_t>> told;
  {
    std::lock_guard lock(mutex);
    if (!told.emplace(surface.id, std::hash<std::string_view>{}(surface.masque_image)).second) return;
  }
  spdlog::warn("[Video] surface « {} » : masque image illisible ({}), image affichée sans masque", surface.name,
               why);
}

void UnreadableMaskNotice::tell(const std::shared_ptr<const VideoSurface>& surface, std::string_view why) {
  if (!surface) return;
  const bool same = !told_.owner_before(surface) && !surface.owner_before(told_) && !told_.expired();
  if (same) return;
  told_ = surface;
  tell_unreadable_mask(*surface, why);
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
