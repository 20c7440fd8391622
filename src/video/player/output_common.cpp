#include "video/player/output_common.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVideoSink>
#include <QWindow>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/gui_thread.h"
#include "ui/toolkit/output_window.h"
#include "video/decoder/picture_conversion.h"
#include "video/mapping/image_mask.h"
#include "video/player/cue_geometry.h"
#include "video/player/frame_conversion.h"
#include "video/player/surfaces.h"

namespace tvx {

namespace {

// The cue windows shown on their outputs, lowest first. GUI thread.
std::vector<OutputCommonMixin*>& layers() {
  static std::vector<OutputCommonMixin*> shown;
  return shown;
}

// The windows made unseen ahead of their GO, told when the stage changes. GUI thread.
std::vector<OutputCommonMixin*>& unseen_windows() {
  static std::vector<OutputCommonMixin*> unseen;
  return unseen;
}

// A surface that covers the whole window and lays its black there: an opaque window
// over it paints every pixel a translucent one would.
bool covers_window(const VideoSurface* surface, QSize window) {
  return surface && surface->bg_black && stored_surface_rect(*surface).contains(QRect(QPoint(0, 0), window));
}

// The backing store made and every page of it written while the window is unseen: its
// first paint at the GO neither makes the shared image nor faults its pages in.
void warm_backing_store(QWidget* widget, bool opaque) {
  QBackingStore* store = widget->backingStore();
  const QWindow* window = widget->windowHandle();
  const QRect all(QPoint(0, 0), widget->size());
  if (!store || !window || window->surfaceType() != QSurface::RasterSurface || all.isEmpty()) return;
  if (store->size() != all.size()) store->resize(all.size());
  store->beginPaint(QRegion(all));
  if (QPaintDevice* device = store->paintDevice()) {
    QPainter painter(device);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(all, opaque ? QColor(Qt::black) : QColor(Qt::transparent));
  }
  store->endPaint();
}

}  // namespace

TestPatterns::~TestPatterns() = default;

PreviewFrame::PreviewFrame(int x, int y, int w, int h)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(x - PREVIEW_BORDER, y - PREVIEW_BORDER, w + 2 * PREVIEW_BORDER, h + 2 * PREVIEW_BORDER);
  show();
}

void PreviewFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QColor(PREVIEW_FRAME_COLOUR));
  // Nested one-pixel outlines; the inside stays unpainted so the preview shows through.
  for (int i = 0; i < PREVIEW_BORDER; ++i) painter.drawRect(i, i, width() - 1 - 2 * i, height() - 1 - 2 * i);
}

OutputCommonMixin::OutputCommonMixin(QWidget* self, OutputWindowServices services)
    : _widget(self), _services(std::move(services)), _counters(std::make_shared<FrameCounters>()) {
  assert_gui_thread("OutputCommonMixin");
  if (!_services.screens) _services.screens = app_screens();
}

OutputCommonMixin::~OutputCommonMixin() {
  std::erase(unseen_windows(), this);
  leave_layers();
  if (_preview_frame) delete _preview_frame.data();
}

const Screens& OutputCommonMixin::screens() const { return *_services.screens; }

