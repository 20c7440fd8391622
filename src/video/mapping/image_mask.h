// Image masks: a surface's mask picture stored as text in its settings, so it travels
// with the settings file and to collaborators; decoded where it is drawn, into the
// black layer laid over the surface's picture (white shows, black hides, grey dims).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <QImage>
#include <QString>

#include "core/settings_surface.h"

namespace tvx {

// Longest side of a mask that encoder writes, and of a stored mask that is decoded.
inline constexpr int COTE_MAX = 4096;

// Masked surfaces a cache keeps without evicting, unless its owner sizes it to the rig.
inline constexpr std::size_t DEFAULT_MASK_CACHE_CAPACITY = 16;

// A picture file refused on what it claims, before a pixel is decoded (see
// picture_limits.h); the message names the path and why.
class PictureRefused : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The mask text of an image file: base64 of an 8-bit grayscale PNG of the picture's
// pixels only (none of the file's notes), the picture flattened onto black and scaled
// down to fit COTE_MAX. Throws PictureRefused for a file too heavy for its pixels or
// claiming too many, std::invalid_argument when the file is not a readable image; the
// message is the path and why ("<path> : fichier vide"). Any thread.
std::string encoder(const QString& chemin);

// Content key: SHA-256 of the text, 64 lowercase hex digits. Throws
// std::invalid_argument for a character outside ASCII.
std::string _cle(std::string_view donnees);

// An 8-bit alpha image of the grey values (inverted when asked); owns its pixels.
QImage _alpha(const QImage& gris, bool inverse);

// The surface's mask text when its mask comes from its image, else empty. Points into
// the surface's own field.
std::string_view _masque_image_de(const VideoSurface* surface);

// A surface's mask text shared with the surface record that holds it (the record lives
// as long as the text is held). Records handed to a window are replaced, never changed
// in place, so the same object is the same text: a renderer knows it again without
// reading it. What a cache or a worker keeps of it is a copy of its own.
using SharedMaskText = std::shared_ptr<const std::string>;

// The surface's image-mask text (as _masque_image_de), or null when it has none.
SharedMaskText shared_mask_text(const std::shared_ptr<const VideoSurface>& surface);

// The mask text of one surface as its drawer keeps it between paints: the content key
// is computed once per text, never on every paint, and by the text's preparation on
// a worker when it had one. It keeps its own copy of the text (the preparation's when
// there was one), so its key and what is decoded of it never part.
class MaskText {
 public:
  MaskText() = default;
  explicit MaskText(std::string_view text) { assign(text); }

  // A copy of the text, keyed again only when it differs from the one held. Throws
  // std::invalid_argument for a character outside ASCII, keeping what it held.
  void assign(std::string_view text);
  // The same object as the one last assigned costs nothing; another one with the same
  // text costs one comparison; a new text takes its preparation's key and copy (waiting
  // for them) or is copied and keyed here. Throws as above.
  void assign(SharedMaskText text);

  const std::string& text() const;
  // Its own copy, never changed.
  const SharedMaskText& shared() const { return text_; }
  const std::string& key() const { return key_; }  // empty for the empty text
  bool empty() const { return !text_ || text_->empty(); }

 private:
  // `own`: the text is already a copy nobody else holds.
  void adopt(const SharedMaskText& text, bool own);

