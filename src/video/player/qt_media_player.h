// The program's media player: a QMediaPlayer without audio output (the soundtrack is
// the audio engine's) decoding into its window's QVideoSink.
#pragma once

#include <memory>

#include "video/player/media_player.h"

class QMediaPlayer;

namespace tvx {

class QtMediaPlayer final : public MediaPlayer {
  Q_OBJECT

 public:
  QtMediaPlayer();
  ~QtMediaPlayer() override;

  void set_video_sink(QVideoSink* sink) override;
  void set_source(const QUrl& url) override;
  QUrl source() const override;
  void play() override;
  void pause() override;
  void stop() override;
  qint64 position() const override;
  qint64 duration() const override;
  void set_position(qint64 ms) override;
  double playback_rate() const override;
  void set_playback_rate(double rate) override;
  Status media_status() const override;
  State playback_state() const override;
  bool is_seekable() const override;
  bool has_audio() const override;
  bool has_video() const override;
  QString error_string() const override;
  double frame_rate() const override;

 private:
  QMediaPlayer* _player;
};

}  // namespace tvx
