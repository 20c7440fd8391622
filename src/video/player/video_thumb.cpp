#include "video/player/video_thumb.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "core/job_queue.h"
#include "core/models/cue_media.h"
#include "i18n/i18n.h"
#include "video/mapping/picture_limits.h"
#include "video/player/ffmpeg_media_player.h"

namespace tvx {
namespace {

constexpr double DECODER_STOP_WAIT_S = 2.0;

// The picture of an image file, THUMB_H pixels high; null when it cannot be read. Only
// a regular file is opened: a pipe would hold the thumbnails' one worker for good.
QImage decode_thumbnail(const QString& path) {
  BudgetedDevice<QFile> file(path);
  if (!open_regular(file)) return {};
  // The suffix first, then the content, as for a reader made on the path.
  QImageReader reader(&file);
  reader.setAutoTransform(true);
  // A picture refused on what it claims shows no thumbnail either: it never costs the
  // memory it asks for.
  QSize size;
  if (check_picture_header(reader, file, file.size(), size) != PictureRefusal::NONE) return {};
  // Decoded straight at the thumbnail's height where the format can.
  if (size.isValid() && size.height() > 0 && reader.supportsOption(QImageIOHandler::ScaledSize)) {
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<double>(size.width()) *
                                                                VideoThumb::THUMB_H / size.height())));
    reader.setScaledSize(QSize(width, VideoThumb::THUMB_H));
  }
  QImage image = reader.read();
  if (image.isNull()) return {};
  if (image.height() != VideoThumb::THUMB_H) {
    image = image.scaledToHeight(VideoThumb::THUMB_H, Qt::SmoothTransformation);
  }
  return image;
}

// The one worker of the thumbnails (image decoding, stream checks): jobs in arrival
// order, each result handed to the GUI thread by a queued call that holds the
// requesting widget weakly.
class ThumbDecoder : public QObject {
 public:
  // Runs on the worker; returns what the GUI thread then runs.
  using Job = std::function<std::function<void()>(const std::atomic<bool>& stop)>;

  explicit ThumbDecoder(QObject* parent) : QObject(parent) {}
  ~ThumbDecoder() override = default;  // the queue stops as it goes, unless stopped

  void run_job(Job job) {
    // Worker thread: once stopping, the post office may be gone: nothing more is posted.
    jobs_.post([job = std::move(job), post = QPointer<QObject>(this)](JobQueue::Run& run) {
      std::function<void()> then = job(run.stop_flag());
      run.hand_over([&] { QMetaObject::invokeMethod(post.data(), std::move(then), Qt::QueuedConnection); });
    });
  }

  void stop() { jobs_.stop(DECODER_STOP_WAIT_S); }

 private:
  JobQueue jobs_{"[VideoThumb] ", "tvx-thumbs"};
};

QPointer<ThumbDecoder>& decoder_slot() {
  static QPointer<ThumbDecoder> slot;
  return slot;
}

ThumbDecoder* decoder() {
  QPointer<ThumbDecoder>& slot = decoder_slot();
  if (!slot) {
    QCoreApplication* app = QCoreApplication::instance();
    slot = new ThumbDecoder(app);
    QObject::connect(app, &QCoreApplication::aboutToQuit, slot, [] { stop_thumb_decoding(); });
  }
  return slot;
}

// Drawn once per language: every placeholder is the same picture.
const QPixmap& placeholder() {
  static QPixmap pixmap;
  static std::string drawn_in;
  const std::string language = i18n::get_language();
  if (!pixmap.isNull() && drawn_in == language) return pixmap;
  pixmap = QPixmap(320, VideoThumb::THUMB_H);
  pixmap.fill(QColor(QStringLiteral("#111")));
  QPainter painter(&pixmap);
  painter.setPen(QColor(QStringLiteral("#444")));
  QFont font;  // the application's
  font.setPointSize(9);
  painter.setFont(font);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, i18n::tr("Aucune vidéo"));
  painter.end();
  drawn_in = language;
  return pixmap;
}

}  // namespace

const QPixmap* ThumbCache::find(const QString& path) const {
  const auto it = entries_.constFind(path);
  return it == entries_.constEnd() ? nullptr : &it.value();
}

void stop_thumb_decoding() {
  if (ThumbDecoder* d = decoder_slot()) d->stop();
}

