/*
 * Runs one text cue in an output window, from its set-up to its finish. The set-up draws the text
 * as a picture, starts the fade-in ramp and arms the hold timer. The hold's timeout and a gradual
 * stop lead into the same fade-out, whose last tick finishes the player with DONE. Stops and
 * refreshes are posted to the GUI thread, where the ramp, the timers and the current fields are
 * used without a lock.
 */
#include "video/image_text/text_player.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/gui_thread.h"
#include "video/image_text/text_image.h"

namespace tvx {

namespace {

constexpr const char* PREFIX = "[TextEngine]";

// Called from the constructor's initialiser list, so a null snapshot or one of another cue type
// throws before the base is built, and the static casts to TextCue that follow rely on it.
const CueSnapshot& checked_text(const CueSnapshot& saved) {
  if (!dynamic_cast<const TextCue*>(saved.get())) throw std::invalid_argument("TextPlayer needs a text cue's snapshot");
  return saved;
}

}  // namespace

// 0.5 s gives 500 / 33 = 15.15, so 15 steps; 0.02 s gives 0.6 and is raised to 1. The negated
// comparison also sends NaN to 1.
int fade_step_count(double duration) {
  const double steps = duration * 1000.0 / FADE_STEP_MS;
  // Compared before the conversion: a huge duration must not overflow the int.
  if (!(steps >= 1.0)) return 1;
  if (steps >= 2147483647.0) return 2147483647;
  return static_cast<int>(steps);
}

// Hands the window's resizes to the player: the text follows its surface's size.
class TextPlayer::ResizeWatch final : public QObject {
 public:
  explicit ResizeWatch(std::weak_ptr<CuePlayer> player) : player_(std::move(player)) {}

