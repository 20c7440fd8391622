// Warp files from the surface editor: the export's proposed and chosen names, its
// messages, and the import's question, refusals and what the panel shows afterwards.
#include <QCheckBox>
#include <QMessageBox>

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/warp_io.h"
#include "surface_editor_fixture.h"
#include "ui/surfaces/warp_editor_widget.h"

namespace tvx::ui {
namespace {

namespace fs = std::filesystem;
using ::tvx::testing::write_file;

class WarpFile : public testing::SurfaceEditorTest {
 protected:
  QString at(const std::string& name) const { return QString::fromStdString((dir / name).string()); }

  // A shown surface with a cols × rows grid whose points all differ.
  std::shared_ptr<VideoSurface> shown(int cols, int rows) {
    // The counts must be set before reset_warp, which sizes the point list from them: 4 × 3 gives
    // 5 × 4 = 20 points, and 0 × 0 still gives the four corners. Because the values differ from
    // point to point, a swapped or shifted point shows up in a comparison.
    auto s = add_surface("Cyclo");
    s->warp_cols = cols;
    s->warp_rows = rows;
    s->reset_warp();
    for (std::size_t i = 0; i < s->warp_points.size(); ++i) s->warp_points[i] = {double(i) + 0.5, -double(i)};
    // One editor serves the whole test. A second call adds another surface and loads it into the
    // same editor, so the surface returned last is the one that export and import act on.
    if (!editor) make_editor();
    editor->load_surface(s);
    return s;
  }

  // A warp file of a cols × rows grid in "bezier", points all differing.
  warp_io::Deformation file_grid(const std::string& name, int cols, int rows) {
    // The surface is a local that no editor sees; it exists just to be written to disk. The points
    // use another formula than shown(), so an import that left the old values in place could not
    // pass for a success. The returned Deformation is what the file should hold.
    VideoSurface s;
    s.warp_cols = cols;
    s.warp_rows = rows;
    s.warp_mode = "bezier";
    s.reset_warp();
    for (std::size_t i = 0; i < s.warp_points.size(); ++i) s.warp_points[i] = {100.0 - double(i), double(i) * 2};
    warp_io::exporter(s, dir / name, "fichier");
    return warp_io::depuis_surface(s);
  }

