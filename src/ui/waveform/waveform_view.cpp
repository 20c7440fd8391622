/*
 * Draws the waveform and turns mouse, wheel and key events into changes of the visible window, the
 * trim markers and seek requests. Nearly everything hangs on _view_start and _view_end, which the
 * time-to-column mappings read, so painting and hit-testing agree on where a marker lies. A press
 * records what is dragged and the window at that moment, moves work from that record, and the
 * release ends it. In envelope mode mouse buttons, moves and keys go to env_ instead, while the
 * wheel still zooms.
 */
#include "ui/waveform/waveform_view.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "ui/toolkit/palette.h"
#include "ui/waveform/waveform_geometry.h"

namespace tvx::ui {

namespace {

QColor palette_colour(std::string_view key) {
  return QColor(QString::fromUtf8(c(key).data(), static_cast<int>(c(key).size())));
}

void set_font_points(QPainter& p, int points) {
  QFont font = p.font();
  font.setPointSize(points);
  p.setFont(font);
}

constexpr int SHADE_ALPHA = 100;
// The two factors are inverses: a notch in and a notch out restore the span, unless a limit of the
// window cut in between.
constexpr double WHEEL_IN = 0.8;
constexpr double WHEEL_OUT = 1.25;
constexpr int LABEL_CHAR_PX = 6;  // reckoned width of a label character, no font metrics

}  // namespace

WaveformView::WaveformView(QWidget* parent) : QWidget(parent), env_(*this) {
  setMinimumHeight(WAVEFORM_HEIGHT);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Moves must arrive with no button held too, for the resize cursor over a marker.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

WaveformView::~WaveformView() = default;

void WaveformView::load_peaks(PeaksArray peaks, double duration) {
  _peaks = std::move(peaks);
  base_key_ = {};  // a new array may take the old one's address
  // Peaks run from 0 to 1, so a maximum of 0 means silence throughout; paintEvent then thickens
  // the middle line. A null or empty array does not count as silent.
  _muet = _peaks && !_peaks->empty() && *std::max_element(_peaks->begin(), _peaks->end()) <= 0.0f;
  _duration = duration;
  _view_start = 0.0;
  _view_end = duration;
  update();
  emit view_changed(_view_start, _view_end);
}

void WaveformView::set_markers(double start, double end) {
  _start = start;
  _end = end;
  update();
}

void WaveformView::set_cursor(double t) {
  _cursor = t;
  update();
}

void WaveformView::zoom_by(double factor, double center_frac) {
  const double span = _view_end - _view_start;
  const double centre = _view_start + span * center_frac;
  // The minimum is applied last, so a media shorter than MIN_VIEW_SEC gets a span longer than
  // itself; the bounds below then cut the window back to the whole media.
  const double new_span = std::max(MIN_VIEW_SEC, std::min(_duration, span * factor));
  _view_start = std::max(0.0, centre - new_span * center_frac);
  _view_end = std::min(_duration, _view_start + new_span);
  // Cut off at the media's end, the window grows leftwards to keep its span. Zooming 80..100 of a
  // 100 s media by 1.25 gives a span of 25 and first 77.5..100, then 75..100.
  if (_view_end == _duration) _view_start = std::max(0.0, _duration - new_span);
  update();
  emit view_changed(_view_start, _view_end);
}

void WaveformView::set_view_start(double start) {
  const double span = _view_end - _view_start;
  // The inner maximum keeps the upper bound from going negative when the span exceeds the
  // duration.
  start = std::max(0.0, std::min(start, std::max(0.0, _duration - span)));
  _view_start = start;
  _view_end = start + span;
  update();
}

void WaveformView::fit() {
  if (_duration <= 0.0) return;
  _view_start = 0.0;
  _view_end = _duration;
  update();
  emit view_changed(_view_start, _view_end);
}

int WaveformView::_t_to_x(double t) const { return t_to_x(t, _view_start, _view_end, width()); }

double WaveformView::_x_to_t(double x) const { return x_to_t(x, _view_start, _view_end, width()); }

double WaveformView::_end_time() const { return _end < 0.0 ? _duration : _end; }

QString WaveformView::_near_marker(int x) const {
  // Tested first, so the start marker wins where the two reaches overlap.
  if (std::abs(x - _t_to_x(_start)) <= MARKER_REACH) return "start";
  if (std::abs(x - _t_to_x(_end_time())) <= MARKER_REACH) return "end";
  return {};
}

// Redraws the cached picture only when something in its key has changed, then copies it to the
// widget. Without peaks the picture still holds the background and the shading.
void WaveformView::paint_base(QPainter& p, int w, int h, int mid, int sx, int ex) {
  if (w <= 0 || h <= 0) return;
  int i0 = 0;
  int i1 = 0;
  if (_peaks && !_peaks->empty() && _duration > 0.0) {
    const int n = static_cast<int>(_peaks->size());
    // Peaks are evenly spaced over the media: 1000 of them over 10 s, seen from 2 to 4 s, give i0
    // = 200 and i1 = 400, the latter excluded.
    i0 = std::max(0, static_cast<int>(_view_start / _duration * n));
    i1 = std::min(n, static_cast<int>(_view_end / _duration * n));
  }
  const QColor background = palette_colour("bg_elevated");
  const QRgb green = palette_colour("green_bright").rgba();
  // The trim columns are clamped to the view, so a marker moving off screen forces no redraw. The
  // colours are part of the key so that a palette change does. The array is compared by address
  // alone, which is why load_peaks resets the key.
  const BaseLayerKey key{_peaks.get(), i0, i1, w, h, std::clamp(sx, 0, w), std::clamp(ex, 0, w), background.rgba(),
                         green};
  if (!(key == base_key_) || base_layer_.size() != QSize(w, h)) {
    // One opaque picture, copied at each repaint of the same window (the play cursor
    // repaints 25 times a second): a painter stroking one line a column costs far
    // more than the bars themselves, which are written pixel by pixel.
    if (base_layer_.size() != QSize(w, h)) base_layer_ = QImage(w, h, QImage::Format_RGB32);
    QPainter layer(&base_layer_);
    layer.fillRect(0, 0, w, h, background);
    const QColor shade(0, 0, 0, SHADE_ALPHA);
    if (sx > 0) layer.fillRect(0, 0, sx, h, shade);
    if (ex < w) layer.fillRect(ex, 0, w - ex, h, shade);
    // The painter must be finished before the pixels are written directly through bits().
    layer.end();
    if (i1 > i0) {
      const std::vector<int> columns = peak_columns(i1 - i0, w);
      const float* visible = _peaks->data() + i0;
      auto* bits = reinterpret_cast<QRgb*>(base_layer_.bits());
      // Counted in pixels, since bits is indexed by pixel and not by byte.
      const auto stride = static_cast<std::ptrdiff_t>(base_layer_.bytesPerLine() / sizeof(QRgb));
      for (int px = 0; px < w; ++px) {
        // A full peak stops short of the edges: with h = 120, mid is 60, amp is 58 and rows 2 to
        // 118 are filled. A zero peak still fills the middle row.
        const int amp = static_cast<int>(visible[columns[static_cast<std::size_t>(px)]] * (mid - 2));
        const int top = std::max(0, mid - amp);
        const int bottom = std::min(h - 1, mid + amp);
        for (int y = top; y <= bottom; ++y) bits[y * stride + px] = green;
      }
    }
    base_key_ = key;
  }
  p.drawImage(0, 0, base_layer_);
}

void WaveformView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  const int w = width();
  const int h = height();
  const int mid = h / 2;

  // Background, trimmed regions and peaks.
  const int sx = _t_to_x(_start);
  const int ex = _t_to_x(_end_time());
  paint_base(p, w, h, mid, sx, ex);

  const double span = _view_end - _view_start;
  if (span > 0.0) {
    p.setPen(QPen(palette_colour("bg_border2"), 1));
    const double step = span / 5.0;
    for (int k = 1;; ++k) {
      const double t = _view_start + k * step;
      // The margin of a tenth of a step keeps rounding from putting a fifth line on the right
      // edge: a window of 0..10 gets lines at 2, 4, 6 and 8 only.
      if (!(t < _view_end - 0.1 * step)) break;
      const int x = _t_to_x(t);
      p.drawLine(x, 0, x, h);
    }
  }
  p.setPen(QPen(palette_colour("bg_border"), 1));
  p.drawLine(0, mid, w, mid);
  if (_muet && _duration > 0.0) {
    p.setPen(QPen(palette_colour("green_bright"), 2));
    p.drawLine(0, mid, w, mid);
  }

  env_._paint_envelope(p, w, h);

  for (const auto& [x, colour] : {std::pair{sx, TRIM_START_COLOUR}, std::pair{ex, TRIM_END_COLOUR}}) {
    const QColor col(colour);
    p.setPen(QPen(col, MARKER_WIDTH));
    p.drawLine(x, 0, x, h);
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawEllipse(QPoint(x, HANDLE_RADIUS + 2), HANDLE_RADIUS, HANDLE_RADIUS);
  }
  p.setBrush(Qt::NoBrush);

  p.setPen(QColor("#cccccc"));
  set_font_points(p, 8);
  p.drawText(QPoint(std::max(0, sx + 4), h - 4), _fmt(_start));
  const QString end_label = _fmt(_end_time());
  // Held back from the right edge by the reckoned width: seven characters in a 400 pixel view
  // start at 354 at the latest. It sits 10 pixels above the start label, so close markers do not
  // print over each other.
  p.drawText(QPoint(std::max(0, std::min(w - LABEL_CHAR_PX * static_cast<int>(end_label.size()) - 4, ex + 4)), h - 14),
             end_label);

  if (_cursor >= 0.0) {
    const int cx = _t_to_x(_cursor);
    p.setPen(QPen(QColor("#ffffff"), 1));
    p.drawLine(cx, 0, cx, h);
  }
  // The frame shows that the keyboard now acts on the envelope.
  if (env_.mode() && hasFocus()) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(COULEUR_ENV), 2));
    p.drawRect(1, 1, w - 3, h - 3);
  }
  p.end();
}