  // Only observes: the event still goes on to the widget. The weak pointer makes a resize that
  // comes after the player's end of life a no-op.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      if (auto player = player_.lock()) static_cast<TextPlayer&>(*player).on_window_resized();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::weak_ptr<CuePlayer> player_;
};

void TextPlayer::LaterDelete::operator()(QObject* object) const {
  if (!object) return;
  // Its connections hold the player: they go now, the object on a later pass (it may
  // be delivering the very timeout that dropped it).
  object->disconnect();
  object->deleteLater();
}

// The snapshot is not moved into the base, because surface_id_ and fields_ are still read from it
// afterwards.
TextPlayer::TextPlayer(CuePtr cue, CueSnapshot saved, Services services, FinishCallback on_finish,
                       bool preview_only, RenderText render)
    : CuePlayer(std::move(cue), checked_text(saved), PREFIX, std::move(services), std::move(on_finish), preview_only),
      render_(render ? std::move(render) : RenderText(render_text_image)),
      surface_id_(static_cast<const TextCue&>(*saved).surface_id),
      fields_(saved) {}

TextPlayer::~TextPlayer() = default;

void TextPlayer::stop(bool immediate) {
  if (immediate) {
    CuePlayer::stop();
    return;
  }
  post([](CuePlayer& player) { static_cast<TextPlayer&>(player).fade_out_and_finish(); });
}

void TextPlayer::refresh(CueSnapshot saved) {
  // fields() casts without a check, so a snapshot of another type must not get into fields_.
  if (!dynamic_cast<const TextCue*>(saved.get())) return;
  post([saved = std::move(saved)](CuePlayer& player) {
    auto& self = static_cast<TextPlayer&>(player);
    if (!self._win) return;
    self.fields_ = saved;
    // Forced, since an edit changes the text but usually not the size that render_now compares.
    self.render_now(true);
  });
}

void TextPlayer::setup_steps() {
  OutputCommonMixin& win = open_window();
  win.apply_geometry(*saved());
  win.set_transparent_background(true);
  render_now(true);
  cue()->status = CueStatus::PLAYING;

  const TextCue& f = fields();
  if (f.fade_in > 0.0) {
    // The first tick comes one period after the start; without this the window would show its
    // earlier opacity until then.
    win._cue_opacity = 0.0;
    win.widget()->update();
    _start_fade(0.0, 1.0, f.fade_in);
  }
  bool clamped = false;
  // Without an interval no timer is made, and the text stays until it is stopped.
  if (const std::optional<int> ms = hold_interval_ms(f.hold_time, &clamped)) {
    if (clamped) {
      spdlog::warn("{} durée de maintien {} s trop longue pour un minuteur : ramenée à {} ms", PREFIX, f.hold_time,
                   *ms);
    }
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    auto self = std::static_pointer_cast<TextPlayer>(shared_from_this());
    // The player owns the timer and this connection owns the player; dropping the timer
    // disconnects it and breaks the cycle.
    QObject::connect(timer, &QTimer::timeout, timer, [self] { self->fade_out_and_finish(); });
    _hold_timer.reset(timer);
    timer->start(*ms);
  }
  // The window's size at set-up may still be a default one: the text follows the
  // surface's size as the window takes its place.
  resize_watch_.reset(new ResizeWatch(weak_from_this()));
  win.widget()->installEventFilter(resize_watch_.get());
}

void TextPlayer::render_now(bool force) {
  if (!_win) return;
  const QSize size = _win->_surface_rect().size();
  if (!force && size == rendered_size_) return;
  QImage picture = render_(fields(), size.width(), size.height());
  // Recorded only once the picture is made, so a render that throws is tried again at the next
  // resize.
  rendered_size_ = size;
  _win->set_static_image(picture);
}

void TextPlayer::on_window_resized() {
  assert_gui_thread("TextPlayer::on_window_resized");
  if (closing()) return;
  // This runs inside Qt's event delivery, which exceptions must not cross. After a failure the
  // previous picture stays.
  try {
    render_now(false);
  } catch (const std::exception& e) {
    spdlog::warn("{} {}", PREFIX, e.what());
  }
}

void TextPlayer::_start_fade(double start, double end, double duration, std::function<void()> on_done) {
  assert_gui_thread("TextPlayer::_start_fade");
  _stop_fade_timer();
  ramp_ = Ramp{start, end, fade_step_count(duration), 0, std::move(on_done)};
  auto* timer = new QTimer();
  timer->setInterval(FADE_STEP_MS);
  // The running ramp holds the player: a text taken out of its engine fades out to the end.
  auto self = std::static_pointer_cast<TextPlayer>(shared_from_this());
  QObject::connect(timer, &QTimer::timeout, timer, [self] { self->_tick(); });
  _fade_timer.reset(timer);
  timer->start();
}

void TextPlayer::_stop_fade_timer() {
  ramp_.reset();
  if (_fade_timer) {
    _fade_timer->stop();
    _fade_timer.reset();
  }
}

void TextPlayer::_tick() {
  assert_gui_thread("TextPlayer::_tick");
  if (!ramp_) return;
  // Ending the ramp disconnects the timer, whose closure may hold the last reference to the
  // player.
  auto keep = shared_from_this();
  Ramp& ramp = *ramp_;
  ++ramp.ticks;
  // Progress counts ticks, not elapsed time: tick 3 of 15 gives 0.2, and late ticks lengthen the
  // fade.
  const double t = std::min(1.0, static_cast<double>(ramp.ticks) / ramp.steps);
  if (_win) {
    _win->_cue_opacity = ramp.start + (ramp.end - ramp.start) * t;
    _win->widget()->update();
  }
  if (t >= 1.0) {
    // Moved out first, because stopping the timer destroys the ramp that holds it.
    std::function<void()> done = std::move(ramp.on_done);
    _stop_fade_timer();
    if (done) done();
  }
}

std::optional<int> TextPlayer::fade_steps() const {
  if (!ramp_) return std::nullopt;
  return ramp_->steps;
}

std::optional<int> TextPlayer::hold_interval() const {
  if (!_hold_timer) return std::nullopt;
  return _hold_timer->interval();
}

void TextPlayer::fade_out_and_finish() {
  assert_gui_thread("TextPlayer::fade_out_and_finish");
  if (closing()) return;
  const double fade_out = fields().fade_out;
  if (fade_out > 0.0 && _win) {
    // Starts from the present opacity, so a stop halfway through a fade-in goes down from there
    // without a jump.
    _start_fade(_win->_cue_opacity, 0.0, fade_out, [this] { _finish(CueStatus::DONE); });
  } else {
    _finish(CueStatus::DONE);
  }
}

void TextPlayer::drop_hold_timer() {
  if (_hold_timer) {
    _hold_timer->stop();
    _hold_timer.reset();
  }
}

void TextPlayer::release() noexcept {
  _stop_fade_timer();
  drop_hold_timer();
  // The watch is deleted on a later pass, so it is taken off the widget now to receive no more
  // resizes.
  if (resize_watch_ && _win) _win->widget()->removeEventFilter(resize_watch_.get());
  resize_watch_.reset();
}

}  // namespace tvx
