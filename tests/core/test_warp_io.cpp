/*
 * Checks how the warp grid of a video surface is written to a JSON file, read back and put on a
 * surface. exporter writes the grid and returns its number of points, or throws; lire reports
 * failure through its result, an empty optional with a message for the user, and leaves the
 * message empty on success; appliquer then copies what was read onto a surface. Messages are
 * compared word for word and depend on the order of the checks, so rewording or reordering them
 * breaks the refusal table. The tests work in a temporary folder that is removed afterwards.
 */
#include "core/warp_io.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/models/json_values.h"
#include "core/settings_surface.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

class WarpFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tvx-warp-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and folder_ takes the
    // name only once the folder exists.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path file(const std::string& name, const std::string& bytes) const {
    const fs::path path = folder_ / name;
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the path is handed to a reader.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> folder_entries() const {
    // The iterator gives names in an unspecified order; the callers expect a single name, so they
    // need no sorting.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path folder_;
};

// A warp file around `warp`, with the keys of `top` set over the standard ones.
std::string warp_text(const Json& warp, const Json& top = Json::object()) {
  Json root{{"format", "torvaline-warp"}, {"version", 1}, {"ref_w", 1920}, {"ref_h", 1080}, {"nom", "t"}};
  root["warp"] = warp;
  for (const auto& item : top.items()) {
    // A discarded value marks a key to take out, which lets one argument both replace and remove:
    // REMOVED for "version" yields a file without a version.
    if (item.value().is_discarded()) {
      root.erase(item.key());
    } else {
      root[item.key()] = item.value();
    }
  }
  return root.dump(2);
}

// One cell has (1 + 1) * (1 + 1) = 4 points, each an x and a y.
Json one_cell(Json points = {{0, 0}, {1000, 10}, {-20, 540}, {3.5, -7.25}}) {
  return {{"cols", 1}, {"rows", 1}, {"mode", "bezier"}, {"points", std::move(points)}};
}

// Not null, because null is itself a value under test, as for ref_h among the accepted variants.
const Json REMOVED = Json(Json::value_t::discarded);

TEST_F(WarpFile, WriterLayoutIsExact) {
  VideoSurface s;
  s.name = "Mur \"est\" — été";
  s.warp_cols = 1;
  s.warp_rows = 1;
  s.warp_mode = "bezier";
  // Picked for the number format: whole values keep a ".0", 0.1 prints in its shortest form, 1e-05
  // has a two-digit exponent, 1e15 is written out in full and negative zero keeps its sign.
  s.warp_points = {{12.0, 0.1}, {-3.5, 1e-05}, {1e15, -0.0}, {0.3, 100.25}};
  const fs::path path = folder_ / "mur.tvxw";
  EXPECT_EQ(warp_io::exporter(s, path), 4);
  EXPECT_EQ(bytes_of(path),
            "{\n"
            "  \"format\": \"torvaline-warp\",\n"
            "  \"version\": 1,\n"
            "  \"ref_w\": 1920,\n"
            "  \"ref_h\": 1080,\n"
            "  \"nom\": \"Mur \\\"est\\\" — été\",\n"
            "  \"warp\": {\n"
            "    \"cols\": 1,\n"
            "    \"rows\": 1,\n"
            "    \"mode\": \"bezier\",\n"
            "    \"points\": [\n"
            "      [\n        12.0,\n        0.1\n      ],\n"
            "      [\n        -3.5,\n        1e-05\n      ],\n"
            "      [\n        1000000000000000.0,\n        -0.0\n      ],\n"
            "      [\n        0.3,\n        100.25\n      ]\n"
            "    ]\n"
            "  }\n"
            "}");

  // A surface without a grid: stored counts, empty list, the label given.
  VideoSurface bare;
  // An empty mode is written as "linear".
  bare.warp_mode = "";
  EXPECT_EQ(warp_io::exporter(bare, path, "vide"), 0);
  const std::string text = bytes_of(path);
  EXPECT_NE(text.find("\"nom\": \"vide\""), std::string::npos);
  EXPECT_NE(text.find("\"cols\": 0,\n    \"rows\": 0,\n    \"mode\": \"linear\",\n    \"points\": []\n  }\n}"),
            std::string::npos)
      << text;
}

