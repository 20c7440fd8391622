/*
 * Turns the messages of report lines into readable text and counts lines by status. A line's
 * detail takes its messages in order, translates each template first and only then fills in the
 * named values, so a translation may place its placeholders where its grammar wants them.
 */
#include "import/report.h"

#include <algorithm>

namespace tvx {

// The last branch relies on the variant having just these three kinds: with a fourth, std::get
// would throw for it.
std::string param_text(const MessageParam& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  return shortest_text(std::get<double>(value));
}

std::string fill_placeholders(std::string_view text,
                              const std::vector<std::pair<std::string, MessageParam>>& params) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('{', at);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    // In "{a{chemin}" the first name read is "a{chemin", which matches no parameter; the search
    // then resumes one character further and still finds {chemin}.
    const std::string_view name = text.substr(open + 1, close - open - 1);
    const auto param = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
    out.append(text.substr(at, open - at));
    if (param == params.end()) {
      // Not ours: keep the brace and look for a placeholder after it.
      out += '{';
      at = open + 1;
      continue;
    }
    out += param_text(param->second);
    at = close + 1;
  }
  // Also reached when no complete pair of braces is left: the rest is copied unchanged.
  out.append(text.substr(std::min(at, text.size())));
  return out;
}

std::string LigneRapport::detail(const Translation& traduire) const {
  std::string out;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const Message& message = messages[i];
    if (i > 0) out += " ; ";
    out += fill_placeholders(traduire ? traduire(message.key) : message.key, message.params);
  }
  return out;
}

std::size_t ResultatImport::compte(std::string_view statut) const {
  return static_cast<std::size_t>(
      std::count_if(rapport.begin(), rapport.end(), [&](const LigneRapport& line) { return line.statut == statut; }));
}

}  // namespace tvx
