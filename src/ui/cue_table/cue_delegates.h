// The cue table paints every cell itself: a view under a style sheet ignores item
// backgrounds, and the row colours (kind, status, own colour) must show. Both
// delegates paint background, text and the column separator from the item's roles;
// the progress delegate adds a bar under the text. GUI thread.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace tvx::ui {

// Near black on light backgrounds, off-white on dark ones (luminance above 140).
QColor _contrast_text_color(const QColor& bg);

// Blank left and right of a cell's text; the text is clipped to what lies between.
inline constexpr int CELL_TEXT_MARGIN = 6;

class ColoredItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class ProgressDelegate : public QStyledItemDelegate {
 public:
  explicit ProgressDelegate(QObject* parent = nullptr, QColor bar_color = QColor(40, 160, 80, 200));
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QColor _bar_color;
};

}  // namespace tvx::ui