TEST_F(WarpFile, RoundTripAndLabel) {
  VideoSurface s;
  s.name = "Façade";
  s.warp_cols = 3;
  s.warp_rows = 2;
  s.warp_mode = "bezier";
  s.spherize(0.7);
  // 1/3 has no finite decimal form, so the comparison below needs the writer to print enough
  // digits to restore the same double. The index exists because a 3×2 grid has 4 * 3 = 12 points.
  s.warp_points[5] = {1.0 / 3.0, -2e-7};
  const fs::path path = folder_ / "facade.tvxw";

  EXPECT_EQ(warp_io::exporter(s, path, "Cyclo gauche"), 12);
  auto [read, message] = warp_io::lire(path);
  ASSERT_TRUE(read) << message;
  EXPECT_EQ(message, "");
  // The label given to exporter takes the place of the surface name, so nom is the one field that
  // differs from the surface.
  warp_io::Deformation expected = warp_io::depuis_surface(s);
  expected.nom = "Cyclo gauche";
  EXPECT_EQ(*read, expected);

  warp_io::exporter(s, path);
  EXPECT_EQ(warp_io::lire(path).first->nom, "Façade");
}

TEST_F(WarpFile, ExportReplacesTheFileAndLeavesNoTemporary) {
  VideoSurface s;
  s.warp_cols = 1;
  s.warp_rows = 1;
  s.ensure_warp_points();
  const fs::path path = file("a.tvxw", "old content");
  warp_io::exporter(s, path);
  // A working file left beside the target would appear here as a second name.
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"a.tvxw"});
  EXPECT_TRUE(warp_io::lire(path).first);

  // The folder of the target is not created on the way; the export throws.
  EXPECT_THROW(warp_io::exporter(s, folder_ / "missing" / "b.tvxw"), fs::filesystem_error);

  // A coordinate with no JSON form is refused before the disk is touched.
  s.warp_points[0][0] = std::numeric_limits<double>::infinity();
  EXPECT_THROW(warp_io::exporter(s, path), ValueError);
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"a.tvxw"});
  EXPECT_TRUE(warp_io::lire(path).first);
}

