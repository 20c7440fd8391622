/*
 * Resolves colour texts and palette keys to brushes through one cache, filled on demand and
 * emptied when the theme changes. The three public look-ups differ in the kind letter they pass,
 * which selects the conversion.
 */
#include "ui/cue_table/cue_table_colours.h"

#include <string>
#include <unordered_map>

#include "ui/toolkit/cue_colours.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

QColor from_text(std::string_view text) {
  return QColor(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

struct Cache {
  std::string theme;
  std::unordered_map<std::string, QBrush> colours;  // key: kind of look-up + name
};

const QBrush& cached(char kind, std::string_view name) {
  static Cache cache;
  // Clearing destroys the brushes, so a reference obtained under the old theme must not be used
  // after a look-up under the new one.
  if (cache.theme != current_theme()) {
    cache.theme = current_theme();
    cache.colours.clear();
  }
  std::string key;
  key.reserve(name.size() + 1);
  // The kind leads the key because one palette name has two colours: 'k' the readable one, 'p' the
  // plain one.
  key.push_back(kind);
  key.append(name);
  auto found = cache.colours.find(key);
  if (found != cache.colours.end()) return found->second;
  QColor colour;
  switch (kind) {
    case 'r': colour = from_text(texte_lisible(name)); break;
    case 'k': colour = from_text(texte_lisible(c(name))); break;
    default: colour = from_text(c(name)); break;
  }
  // An unordered_map keeps its elements in place when it grows, so references returned earlier
  // survive this insertion.
  return cache.colours.emplace(std::move(key), QBrush(colour)).first->second;
}

}  // namespace

const QBrush& readable_colour(std::string_view colour) { return cached('r', colour); }
const QBrush& readable_palette(std::string_view key) { return cached('k', key); }
const QBrush& palette_qcolor(std::string_view key) { return cached('p', key); }

}  // namespace tvx::ui
