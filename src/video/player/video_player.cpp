#include "video/player/video_player.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include <spdlog/spdlog.h>

#include "contract/engine_notices.h"
#include "core/gui_thread.h"
#include "core/job_queue.h"
#include "core/models/cuelist.h"
#include "core/stage_order.h"
#include "i18n/i18n.h"
#include "video/player/position_poll.h"

namespace tvx {

namespace {

const VideoCue& as_video(const CueSnapshot& saved) {
  const auto* video = dynamic_cast<const VideoCue*>(saved.get());
  if (video == nullptr) {
    throw std::invalid_argument("VideoPlayer needs the snapshot of a video or stream cue");
  }
  return *video;
}

bool is_stream(const VideoCue& cue) { return dynamic_cast<const StreamCue*>(&cue) != nullptr; }

std::int64_t to_ms(double seconds) { return static_cast<std::int64_t>(seconds * 1000.0); }

// The player's own reasons; the media player's are shown as it gives them.
constexpr const char* NO_FILE = "aucun fichier";
constexpr const char* NO_WINDOW = "aucune fenêtre de sortie";
constexpr const char* NOT_NETWORK = "adresse de flux non réseau";
constexpr const char* LOCAL_ONLY = "une cue vidéo n'ouvre que des fichiers locaux";

QString shown_reason(const std::string& reason) {
  if (reason == NO_FILE) return i18n::tr("aucun fichier");
  if (reason == NO_WINDOW) return i18n::tr("aucune fenêtre de sortie");
  if (reason == NOT_NETWORK) return i18n::tr("adresse de flux non réseau");
  if (reason == LOCAL_ONLY) return i18n::tr("une cue vidéo n'ouvre que des fichiers locaux");
  if (reason == UNREADABLE_MEDIA) return i18n::tr("média illisible");
  return QString::fromStdString(reason);
}

// The notice's template with its two places filled, each once: a file's name is
// shown as it is, even one that looks like a placeholder.
QString fill(const QString& line, const QString& place, const QString& source, const QString& reason) {
  const QString because = QStringLiteral("{raison}");
  QString out;
  for (qsizetype at = 0; at < line.size();) {
    if (line.mid(at, place.size()) == place) {
      out += source;
      at += place.size();
    } else if (line.mid(at, because.size()) == because) {
      out += reason;
      at += because.size();
    } else {
      out += line[at++];
    }
  }
  return out;
}

// Neither credentials nor options (a passphrase) of an address are shown or logged.
std::string clean_address(const std::string& address) {
  return QUrl(QString::fromStdString(address)).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toStdString();
}

// The pictures a player's decoding threads held are freed into those threads' malloc
// arenas, which glibc keeps: a burst of GOs would leave a hundred MB there that the
// next players hardly reuse. A while after the last player closing has gone, what is
// free is handed back to the system, off the GUI thread.
constexpr int TRIM_DELAY_MS = 1000;

#if defined(__GLIBC__)
// The thread that hands the memory back, the application's: made at the first trim,
// stopped and joined with the application object.
class MemoryTrimmer : public QObject {
 public:
  explicit MemoryTrimmer(QObject* parent) : QObject(parent) {}
  void trim() {
    jobs_.post([](JobQueue::Run&) { malloc_trim(0); });
  }

