#include "video/image_text/text_image.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <QTextBlockFormat>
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

// The text as the layout takes it, literally: markup-looking characters are only
// characters. Blanks are collapsed as in a web page (a run of spaces, tabs or carriage
// returns shows as one space, none at a line's start) and each line feed breaks the
// line within the one paragraph. Bounded first, whoever handed it over.
QString laid_out_text(const std::string& text) {
  const QString source = QString::fromStdString(bounded_text(text));
  QString out;
  out.reserve(source.size());
  bool line_start = true;
  bool blank = false;
  for (const QChar ch : source) {
    if (ch == u'\n') {
      out.append(QChar::LineSeparator);
      line_start = true;
      blank = false;
    } else if (ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\f') {
      blank = !line_start;
    } else {
      if (blank) out.append(u' ');
      out.append(ch);
      line_start = false;
      blank = false;
    }
  }
  return out;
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

  // One centred paragraph of plain text in the cue's colours: nothing in the text is
  // parsed, so its length alone bounds the layout's work.
  QTextDocument doc;
  doc.setDefaultFont(font);
  QTextCharFormat colours;
  colours.setForeground(colour_of(cue.text_color).value_or(QColor(TEXT_DEFAULT_COLOUR)));
  if (const auto highlight = colour_of(cue.highlight_color)) colours.setBackground(*highlight);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  QTextCursor cursor(&doc);
  cursor.setBlockFormat(centred);
  cursor.insertText(laid_out_text(cue.text), colours);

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
  // Only the lines that reach the image are drawn; the rest would be cut off anyway.
  doc.drawContents(&painter, QRectF(-margin, -y, width, height));
  painter.end();
  return image;
}

}  // namespace tvx
