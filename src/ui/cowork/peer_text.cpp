/*
 * Cleans and orders text by whole code points rather than UTF-16 units, so a character beyond
 * U+FFFF counts as one and is never cut in half. The tooltip form builds on the plain form and
 * therefore has the same length limit.
 */
#include "ui/cowork/peer_text.h"

#include <QStringView>
#include <QTextDocument>

#include <algorithm>

namespace tvx::ui {

namespace {

bool shown(char32_t code) {
  switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return false;
    default:
      return true;
  }
}

}  // namespace

QString plain_peer_text(const QString& text) {
  QList<uint> kept;
  for (const uint code : text.toUcs4()) {
    if (shown(code)) kept.append(code);
  }
  QString clean = QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size()).trimmed();
  QList<uint> cut = clean.toUcs4();
  if (cut.size() <= kPeerTextMax) return clean;
  cut.resize(kPeerTextMax);
  // Trimmed again because the cut can expose a space: if the 64th character is a space between two
  // words, the result has 63 characters.
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(cut.constData()), cut.size()).trimmed();
}

QString plain_peer_tooltip(const QString& text) {
  const QString clean = plain_peer_text(text);
  return clean.isEmpty() ? QString() : Qt::convertFromPlainText(clean, Qt::WhiteSpaceNormal);
}

bool code_point_less(const QString& a, const QString& b) {
  const QList<uint> left = a.toUcs4();
  const QList<uint> right = b.toUcs4();
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

}  // namespace tvx::ui
