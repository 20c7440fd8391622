/*
 * Paints table cells in layers: background, then the optional progress bar, then the text, then
 * the separator on the right edge. Both delegates share the helpers for background, text pen and
 * separator, which read the item's roles and fall back to palette colours. Selection overrides the
 * item's own colours in both background and text. The helpers leave the painter's pen changed, so
 * each paint method wraps its work in save and restore.
 */
#include "ui/cue_table/cue_delegates.h"

#include <QBrush>
#include <QPainter>

#include "ui/cue_table/cue_list_widget.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

QColor palette_colour(std::string_view key) {
  // The view is passed on with its length, since a string_view need not end in a null character.
  const std::string_view text = c(key);
  return QColor(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Selection colour, the cell's own brush, or the surface colour; an empty brush counts
// as none (it would read as opaque black).
void paint_background(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const QVariant bg = index.data(Qt::BackgroundRole);
  if (selected) {
    painter->fillRect(option.rect, QColor(SELECTION_BG));
  } else if (const QBrush brush = bg.isValid() ? bg.value<QBrush>() : QBrush();
             brush.style() != Qt::NoBrush && brush.color().isValid() && brush.color().alpha() > 0) {
    painter->fillRect(option.rect, brush);
  } else {
    // Also reached by a fully transparent brush (alpha 0), which would otherwise leave the cell
    // unpainted.
    painter->fillRect(option.rect, palette_colour("bg_surface"));
  }
}

void set_text_pen(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
  const QVariant fg = index.data(Qt::ForegroundRole);
  if (option.state.testFlag(QStyle::State_Selected)) {
    painter->setPen(QColor(SELECTION_FG));
  } else if (fg.isValid() && fg.canConvert<QBrush>() && fg.value<QBrush>().color().isValid()) {
    painter->setPen(fg.value<QBrush>().color());
  } else {
    painter->setPen(palette_colour("text_pri"));
  }
}

void paint_separator(QPainter* painter, const QStyleOptionViewItem& option) {
  painter->setPen(QColor(current_theme() == "day" ? "#8893a5" : "#4a5366"));
  painter->drawLine(option.rect.right(), option.rect.top(), option.rect.right(), option.rect.bottom());
}

}  // namespace

QColor _contrast_text_color(const QColor& bg) {
  // Weighted by how bright each primary looks: pure green gives 0.587 * 255, about 150, and takes
  // dark text, while pure red gives about 76 and takes light text. Alpha plays no part.
  const double luminance = 0.299 * bg.red() + 0.587 * bg.green() + 0.114 * bg.blue();
  return luminance > 140.0 ? QColor("#1a1a1a") : QColor("#f0f0f0");
}

void ColoredItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const QString text = index.data(Qt::DisplayRole).toString();
  painter->save();
  paint_background(painter, option, index);
  set_text_pen(painter, option, index);
  // Without a font role the font the painter came with stays; the restore below keeps one cell's
  // font from reaching the next.
  const QVariant font = index.data(Qt::FontRole);
  if (font.isValid()) painter->setFont(font.value<QFont>());
  const QVariant align = index.data(Qt::TextAlignmentRole);
  const int flags = align.isValid() ? align.toInt() : int(Qt::AlignVCenter | Qt::AlignLeft);
  painter->drawText(option.rect.adjusted(CELL_TEXT_MARGIN, 0, -CELL_TEXT_MARGIN, 0), flags, text);
  paint_separator(painter, option);
  painter->restore();
}

ProgressDelegate::ProgressDelegate(QObject* parent, QColor bar_color)
    : QStyledItemDelegate(parent), _bar_color(bar_color) {}

void ProgressDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QString text = index.data(Qt::DisplayRole).toString();
  painter->save();
  paint_background(painter, option, index);
  const QVariant progress_value = index.data(PROGRESS_ROLE);
  if (progress_value.isValid()) {
    const double progress = progress_value.toDouble();
    // Zero, values above 1 and NaN draw no bar, only the text.
    if (progress > 0.0 && progress <= 1.0) {
      const QRect full = option.rect.adjusted(2, 0, -2, -2);
      QRect bar = full;
      // setTop keeps the bottom edge, so the bar is 9 pixels high at the foot of the cell. In a
      // 100 x 24 cell at the origin, `full` spans x 2..97 and y 0..21; the bar then covers y
      // 13..21 and, at progress 0.5, 48 of the 96 pixels across.
      bar.setTop(full.bottom() - 8);
      bar.setWidth(static_cast<int>(full.width() * progress));
      painter->fillRect(bar, _bar_color);
      painter->setPen(QColor(0, 0, 0, 120));
      // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
      // shrunk to stay on the fill.
      painter->drawRect(bar.adjusted(0, 0, -1, -1));
    }
  }
  // Set only now, because the bar's outline changes the pen.
  set_text_pen(painter, option, index);
  painter->drawText(option.rect, Qt::AlignCenter, text);
  paint_separator(painter, option);
  painter->restore();
}

}  // namespace tvx::ui
