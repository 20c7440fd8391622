/*
 * Adapts QMediaPlayer to the MediaPlayer interface. Calls are forwarded straight to the wrapped
 * player, and its signals come back re-emitted as the interface's own, with Qt's status and state
 * values cast to the matching enums. The casts rely on both sides numbering their values alike.
 */
#include "video/player/qt_media_player.h"

#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QVideoSink>

namespace tvx {

MediaPlayer::~MediaPlayer() = default;

std::unique_ptr<MediaPlayer> make_qt_media_player() { return std::make_unique<QtMediaPlayer>(); }

// The wrapped player is a QObject child of this one, which deletes it.
QtMediaPlayer::QtMediaPlayer() : _player(new QMediaPlayer(this)) {
  // No audio output: the player never plays sound.
  _player->setAudioOutput(nullptr);
  connect(_player, &QMediaPlayer::mediaStatusChanged, this,
          [this](QMediaPlayer::MediaStatus s) { emit media_status_changed(static_cast<Status>(s)); });
  connect(_player, &QMediaPlayer::playbackStateChanged, this,
          [this](QMediaPlayer::PlaybackState s) { emit playback_state_changed(static_cast<State>(s)); });
  connect(_player, &QMediaPlayer::positionChanged, this, &MediaPlayer::position_changed);
  connect(_player, &QMediaPlayer::durationChanged, this, &MediaPlayer::duration_changed);
  // Only the text is passed on; the error code is dropped.
  connect(_player, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error, const QString& text) { emit error_occurred(text); });
}

QtMediaPlayer::~QtMediaPlayer() = default;

// These stop the build if the checked values drift from Qt's, since the casts would then silently
// report a wrong status or state. A value added to either enum needs the same numbering on both
// sides.
static_assert(static_cast<int>(MediaPlayer::Status::Invalid) == QMediaPlayer::InvalidMedia);
static_assert(static_cast<int>(MediaPlayer::Status::EndOfMedia) == QMediaPlayer::EndOfMedia);
static_assert(static_cast<int>(MediaPlayer::State::Paused) == QMediaPlayer::PausedState);

void QtMediaPlayer::set_video_sink(QVideoSink* sink) { _player->setVideoOutput(sink); }
void QtMediaPlayer::set_source(const QUrl& url) { _player->setSource(url); }
QUrl QtMediaPlayer::source() const { return _player->source(); }
void QtMediaPlayer::play() { _player->play(); }
void QtMediaPlayer::pause() { _player->pause(); }
void QtMediaPlayer::stop() { _player->stop(); }
qint64 QtMediaPlayer::position() const { return _player->position(); }
qint64 QtMediaPlayer::duration() const { return _player->duration(); }
void QtMediaPlayer::set_position(qint64 ms) { _player->setPosition(ms); }
double QtMediaPlayer::playback_rate() const { return _player->playbackRate(); }
void QtMediaPlayer::set_playback_rate(double rate) { _player->setPlaybackRate(rate); }
MediaPlayer::Status QtMediaPlayer::media_status() const { return static_cast<Status>(_player->mediaStatus()); }
MediaPlayer::State QtMediaPlayer::playback_state() const {
  return static_cast<State>(_player->playbackState());
}
bool QtMediaPlayer::is_seekable() const { return _player->isSeekable(); }
bool QtMediaPlayer::has_audio() const { return _player->hasAudio(); }
bool QtMediaPlayer::has_video() const { return _player->hasVideo(); }
// The position poll takes any non-empty text here as a failure and reports it in place of the end
// of the cue.
QString QtMediaPlayer::error_string() const { return _player->errorString(); }
// Without this metadata the empty QVariant converts to 0.0, which the interface reads as unknown;
// at 25 frames a second the poll would place the file's end 1000 / 25 = 40 ms before its length.
double QtMediaPlayer::frame_rate() const { return _player->metaData().value(QMediaMetaData::VideoFrameRate).toDouble(); }

}  // namespace tvx
