/*
 * Turns the pending frame into the picture on screen lazily: a paint or a preview pull converts it
 * to RGB32, commits it through the effects, then reads the current image. Window events and keys
 * go to the shared mixin first and reach QWidget only if it leaves them.
 */
#include "video/player/plain_output_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>


namespace tvx {

PlainOutputWindow::PlainOutputWindow(const OutputWindowArgs& args, OutputWindowServices services)
    : QWidget(nullptr, args.preview || args.preview_only ? Qt::Window : Qt::Window | Qt::FramelessWindowHint),
      OutputCommonMixin(this, std::move(services)) {
  setWindowTitle(args.preview ? "Torvaline Preview" : "Torvaline Output");
  _init_cue_geometry(args.surface, args.on_close, args.preview, args.preview_only);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  // Black shows wherever the picture does not cover the window, and through it when the cue's
  // opacity is below 1.
  setAutoFillBackground(true);
  // It paints RGB32: its media player converts the pictures before they reach it.
  _setup_media_pipeline(MediaPlayer::FrameForm::Rgb32);
  set_stage_place(args.stage);
  _place_output_window(args.screen_index, args.screen_rect, args.preview, args.preview_only, args.prepared);
}

void PlainOutputWindow::_convertir_frame_en_attente() {
  // No repaint is requested: this also runs inside paintEvent, where update() would schedule
  // another paint.
  if (auto img = _frame_en_attente_rgb32()) _commit_frame(*img, false);
}

QImage PlainOutputWindow::render_preview() {
  _convertir_frame_en_attente();
  return current_image();
}

void PlainOutputWindow::_commit_frame(const QImage& img, bool repeindre) {
  _current_image_raw = img;
  set_current_image(_apply_fx(img));
  if (repeindre) update();
}

void PlainOutputWindow::paintEvent(QPaintEvent*) {
  // Returns before converting, so the pending frame stays for render_preview() to take.
  if (_preview_only) return;
  _convertir_frame_en_attente();
  _painted_on_output();
  const QImage img = current_image();
  if (img.isNull()) return;
  QPainter painter(this);
  painter.setOpacity(_cue_opacity);
  painter.drawImage(_surface_rect(), img);
}

bool PlainOutputWindow::event(QEvent* event) {
  if (handle_window_event(event)) return true;
  return QWidget::event(event);
}

void PlainOutputWindow::keyPressEvent(QKeyEvent* event) {
  if (!handle_key_press(event)) QWidget::keyPressEvent(event);
}

void PlainOutputWindow::closeEvent(QCloseEvent* event) { handle_close(event); }

}  // namespace tvx
