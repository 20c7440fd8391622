#include "video/image_text/text_image.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <string>

#include "core/models/cue_media.h"

namespace tvx {

namespace {

// A colour text of the cue as a colour; none when empty or not a colour.
std::optional<QColor> colour_of(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const QColor colour = QColor::fromString(QString::fromStdString(text));
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

QString escaped_text(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(u'&', QStringLiteral("&amp;"));
  s.replace(u'<', QStringLiteral("&lt;"));
  s.replace(u'>', QStringLiteral("&gt;"));
  s.replace(u'"', QStringLiteral("&quot;"));
  s.replace(u'\'', QStringLiteral("&#x27;"));
  s.replace(u'\n', QStringLiteral("<br>"));
  return s;
}

}  // namespace

int text_side_margin(int w) { return std::max(TEXT_MIN_SIDE_MARGIN, 4 * w / 100); }

QImage render_text_image(const TextCue& cue, int w, int h) {
  const int width = std::max(TEXT_MIN_IMAGE_SIDE, w);
  const int height = std::max(TEXT_MIN_IMAGE_SIDE, h);
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(colour_of(cue.bg_color).value_or(QColor(0, 0, 0, 0)));

  QFont font = cue.font_family.empty() ? QFont() : QFont(QString::fromStdString(cue.font_family));
  font.setPixelSize(std::max(TEXT_MIN_FONT_SIZE, cue.font_size));
  font.setBold(cue.bold);
  font.setItalic(cue.italic);
  font.setUnderline(cue.underline);

  QTextDocument doc;
  doc.setDefaultFont(font);
  // Only the escaped text travels as HTML (its line feeds as breaks, its blanks
  // collapsed as HTML does); the colours come in below as a format over all of it.
  doc.setHtml(QStringLiteral("<div align=\"center\">") + escaped_text(cue.text) + QStringLiteral("</div>"));
  QTextCharFormat colours;
  colours.setForeground(colour_of(cue.text_color).value_or(QColor(TEXT_DEFAULT_COLOUR)));
  if (const auto highlight = colour_of(cue.highlight_color)) colours.setBackground(*highlight);
  QTextCursor all(&doc);
  all.select(QTextCursor::Document);
  all.mergeCharFormat(colours);

  const int margin = text_side_margin(width);
  doc.setTextWidth(width - 2 * margin);
  const double text_height = doc.size().height();
  double y = height - text_height - margin;
  if (cue.valign == "top") {
    y = margin;
  } else if (cue.valign == "center") {
    y = (height - text_height) / 2.0;
  }

  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.translate(margin, y);
  doc.drawContents(&painter);
  painter.end();
  return image;
}

}  // namespace tvx