 private:
  JobQueue jobs_{"[VideoEngine] ", "tvx-mem-trim"};
};

// GUI thread.
MemoryTrimmer& trimmer() {
  static QPointer<MemoryTrimmer> made;
  if (!made) made = new MemoryTrimmer(QCoreApplication::instance());
  return *made;
}
#endif

// GUI thread.
void hand_back_freed_memory_soon() {
#if defined(__GLIBC__)
  static bool pending = false;  // GUI thread only
  if (pending || QCoreApplication::instance() == nullptr) {
    return;
  }
  pending = true;
  QTimer::singleShot(TRIM_DELAY_MS, QCoreApplication::instance(), [] {
    pending = false;
    trimmer().trim();
  });
#endif
}

}  // namespace

std::string shown_source(const VideoCue& saved) {
  const std::string& path = saved.file_path;
  if (is_network_url(path)) return clean_address(path);
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();  // a folder
  std::string name = std::filesystem::path(trimmed).filename().string();
  return name.empty() ? CueList::label(saved) : name;
}

QUrl player_source_url(const VideoCue& saved, std::string* why) {
  const std::string& path = saved.file_path;
  // The reasons leave the path out: the failure names the media on its own, without
  // an address's credentials.
  if (is_stream(saved)) {
    if (!is_network_url(path)) {
      *why = NOT_NETWORK;
      return {};
    }
    return QUrl(QString::fromStdString(path));
  }
  if (path.empty()) {
    *why = NO_FILE;
    return {};
  }
  if (is_network_url(path)) {
    *why = LOCAL_ONLY;
    return {};
  }
  return QUrl::fromLocalFile(QString::fromStdString(path));
}

VideoPlayer::VideoPlayer(std::shared_ptr<VideoCue> cue, CueSnapshot saved, Services services,
                         FinishCallback on_finish, DurationCallback on_duration, bool preview_mode,
                         std::shared_ptr<VideoCue> progress_cue, std::shared_ptr<SoundtrackHook> soundtrack,
                         bool preview_only)
    : cue_(std::move(cue)),
      saved_(std::move(saved)),
      stage_(saved_ ? StagePlace::of(*saved_) : nullptr),
      fields_(as_video(saved_)),
      services_(std::move(services)),
      on_finish_(std::move(on_finish)),
      _on_duration_cb(std::move(on_duration)),
      _audio_player(std::move(soundtrack)),
      _preview_mode(preview_mode),
      _preview_only(preview_only),
      _progress_cue(progress_cue != nullptr ? std::move(progress_cue) : cue_) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::start() {
  flags_->set_stop(false);
  flags_->set_pause(false);
  services_.call_in_main([self = shared_from_this()] { self->_setup(); });
}

void VideoPlayer::preload() {
  // A live stream is opened at its GO: prepared ahead, it would hold a connection and
  // show a picture as old as the preparation.
  if (is_stream(fields_)) {
    return;
  }
  services_.call_in_main([self = shared_from_this()] { self->_preload_setup(); });
}

void VideoPlayer::stop(double fade) {
  services_.call_in_main([self = shared_from_this(), fade] { self->_do_stop(fade); });
}

void VideoPlayer::stop_keeping_picture() {
  services_.call_in_main([self = shared_from_this()] {
    if (self->_closing) return;
    self->hold_picture_ = true;
    self->_do_stop(0.0);
  });
}

void VideoPlayer::release_held_picture() {
  services_.call_in_main([self = shared_from_this()] {
    if (auto win = std::exchange(self->held_win_, nullptr)) self->release_window(std::move(win));
  });
}

void VideoPlayer::when_begun(std::function<void()> begun) {
  if (begun_told_ || _closing) {
    begun_told_ = true;
    if (begun) begun();
    return;
  }
  on_begun_ = std::move(begun);
}

void VideoPlayer::tell_begun() {
  if (std::exchange(begun_told_, true)) return;
  if (auto begun = std::exchange(on_begun_, nullptr)) begun();
}

void VideoPlayer::mark_playing() {
  // The flag read under the status lock: a pause given meanwhile on another thread
  // writes its status after this one, or is seen here.
  std::lock_guard lock(status_mutex_);
  if (!ended_) cue_->status = flags_->paused() ? CueStatus::PAUSED : CueStatus::PLAYING;
}

void VideoPlayer::fade_out_sound(double seconds) {
  services_.call_in_main([self = shared_from_this(), seconds] {
    if (!self->_closing && self->started_ && self->_audio_player != nullptr && seconds > 0) {
      self->_audio_player->fade_stop(seconds);
    }
  });
}

void VideoPlayer::pause() {
  flags_->set_pause(true);
  services_.call_in_main([self = shared_from_this()] {
    if (self->_win) {
      self->_win->media().pause();
    }
  });
  write_status(CueStatus::PAUSED);
}

void VideoPlayer::resume() {
  flags_->set_pause(false);
  services_.call_in_main([self = shared_from_this()] {
    if (self->_win) {
      self->_win->media().play();
    }
  });
  write_status(CueStatus::PLAYING);
}

void VideoPlayer::write_status(CueStatus status) {
  std::lock_guard lock(status_mutex_);
  if (!ended_) cue_->status = status;
}

std::shared_ptr<PlayerWindow> VideoPlayer::open_window(const WindowRequest& request) {
  auto win = services_.open_window(*saved_, request);
  if (win == nullptr) {
    throw std::runtime_error(NO_WINDOW);
  }
  return win;
}

void VideoPlayer::_preload_setup() {
  assert_gui_thread("VideoPlayer::_preload_setup");
  if (_closing || started_) {
    return;  // dropped, or taken by a GO, before its turn came
  }
  try {
    std::string why;
    const QUrl url = player_source_url(fields_, &why);
    if (url.isEmpty()) {
      throw std::runtime_error(why);
    }
    _win = open_window(WindowRequest{false, _preview_only, {}});
    std::weak_ptr<VideoPlayer> weak = weak_from_this();
    _win->when_stage_misfits([weak] {
      if (auto self = weak.lock()) self->prepare_again();
    });
    _win->hide();
    _win->apply_geometry(*saved_);
    // Listening before the source is set: a media player that cannot open it may say
    // so inside set_source, and what it says is kept for the GO that takes the player.
    connect_media(_win->media());
    _win->media().set_source(url);
    _preloaded = true;
  } catch (const std::exception& e) {
    spdlog::warn("[VideoEngine] preload_setup erreur: {} ({})", e.what(), shown_source(fields_));
    if (_win) {
      for (const auto& connection : connections_) {
        QObject::disconnect(connection);
      }
      connections_.clear();
      release_window(std::exchange(_win, nullptr));
    }
  }
}

void VideoPlayer::drop_prepared_window() {
  for (const auto& connection : connections_) {
    QObject::disconnect(connection);
  }
  connections_.clear();
  release_window(std::exchange(_win, nullptr));
  _preloaded = false;
}

void VideoPlayer::prepare_again_unless(const std::function<bool(const PlayerWindow&)>& fits) {
  assert_gui_thread("VideoPlayer::prepare_again_unless");
  if (_closing || started_ || !_preloaded || !_win || preload_failure_) return;
  if (!fits || !fits(*_win)) prepare_again();
}

void VideoPlayer::prepare_again() {
  assert_gui_thread("VideoPlayer::prepare_again");
  // A failed preparation stays as it is: the GO that takes it tells the failure.
  if (_closing || started_ || !_preloaded || !_win || preload_failure_) return;
  drop_prepared_window();
  _preload_setup();
}

void VideoPlayer::_setup() {
  assert_gui_thread("VideoPlayer::_setup");
  // Stopped between its GO and this turn (a Stop All right after GO): the run has
  // ended already, so nothing is opened for it.
  if (_closing) {
    return;
  }
  started_ = true;
  // One end for every failure: the sound stops, the window goes, the callback runs
  // once, and a media error the back end reports later finds the player finished.
  try {
    setup_steps();
  } catch (const std::exception& e) {
    fail(e.what(), std::string("[VideoEngine] _setup erreur: ") + e.what() + " (" + shown_source(fields_) + ")");
  } catch (...) {
    fail("erreur inconnue", "[VideoEngine] _setup erreur: erreur inconnue (" + shown_source(fields_) + ")");
  }
}

void VideoPlayer::media_failed(const std::string& reason) {
  fail(reason, "[VideoEngine] Erreur: " + reason + " (" + shown_source(fields_) + ")");
}

void VideoPlayer::fail(const std::string& reason, const std::string& log_line) {
  if (_closing) {
    return;  // ended already: one end, one line
  }
  spdlog::error("{}", log_line);
  if (services_.notices) {
    const QString source = QString::fromStdString(shown_source(fields_));
    const QString line =
        is_stream(fields_)
            ? fill(i18n::tr("Impossible de lire le flux « {adresse} » : {raison}"), "{adresse}", source, shown_reason(reason))
            : fill(i18n::tr("Impossible de lire la vidéo « {fichier} » : {raison}"), "{fichier}", source,
                   shown_reason(reason));
    services_.notices->post(line.toStdString());
  }
  _finish(CueStatus::ERROR);
}

void VideoPlayer::setup_steps() {
  std::string why;
  const QUrl url = player_source_url(fields_, &why);
  if (url.isEmpty()) {
    throw std::runtime_error(why);
  }
  bool reuse = _preloaded && _win != nullptr;
  if (reuse) _win->set_stage_place(stage_);
  if (reuse && !preload_failure_ && (!_win->may_show_now() || !_win->made_as_now(*saved_))) {
    // Made opaque on an empty stage that shows a picture now, or that an earlier GO's
    // picture is still to come under: a translucent window takes its place. Made
    // before its surface was edited (another mask, size or output, the surface gone):
    // the GO shows the surface as it is now, as a cold GO would.
    drop_prepared_window();
    reuse = false;
  }
  if (reuse && preload_failure_) {
    media_failed(*preload_failure_);  // prepared, and found unreadable meanwhile
    return;
  }
  std::weak_ptr<VideoPlayer> weak = weak_from_this();
  auto on_close = [weak] {
    if (auto self = weak.lock()) {
      self->_on_user_close();
    }
  };
  if (!reuse) {
    _win = open_window(WindowRequest{_preview_mode, _preview_only, on_close, true, stage_});
  }
  // Held to the end of the set-up: any call below may end the run from inside (the
  // media player reporting an error, the window closed), which lets go of `_win`.
  // After each, an ended run goes no further: its end's status stands.
  const std::shared_ptr<PlayerWindow> win = _win;
  if (!reuse) {
    win->apply_geometry(*saved_);
  } else {
    win->set_on_close(on_close);
  }
  if (_closing) {
    return;
  }
  MediaPlayer& media = win->media();
  if (reuse) {
    if (auto failure = media_failure(media)) {
      media_failed(*failure);
      return;
    }
  }

  // A stream plays from where it is: its sound starts there too.
  const bool stream = is_stream(fields_);
  const double start_at = stream ? 0.0 : fields_.start_time;
  start_at_ = start_at;
  if (_audio_player) {
    // The picture keeps to the sound's own clock, which is the device's: it waits on
    // its first picture for the sound, which starts once that picture is out.
    media.follow_sound(_audio_player->position());
    _audio_player->set_on_lost([weak, call = services_.call_in_main] {
      call([weak] {
        if (auto self = weak.lock()) self->sound_lost();
      });
    });
  }

  if (!reuse) {
    connect_media(media);
    media.set_source(url);
  } else {
    win->show_and_raise();
  }
  if (_closing) {
    return;
  }

  if (start_at > 0) {
    seek_ms_ = to_ms(start_at);
    const auto loaded = media.media_status();
    if (reuse && (loaded == MediaPlayer::Status::Loaded || loaded == MediaPlayer::Status::Buffered)) {
      // Loaded ahead of GO: no further status may come before the first frame shows.
      media.set_position(seek_ms_);
      if (_closing) {
        return;
      }
    } else {
      seek_pending_ = true;
    }
  }

  const double rate = fields_.playback_rate;
  media.set_playback_rate(rate > 0 || rate < 0 ? rate : 1.0);
  if (_closing) {
    return;
  }

  // A pause that came before the set-up ran holds the picture as it holds the sound.
  if (flags_->paused()) {
    media.pause();
    if (_closing) {
      return;
    }
  }
  // The clock and the sound start when the first picture is out: it shows for its whole
  // length, however late the media opened or the window painted.
  win->when_first_picture_shown([weak] {
    if (auto self = weak.lock()) self->begin_playing();
  });
  if (_closing) {
    return;
  }
  if (no_picture_) {
    tell_no_picture();
  } else {
    const auto loaded = media.media_status();
    if (loaded == MediaPlayer::Status::Loaded || loaded == MediaPlayer::Status::Buffered) arm_begin_limit();
  }
  if (_closing) {
    return;
  }
  {
    // The flag read again with the status: a pause or a resume given meanwhile on
    // another thread has its status written after this one, or is seen here; its
    // picture command reaches the GUI thread after the set-up.
    // A run whose media is still opening stays LOADING: a file refused at its opening
    // never shows as playing before its error.
    const auto loaded = media.media_status();
    const bool open = begun_ || loaded == MediaPlayer::Status::Loaded || loaded == MediaPlayer::Status::Buffered;
    std::lock_guard lock(status_mutex_);
    if (!ended_) {
      cue_->status = flags_->paused() ? CueStatus::PAUSED : open ? CueStatus::PLAYING : CueStatus::LOADING;
    }
  }

  PositionPoll::Callbacks callbacks;
  callbacks.on_duration = _on_duration_cb;
  callbacks.on_end = [weak] {
    if (auto self = weak.lock()) {
      self->_on_natural_end();
    }
  };
  callbacks.on_loop = [weak] {
    if (auto self = weak.lock()) {
      self->sound_loops_back();
    }
  };
  callbacks.on_error = [weak](const std::string& failure) {
    if (auto self = weak.lock()) {
      self->media_failed(failure);
    }
  };
  PlayerWindow* raw = win.get();
  poll_ = std::make_unique<PositionPoll>(media, win->qobject(), _progress_cue,
                                         PollTrim{fields_.start_time, fields_.end_time, fields_.loop},
                                         std::move(callbacks), [raw] { return raw->frame_rate(); });
  poll_->start();

  if (_preview_monitor) {
    try {
      _preview_monitor->notify_player_started();
    } catch (const std::exception&) {
    }
  }
}

void VideoPlayer::connect_media(MediaPlayer& media) {
  // The window is the context: the handlers run on the GUI thread and go with it.
  QObject* context = _win->qobject();
  std::weak_ptr<VideoPlayer> weak = weak_from_this();
  connections_.push_back(QObject::connect(&media, &MediaPlayer::playback_state_changed, context,
                                          [weak](MediaPlayer::State state) {
                                            if (auto self = weak.lock()) self->_on_state_changed(state);
                                          }));
  connections_.push_back(QObject::connect(&media, &MediaPlayer::media_status_changed, context,
                                          [weak](MediaPlayer::Status status) {
                                            if (auto self = weak.lock()) {
                                              self->_on_media_status(status);
                                              self->_seek_on_status(status);
                                            }
                                          }));
  connections_.push_back(QObject::connect(&media, &MediaPlayer::error_occurred, context,
                                          [weak](const QString& msg) {
                                            if (auto self = weak.lock()) self->_on_error(msg);
                                          }));
  connections_.push_back(QObject::connect(&media, &MediaPlayer::no_picture, context, [weak] {
    if (auto self = weak.lock()) self->_on_no_picture();
  }));
}

void VideoPlayer::begin_playing() {
  if (_closing || begun_ || !_win) {
    return;
  }
  begun_ = true;
  if (started_) mark_playing();
  if (_audio_player) {
    _audio_player->start(cue_, saved_, flags_, start_at_);
  }
  if (!flags_->paused()) {
    _win->media().play();
  }
  tell_begun();
}

void VideoPlayer::arm_begin_limit() {
  if (begun_ || begin_limit_armed_ || !_win) {
    return;
  }
  begin_limit_armed_ = true;
  QTimer::singleShot(BEGIN_LIMIT_MS, _win->qobject(), [weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self || self->_closing || self->begun_) return;
    spdlog::info("[VideoEngine] première image pas encore montrée {} ms après l'ouverture : la lecture part sans "
                 "l'attendre ({})",
                 BEGIN_LIMIT_MS, shown_source(self->fields_));
    self->begin_playing();
  });
}