// The first check that fails decides the message, so a row has to pass the earlier ones. Zero
// columns with an unreadable point are reported as invalid points, not as an empty grid, because
// the points are read first.
TEST_F(WarpFile, RefusalsInTheOrderOfTheChecks) {
  struct Case {
    std::string bytes;
    std::string message;
  };
  // A 4×3 grid needs 5 * 4 = 20 points; 19 leave it one short.
  Json four_by_three = {{"cols", 4}, {"rows", 3}, {"points", Json::array()}};
  for (int i = 0; i < 19; ++i) four_by_three["points"].push_back({0, 0});
  // 18 * 2 = 36 points are the right number for 17×1, so the count check passes and the limit of
  // 16 cells a side is what refuses it.
  Json seventeen = {{"cols", 17}, {"rows", 1}, {"points", Json::array()}};
  for (int i = 0; i < 36; ++i) seventeen["points"].push_back({0, 0});

  const std::vector<Case> cases{
      // 1. the text itself
      {"\xEF\xBB\xBF{}", "Fichier illisible : le fichier commence par une marque d'ordre des octets (BOM)"},
      {"{\"nom\": \"caf\xC3\"}", "Fichier illisible : texte UTF-8 invalide à l'octet 13"},
      {"{\"nom\": \"\xED\xA0\x80\"}", "Fichier illisible : texte UTF-8 invalide à l'octet 10"},
      {"", "Fichier illisible : fichier vide"},
      {"{\n  \"format\": \"torvaline-warp\",\n  \"é\": ]\n}", "Fichier illisible : JSON invalide, ligne 3, colonne 8"},
      {"{\"format\": \"torvaline-warp\", \"warp\": {\"cols\": NaN}}",
       "Fichier illisible : JSON invalide, ligne 1, colonne 47"},
      // 2. the format tag
      {"[1, 2]", "Ce fichier n'est pas une déformation Torvaline."},
      {warp_text(one_cell(), {{"format", REMOVED}}), "Ce fichier n'est pas une déformation Torvaline."},
      {warp_text(one_cell(), {{"format", "Torvaline-Warp"}}), "Ce fichier n'est pas une déformation Torvaline."},
      // 3. the version
      {warp_text(one_cell(), {{"version", 2}}), "Fichier créé par une version plus récente (format 2, connu : 1)."},
      {warp_text(one_cell(), {{"version", 1.0}}), "Fichier créé par une version plus récente (format 1.0, connu : 1)."},
      {warp_text(one_cell(), {{"version", "1"}}),
       "Fichier créé par une version plus récente (format \"1\", connu : 1)."},
      // 4. the grid record
      {warp_text(Json::array({1, 1})), "Ce fichier ne contient aucune déformation."},
      {warp_text(one_cell(), {{"warp", REMOVED}}), "Ce fichier ne contient aucune déformation."},
      // 5. reading the grid, before any count is judged
      {warp_text({{"cols", "trois"}, {"rows", 1}}), "Déformation illisible : points invalides."},
      {warp_text({{"cols", 0}, {"rows", 2}, {"points", {5}}}), "Déformation illisible : points invalides."},
      {warp_text({{"cols", 1}, {"rows", 1}, {"points", {{1, 2}, {3}}}}), "Déformation illisible : points invalides."},
      {warp_text({{"cols", 1}, {"rows", 1}, {"points", {{{"x", 1}}}}}), "Déformation illisible : points invalides."},
      {warp_text({{"cols", 1}, {"rows", 1}, {"points", {{1, "abc"}}}}), "Déformation illisible : points invalides."},
      {warp_text({{"cols", 1}, {"rows", 1}, {"points", {{1, true}}}}), "Déformation illisible : points invalides."},
      {warp_text({{"cols", 1}, {"rows", 1}, {"points", 7}}), "Déformation illisible : points invalides."},
      // 6. an empty grid
      {warp_text({{"cols", 0}, {"rows", 2}}), "Déformation vide : aucune grille."},
      {warp_text({{"cols", 2}, {"rows", -1}}), "Déformation vide : aucune grille."},
      // 7. the point count
      {warp_text(four_by_three), "Déformation incohérente : grille 4×3 (20 points attendus), 19 trouvés."},
      {warp_text({{"cols", 9223372036854775807}, {"rows", 1}, {"points", {{0, 0}}}}),
       "Déformation incohérente : grille 9223372036854775807×1 (18446744073709551616 points attendus), 1 trouvés."},
      {warp_text(seventeen), "Déformation trop grande : grille 17×1, au plus 16×16."},
      // 8. the reference size
      {warp_text(one_cell(), {{"ref_w", "large"}}), "Déformation illisible : taille de référence invalide."},
      {warp_text(one_cell(), {{"ref_h", true}}), "Déformation illisible : taille de référence invalide."},
      {warp_text(one_cell(), {{"ref_h", -1080}}), "Déformation illisible : taille de référence invalide."},
      {warp_text(one_cell(), {{"ref_w", "inf"}}), "Déformation illisible : taille de référence invalide."},
      {warp_text(one_cell(), {{"ref_w", 1e-320}}), "Déformation illisible : taille de référence invalide."},
  };
  // Two rows probe the limits of the arithmetic. With 9223372036854775807 columns the expected
  // count is 2^63 * 2 = 2^64, one more than 64 unsigned bits can hold, yet the message must give
  // it exactly. A ref_w of 1e-320 is positive, but 1920 / 1e-320 exceeds the largest double, so it
  // is refused like a negative size.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto [read, message] = warp_io::lire(file("case" + std::to_string(i) + ".tvxw", cases[i].bytes));
    EXPECT_FALSE(read) << i;
    EXPECT_EQ(message, cases[i].message) << "case " << i << ": " << cases[i].bytes.substr(0, 200);
  }
}

TEST_F(WarpFile, FilesThatCannotBeRead) {
  EXPECT_EQ(warp_io::lire(folder_ / "absent.tvxw").second, "Fichier illisible : fichier introuvable");
  EXPECT_EQ(warp_io::lire(folder_).second, "Fichier illisible : c'est un dossier");

  // Created empty first, since resize_file needs an existing file; it then grows to one byte over
  // 64 MiB.
  const fs::path big = file("big.tvxw", "");
  fs::resize_file(big, (std::uintmax_t{64} << 20) + 1);  // sparse: nothing is written
  EXPECT_EQ(warp_io::lire(big).second, "Fichier illisible : fichier trop grand");
}

// The nesting of a file is bounded while it is parsed: no walk of it can overflow
// the stack, and a pipe is refused rather than waited on.
TEST_F(WarpFile, DeepOrSpecialFilesAreRefused) {
  // The brackets balance, so depth is the only reason to refuse this text. They sit in "nom",
  // outside the grid, so the limit has to hold for the whole document.
  const std::string deep = R"({"format": "torvaline-warp", "nom": )" + std::string(100000, '[') +
                           std::string(100000, ']') + "}";
  EXPECT_EQ(warp_io::lire(file("deep.tvxw", deep)).second, "Fichier illisible : imbrication trop profonde");
  const fs::path fifo = folder_ / "pipe.tvxw";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(warp_io::lire(fifo).second, "Fichier illisible : ce n'est pas un fichier ordinaire");
}

