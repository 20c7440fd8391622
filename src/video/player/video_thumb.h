// A thumbnail 120 pixels high of one media file: the first usable frame of a video or
// network stream, captured with the program's own decoder, silent, or the picture of an image file,
// decoded on a worker thread. A drawn placeholder stands in while there is nothing to
// show. Every thumbnail made goes into one process-wide cache, so a cue selected again
// shows its thumbnail at once.
//
// GUI thread only (the decoding worker never touches a widget or the cache).
#pragma once

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <array>
#include <string_view>

#include "video/player/media_player.h"

class QTimer;
class QVideoFrame;
class QVideoSink;

namespace tvx {

// The thumbnails made in this process, by the path text exactly as loaded (a network
// address as typed). Entries live until the process ends. GUI thread only; open to
// the collaboration code, which stores thumbnails received from a host.
class ThumbCache {
 public:
  const QPixmap* find(const QString& path) const;
  bool contains(const QString& path) const { return entries_.contains(path); }
  // A later store under the same path replaces the entry.
  void store(const QString& path, const QPixmap& pixmap) { entries_.insert(path, pixmap); }
  qsizetype size() const { return entries_.size(); }

 private:
  QHash<QString, QPixmap> entries_;
};

class VideoThumb : public QLabel {
  Q_OBJECT

 public:
  static constexpr int THUMB_H = 120;
  static constexpr int CAPTURE_TIMEOUT_MS = 3000;
  static constexpr std::array<std::string_view, 10> IMAGE_EXTS{".png",  ".jpg",  ".jpeg", ".bmp", ".gif",
                                                               ".tif",  ".tiff", ".webp", ".svg", ".ico"};

  explicit VideoThumb(QWidget* parent = nullptr);
  ~VideoThumb() override;

  // Returns at once: a cached thumbnail or the placeholder is shown before it returns;
  // a decoding or a capture finishes later. Ends the capture under way.
  void load(const QString& file_path);

  static ThumbCache& thumb_cache();
  // The lower-cased extension of the last path component, dot included; empty when
  // its only dot leads it or it has none.
  static QString extension_of(const QString& file_path);
  static bool is_image_path(const QString& file_path);

  // Tests: a shorter wait for a first frame.
  void set_capture_timeout_ms(int ms) { timeout_ms_ = ms; }
  // Waiting for a first frame.
  bool capturing() const;
  const QString& current_path() const { return current_path_; }
  // The source the capture under way opens; empty without one.
  QUrl capture_source() const;

 signals:
  // A thumbnail or the placeholder was put on the label (tests wait on it).
  void shown();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void load_image(const QString& file_path);
  void start_capture(const QString& file_path);
  void open_player(const QUrl& source);
  void on_image_decoded(const QString& path, const QImage& image);
  void on_frame(const QVideoFrame& frame);
  void on_timeout();
  void show_pixmap(const QPixmap& pixmap, int width);
  void show_placeholder();
  void cleanup();

  QPointer<MediaPlayer> player_;
  QPointer<QVideoSink> sink_;
  QPointer<QTimer> timeout_;
  bool grabbed_ = false;
  QString current_path_;
  int timeout_ms_ = CAPTURE_TIMEOUT_MS;
};

// Joins the image-decoding worker, dropping what is queued; idempotent. Run at quit
// (the worker also ends with the application object).
void stop_thumb_decoding();

}  // namespace tvx