QImage OutputCommonMixin::render_preview(int vw, int vh) {
  if (vw <= 0 || vh <= 0) return {};
  QImage layer(vw, vh, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  return layer;
}

void OutputCommonMixin::_init_cue_geometry(std::shared_ptr<const VideoSurface> surface,
                                           std::function<void()> on_close, bool preview,
                                           bool preview_only) {
  _preview_only = preview_only;
  // A preview shown as an ordinary window maps its surface into its own area.
  _windowed = preview && !preview_only;
  _on_close_cb = std::move(on_close);
  _surface = std::move(surface);
  prepare_surface_mask(preview, preview_only);
  _cue_scale_x = _cue_scale_y = 100.0;
  _cue_pos_x = _cue_pos_y = 0;
  _cue_rot_x = _cue_rot_y = _cue_rot_z = 0.0;
  _cue_opacity = 1.0;
  _cue_fullscreen = true;
  _geometry = OutputGeometry{};
  _cue_fx_enabled = false;
  _cue_fx_type = FX_NONE;
  _cue_fx_params = OrderedMap<double>{};
  _cached_overscan = 1.0;
  set_current_image(QImage());
  _current_image_raw = QImage();
  _preview_frame = nullptr;
  _pos_timer = nullptr;
  _frame_en_attente.reset();
  _frames_coupees = false;
}

void OutputCommonMixin::_setup_media_pipeline(MediaPlayer::FrameForm form) {
  _player = _services.make_media_player ? _services.make_media_player() : make_ffmpeg_media_player();
  _sink = new QVideoSink(_widget);
  // Sound never plays here: the soundtrack is the audio engine's.
  _player->set_video_sink(_sink);
  _player->set_frame_form(form);
  _player->set_frame_counters(_counters);
  // Automatic connection: a sink that signals from a decoder thread is queued here.
  QObject::connect(_sink, &QVideoSink::videoFrameChanged, _widget,
                   [this](const QVideoFrame& frame) { _on_frame(frame); });
}

void OutputCommonMixin::_place_output_window(int screen_index, const std::optional<QRect>& screen_rect,
                                             bool preview, bool preview_only, bool prepared) {
  if (preview_only) {
    // One pixel far outside every screen: shown for Qt, seen by nobody, and never
    // given the keyboard, which a window manager hands to a window that shows.
    _widget->setAttribute(Qt::WA_ShowWithoutActivating);
    _widget->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    _widget->setGeometry(-9999, -9999, 1, 1);
    _widget->showNormal();
    ui::mark_output_window(_widget);
    return;
  }
  if (preview) {
    const QRect main = screens().primary_geometry();
    if (main.isNull()) throw NoScreenError();
    const int x = main.right() - PREVIEW_W - 20;
    const int y = main.bottom() - PREVIEW_H - 60;
    _widget->setGeometry(x, y, PREVIEW_W, PREVIEW_H);
    _widget->show();
    _widget->raise();
    _preview_frame = new PreviewFrame(x, y, PREVIEW_W, PREVIEW_H);
    return;
  }
  place_real_output(screen_index, screen_rect, prepared);
}

void OutputCommonMixin::place_real_output(int screen_index, const std::optional<QRect>& screen_rect,
                                          bool prepared) {
  // No screen: an error for the window's maker, never an index into an empty list.
  const QRect geo = clamped_screen_geometry(screens(), screen_index);
  _on_output = true;
  ui::mark_output_window(_widget);
  _output_rect = screen_rect.value_or(geo);
  _output_spans = screen_rect.has_value();
  _opaque = _opaque_when_alone && covers_window(_surface.get(), _output_rect.size()) && !area_taken() &&
            !earlier_to_come();
  if (!_opaque) _widget->setAttribute(Qt::WA_TranslucentBackground);
  // Opaque, its paint covers every pixel: Qt lays no background under it first.
  _widget->setAttribute(Qt::WA_OpaquePaintEvent, _opaque);
  // Showing an output never takes the keyboard from the operator's window.
  _widget->setAttribute(Qt::WA_ShowWithoutActivating);
  _widget->setAutoFillBackground(false);
  // Shown all the same, so that the toolkit sets the window up (a GPU window's context),
  // but kept off the screen until its GO.
  _held_unseen = prepared;
  if (prepared) {
    _widget->setAttribute(Qt::WA_DontShowOnScreen);
    show_output_window(_widget, _output_rect, _output_spans);
  } else {
    show_in_place();
  }
  if (prepared) {
    unseen_windows().push_back(this);
    warm_backing_store(_widget, _opaque);
  }
}

void OutputCommonMixin::move_to_output(int screen_index, const std::optional<QRect>& screen_rect) {
  assert_gui_thread("OutputCommonMixin::move_to_output");
  if (!_on_output || _closed || _held_unseen) return;
  const QRect rect = screen_rect.value_or(clamped_screen_geometry(screens(), screen_index));
  const bool spans = screen_rect.has_value();
  if (rect == _output_rect && spans == _output_spans) return;
  _output_rect = rect;
  _output_spans = spans;
  if (!_widget->isVisible()) return;
  // A full-screen window keeps its screen while it is mapped: it goes unmapped.
  _widget->hide();
  show_in_place();
}

bool OutputCommonMixin::may_show_now() const { return !_opaque || (!area_taken() && !earlier_to_come()); }

void OutputCommonMixin::set_stage_place(std::shared_ptr<StagePlace> place) {
  _stage = std::move(place);
  // A preview is on no output: no later GO's window waits for it.
  if (_stage && (_preview_only || _windowed)) _stage->settle();
}

bool OutputCommonMixin::earlier_to_come() const {
  // Without a GO's place the window shows above everything: any GO still to show is earlier.
  return StagePlace::earlier_waiting(_stage ? _stage->order() : UINT64_MAX);
}

bool OutputCommonMixin::misfits_stage() const {
  if (!_held_unseen || _closed) return false;
  const bool taken = area_taken();
  if (_opaque) return taken;
  // Made translucent for an earlier GO's picture still to come: it fits until that shows.
  return !taken && !earlier_to_come() && _opaque_when_alone && covers_window(_surface.get(), _output_rect.size());
}

void OutputCommonMixin::stage_changed() {
  static bool posted = false;
  if (unseen_windows().empty() || std::exchange(posted, true)) return;
  // After the turn: a window shown or hidden inside a GO's set-up is remade after it.
  QTimer::singleShot(0, QCoreApplication::instance(), [] {
    posted = false;
    const std::vector<OutputCommonMixin*> unseen = unseen_windows();
    for (OutputCommonMixin* window : unseen) {
      // An earlier call may have let this one go.
      if (std::find(unseen_windows().begin(), unseen_windows().end(), window) == unseen_windows().end()) continue;
      if (window->_on_misfit && window->misfits_stage()) window->_on_misfit();
    }
  });
}

void OutputCommonMixin::show_on_output() {
  _first_paint_pending = _frame_en_attente.has_value();
  if (std::exchange(_held_unseen, false)) {
    std::erase(unseen_windows(), this);
    _widget->hide();
    _widget->setAttribute(Qt::WA_DontShowOnScreen, false);
  }
  show_in_place();
}

std::vector<OutputCommonMixin*> OutputCommonMixin::later_on_area() const {
  std::vector<OutputCommonMixin*> later;
  for (OutputCommonMixin* other : layers()) {
    if (other == this || other->_stage_order <= _stage_order || other->_held_unseen) continue;
    if (other->_output_rect.intersects(_output_rect)) later.push_back(other);
  }
  return later;
}

void OutputCommonMixin::show_in_place() {
  _stage_order = _stage ? _stage->order() : StagePlace::next_order();
  const std::vector<OutputCommonMixin*> later = later_on_area();
  if (later.empty()) {
    show_output_window(_widget, _output_rect, _output_spans);
    return;
  }
  // Stacked while unmapped, so that it maps under the later GOs' windows: mapping keeps
  // the stacking order, and no picture of it is ever composed over theirs.
  _widget->winId();
  _widget->raise();
  for (OutputCommonMixin* above : later) above->_widget->raise();
  show_output_window(_widget, _output_rect, _output_spans, false);
  // A window manager may put a window on top when it maps it.
  for (OutputCommonMixin* above : later) above->_widget->raise();
}

void OutputCommonMixin::when_first_picture_shown(std::function<void()> shown) {
  if (_first_picture_shown) {
    if (shown) shown();
    return;
  }
  _on_first_picture = std::move(shown);
}

void OutputCommonMixin::first_picture_shown() {
  if (std::exchange(_first_picture_shown, true)) return;
  auto shown = std::exchange(_on_first_picture, nullptr);
  if (!shown) return;
  // After this turn: a paint's flush reaches the screen first, and whoever is told
  // never runs inside the window's paint or the media's frame hand-off.
  QTimer::singleShot(0, _widget, std::move(shown));
}

void OutputCommonMixin::prepare_surface_mask(bool preview, bool preview_only) {
  try {
    const SharedMaskText text = shared_mask_text(_surface);
    if (!text) return;
    // A preview-only window's layer takes the monitor's size: only the picture is
    // decoded ahead.
    if (preview_only) {
      prepare_mask(text);
      return;
    }
    const QRect rect = preview ? preview_surface_rect(*_surface, QSize(PREVIEW_W, PREVIEW_H))
                               : stored_surface_rect(*_surface);
    _mask_readiness = prepare_mask_layer(text, rect.width(), rect.height());
    if (!_mask_readiness) return;
    _mask_readiness->when_ready([alive = std::weak_ptr<int>(_alive), self = this] {
      QCoreApplication* app = QCoreApplication::instance();
      if (!app) return;
      QMetaObject::invokeMethod(
          app,
          [alive, self] {
            if (alive.lock()) self->_on_mask_ready();
          },
          Qt::QueuedConnection);
    });
  } catch (...) {
    // An unreadable surface is the renderer's to report.
    _mask_readiness.reset();
  }
}

bool OutputCommonMixin::_mask_pending() {
  if (!_mask_readiness) return false;
  if (!_mask_readiness->ready()) return true;
  _mask_readiness.reset();
  return false;
}

void OutputCommonMixin::_on_mask_ready() {
  _mask_readiness.reset();
  if (_frame_en_attente && std::exchange(_show_at_first_picture, false)) show_on_output();
  _widget->update();
}

void OutputCommonMixin::_on_frame(const QVideoFrame& frame) {
  if (_frames_coupees || !frame.isValid()) return;

  // Either way a frame goes unshown: the one that came too soon, or the one it replaces.
  if (_first_paint_pending || _frame_en_attente) FrameCounters::add(_counters->dropped);
  if (_first_paint_pending) return;
  // A frame still pending is dropped unconverted: only the newest is shown.
  _frame_en_attente = frame;
  if (_mask_pending()) return;
  if (std::exchange(_show_at_first_picture, false)) show_on_output();
  _widget->update();
  // Seen only through the preview monitor, which may pull it at any time.
  if (_preview_only) first_picture_shown();
}

void OutputCommonMixin::_painted_on_output() {
  if (_mask_pending()) return;
  const QWindow* window = _widget->windowHandle();
  if (!window || !window->isExposed()) return;
  _first_paint_pending = false;
  if (_frame_en_attente || has_picture()) first_picture_shown();
}

std::optional<QVideoFrame> OutputCommonMixin::_prendre_frame_en_attente() {
  if (_mask_pending()) return std::nullopt;
  return std::exchange(_frame_en_attente, std::nullopt);
}

std::optional<QImage> OutputCommonMixin::_frame_en_attente_rgb32() {
  const auto frame = _prendre_frame_en_attente();
  if (!frame) return std::nullopt;
  if (auto img = rgb32_of_bgrx(*frame)) {
    FrameCounters::add(_counters->shown);
    return img;
  }
  FrameCounters::add(_counters->converted_on_gui);
  if (!_bgrx) _bgrx = std::make_unique<BgrxConverter>();
  std::optional<QImage> img = rgb32_of_planes(*frame, *_bgrx);
  if (!img) {
    img = frame->toImage();
    if (img->isNull()) return std::nullopt;
    signaler_hdr_non_converti(frame->surfaceFormat(), *img);
    if (img->format() != QImage::Format_RGB32) img = img->convertToFormat(QImage::Format_RGB32);
  }
  FrameCounters::add(_counters->shown);
  return img;
}

void OutputCommonMixin::_arreter_conversion() {
  _frames_coupees = true;
  _frame_en_attente.reset();
  if (std::exchange(_drops_logged, true)) return;
  const std::uint64_t dropped = _counters->dropped.load();
  if (dropped == 0) return;
  // The file's name only: a path may say more than the log should.
  const QString name = _player ? _player->source().fileName() : QString();
  spdlog::warn("[VideoEngine] {} image(s) vidéo perdue(s) sur {} montrée(s) : {}", dropped, _counters->shown.load(),
               name.isEmpty() ? std::string("(sans fichier)") : name.toStdString());
}

void OutputCommonMixin::set_static_image(const QImage& img) {
  assert_gui_thread("OutputCommonMixin::set_static_image");
  _current_image_raw = img;
  set_current_image(_apply_fx(img));
  _widget->update();
}

QImage OutputCommonMixin::_apply_fx(const QImage& img) const {
  if (!_cue_fx_enabled || _cue_fx_type == FX_NONE || !_services.apply_effect) return img;
  return _services.apply_effect(img, _cue_fx_type, _cue_fx_params);
}

void OutputCommonMixin::refresh_fx() {
  assert_gui_thread("OutputCommonMixin::refresh_fx");
  if (_closed || _current_image_raw.isNull()) return;
  set_current_image(_apply_fx(_current_image_raw));
  _widget->update();
}

PictureFields OutputCommonMixin::picture() const {
  assert_gui_thread("OutputCommonMixin::picture");
  PictureFields f;
  f.fullscreen = _cue_fullscreen;
  f.opacity = _cue_opacity;
  f.scale_x = _cue_scale_x;
  f.scale_y = _cue_scale_y;
  f.pos_x = _cue_pos_x;
  f.pos_y = _cue_pos_y;
  f.rot_x = _cue_rot_x;
  f.rot_y = _cue_rot_y;
  f.rot_z = _cue_rot_z;
  f.fx_enabled = _cue_fx_enabled;
  f.fx_type = _cue_fx_type;
  f.fx_params = _cue_fx_params;
  return f;
}

void OutputCommonMixin::set_picture(const PictureFields& f) {
  assert_gui_thread("OutputCommonMixin::set_picture");
  if (_closed) return;
  const bool turned = f.rot_x != _cue_rot_x || f.rot_y != _cue_rot_y || f.rot_z != _cue_rot_z;
  _cue_fullscreen = f.fullscreen;
  _cue_opacity = f.opacity;
  _cue_scale_x = f.scale_x;
  _cue_scale_y = f.scale_y;
  _cue_pos_x = f.pos_x;
  _cue_pos_y = f.pos_y;
  _cue_rot_x = f.rot_x;
  _cue_rot_y = f.rot_y;
  _cue_rot_z = f.rot_z;
  _cue_fx_enabled = f.fx_enabled;
  _cue_fx_type = f.fx_type;
  _cue_fx_params = f.fx_params;
  // A fade that tilts the picture needs the enlargement of its new tilt.
  if (turned) update_overscan();
  _widget->update();
}

double OutputCommonMixin::media_rate() const {
  assert_gui_thread("OutputCommonMixin::media_rate");
  return _player ? _player->playback_rate() : 0.0;
}

bool OutputCommonMixin::handle_window_event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
      // Claimed: Escape comes to keyPressEvent as a plain key, before any shortcut.
      event->accept();
      return true;
    case QEvent::Show:
      if (!event->spontaneous()) join_layers();
      return false;
    case QEvent::Hide:
      if (!event->spontaneous()) {
        leave_layers();
        ui::hand_focus_back(_widget);
      }
      return false;
    default:
      return false;
  }
}

