// The media player seam: what an output window asks of the decoder that feeds its
// sink. The program uses FfmpegMediaPlayer (its own decoder); QtMediaPlayer (a
// QMediaPlayer) stays for comparison; tests drive a scripted player that emits the
// same signals and puts frames into the window's sink as a decoder does.
//
// Threads: GUI thread only, like the window that owns it, and so is every signal. The
// frames reach the sink from the decoder's thread; the window's connection hops them.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QVideoSink;

namespace tvx {

struct FrameCounters;
class SoundtrackPosition;

class MediaPlayer : public QObject {
  Q_OBJECT

 public:
  // QMediaPlayer's statuses, in its order.
  enum class Status { NoMedia, Loading, Loaded, Stalled, Buffering, Buffered, EndOfMedia, Invalid };
  Q_ENUM(Status)
  enum class State { Stopped, Playing, Paused };
  Q_ENUM(State)

  using QObject::QObject;
  ~MediaPlayer() override;

  // The sink that receives the decoded frames (the window's, which outlives the player).
  virtual void set_video_sink(QVideoSink* sink) = 0;
  virtual void set_source(const QUrl& url) = 0;
  virtual QUrl source() const = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
  // Whole milliseconds of media time; the duration is 0 until known.
  virtual qint64 position() const = 0;
  virtual qint64 duration() const = 0;
  virtual void set_position(qint64 ms) = 0;
  virtual double playback_rate() const = 0;
  virtual void set_playback_rate(double rate) = 0;
  virtual Status media_status() const = 0;
  virtual State playback_state() const = 0;
  virtual bool is_seekable() const = 0;
  // Whether the loaded media has a sound or a picture track.
  virtual bool has_audio() const = 0;
  virtual bool has_video() const = 0;
  // The last error's text; empty while there is none.
  virtual QString error_string() const = 0;
  // Pictures a second of the loaded picture; 0.0 when not known.
  virtual double frame_rate() const { return 0.0; }
  // The picture follows where its soundtrack stands at its device from now on (null:
  // its own clock). A player that cannot follow a sound ignores it.
  virtual void follow_sound(std::shared_ptr<const SoundtrackPosition> position) { (void)position; }

  // The form of the frames the sink receives. A window that paints RGB32 asks for
  // Rgb32: SDR pictures then come converted on the decoding side, as Format_BGRX8888
  // frames (the bytes of an opaque QImage::Format_RGB32), and the GUI thread only
  // swaps its picture. A player that cannot hands them over as decoded.
  enum class FrameForm { Decoded, Rgb32 };
  virtual void set_frame_form(FrameForm form) { (void)form; }
  // The window's counters, which the player's decoding side adds to.
  virtual void set_frame_counters(std::shared_ptr<FrameCounters> counters) { (void)counters; }

 signals:
  void media_status_changed(tvx::MediaPlayer::Status status);
  void playback_state_changed(tvx::MediaPlayer::State state);
  void position_changed(qint64 ms);
  void duration_changed(qint64 ms);
  void error_occurred(const QString& message);
  // Once per source: the media shows no picture (it has no picture track, or one in
  // which no picture could be decoded); its sound and its clock go on.
  void no_picture();
};

// Makes the media player of one window; the window owns what it returns.
using MediaPlayerMaker = std::function<std::unique_ptr<MediaPlayer>()>;

// The program's maker: an FfmpegMediaPlayer.
std::unique_ptr<MediaPlayer> make_ffmpeg_media_player();
// A QtMediaPlayer, decoding through Qt Multimedia's back-end.
std::unique_ptr<MediaPlayer> make_qt_media_player();

}  // namespace tvx
