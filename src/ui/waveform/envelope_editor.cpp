/*
 * Edits and draws the volume envelope on top of a waveform view. Mouse and key input is turned
 * into a time and a level, the model functions return a new list of points with the index to
 * select, and _env_changer stores both, repaints and emits the view's envelope_changed. Selecting
 * a point or loading an envelope from outside skips that signal. Painting reads the same list and
 * selection, with the view supplying the time scale, height and media length.
 */
#include "ui/waveform/envelope_editor.h"

#include <algorithm>
#include <vector>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QLine>
#include <QPainter>
#include <QVector>

#include "i18n/i18n.h"
#include "ui/toolkit/palette.h"
#include "ui/waveform/waveform_geometry.h"
#include "ui/waveform/waveform_view.h"

namespace tvx::ui {

namespace {

QColor palette_colour(std::string_view key) {
  const std::string_view colour = c(key);
  return QColor(QString::fromUtf8(colour.data(), static_cast<int>(colour.size())));
}

void set_font_points(QPainter& p, int points) {
  QFont font = p.font();
  font.setPointSize(points);
  p.setFont(font);
}

constexpr int LABEL_CHAR_PX = 6;  // reckoned width of a label character, no font metrics

// The scale's levels and their labels, top to bottom.
constexpr std::pair<double, const char*> SCALE[] = {
    {DB_MAX, "+12"}, {0.0, "0"}, {-20.0, "-20"}, {-40.0, "-40"}, {AFFICHAGE_DB_MIN, "-60"}};

}  // namespace

// Keeps one picture for plain and one for selected markers, and redraws a slot only when the
// outline colour or pixel ratio differs. The returned reference points into its slot, so the
// painter can hold both pictures at once, but a later call that redraws the slot replaces the
// picture.
const QImage& EnvelopeEditor::marker_image(bool selected, const QColor& outline, qreal ratio) const {
  MarkerImage& cached = markers_[selected ? 1 : 0];
  if (cached.image.isNull() || cached.outline != outline || cached.ratio != ratio) {
    const int side = 2 * MARKER_HALF + 1;
    QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    // Set before painting starts, so the drawing below uses logical units at any ratio: at ratio 2
    // the picture has twice the pixels per side but the same coordinates.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(QColor(COULEUR_ENV));
    painter.setPen(QPen(selected ? QColor("#ffffff") : outline, 2));
    const int radius = selected ? RAYON_POINT + 2 : RAYON_POINT;
    painter.drawEllipse(QPoint(MARKER_HALF, MARKER_HALF), radius, radius);
    // The painter has to let go of the image before it is moved into the cache.
    painter.end();
    cached = {std::move(image), outline, ratio};
  }
  return cached.image;
}

void EnvelopeEditor::set_envelope(const EnvPoints& points) {
  _env = normaliser(points);
  // An index past the new end is dropped: with point 2 selected and only two points loaded, the
  // selection becomes -1. A smaller index is kept even if it now means another point.
  if (_env_sel >= static_cast<int>(_env.size())) _env_sel = -1;
  _annoncer_point();
  view_.update();
}

void EnvelopeEditor::set_envelope_mode(bool actif) {
  _env_mode = actif;
  _env_drag = false;
  _env_sel = -1;
  // Without a focus policy the view would not take keyboard focus, and the editing keys would not
  // reach it.
  view_.setFocusPolicy(actif ? Qt::StrongFocus : Qt::NoFocus);
  _annoncer_point();
  view_.update();
}

QPoint EnvelopeEditor::_env_xy(int i) const {
  const EnvPoint& point = _env[static_cast<std::size_t>(i)];
  return {view_._t_to_x(point.t), db_to_y(point.db, view_.height())};
}

// The pixels are collected in the order of _env, so the index found is also the point's index;
// callers treat a negative one as no hit.
int EnvelopeEditor::_env_point_a(int x, int y) const {
  std::vector<QPoint> pixels;
  pixels.reserve(_env.size());
  for (int i = 0; i < static_cast<int>(_env.size()); ++i) pixels.push_back(_env_xy(i));
  return nearest_within_reach(pixels, x, y);
}

QString EnvelopeEditor::_texte_db(double db) {
  if (db <= DB_SILENCE) return i18n::tr("silence");
  return (db >= 0.0 ? "+" : "") + QString::number(db, 'f', 1) + " dB";
}

void EnvelopeEditor::_annoncer_point() {
  view_.setAccessibleName(_env_mode ? i18n::tr("Enveloppe de volume") : QString());
  QString description;
  if (_env_mode && valid_selection()) {
    const EnvPoint& point = _env[static_cast<std::size_t>(_env_sel)];
    description = i18n::tr("Point {i} sur {n} : {t}, {db}")
                      .replace("{i}", QString::number(_env_sel + 1))
                      .replace("{n}", QString::number(_env.size()))
                      .replace("{t}", _fmt(point.t))
                      .replace("{db}", _texte_db(point.db));
  }
  view_.setAccessibleDescription(description);
}

std::pair<double, double> EnvelopeEditor::_env_valeurs_souris(int x, int y) const {
  const double t = std::max(0.0, std::min(view_._x_to_t(x), view_._duration));
  // At y 50 in a view 200 high the fraction is 0.25. The lower bound of 1 avoids a division by
  // zero in a view without height.
  const double db = db_depuis_fraction(static_cast<double>(y) / std::max(view_.height(), 1));
  return {t, db};
}

// Every edit ends here. The new points and selection are stored before the signal goes out, so a
// listener that reads the envelope back sees the finished change.
void EnvelopeEditor::_env_changer(const EnvPoints& points, int sel) {
  _env = points;
  _env_sel = sel;
  _annoncer_point();
  view_.update();
  emit view_.envelope_changed(envelope());
}

void EnvelopeEditor::_env_poser_ou_choisir(const EnvPoints& points, int indice) {
  // An insertion can return the points unchanged with the index of one already there. That is only
  // a selection, so no change is announced.
  if (points == _env) {
    _env_sel = indice;
    _annoncer_point();
    view_.update();
    return;
  }
  _env_changer(points, indice);
}

void EnvelopeEditor::_env_ajouter_au_curseur() {
  // A negative cursor means there is none, and the middle of the visible range is used: a view
  // from 10 to 30 s gives 20 s.
  double t = view_._cursor >= 0.0 ? view_._cursor : (view_._view_start + view_._view_end) / 2.0;
  t = std::max(0.0, std::min(t, view_._duration));
  const auto [points, index] = inserer(_env, t, db_a(_env, t));
  _env_poser_ou_choisir(points, index);
}

// Callers check valid_selection first, as the index is passed on unchecked. The index returned
// replaces the selection, so it keeps to the moved point.
void EnvelopeEditor::move_selected(double t, double db) {
  const auto [points, index] = deplacer(_env, _env_sel, t, db, view_._duration);
  _env_changer(points, index);
}

void EnvelopeEditor::_paint_envelope(QPainter& p, int w, int h) const {
  if (_env.empty() && !_env_mode) return;
  if (_env_mode) {
    QPen dashed(palette_colour("bg_border2"), 1);
    dashed.setStyle(Qt::DashLine);
    p.setPen(dashed);
    const int y0 = db_to_y(0.0, h);
    p.drawLine(0, y0, w, y0);
    p.setPen(palette_colour("text_dim"));
    set_font_points(p, 8);
    for (const auto& [db, label] : SCALE) {
      const int y = db_to_y(db, h);
      // The baseline is held between 10 and h - 2 so that the labels at the edges stay visible: a
      // level at y 0 would put it at 4, and it is moved down to 10.
      p.drawText(QPoint(2, std::max(10, std::min(h - 2, y + 4))), QString::fromLatin1(label));
    }
  }
  if (_env.empty()) return;

  std::vector<QPoint> pixels;
  pixels.reserve(_env.size());
  for (int i = 0; i < static_cast<int>(_env.size()); ++i) pixels.push_back(_env_xy(i));
  QVector<QLine> segments;
  // n points give n + 1 segments, because the line is carried level from the left edge to the
  // first point and from the last point to the right edge.
  segments.reserve(static_cast<int>(pixels.size()) + 1);
  QPoint previous(0, pixels.front().y());
  for (const QPoint& px : pixels) {
    segments.append(QLine(previous, px));
    previous = px;
  }
  segments.append(QLine(previous, QPoint(w, pixels.back().y())));
  p.setPen(QPen(QColor(COULEUR_ENV), 2, Qt::SolidLine));
  p.setBrush(Qt::NoBrush);
  p.drawLines(segments);
  if (!_env_mode) return;

  // Stroked circles cost the raster engine tens of microseconds each: every marker is
  // the same small picture, drawn once and then copied.
  const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QColor outline = palette_colour("bg_elevated");
  const QImage& plain = marker_image(false, outline, ratio);
  const QImage& chosen = marker_image(true, outline, ratio);
  for (int i = 0; i < static_cast<int>(pixels.size()); ++i) {
    const QPoint& px = pixels[static_cast<std::size_t>(i)];
    // Points outside the visible range are skipped, with half a marker of margin so that one cut
    // by the edge is still drawn.
    if (px.x() < -MARKER_HALF || px.x() > w + MARKER_HALF) continue;
    p.drawImage(px - QPoint(MARKER_HALF, MARKER_HALF), i == _env_sel ? chosen : plain);
  }
  if (!valid_selection()) return;
  const EnvPoint& point = _env[static_cast<std::size_t>(_env_sel)];
  const QString text = _fmt(point.t) + "  " + _texte_db(point.db);
  const QPoint px = pixels[static_cast<std::size_t>(_env_sel)];
  p.setPen(QColor("#ffffff"));
  set_font_points(p, 8);
  // The label starts 8 pixels right of the point but is pulled back to fit. With w 400 and 18
  // characters the limit is 400 - 108 - 4 = 288, so a point at x 350 gets its label at 288, not
  // 358.
  const int x = std::min(std::max(0, px.x() + 8), std::max(0, w - LABEL_CHAR_PX * static_cast<int>(text.size()) - 4));
  p.drawText(QPoint(x, std::max(12, px.y() - 8)), text);
}

void EnvelopeEditor::_env_souris_appuyee(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const int i = _env_point_a(pos.x(), pos.y());
  if (event->button() == Qt::RightButton) {
    // Clearing the selection also stops a drag in progress from moving another point, since
    // mouse_moved requires a valid selection.
    if (i >= 0) _env_changer(supprimer(_env, i), -1);
    return;
  }
  if (event->button() != Qt::LeftButton || view_._duration <= 0.0) return;
  view_.setFocus();
  if (i < 0) {
    const auto [t, db] = _env_valeurs_souris(pos.x(), pos.y());
    const auto [points, index] = inserer(_env, t, db);
    _env_poser_ou_choisir(points, index);
  } else {
    _env_sel = i;
    _annoncer_point();
    view_.update();
  }
  // Set for a new point as well as an existing one, so a single press can create a point and drag
  // it into place.
  _env_drag = true;
}

void EnvelopeEditor::mouse_moved(QPoint pos) {
  if (_env_drag && valid_selection()) {
    const auto [t, db] = _env_valeurs_souris(pos.x(), pos.y());
    // Each move during a drag goes through _env_changer, so envelope_changed is emitted
    // continuously and not just at the end.
    move_selected(t, db);
    return;
  }
  view_.setCursor(_env_point_a(pos.x(), pos.y()) >= 0 ? Qt::PointingHandCursor : Qt::CrossCursor);
}

// Returns true when the key was used here and false when it was not, so the caller can tell the
// two apart.
bool EnvelopeEditor::key_pressed(QKeyEvent* event) {
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  const int n = static_cast<int>(_env.size());
  // Without a media length the time and level keys have no upper time bound to
  // respect: the model would pull the point back to 0 s, so they are refused like
  // the mouse and Return.
  const bool has_media = view_._duration > 0.0;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const int direction = event->key() == Qt::Key_Left ? -1 : 1;
      if (shift && valid_selection()) {
        if (!has_media) return false;
        const EnvPoint point = _env[static_cast<std::size_t>(_env_sel)];
        move_selected(point.t + (ctrl ? PAS_TEMPS_FIN : PAS_TEMPS) * direction, point.db);
        return true;
      }
      if (n > 0) {
        if (_env_sel < 0) {
          // With nothing selected, Right starts at the first point and Left at the last. After
          // that the selection stops at the ends and does not wrap: with four points, Right on
          // index 3 stays on 3.
          _env_sel = direction > 0 ? 0 : n - 1;
        } else {
          _env_sel = std::max(0, std::min(n - 1, _env_sel + direction));
        }
        _annoncer_point();
        view_.update();
      }
      return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (!valid_selection() || !has_media) return false;
      const EnvPoint point = _env[static_cast<std::size_t>(_env_sel)];
      const double step = shift ? PAS_DB_GROS : PAS_DB;
      double db = 0.0;
      if (event->key() == Qt::Key_Up) {
        // From silence, one press goes straight to the lowest level on the drawn scale, whatever
        // the step size.
        db = point.db <= DB_SILENCE ? AFFICHAGE_DB_MIN : point.db + step;
      } else {
        db = point.db - step;
      }
      move_selected(point.t, db);
      return true;
    }
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      // Deleting needs only a selection, not a media length, just like the right click.
      if (!valid_selection()) return false;
      _env_changer(supprimer(_env, _env_sel), -1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Insert:
      if (!has_media) return false;
      _env_ajouter_au_curseur();
      return true;
    default:
      return false;
  }
}

}  // namespace tvx::ui
