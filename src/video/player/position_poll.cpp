#include "video/player/position_poll.h"

#include <algorithm>
#include <exception>

#include "core/models/cue_media.h"

namespace tvx {

double progression_dans_fenetre(double pos_ms, double dur_ms, double start_time, double end_time) {
  const double debut_ms = std::max(0.0, start_time) * 1000.0;
  const double fin_ms = end_time > 0 ? end_time * 1000.0 : dur_ms;
  const double fenetre = fin_ms - debut_ms;
  if (!(fenetre > 0)) {
    return 0.0;
  }
  return std::max(0.0, std::min(1.0, (pos_ms - debut_ms) / fenetre));
}

std::optional<std::string> media_failure(const MediaPlayer& media) {
  const QString error = media.error_string();
  if (!error.isEmpty()) return error.toStdString();
  if (media.media_status() == MediaPlayer::Status::Invalid) return std::string(UNREADABLE_MEDIA);
  return std::nullopt;
}

PositionPoll::PositionPoll(MediaPlayer& media, QObject* timer_parent, std::shared_ptr<VideoCue> progress_cue,
                           PollTrim trim, Callbacks callbacks, std::function<double()> frame_rate)
    : media_(media),
      timer_parent_(timer_parent),
      _poll_cue(std::move(progress_cue)),
      trim_(trim),
      callbacks_(std::move(callbacks)),
      frame_rate_(std::move(frame_rate)) {}

PositionPoll::~PositionPoll() { stop(); }

void PositionPoll::start() {
  _poll_dur_notified = false;
  _poll_end_triggered = false;
  _poll_last_pos.reset();
  _poll_cue->_loops_done = 0;
  _pos_timer = new QTimer(timer_parent_);
  _pos_timer->setInterval(INTERVAL_MS);
  QObject::connect(_pos_timer, &QTimer::timeout, _pos_timer, [this] { _poll_position(); });
  _pos_timer->start();
}

void PositionPoll::stop() {
  if (_pos_timer) {
    _pos_timer->stop();
    // The timer may be stopped from inside its own tick: it goes at the next turn.
    _pos_timer->deleteLater();
  }
  _pos_timer = nullptr;
}

void PositionPoll::_poll_position() {
  // A failing tick ends silently; the next one runs as usual.
  try {
    tick();
  } catch (const std::exception&) {
  }
}

void PositionPoll::tick() {
  if (!_poll_end_triggered && callbacks_.on_error) {
    if (auto why = media_failure(media_)) {
      _poll_end_triggered = true;
      callbacks_.on_error(*why);
      return;
    }
  }
  VideoCue& cue = *_poll_cue;
  const std::int64_t pos = media_.position();
  const std::int64_t dur = media_.duration();
  if (dur > 0) {
    if (!_poll_dur_notified) {
      cue._file_duration = static_cast<double>(dur) / 1000.0;
      _poll_dur_notified = true;
      if (callbacks_.on_duration) {
        callbacks_.on_duration(_poll_cue);
      }
    }
    cue._play_progress = progression_dans_fenetre(static_cast<double>(pos), static_cast<double>(dur),
                                                  trim_.start_time, trim_.end_time);
  }
  cue._play_position_sec = static_cast<double>(pos) / 1000.0;
  if (trim_.loop && _poll_last_pos && pos < *_poll_last_pos - 1000) {
    cue._loops_done = cue._loops_done.load() + 1;
  }
  _poll_last_pos = pos;
  if (_poll_end_triggered) {
    return;
  }
  // The file's end is its last frame, not half a second before it: the whole clip is
  // part of the show.
  const double fps = frame_rate_ ? frame_rate_() : 0.0;
  const double frame_ms = fps > 0 ? 1000.0 / fps : DEFAULT_FRAME_PERIOD_MS;
  const bool trimmed_end = trim_.end_time > 0 && pos >= static_cast<std::int64_t>(trim_.end_time * 1000.0);
  // A looping cue leaves the file's end to the media player's end-of-media report: the
  // back end stops decoding for good when sought in its last frames while it plays.
  const bool file_end = !trim_.loop && dur > 0 && static_cast<double>(pos) >= static_cast<double>(dur) - frame_ms;
  if (!trimmed_end && !file_end) {
    return;
  }
  _poll_end_triggered = true;
  if (trim_.loop) {
    media_.set_position(static_cast<std::int64_t>(trim_.start_time * 1000.0));
    _poll_end_triggered = false;
    if (callbacks_.on_loop) {
      callbacks_.on_loop();
    }
    return;
  }
  if (callbacks_.on_end) {
    callbacks_.on_end();
  } else {
    media_.stop();
  }
}

}  // namespace tvx