void VideoPlayer::_on_no_picture() {
  if (_closing) {
    return;
  }
  no_picture_ = true;
  if (started_) {
    tell_no_picture();
  }
}

void VideoPlayer::tell_no_picture() {
  if (!std::exchange(no_picture_told_, true)) {
    spdlog::warn("[VideoEngine] Aucune image dans la vidéo : seul son son est joué ({})", shown_source(fields_));
    if (services_.notices) {
      const QString line = i18n::tr("La vidéo « {fichier} » n'a aucune image : seul son son est joué");
      services_.notices->post(
          fill(line, "{fichier}", QString::fromStdString(shown_source(fields_)), QString()).toStdString());
    }
  }
  begin_playing();
}

void VideoPlayer::sound_lost() {
  if (_closing || !started_) {
    return;
  }
  spdlog::warn("[VideoEngine] Son perdu avec sa sortie : la cue {} s'arrête en erreur ({})", CueList::label(*saved_),
               shown_source(fields_));
  _finish(CueStatus::ERROR);
}

void VideoPlayer::_seek_on_status(MediaPlayer::Status status) {
  if (status != MediaPlayer::Status::Loaded && status != MediaPlayer::Status::Buffered &&
      status != MediaPlayer::Status::EndOfMedia) {
    return;
  }
  if (started_ && !_closing && status != MediaPlayer::Status::EndOfMedia) {
    mark_playing();
    arm_begin_limit();
  }
  if (!seek_pending_ || !_win) {
    return;
  }
  seek_pending_ = false;
  _win->media().set_position(seek_ms_);
}

