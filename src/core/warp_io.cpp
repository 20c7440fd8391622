/*
 * Writes the warp grid of a surface to a JSON file and reads such a file back. exporter copies the
 * grid with depuis_surface, builds the whole text in memory, then hands it to write_atomically.
 * lire works in stages: capped read, byte checks, depth-limited parse, header and version, grid
 * shape, then conversion of the offsets to the REF_W by REF_H space. The first stage that fails
 * ends the reading with a message and no grid. appliquer then puts the resulting Deformation on a
 * surface.
 */
#include "core/warp_io.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/atomic_writer.h"
#include "core/models/geometry_ranges.h"
#include "core/models/json_values.h"
#include "core/settings_surface.h"
#include "core/user_file.h"

namespace tvx::warp_io {
namespace {

// exporter writes the surface's offsets unscaled beside REF_W and REF_H, which is right only while
// both spaces are the same size.
static_assert(REF_W == WARP_REF_W && REF_H == WARP_REF_H, "one reference space for files and surfaces");

// Parsed with sorted maps: an object with millions of keys would make the
// insertion-ordered map quadratic, and reading needs no key order.
using Parsed = nlohmann::json;

// Product of two counts that may each be near 2^63: its digits go in a message.
__extension__ using Count = unsigned __int128;

using Result = std::pair<std::optional<Deformation>, std::string>;

Result refuse(std::string message) { return {std::nullopt, std::move(message)}; }

std::string unreadable(const std::string& why) { return "Fichier illisible : " + why; }

// Invalid UTF-8 in a name is replaced rather than thrown on, so the text written stays one that
// lire's UTF-8 check accepts.
std::string json_string(std::string_view text) {
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string coordinate(double value) {
  // A non-finite value has no JSON form: the file could not be read back.
  if (!std::isfinite(value)) throw ValueError(shortest_text(value) + " n'est pas une coordonnée finie");
  return shortest_text(value);
}

// Two-space indent, one element per line, as the other JSON files of a show.
std::string file_text(const Deformation& deformation, const std::string& nom) {
  std::string out;
  out.reserve(256 + deformation.points.size() * 48);
  out += "{\n";
  out += "  \"format\": " + json_string(ENTETE) + ",\n";
  out += "  \"version\": " + std::to_string(VERSION) + ",\n";
  out += "  \"ref_w\": " + std::to_string(REF_W) + ",\n";
  out += "  \"ref_h\": " + std::to_string(REF_H) + ",\n";
  out += "  \"nom\": " + json_string(nom) + ",\n";
  out += "  \"warp\": {\n";
  out += "    \"cols\": " + std::to_string(deformation.cols) + ",\n";
  out += "    \"rows\": " + std::to_string(deformation.rows) + ",\n";
  out += "    \"mode\": " + json_string(deformation.mode) + ",\n";
  out += "    \"points\": ";
  if (deformation.points.empty()) {
    out += "[]";
  } else {
    out += "[\n";
    for (std::size_t i = 0; i < deformation.points.size(); ++i) {
      const auto& point = deformation.points[i];
      out += "      [\n        " + coordinate(point[0]) + ",\n        " + coordinate(point[1]) + "\n      ]";
      // JSON allows no comma after the last element.
      out += i + 1 < deformation.points.size() ? ",\n" : "\n";
    }
    out += "    ]";
  }
  out += "\n  }\n}";
  return out;
}

// Deeper nesting than any warp file holds (four levels): refused while parsing, so
// that no walk of the parsed value can exhaust the stack.
constexpr int MAX_JSON_DEPTH = 32;

// Not a std::exception, so the general handler in lire would let it through: whoever calls
// parse_bounded has to catch it by name.
struct TooDeep {};

Parsed parse_bounded(const std::string& text) {
  const Parsed::parser_callback_t limit = [](int depth, Parsed::parse_event_t event, Parsed&) {
    // The parser reports the root container at depth 0, so 32 nested levels pass and the 33rd
    // throws before it is built.
    if ((event == Parsed::parse_event_t::object_start || event == Parsed::parse_event_t::array_start) &&
        depth >= MAX_JSON_DEPTH) {
      throw TooDeep{};
    }
    return true;
  };
  return Parsed::parse(text, limit);
}

// "ligne L, colonne C" of a byte offset, columns counted in characters.
std::string place_of(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  std::size_t column = 1;
  for (std::size_t i = line_start; i < offset; ++i) {
    // UTF-8 continuation bytes have 10 as their top bits and are skipped, so an é of two bytes
    // advances the column by one.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
  }
  return "ligne " + std::to_string(line) + ", colonne " + std::to_string(column);
}

bool is_falsy(const Parsed& value) {
  // Containers answer for themselves; converting a large array to Json just to test it would copy
  // all of it.
  if (value.is_structured()) return value.empty();
  return !truth(Json(value));
}

std::string count_text(Count value) {
  std::string digits;
  // Digits come out lowest first, hence the insertion at the front; the test at the end lets zero
  // give "0" instead of an empty text.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return digits;
}

std::string version_text(const Parsed& version) {
  if (version.is_number_float()) return shortest_text(version.get<double>());
  // A version written as a text ("2") is shown when it reads as one; any other text is described.
  if (version.is_string()) {
    std::string shown = id_label(version.get_ref<const std::string&>());
    if (shown.starts_with('"')) return shown;
  }
  return describe(Json(version));
}

// A whole count: a number cut toward zero, or a text holding a whole number.
std::optional<std::int64_t> count_of(const Parsed& warp, const char* key) {
  const auto it = warp.find(key);
  // A missing count reads as 0, which lire reports as an empty grid, while a count that cannot be
  // read gives nothing and is reported as unreadable.
  if (it == warp.end()) return 0;
  try {
    return to_integer(Json(*it));
  } catch (const ValueError&) {
    return std::nullopt;
  }
}

std::optional<double> coordinate_of(const Parsed& value) {
  // Booleans, null and containers are refused here, whatever to_decimal would make of them.
  if (!value.is_number() && !value.is_string()) return std::nullopt;
  try {
    const double number = to_decimal(Json(value));
    if (std::isfinite(number)) return number;
  } catch (const ValueError&) {
  }
  return std::nullopt;
}

std::optional<std::vector<std::array<double, 2>>> points_of(const Parsed& warp) {
  std::vector<std::array<double, 2>> points;
  const auto it = warp.find("points");
  // No points is not an error at this stage: the smallest grid, 1 by 1, needs 4 points, so the
  // count check in lire refuses the empty list with a clearer message.
  if (it == warp.end() || is_falsy(*it)) return points;
  if (!it->is_array()) return std::nullopt;
  points.reserve(it->size());
  for (const Parsed& item : *it) {
    // Elements after the first two are ignored.
    if (!item.is_array() || item.size() < 2) return std::nullopt;
    const auto x = coordinate_of(item[0]);
    const auto y = coordinate_of(item[1]);
    if (!x || !y) return std::nullopt;
    points.push_back({*x, *y});
  }
  return points;
}

// A reference size narrower than this says nothing a screen could show, and would
// blow the offsets up by the inverse ratio.
constexpr double MIN_REFERENCE_SIDE = 16.0;

// The stored reference size; the standard one when absent, 0 or empty; nothing
// when unusable.
std::optional<double> reference_of(const Parsed& root, const char* key, double standard) {
  const auto it = root.find(key);
  if (it == root.end() || is_falsy(*it)) return standard;
  if (it->is_boolean() || !(it->is_number() || it->is_string())) return std::nullopt;
  double size = 0.0;
  try {
    size = to_decimal(Json(*it));
  } catch (const ValueError&) {
    return std::nullopt;
  }
  // A zero that shows only after conversion, as from a text, means the standard size too.
  if (size == 0.0) return standard;
  // Negative sizes fail here as well. The lower bound limits the scale: a width of 16 multiplies
  // offsets by 1920 / 16 = 120 at most.
  if (!std::isfinite(size) || size < MIN_REFERENCE_SIDE) return std::nullopt;
  return size;
}

}  // namespace

Deformation depuis_surface(const VideoSurface& surface) {
  Deformation deformation;
  deformation.cols = surface.warp_cols;
  deformation.rows = surface.warp_rows;
  // An empty mode becomes "linear", the mode lire also falls back to.
  deformation.mode = surface.warp_mode.empty() ? "linear" : surface.warp_mode;
  deformation.points = surface.warp_points;
  return deformation;
}

int exporter(const VideoSurface& surface, const std::filesystem::path& chemin, const std::string& nom) {
  const Deformation deformation = depuis_surface(surface);
  write_atomically(chemin, file_text(deformation, nom.empty() ? surface.name : nom));
  return static_cast<int>(deformation.points.size());
}

std::pair<std::optional<Deformation>, std::string> lire(const std::filesystem::path& chemin) {
  try {
    std::optional<std::string> text;
    try {
      text = read_user_file(chemin, MAX_WARP_FILE_BYTES);
    } catch (const UserFileError& e) {
      return refuse(unreadable(e.what()));
    }
    // Tested on the raw bytes because the parser would skip the mark without a word.
    if (text->starts_with("\xEF\xBB\xBF")) {
      return refuse(unreadable("le fichier commence par une marque d'ordre des octets (BOM)"));
    }
    // The message counts bytes from one, so a bad first byte, at offset 0, is shown as 1.
    if (const std::size_t bad = invalid_utf8_at(*text); bad != std::string_view::npos) {
      return refuse(unreadable("texte UTF-8 invalide à l'octet " + std::to_string(bad + 1)));
    }
    if (text->empty()) return refuse(unreadable("fichier vide"));
    Parsed root;
    try {
      root = parse_bounded(*text);
    } catch (const TooDeep&) {
      return refuse(unreadable("imbrication trop profonde"));
    } catch (const Parsed::parse_error& e) {
      // The parser counts bytes from one, place_of from zero; the test keeps a 0 from wrapping
      // around.
      const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
      return refuse(unreadable("JSON invalide, " + place_of(*text, offset)));
    }

    const auto format = root.is_object() ? root.find("format") : root.end();
    // The order of the tests matters: get_ref throws on a value that is not a text, so is_string
    // comes before it.
    if (!root.is_object() || format == root.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != ENTETE) {
      return refuse("Ce fichier n'est pas une déformation Torvaline.");
    }

    if (const auto version = root.find("version"); version != root.end()) {
      // A missing version is accepted. The parser stores non-negative whole numbers as unsigned,
      // and they are compared that way: near 2^64 a signed copy would turn negative and look old.
      // Anything but a whole number counts as newer, 1.0 and "1" included.
      const bool newer = version->is_number_unsigned()  ? version->get<std::uint64_t>() > std::uint64_t{VERSION}
                         : version->is_number_integer() ? version->get<std::int64_t>() > std::int64_t{VERSION}
                                                        : true;
      if (newer) {
        return refuse("Fichier créé par une version plus récente (format " + version_text(*version) +
                      ", connu : " + std::to_string(VERSION) + ").");
      }
    }

    const auto warp = root.find("warp");
    if (warp == root.end() || !warp->is_object()) return refuse("Ce fichier ne contient aucune déformation.");

    const auto cols = count_of(*warp, "cols");
    const auto rows = count_of(*warp, "rows");
    auto points = points_of(*warp);
    if (!cols || !rows || !points) return refuse("Déformation illisible : points invalides.");

    // Has to precede the product below: Count is unsigned, so a count of -2 would become an
    // enormous factor.
    if (*cols < 1 || *rows < 1) return refuse("Déformation vide : aucune grille.");

    // Points sit on the corners of the cells, one more than the cells each way: 4 by 3 cells need
    // 5 × 4 = 20 points.
    const Count expected = (Count(*cols) + 1) * (Count(*rows) + 1);
    if (expected != points->size()) {
      return refuse("Déformation incohérente : grille " + std::to_string(*cols) + "×" + std::to_string(*rows) +
                    " (" + count_text(expected) + " points attendus), " + std::to_string(points->size()) +
                   " trouvés.");
    }
    // A warp editor could neither show nor edit it.
    if (*cols > MAX_WARP_CELLS || *rows > MAX_WARP_CELLS) {
      return refuse("Déformation trop grande : grille " + std::to_string(*cols) + "×" + std::to_string(*rows) +
                    ", au plus " + std::to_string(MAX_WARP_CELLS) + "×" + std::to_string(MAX_WARP_CELLS) + ".");
    }

    const auto ref_w = reference_of(root, "ref_w", REF_W);
    const auto ref_h = reference_of(root, "ref_h", REF_H);
    if (!ref_w || !ref_h) return refuse("Déformation illisible : taille de référence invalide.");
    // Each axis has its own factor. A file made for 3840 by 2160 gets 0.5 on both, so an offset of
    // (100, -40) becomes (50, -20). At the standard size the factors are exactly 1 and the stored
    // values come back unchanged.
    const bool rescale = std::abs(*ref_w - REF_W) > 1e-6 || std::abs(*ref_h - REF_H) > 1e-6;
    const double fx = rescale ? REF_W / *ref_w : 1.0;
    const double fy = rescale ? REF_H / *ref_h : 1.0;
    for (std::size_t i = 0; i < points->size(); ++i) {
      auto& point = (*points)[i];
      // Scaled before the test because MAX_REF_OFFSET is in reference pixels; a product that
      // overflows to infinity fails that test too.
      point = {point[0] * fx, point[1] * fy};
      // Beyond a few screen sizes a grid cell covers nothing that shows, at a cost
      // that grows with its size.
      if (!(std::abs(point[0]) <= MAX_REF_OFFSET && std::abs(point[1]) <= MAX_REF_OFFSET)) {
        return refuse("Déformation hors limites : le point " + std::to_string(i + 1) +
                      " de la clé \"points\" s'écarte de plus de " + shortest_text(MAX_REF_OFFSET) +
                      " pixels de référence.");
      }
    }

    Deformation deformation;
    // The checks above hold both counts between 1 and MAX_WARP_CELLS, so narrowing them to int
    // loses nothing.
    deformation.cols = static_cast<int>(*cols);
    deformation.rows = static_cast<int>(*rows);
    // An absent or unknown mode does not refuse the file: the grid keeps the default, "linear".
    if (const auto mode = warp->find("mode");
        mode != warp->end() && mode->is_string() && (*mode == "linear" || *mode == "bezier")) {
      deformation.mode = mode->get<std::string>();
    }
    deformation.points = std::move(*points);
    if (const auto nom = root.find("nom"); nom != root.end() && !nom->is_null()) {
      // A label that is not a text is kept as its JSON form, so the number 12 becomes "12"; null
      // leaves it empty.
      deformation.nom = nom->is_string() ? nom->get<std::string>() : nom->dump();
    }
    return {std::move(deformation), ""};
  } catch (const std::exception& e) {
    // Whatever the stages above did not catch, such as a failed allocation, ends as an ordinary
    // refusal.
    return refuse(unreadable(e.what()));
  }
}

// The four fields belong together: the number of points matches cols and rows, and replacing only
// some of them would break that. The label nom stays behind.
void appliquer(const Deformation& deformation, VideoSurface& surface) {
  surface.warp_cols = deformation.cols;
  surface.warp_rows = deformation.rows;
  surface.warp_mode = deformation.mode;
  surface.warp_points = deformation.points;
}

}  // namespace tvx::warp_io