VideoThumb::VideoThumb(QWidget* parent) : QLabel(parent) {
  setFixedHeight(THUMB_H);
  setAlignment(Qt::AlignCenter);
  setStyleSheet(QStringLiteral("background: #111; border-radius: 4px;"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  show_placeholder();
}

VideoThumb::~VideoThumb() { cleanup(); }

ThumbCache& VideoThumb::thumb_cache() {
  static ThumbCache cache;
  return cache;
}

QString VideoThumb::extension_of(const QString& file_path) {
  const qsizetype slash = std::max(file_path.lastIndexOf(u'/'), file_path.lastIndexOf(u'\\'));
  const QString name = file_path.mid(slash + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0) return {};
  // A name whose only dots lead it has no extension.
  bool leading_only = true;
  for (qsizetype i = 0; i <= dot; ++i) {
    if (name[i] != u'.') {
      leading_only = false;
      break;
    }
  }
  if (leading_only) return {};
  return name.mid(dot).toLower();
}

bool VideoThumb::is_image_path(const QString& file_path) {
  const QString ext = extension_of(file_path);
  if (ext.isEmpty()) return false;
  const QByteArray utf8 = ext.toUtf8();
  const std::string_view view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  return std::find(IMAGE_EXTS.begin(), IMAGE_EXTS.end(), view) != IMAGE_EXTS.end();
}

bool VideoThumb::capturing() const { return !timeout_.isNull(); }

QUrl VideoThumb::capture_source() const { return player_ ? player_->source() : QUrl(); }

void VideoThumb::load(const QString& file_path) {
  if (file_path.isEmpty()) {
    cleanup();
    current_path_.clear();
    show_placeholder();
    return;
  }
  if (is_image_path(file_path)) {
    load_image(file_path);
    return;
  }
  if (const QPixmap* cached = thumb_cache().find(file_path)) {
    cleanup();
    current_path_ = file_path;
    show_pixmap(*cached, cached->width());
    return;
  }
  start_capture(file_path);
}

void VideoThumb::load_image(const QString& file_path) {
  cleanup();
  current_path_ = file_path;
  if (const QPixmap* cached = thumb_cache().find(file_path)) {
    show_pixmap(*cached, std::max(cached->width(), 1));
    return;
  }
  setPixmap(placeholder());  // never the previous file's picture meanwhile; shown() tells the outcome
  decoder()->run_job([self = QPointer<VideoThumb>(this), file_path](const std::atomic<bool>&) {
    QImage image = decode_thumbnail(file_path);
    return std::function<void()>([self, file_path, image = std::move(image)] {
      // A widget gone meanwhile is never touched.
      if (self) self->on_image_decoded(file_path, image);
    });
  });
}

void VideoThumb::on_image_decoded(const QString& path, const QImage& image) {
  if (path != current_path_) return;
  if (image.isNull()) {
    show_placeholder();
    return;
  }
  const QPixmap pixmap = QPixmap::fromImage(image);
  thumb_cache().store(path, pixmap);
  show_pixmap(pixmap, std::max(pixmap.width(), 1));
}

void VideoThumb::start_capture(const QString& file_path) {
  cleanup();
  grabbed_ = false;
  current_path_ = file_path;
  setPixmap(placeholder());  // never the previous file's picture meanwhile; shown() tells the outcome
  // Tied to this capture: a later request, a frame or the clean-up ends it with it.
  timeout_ = new QTimer(this);
  timeout_->setSingleShot(true);
  connect(timeout_, &QTimer::timeout, this, &VideoThumb::on_timeout);
  timeout_->start(timeout_ms_);
  open_player(is_network_url(file_path.toStdString()) ? QUrl(file_path) : QUrl::fromLocalFile(file_path));
}

void VideoThumb::open_player(const QUrl& source) {
  // Owned by the widget until the clean-up hands them to deferred deletion. The program's
  // own decoder: it opens and reads the source on its thread, and a stop never waits
  // there (Qt's player could hang the interface stopping a live stream). Silent.
  player_ = new FfmpegMediaPlayer();
  player_->setParent(this);
  sink_ = new QVideoSink(this);
  player_->set_video_sink(sink_);
  connect(sink_, &QVideoSink::videoFrameChanged, this, &VideoThumb::on_frame);
  connect(player_, &MediaPlayer::error_occurred, this, [](const QString& text) {
    spdlog::info("[VideoThumb] erreur de lecture : {}", text.toStdString());
  });
  player_->set_source(source);
  player_->play();
}

void VideoThumb::on_frame(const QVideoFrame& frame) {
  // A frame still on its way from an ended capture does not count.
  if (grabbed_ || !player_ || sender() != sink_) return;
  if (!frame.isValid()) return;
  const QImage image = frame.toImage();
  if (image.isNull()) return;
  grabbed_ = true;
  cleanup();
  const QPixmap pixmap = QPixmap::fromImage(image).scaledToHeight(THUMB_H, Qt::SmoothTransformation);
  thumb_cache().store(current_path_, pixmap);
  show_pixmap(pixmap, pixmap.width());
}

void VideoThumb::on_timeout() {
  if (grabbed_) return;
  const std::string status = player_ ? std::to_string(static_cast<int>(player_->media_status())) : std::string("?");
  spdlog::info("[VideoThumb] Timeout 3s sans frame, status={}", status);
  cleanup();
  show_placeholder();
}

void VideoThumb::cleanup() {
  if (timeout_) {
    timeout_->stop();
    timeout_->deleteLater();
    timeout_ = nullptr;
  }
  if (!player_) return;
  if (sink_) disconnect(sink_, &QVideoSink::videoFrameChanged, this, &VideoThumb::on_frame);
  disconnect(player_, nullptr, this, nullptr);
  player_->stop();
  // The clean-up may run inside the sink's own delivery: both go by deferred deletion,
  // detached so that they outlive neither this widget's destruction nor the event loop.
  MediaPlayer* player = player_;
  QVideoSink* sink = sink_;
  player_ = nullptr;
  sink_ = nullptr;
  player->setParent(nullptr);
  player->deleteLater();
  if (sink) {
    sink->setParent(nullptr);
    sink->deleteLater();
  }
}

void VideoThumb::show_pixmap(const QPixmap& pixmap, int width) {
  setPixmap(pixmap);
  setFixedWidth(width);
  emit shown();
}

void VideoThumb::show_placeholder() {
  setPixmap(placeholder());
  emit shown();
}

void VideoThumb::closeEvent(QCloseEvent* event) {
  cleanup();
  QLabel::closeEvent(event);
}

}  // namespace tvx