namespace {

bool same_surface(const OutputCommonMixin& a, const OutputCommonMixin& b) {
  return a._surface && b._surface && a._surface->id == b._surface->id;
}

}  // namespace

void OutputCommonMixin::join_layers() {
  if (!_on_output || _closed) return;
  auto& shown = layers();
  std::erase(shown, this);
  // Without a GO's place, shown now: above everything before.
  _stage_order = _stage ? _stage->order() : StagePlace::next_order();
  const auto at = std::upper_bound(shown.begin(), shown.end(), _stage_order, [](std::uint64_t order, const auto* w) {
    return order < w->_stage_order;
  });
  const bool under_others = at != shown.end();
  shown.insert(at, this);
  if (_stage && !_held_unseen) _stage->settle();
  stage_changed();
  // Come under windows of its surface: the lowest one lays the surface's black.
  if (!under_others) return;
  for (OutputCommonMixin* other : shown) {
    if (other->_stage_order > _stage_order && same_surface(*other, *this)) other->_widget->update();
  }
}

void OutputCommonMixin::leave_layers() {
  auto& shown = layers();
  const auto it = std::find(shown.begin(), shown.end(), this);
  if (it == shown.end()) return;
  const bool lowest = !_over_another_cue();
  shown.erase(it);
  stage_changed();
  // The surface's black goes with its lowest window: the next one up lays it now.
  if (!lowest) return;
  for (OutputCommonMixin* other : shown) {
    if (same_surface(*other, *this)) other->_widget->update();
  }
}

