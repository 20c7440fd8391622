// Texts a peer sent (its name, its machine string), made safe to show: plain text
// only, without control or bidirectional-format characters, trimmed and bounded.
#pragma once

#include <QString>

namespace tvx::ui {

QString plain_peer_text(const QString& text);

}  // namespace tvx::ui