void VideoPlayer::sound_loops_back() {
  // Every pass has its sound: the soundtrack goes back with the picture.
  if (_audio_player && !_closing) {
    _audio_player->seek(std::max(0.0, fields_.start_time));
  }
}

void VideoPlayer::loop_back() {
  // The back end ignores a play given inside its own end-of-media report, and reports
  // both the stop and the end: the pass restarts once, at the next turn.
  if (loop_pending_) {
    return;
  }
  loop_pending_ = true;
  QTimer::singleShot(0, _win->qobject(), [weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) {
      return;
    }
    self->loop_pending_ = false;
    if (self->_closing || !self->_win) {
      return;
    }
    MediaPlayer& media = self->_win->media();
    media.set_position(to_ms(self->fields_.start_time));
    media.play();
    self->sound_loops_back();
  });
}

void VideoPlayer::_on_media_status(MediaPlayer::Status status) {
  if (_closing || !started_ || status != MediaPlayer::Status::EndOfMedia) {
    return;
  }
  if (_win) {
    if (auto failure = media_failure(_win->media())) {
      media_failed(*failure);  // a media player in error ends in error, however it says so
      return;
    }
  }
  if (!fields_.loop) {
    _finish(CueStatus::DONE);
  } else if (_win) {
    loop_back();
  }
}

