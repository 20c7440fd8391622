#include "video/render/software_output_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <optional>
#include <utility>

#include "video/render/test_pattern_hook.h"
#include "video/render/test_pattern_image.h"

namespace tvx {

VideoOutputWindow::VideoOutputWindow(const OutputWindowArgs& args, OutputWindowServices services)
    : QWidget(nullptr, args.preview || args.preview_only ? Qt::Window : Qt::Window | Qt::FramelessWindowHint),
      OutputCommonMixin(this, std::move(services)) {
  // The black background tells output windows from the interface's by these titles.
  setWindowTitle(args.preview ? "Torvaline Preview" : "Torvaline Output");
  _init_cue_geometry(args.surface, args.on_close, args.preview, args.preview_only);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor("black"));
  setPalette(pal);
  setAutoFillBackground(true);
  // It paints RGB32: its media player converts the pictures before they reach it.
  _setup_media_pipeline(MediaPlayer::FrameForm::Rgb32);
  _opaque_when_alone = args.opaque_when_alone;
  set_stage_place(args.stage);
  _place_output_window(args.screen_index, args.screen_rect, args.preview, args.preview_only, args.prepared);
}

VideoOutputWindow::~VideoOutputWindow() = default;

void VideoOutputWindow::_convertir_frame_en_attente() {
  if (auto img = _frame_en_attente_rgb32()) _commit_frame(*img, false);
}

void VideoOutputWindow::_commit_frame(const QImage& img, bool repeindre) {
  _current_image_raw = img;
  set_current_image(_apply_fx(img));
  if (repeindre) update();
}

void VideoOutputWindow::enable_test_pattern(const std::string& pattern) {
  _test_pattern = pattern;
  setProperty(TEST_PATTERN_PROPERTY, QString::fromStdString(pattern));
  _build_test_pattern_image();
  update();
}

void VideoOutputWindow::_build_test_pattern_image() {
  // The drawing chain reads the surface again, whatever object it holds.
  _composer.surface_changed();
  if (_test_pattern.empty()) return;
  const QRect surface = _surface_rect();
  if (surface.width() <= 0 || surface.height() <= 0) return;
  BuiltPattern wanted{_test_pattern, surface.width(), surface.height(), current_image().cacheKey()};
  if (built_pattern_ == wanted) return;
  auto built = build_pattern_image(_test_pattern, surface.width(), surface.height());
  if (!built) return;
  _mire_couleur_forme = built->shape_colour;
  set_current_image(built->image);
  wanted.image_key = current_image().cacheKey();
  built_pattern_ = wanted;
}

void VideoOutputWindow::set_surface(std::shared_ptr<const VideoSurface> surface) {
  _surface = std::move(surface);
  _build_test_pattern_image();
}

void VideoOutputWindow::hand_fields_to_composer() {
  _composer.take_cue_fields(*this);
  _composer._transparent_bg = _transparent_bg;
  _composer._test_pattern = _test_pattern;
  _composer._mire_couleur_forme = _mire_couleur_forme;
}

void VideoOutputWindow::paintEvent(QPaintEvent*) {
  // A preview-only window is seen only through render_preview.
  if (_preview_only) return;
  QPainter painter(this);
  if (_mask_pending()) {
    // Nothing of the picture shows before its mask.
    if (_lays_surface_black()) painter.fillRect(_surface_rect(), Qt::black);
    return;
  }
  _convertir_frame_en_attente();
  _painted_on_output();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  hand_fields_to_composer();
  _composer.paint(painter, size(), _surface_rect());
}

QImage VideoOutputWindow::render_preview(int vw, int vh) {
  if (_mask_pending()) return OutputCommonMixin::render_preview(vw, vh);
  _convertir_frame_en_attente();
  hand_fields_to_composer();
  // The reference size of a window without a surface; unreadable: the chain's default.
  std::optional<QSize> primary;
  const QRect geo = screens().primary_geometry();
  if (!geo.isNull()) primary = geo.size();
  return _composer.render_preview(vw, vh, primary);
}

void VideoOutputWindow::release_render_buffers() {
  OutputCommonMixin::release_render_buffers();
  _composer.release_buffers();
}

void VideoOutputWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Without a surface the pattern follows the window's size.
  if (!_test_pattern.empty()) _build_test_pattern_image();
  update();
}

void VideoOutputWindow::mousePressEvent(QMouseEvent* event) {
  if (_test_pattern.empty()) {
    QWidget::mousePressEvent(event);
    return;
  }
  close();
}

bool VideoOutputWindow::event(QEvent* event) {
  if (handle_window_event(event)) return true;
  return QWidget::event(event);
}

void VideoOutputWindow::keyPressEvent(QKeyEvent* event) {
  if (!handle_key_press(event)) QWidget::keyPressEvent(event);
}

void VideoOutputWindow::closeEvent(QCloseEvent* event) {
  handle_close(event);
  // A closed window shows nothing again: its buffers go at once, not at its deletion.
  _composer.release_buffers();
}

OutputWindowPtr make_software_window(const OutputWindowArgs& args, OutputWindowServices services) {
  return make_window_ptr<VideoOutputWindow>(args, with_test_patterns_hook(std::move(services)));
}

}  // namespace tvx
