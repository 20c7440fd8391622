/*
 * Registers the MIDI and OSC pages with the inspector and holds small text helpers for names,
 * typed decimals and absent devices.
 */
#include "ui/inspector_control/message_pages.h"

#include <charconv>
#include <string>
#include <system_error>

#include "i18n/i18n.h"
#include "ui/inspector/inspector_panel.h"

namespace tvx::ui {

void register_message_pages() {
  InspectorPanel::register_page(CueType::MIDI, _build_midi_ui);
  InspectorPanel::register_page(CueType::OSC, _build_osc_ui);
}

bool name_follows_label(const std::string& name, const std::string& french_label) {
  if (name.empty()) return true;
  if (french_label.empty()) return false;
  // Matches the label in French or in the current language, so a name given in either still
  // follows it.
  return name == french_label || name == i18n::tr(french_label).toStdString();
}

std::optional<double> read_decimal_field(std::string_view text) {
  std::string typed(text);
  while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.erase(0, 1);
  while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t')) typed.pop_back();
  // A lone comma is a decimal comma: 1,5 reads as 1.5, while 1,234.5 and 1,2,3 keep theirs and are
  // rejected below.
  if (typed.find('.') == std::string::npos) {
    if (const auto comma = typed.find(','); comma != std::string::npos && typed.find(',', comma + 1) == std::string::npos) {
      typed[comma] = '.';
    }
  }
  std::string_view body = typed;
  // from_chars accepts a minus sign but no plus sign.
  if (!body.empty() && body.front() == '+') body.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  // The whole text must be a number, so 12ms gives nothing.
  if (body.empty() || ec != std::errc{} || end != body.data() + body.size()) return std::nullopt;
  return value;
}

QString absent_item_text(const QString& value) {
  return value + QStringLiteral("  ") + i18n::tr("(périphérique absent)");
}

}  // namespace tvx::ui