  SharedMaskText seen_;  // the object last assigned, known again without reading it
  SharedMaskText text_;
  std::string key_;
};

// A mask made ready on workers for a window's first paint: its text keyed, its picture
// decoded and its black layer made at the window's size.
class MaskReadiness {
 public:
  virtual ~MaskReadiness() = default;
  // Any thread.
  virtual bool ready() const = 0;
  // `then` runs once: on the worker that makes the mask ready, or at once when it is.
  virtual void when_ready(std::function<void()> then) = 0;
};

// Starts keying and decoding a mask text on workers, ahead of its first paint (a preview
// window, whose layer's size is its own): MaskText takes the key and MaskCache::decoder
// the picture, waiting for one still being made. A few recent texts are kept, each in
// a copy made on the caller's thread, which the workers read; a text is found again by
// its object, or else by its content. Any thread.
void prepare_mask(SharedMaskText text);
void prepare_mask(std::string text);

// The same, and its black layer at w x h made on a worker too (an output window, which
// knows the size its surface takes): MaskCache::noir takes it, waiting for one still
// being made. Null for no text or no size. Any thread.
std::shared_ptr<MaskReadiness> prepare_mask_layer(SharedMaskText text, int w, int h);
std::shared_ptr<MaskReadiness> prepare_mask_layer(std::string text, int w, int h);

// What the painting thread did of a mask's work itself, counted for tests: texts keyed,
// pictures decoded and layers stretched there, and waits for a worker still at it.
struct MaskWorkCounts {
  std::uint64_t keyed = 0;
  std::uint64_t decoded = 0;
  std::uint64_t stretched = 0;
  std::uint64_t waited = 0;
  bool operator==(const MaskWorkCounts&) const = default;
};
MaskWorkCounts mask_work_on_painting_thread();

// Tests: while one lives, the mask workers wait before their work (10 s at most), so
// that a paint meets a mask still being made.
class HeldMaskWorkers {
 public:
  HeldMaskWorkers();
  ~HeldMaskWorkers();
  HeldMaskWorkers(const HeldMaskWorkers&) = delete;
  HeldMaskWorkers& operator=(const HeldMaskWorkers&) = delete;
};

// Says once for the process, for each surface and mask text, that the surface's stored
// image mask cannot be read (`why`) and that its pictures show unmasked: a log line
// naming the surface, never one a frame or a GO. Any thread.
void tell_unreadable_mask(const VideoSurface& surface, std::string_view why);

// A drawer's memory of the record whose unreadable mask it has told: a record is
// replaced, never changed in place, so the same record is not looked at again at every
// paint. One per drawer, on its thread.
class UnreadableMaskNotice {
 public:
  void tell(const std::shared_ptr<const VideoSurface>& surface, std::string_view why);

 private:
  std::weak_ptr<const VideoSurface> told_;
};

// Decoded masks and black layers, shared by every surface with the same text. The
// least recently used entry goes when a new one would pass the capacity, so a rig
// whose masked surfaces fit never decodes or stretches again. GUI thread only.
class MaskCache {
 public:
  explicit MaskCache(std::size_t capacity = DEFAULT_MASK_CACHE_CAPACITY);

  // Entries kept in each of the two caches, at least 1: the owner sizes it to the
  // masked surfaces of the rig. Shrinking drops the least recently used.
  void set_capacity(std::size_t capacity);
  std::size_t capacity() const { return capacity_; }

  // The mask as an 8-bit grayscale image; none for the empty text or a text that is
  // no readable PNG of at most COTE_MAX a side (remembered, not decoded again).
  // Throws std::invalid_argument for base64 with a wrong padding, caches unchanged.
  std::optional<QImage> decoder(const MaskText& donnees);
  // Why the text gave no picture when this cache decoded it; empty when it gave one or
  // has not been decoded here.
  std::string why_unreadable(const MaskText& donnees);

  // The black layer at w x h (the mask stretched, alpha 255 - grey); none when the
  // mask decodes to none or the size is 0 or less. The same call gives the same image.
  std::optional<QImage> noir(const MaskText& donnees, int w, int h);

  // Lays the black layer over img, at img's size; img is unchanged without a layer.
  void appliquer(QImage& img, const MaskText& donnees);

  std::size_t decoded_count() const { return _decodes.size(); }
  std::size_t layer_count() const { return _calques.size(); }

  // A text decoded: its picture, or why there is none.
  struct Decoded {
    std::optional<QImage> grey;
    std::string why;
  };

 private:
  struct LayerKey {
    std::string key;
    int w = 0;
    int h = 0;
    bool operator==(const LayerKey&) const = default;
  };
  struct LayerProbe {
    std::string_view key;
    int w = 0;
    int h = 0;
    friend bool operator==(const LayerKey& k, const LayerProbe& p) { return k.w == p.w && k.h == p.h && k.key == p.key; }
  };

  // A handful of entries, most recently used first: a linear search is cheaper than
  // hashing, and the order is the eviction order.
  template <class Key, class Value>
  class Lru {
   public:
    // Takes anything comparable with a key, so a lookup builds no key of its own.
    template <class Probe>
    Value* find(const Probe& probe) {
      for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->first == probe) {
          items_.splice(items_.begin(), items_, it);
          return &items_.front().second;
        }
      }
      return nullptr;
    }
    void put(Key key, Value value, std::size_t capacity) {
      items_.emplace_front(std::move(key), std::move(value));
      trim(capacity);
    }
    void trim(std::size_t capacity) {
      while (items_.size() > capacity) items_.pop_back();
    }
    std::size_t size() const { return items_.size(); }

   private:
    std::list<std::pair<Key, Value>> items_;
  };

  std::size_t capacity_;
  Lru<std::string, Decoded> _decodes;
  Lru<LayerKey, QImage> _calques;
};

}  // namespace tvx