TEST_F(WarpFile, AcceptedVariants) {
  struct Case {
    std::string bytes;
    int cols;
    int rows;
    std::string mode;
    std::vector<std::array<double, 2>> points;
    std::string nom;
  };
  const std::vector<std::array<double, 2>> as_written{{0, 0}, {1000, 10}, {-20, 540}, {3.5, -7.25}};
  // Coordinates are scaled from the file's reference size to 1920×1080: with 3840×2160 the factor
  // is 0.5, so (1000, 10) becomes (500, 5).
  const std::vector<std::array<double, 2>> halved{{0, 0}, {500, 5}, {-10, 270}, {1.75, -3.625}};
  // Numbers may come as strings, fractional counts are truncated (1.7 rows give 1) and a third
  // coordinate is ignored. A reference size that is zero, empty, null or absent counts as the
  // standard one, and 1920.0000005 is close enough to leave the points as written. A mode other
  // than the exact "bezier" reads as "linear", so "Bezier" does too.
  const std::vector<Case> cases{
      {warp_text(one_cell()), 1, 1, "bezier", as_written, "t"},
      {warp_text(one_cell(), {{"version", REMOVED}, {"nom", REMOVED}}), 1, 1, "bezier", as_written, ""},
      {warp_text(one_cell(), {{"version", 0}, {"nom", "Scène"}}), 1, 1, "bezier", as_written, "Scène"},
      {warp_text(one_cell(), {{"ref_w", 3840}, {"ref_h", 2160}}), 1, 1, "bezier", halved, "t"},
      {warp_text(one_cell(), {{"ref_w", "3840"}, {"ref_h", "2160.0"}}), 1, 1, "bezier", halved, "t"},
      {warp_text(one_cell(), {{"ref_w", 0}, {"ref_h", REMOVED}}), 1, 1, "bezier", as_written, "t"},
      {warp_text(one_cell(), {{"ref_w", ""}, {"ref_h", nullptr}}), 1, 1, "bezier", as_written, "t"},
      {warp_text(one_cell(), {{"ref_w", 1920.0000005}}), 1, 1, "bezier", as_written, "t"},
      {warp_text({{"cols", "1"}, {"rows", 1.7}, {"mode", "Bezier"}, {"points", {{"0", 0}, {1000, "10"}, {-20, 540, 9}, {3.5, -7.25}}}}),
       1, 1, "linear", as_written, "t"},
      {warp_text({{"cols", 1}, {"rows", 1}, {"mode", "spline"}, {"points", as_written}}), 1, 1, "linear", as_written, "t"},
      {warp_text({{"cols", 1}, {"rows", 1}, {"mode", 3}, {"points", as_written}}), 1, 1, "linear", as_written, "t"},
      {warp_text({{"cols", 1}, {"rows", 1}, {"points", as_written}}), 1, 1, "linear", as_written, "t"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto [read, message] = warp_io::lire(file("ok" + std::to_string(i) + ".tvxw", cases[i].bytes));
    // Asserted because the next line dereferences the result.
    ASSERT_TRUE(read) << "case " << i << ": " << message;
    EXPECT_EQ(*read, (warp_io::Deformation{cases[i].cols, cases[i].rows, cases[i].mode, cases[i].points, cases[i].nom}))
        << "case " << i;
  }
}

TEST_F(WarpFile, ApplyingReplacesTheGridOnly) {
  // 2×1 cells need 3 * 2 = 6 points. The label must not reach the surface, which keeps the name
  // "Mur".
  const warp_io::Deformation read{2, 1, "bezier", {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}}, "label"};
  // Run with both states, since applying a grid must neither switch the warp on nor off.
  for (bool enabled : {false, true}) {
    VideoSurface s;
    s.name = "Mur";
    s.warp_enabled = enabled;
    s.warp_force = -0.4;
    s.ks_tl = {3, 4};
    s.ensure_warp_points();
    // Copied after the setup, so a change to another compared field, such as warp_force or ks_tl,
    // makes the final comparison fail.
    VideoSurface expected = s;
    expected.warp_cols = 2;
    expected.warp_rows = 1;
    expected.warp_mode = "bezier";
    expected.warp_points = read.points;

    warp_io::appliquer(read, s);
    EXPECT_EQ(s, expected) << "warp_enabled " << enabled;
  }
}

}  // namespace
}  // namespace tvx