void VideoPlayer::_on_state_changed(MediaPlayer::State state) {
  if (_closing || !started_ || !_win || state != MediaPlayer::State::Stopped) {
    return;
  }
  if (auto failure = media_failure(_win->media())) {
    media_failed(*failure);
    return;
  }
  // The back end stops before it reports the end of the media: a looping cue goes on
  // whether or not it is trimmed (its trimmed end may lie past the file's end).
  if (fields_.loop) {
    loop_back();
  } else {
    _finish(CueStatus::DONE);
  }
}

void VideoPlayer::_on_error(const QString& msg) {
  if (_closing) {
    return;
  }
  const std::string reason = msg.isEmpty() ? std::string(UNREADABLE_MEDIA) : msg.toStdString();
  if (!started_) {
    // Prepared ahead of GO: the GO that takes the player ends there at once.
    if (!preload_failure_) {
      preload_failure_ = reason;
      spdlog::warn("[VideoEngine] preload_setup erreur: {} ({})", reason, shown_source(fields_));
    }
    return;
  }
  media_failed(reason);
}

void VideoPlayer::set_on_finish(FinishCallback on_finish) {
  if (_closing) {
    // A prepared player stopped before the GO that took it could hand it its finish:
    // that run has ended, and its caller hears so once.
    if (on_finish) {
      try {
        on_finish(cue_);
      } catch (const std::exception& e) {
        spdlog::error("[VideoEngine] fin du cue : {}", e.what());
      }
    }
    return;
  }
  on_finish_ = std::move(on_finish);
}