  void expect_only_message(ui::PromptIcon icon, const QString& title, const QString& text) {
    // ASSERT leaves this helper alone, not the calling test, but it does keep the index 0 below
    // from reaching into an empty list. Exactly one message is demanded, so leftovers from an
    // earlier round fail here too.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, icon);
    EXPECT_EQ(prompts.messages[0].title, title);
    EXPECT_EQ(prompts.messages[0].text, text);
    EXPECT_EQ(prompts.messages[0].parent, editor.get());
  }
};

TEST_F(WarpFile, WithoutSurfaceNothingIsAsked) {
  SurfaceEditor& e = make_editor();
  // Paths are scripted although no dialog is expected: if one did open, it would get an answer and
  // be recorded in prompts.files, where the check below finds it.
  prompts.paths = {at("a.tvxw"), at("a.tvxw")};
  e._export_warp();
  e._import_warp();
  EXPECT_TRUE(prompts.files.empty());
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(WarpFile, ProposedNameAndFilter) {
  const struct {
    // Spaces become underscores and the extension is added. An empty name falls back to
    // "deformation", so the proposal is never a bare ".tvxw".
    std::string name;
    QString proposed;
  } cases[] = {{"Cyclo salle B", "Cyclo_salle_B.tvxw"}, {"", "deformation.tvxw"}};
  for (const auto& c : cases) {
    prompts.files.clear();
    auto s = shown(2, 2);
    // Renamed after the load: the proposal has to come from the surface's current name, not from
    // one remembered when the panel was filled.
    s->name = c.name;
    editor->_export_warp();  // cancelled: the script has no path
    ASSERT_EQ(prompts.files.size(), 1u) << c.name;
    EXPECT_EQ(prompts.files[0].kind, "save");
    EXPECT_EQ(prompts.files[0].caption, "Exporter la déformation");
    EXPECT_EQ(prompts.files[0].folder, c.proposed);
    EXPECT_EQ(prompts.files[0].filter, "Déformation Torvaline (*.tvxw)");
  }
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(WarpFile, ChosenNameEndsWithTheExtension) {
  const struct {
    std::string chosen;
    // The extension is matched without regard to case, so "calage.TVXW" stays as typed. A
    // different extension is kept and extended, not replaced: "calage.json" becomes
    // "calage.json.tvxw".
    std::string written;
  } cases[] = {{"calage", "calage.tvxw"}, {"calage.TVXW", "calage.TVXW"}, {"calage.json", "calage.json.tvxw"}};
  auto s = shown(2, 2);
  for (const auto& c : cases) {
    prompts.paths = {at(c.chosen)};
    editor->_export_warp();
    const auto [read, message] = warp_io::lire(dir / c.written);
    ASSERT_TRUE(read) << c.chosen << ": " << message;
    EXPECT_EQ(read->points, s->warp_points);
    EXPECT_EQ(read->nom, "Cyclo");
    // Nothing may be left under the name without the extension. The second case is skipped because
    // its chosen and written names are the same file.
    if (c.written != c.chosen) {
      EXPECT_FALSE(fs::exists(dir / c.chosen)) << c.chosen;
    }
  }
}

TEST_F(WarpFile, SuccessReportsSizeAndPointCount) {
  shown(4, 3);
  prompts.paths = {at("calage.tvxw")};
  editor->_export_warp();
  // The size counts cells and the total counts points: 4 columns and 3 rows have (4 + 1) × (3 + 1)
  // = 20 points.
  expect_only_message(PromptIcon::Information, "Exporter la déformation", "4×3, 20 points enregistrés.");
}

TEST_F(WarpFile, FourCornerSurfaceRoundTrips) {
  // A surface with 0 × 0 cells still has its four corners to save. The message and the file
  // describe it by its effective size, 1 × 1.
  auto corners = shown(0, 0);
  ASSERT_EQ(corners->warp_points.size(), 4u);
  corners->warp_points = {{10.0, -5.0}, {-20.0, 3.0}, {7.0, 8.5}, {0.0, -40.0}};
  prompts.paths = {at("coins.tvxw")};
  editor->_export_warp();
  expect_only_message(PromptIcon::Information, "Exporter la déformation", "1×1, 4 points enregistrés.");

  // The target starts with 4 × 3 = 12 points, so the import has to shrink the list to 4 as well as
  // change the values. Answer 0 is the index of the "Oui" button.
  auto other = shown(3, 2);
  prompts.paths = {at("coins.tvxw")};
  prompts.answers = {0};
  editor->_import_warp();
  EXPECT_EQ(other->warp_points, corners->warp_points);
  EXPECT_EQ(other->_effective_cols(), 1);
  EXPECT_EQ(other->_effective_rows(), 1);
  // The four corners stay a four-corner surface.
  EXPECT_EQ(corners->warp_cols, 0);
  // Export reads the effective counts but must not write them back: the stored 0 × 0 would
  // otherwise become 1 × 1 through a mere save.
  EXPECT_EQ(corners->warp_rows, 0);
}

TEST_F(WarpFile, SurfaceWithoutPointsIsRefusedBeforeAnyDialog) {
  auto s = shown(0, 0);
  // Emptied after the load, so the export has to look at the live list. The refusal comes before
  // the file dialog, which leaves the scripted path unused.
  s->warp_points.clear();
  prompts.paths = {at("vide.tvxw")};
  editor->_export_warp();
  EXPECT_TRUE(prompts.files.empty());
  expect_only_message(PromptIcon::Information, "Exporter la déformation",
                      "Cette surface n'a pas encore de grille de warp.");
  EXPECT_FALSE(fs::exists(dir / "vide.tvxw"));
}

TEST_F(WarpFile, WriteErrorShowsTheReasonAndNoSuccess) {
  write_file(dir / "plain", "not a folder");
  const struct {
    // Each case breaks one thing only. The first has a finite coordinate and an impossible folder,
    // the second a valid folder and an infinite coordinate. The system's own wording is fetched at
    // run time because it differs between platforms.
    std::string path;
    double x;
    QString reason;
  } cases[] = {
      // A parent that is a regular file: permissions cannot make the failure as root.
      {"plain/calage.tvxw", 1.0, QString::fromStdString(std::make_error_code(std::errc::not_a_directory).message())},
      // No JSON form: refused before the disk is touched.
      {"infini.tvxw", HUGE_VAL, "inf n'est pas une coordonnée finie"},
  };
  for (const auto& c : cases) {
    prompts.messages.clear();
    auto s = shown(2, 2);
    // Changed after the load, directly on the surface: the export must take the points from there.
    // Index 3 exists, since a 2 × 2 grid has 9 points.
    s->warp_points[3][0] = c.x;
    prompts.paths = {at(c.path)};
    editor->_export_warp();
    expect_only_message(PromptIcon::Critical, "Exporter la déformation", "Écriture impossible :\n" + c.reason);
    EXPECT_FALSE(fs::exists(dir / c.path)) << c.path;
  }
}

TEST_F(WarpFile, ImportReplacesTheGridAndShowsItAgain) {
  const warp_io::Deformation file = file_grid("grand.tvxw", 6, 4);
  for (const bool enabled : {false, true}) {
    prompts.questions.clear();
    auto s = shown(2, 2);
    // shown() has already loaded the surface with its previous flag, so it is loaded again for the
    // checkbox to start from the state under test.
    s->warp_enabled = enabled;
    editor->load_surface(s);
    editor->_geo_sw->setValue(1000);  // typed, never saved
    prompts.paths = {at("grand.tvxw")};
    prompts.answers = {0};
    editor->_import_warp();

    // prompts.files is not cleared between the two rounds, hence back(); prompts.questions is
    // cleared, hence the exact count of 1.
    ASSERT_EQ(prompts.files.back().kind, "open");
    EXPECT_EQ(prompts.files.back().caption, "Importer une déformation");
    EXPECT_EQ(prompts.files.back().filter, "Déformation Torvaline (*.tvxw)");
    ASSERT_EQ(prompts.questions.size(), 1u);
    const Question& q = prompts.questions[0].question;
    EXPECT_EQ(q.title, "Importer une déformation");
    // The question announces the grid from the file, so the file is read before anything is asked:
    // (6 + 1) × (4 + 1) = 35 points.
    EXPECT_EQ(q.text, "Remplacer la grille actuelle par 6×4 (35 points) ?\n\nLa grille actuelle sera perdue.");
    ASSERT_EQ(q.buttons.size(), 2u);
    EXPECT_EQ(q.buttons[0].text, "Oui");
    EXPECT_EQ(q.buttons[0].role, QMessageBox::YesRole);
    EXPECT_EQ(q.buttons[1].text, "Non");

    // The file's grid as it is, without any resampling; the warp stays on or off.
    EXPECT_EQ(s->warp_cols, 6);
    EXPECT_EQ(s->warp_rows, 4);
    EXPECT_EQ(s->warp_mode, "bezier");
    EXPECT_EQ(s->warp_points, file.points);
    EXPECT_EQ(s->warp_enabled, enabled);
    EXPECT_EQ(s->name, "Cyclo");
    EXPECT_EQ(editor->_warp_enabled->isChecked(), enabled);
    EXPECT_EQ(editor->_warp_cols->value(), 6);
    EXPECT_EQ(editor->_warp_rows->value(), 4);
    EXPECT_EQ(editor->_warp_editor->surface(), s);
    // After the import the panel is filled again from the surface, so the unsaved 1000 gives way
    // to the stored width. A refused import leaves such typed values alone.
    EXPECT_EQ(editor->_geo_sw->value(), 1920);
  }
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(WarpFile, RefusedImportChangesNothing) {
  // A valid file for the cases where the user declines, so that the answer alone decides the
  // outcome.
  file_grid("grand.tvxw", 6, 4);
  write_file(dir / "zero.tvxw", R"({"format": "torvaline-warp", "version": 1, "warp": {"cols": 0, "rows": 2}})");
  write_file(dir / "autre.tvxw", R"({"format": "autre"})");
  const struct {
    const char* what;
    std::string file;  // empty: the dialog cancelled
    // Indexes the question's buttons: 0 is "Oui", 1 is "Non", and -1 is a box closed without a
    // choice, which must count as a no.
    int answer;
    QString warning;  // empty: none
  } cases[] = {
      {"cancelled", "", 0, ""},
      {"No", "grand.tvxw", 1, ""},
      {"box closed", "grand.tvxw", -1, ""},
      {"no columns", "zero.tvxw", 0, "Déformation vide : aucune grille."},
      {"foreign", "autre.tvxw", 0, "Ce fichier n'est pas une déformation Torvaline."},
      {"missing", "absent.tvxw", 0, "Fichier illisible : fichier introuvable"},
  };
  for (const auto& c : cases) {
    prompts.messages.clear();
    prompts.questions.clear();
    auto s = shown(2, 2);
    // A full copy, so the comparison covers the whole surface and not just its grid.
    const VideoSurface before = *s;
    editor->_geo_sw->setValue(1000);
    prompts.paths = {c.file.empty() ? QString() : at(c.file)};
    prompts.answers = {c.answer};
    editor->_import_warp();

    EXPECT_EQ(*s, before) << c.what;
    EXPECT_EQ(editor->_warp_cols->value(), 2) << c.what;
    // The typed width survives, which shows that the panel was not reloaded on a path where
    // nothing was imported.
    EXPECT_EQ(editor->_geo_sw->value(), 1000) << c.what;
    if (c.warning.isEmpty()) {
      EXPECT_TRUE(prompts.messages.empty()) << c.what;
    } else {
      // An unusable file is refused before the question. Its case scripts a yes, so a question
      // asked too early would go on to the import and be noticed.
      EXPECT_TRUE(prompts.questions.empty()) << c.what;
      expect_only_message(PromptIcon::Warning, "Importer une déformation", c.warning);
    }
  }
}

}  // namespace
}  // namespace tvx::ui
