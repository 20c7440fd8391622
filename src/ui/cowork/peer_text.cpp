#include "ui/cowork/peer_text.h"

namespace tvx::ui {

QString plain_peer_text(const QString& text) {
  constexpr int MAX_CHARS = 64;
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const QChar::Category category = c.category();
    if (category == QChar::Other_Control || category == QChar::Other_Format ||
        category == QChar::Separator_Line || category == QChar::Separator_Paragraph) {
      continue;
    }
    out.append(c);
  }
  out = out.trimmed();
  if (out.size() > MAX_CHARS) out.truncate(MAX_CHARS);
  return out;
}

}  // namespace tvx::ui