void VideoPlayer::_on_user_close() { _finish(CueStatus::DONE); }

void VideoPlayer::_on_natural_end() { _finish(CueStatus::DONE); }

void VideoPlayer::_do_stop(double fade) {
  if (_closing) {
    return;
  }
  const bool fading = fade > 0 && started_ && _audio_player != nullptr;
  if (fading) {
    _audio_player->fade_stop(fade);
  } else {
    flags_->set_stop(true);
  }
  _finish(CueStatus::DONE, fading);
}

void VideoPlayer::_finish(CueStatus status, bool sound_fading) {
  assert_gui_thread("VideoPlayer::_finish");
  if (_closing) {
    return;
  }
  _closing = true;
  if (!sound_fading) {
    flags_->set_stop(true);
  }
  {
    // The end's status is the last this run writes: a pause or a resume racing it on
    // another thread finds the run ended.
    std::lock_guard lock(status_mutex_);
    ended_ = true;
    // A player that never started (a preload the engine dropped) leaves the cue alone:
    // the cue may be playing in another player by now.
    if (started_) {
      _progress_cue->_play_progress = 0.0;
      _progress_cue->_play_position_sec = -1.0;
      cue_->_play_progress = 0.0;
      cue_->_play_position_sec = -1.0;
      cue_->status = status;
    }
  }
  if (auto win = std::exchange(_win, nullptr)) {
    if (poll_) {
      poll_->stop();
    }
    try {
      win->stop_conversion();
    } catch (const std::exception&) {
    }
    if (!hold_picture_) {
      try {
        win->clear_picture();
      } catch (const std::exception&) {
      }
    }
    if (_preview_monitor) {
      try {
        _preview_monitor->notify_player_stopped();
      } catch (const std::exception&) {
      }
    }
    win->set_on_close({});
    // What the clean-up makes the media player report reaches no handler.
    for (const auto& connection : connections_) {
      QObject::disconnect(connection);
    }
    connections_.clear();
    if (hold_picture_) {
      // Its last picture stays; the media stops decoding under it.
      try {
        win->media().pause();
      } catch (const std::exception&) {
      }
      held_win_ = std::move(win);
      QTimer::singleShot(HOLD_LIMIT_MS, QCoreApplication::instance(),
                         [self = shared_from_this()] { self->release_held_picture(); });
    } else {
      release_window(std::move(win));
    }
  }
  tell_begun();
  if (auto on_finish = std::exchange(on_finish_, nullptr)) {
    try {
      on_finish(cue_);
    } catch (const std::exception& e) {
      spdlog::error("[VideoEngine] fin du cue : {}", e.what());
    }
  }
  _on_duration_cb = nullptr;
  _audio_player = nullptr;
  _preview_monitor = nullptr;
  // What the finished run still holds goes once the window is gone.
  QTimer::singleShot(RELEASE_DELAY_MS, QCoreApplication::instance(), [self = shared_from_this()] {
    self->poll_.reset();
  });
}

void VideoPlayer::release_window(std::shared_ptr<PlayerWindow> win) {
  QObject* context = win->qobject();
  // The finish may run inside a signal of this very window or its media player:
  // nothing is stopped, hidden or closed before that call has returned.
  QTimer::singleShot(0, context, [w = std::move(win)]() mutable { _deferred_cleanup(std::move(w)); });
}

void VideoPlayer::_deferred_cleanup(std::shared_ptr<PlayerWindow> w) {
  try {
    w->media().stop();
  } catch (const std::exception&) {
  }
  try {
    w->media().set_source(QUrl());
  } catch (const std::exception&) {
  }
  try {
    w->hide();
  } catch (const std::exception&) {
  }
  QObject* context = w->qobject();
  QTimer::singleShot(CLOSE_DELAY_MS, context, [w = std::move(w)] { _close_win(w); });
}

void VideoPlayer::_close_win(const std::shared_ptr<PlayerWindow>& w) {
  try {
    w->release_buffers();
    w->close_and_delete();
  } catch (const std::exception&) {
  }
  hand_back_freed_memory_soon();
}

}  // namespace tvx