bool OutputCommonMixin::area_taken() const {
  return std::any_of(layers().begin(), layers().end(), [this](const OutputCommonMixin* other) {
    return other != this && other->_output_rect.intersects(_output_rect);
  });
}

bool OutputCommonMixin::_over_another_cue() const {
  // A test pattern is no cue: it neither lies over one nor has one over it.
  if (!test_pattern().empty()) return false;
  const auto& shown = layers();
  const auto self = std::find(shown.begin(), shown.end(), this);
  // A preview, or a window not shown, lies over nothing.
  if (self == shown.end()) return false;
  return std::any_of(shown.begin(), self, [this](const OutputCommonMixin* other) {
    return other->test_pattern().empty() && same_surface(*other, *this);
  });
}

bool OutputCommonMixin::_lays_surface_black() const {
  return _surface && _surface->bg_black && !_over_another_cue();
}

bool OutputCommonMixin::handle_key_press(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) return false;
  if (!test_pattern().empty() && _services.test_patterns) {
    try {
      // Escape has stopped the test patterns, this window with them when it is one.
      if (_services.test_patterns->stop_all_mires()) return true;
    } catch (...) {
      // The window closes itself all the same.
    }
  }
  _widget->close();
  return true;
}

void OutputCommonMixin::handle_close(QCloseEvent* event) {
  _closed = true;
  std::erase(unseen_windows(), this);
  leave_layers();
  _arreter_conversion();
  emit_closed();
  try {
    if (_player) _player->stop();
  } catch (...) {
  }
  if (_preview_frame) {
    try {
      _preview_frame->close();
      _preview_frame->deleteLater();
    } catch (...) {
    }
    _preview_frame = nullptr;
  }
  // Consumed by the first close: a close from inside the callback calls nothing.
  if (auto cb = std::exchange(_on_close_cb, nullptr)) cb();
  event->accept();
}

}  // namespace tvx