void WaveformView::mousePressEvent(QMouseEvent* event) {
  if (env_.mode()) {
    env_._env_souris_appuyee(event);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const int x = event->position().toPoint().x();
  // Without a media every time sits on column 0: a marker taken there would rewrite
  // the cue's trim with 0, and a click would seek the playing cue to its start.
  if (!(_duration > 0.0)) return;
  _drag = _near_marker(x);
  // Away from the markers a press begins a pan; if the mouse hardly moves, the release makes it a
  // seek.
  if (_drag.isEmpty()) _drag = "pan";
  _drag_x = _press_x = x;
  _moved = false;
  _drag_vs = _view_start;
  _drag_ve = _view_end;
}

void WaveformView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (env_.mode()) {
    env_.mouse_moved(pos);
    return;
  }
  const int x = pos.x();
  // Once set it stays set until the release, so coming back to the pressed column does not turn a
  // pan into a seek.
  if (std::abs(x - _press_x) > CLICK_TOLERANCE) _moved = true;
  if (_drag == "start") {
    // The lower bound is applied last: 0 wins even if the end lies closer than MARKER_GAP to it.
    const double t = std::max(0.0, std::min(_x_to_t(x), _end_time() - MARKER_GAP));
    _start = t;
    emit start_changed(t);
    update();
  } else if (_drag == "end") {
    const double t = std::max(_start + MARKER_GAP, std::min(_x_to_t(x), _duration));
    // With a 10 s media, 9.995 is stored and emitted as -1, while 9.98 stays a time.
    _end = std::abs(t - _duration) < END_SNAP ? -1.0 : t;
    emit end_changed(_end);
    update();
  } else if (_drag == "pan") {
    const int dx = x - _drag_x;
    const double span = _drag_ve - _drag_vs;
    // Measured from the press, not from the last move, so rounding does not build up. Dragging 50
    // pixels right in a 500 pixel view of 10 s moves the window 1 s earlier.
    const double dt = -(static_cast<double>(dx) / std::max(width(), 1)) * span;
    double vs = std::max(0.0, _drag_vs + dt);
    double ve = vs + span;
    if (ve > _duration) {
      ve = _duration;
      vs = std::max(0.0, _duration - span);
    }
    _view_start = vs;
    _view_end = ve;
    update();
    emit view_changed(vs, ve);
  } else {
    setCursor(_duration > 0.0 && !_near_marker(x).isEmpty() ? Qt::SizeHorCursor : Qt::ArrowCursor);
  }
}

void WaveformView::mouseReleaseEvent(QMouseEvent* event) {
  if (env_.mode()) {
    env_.mouse_released();
    return;
  }
  if (event->button() == Qt::LeftButton && _drag == "pan" && !_moved) {
    const double t = std::max(0.0, std::min(_x_to_t(event->position().toPoint().x()), _duration));
    emit seek_requested(t);
  }
  // The release of another button ends the drag as well, but without a seek.
  _drag.clear();
  _moved = false;
}

void WaveformView::wheelEvent(QWheelEvent* event) {
  const double factor = event->angleDelta().y() > 0 ? WHEEL_IN : WHEEL_OUT;
  // Passes the pointer's share of the width, so the time under it stays in place until the window
  // meets an end of the media.
  zoom_by(factor, event->position().x() / std::max(width(), 1));
}

void WaveformView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  env_._annoncer_point();
  update();
}

void WaveformView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void WaveformView::keyPressEvent(QKeyEvent* event) {
  // A key the editor declines takes the default handling, which lets it reach the parent.
  if (!env_.mode() || !env_.key_pressed(event)) QWidget::keyPressEvent(event);
}

}  // namespace tvx::ui
