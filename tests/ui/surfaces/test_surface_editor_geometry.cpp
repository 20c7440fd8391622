// The geometry page: the size taken from the outputs' screens, the extra-output list
// and what a save keeps of it.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "support/log_capture.h"
#include "surface_editor_fixture.h"

namespace tvx::ui {
namespace {

// Places outputs on screens, shows surfaces in the editor and reads the geometry page back. The
// helpers that read the editor need show_surface() first, which creates it when there is none.
class SurfaceGeometry : public testing::SurfaceEditorTest {
 protected:
  // One output per entry, on that screen index; the fixture's outputs are reused first.
  void set_output_screens(const std::vector<int>& screen_indices) {
    // Growing adds null pointers, which the loop fills; shrinking drops the last outputs. With
    // four indices the fixture's three outputs stay and "Sortie 3" is added.
    settings.video_outputs.resize(screen_indices.size());
    for (std::size_t i = 0; i < screen_indices.size(); ++i) {
      if (!settings.video_outputs[i]) {
        settings.video_outputs[i] = std::make_shared<VideoOutput>();
        settings.video_outputs[i]->name = "Sortie " + std::to_string(i);
      }
      settings.video_outputs[i]->screen_index = screen_indices[i];
    }
  }
  // A 800 x 600 surface on output `primary` (-1: none) with `extras` stored, shown.
  std::shared_ptr<VideoSurface> show_surface(int primary, const std::vector<int>& extras, bool multiscreen = false) {
    auto s = add_surface("Scène", primary);
    s->surf_w = 800;
    s->surf_h = 600;
    s->multiscreen = multiscreen;
    // Stored before the load, because the page ticks its boxes from the record.
    for (int i : extras) s->extra_output_ids.push_back(output_id(i));
    // An existing editor is kept, so a test can show several surfaces one after the other in the
    // same panel.
    if (!editor) make_editor();
    editor->load_surface(s);
    return s;
  }
  std::string output_id(int i) const { return settings.video_outputs[static_cast<std::size_t>(i)]->id; }
  // Null when the output has no box, as for the primary of a freshly loaded surface. Look the box
  // up again after a load, which builds the list for another surface.
  QCheckBox* check_of(int output) const {
    for (const auto& [id, box] : editor->_extra_output_checks) {
      if (id == output_id(output)) return box;
    }
    return nullptr;
  }
  std::vector<std::string> listed_ids() const {
    std::vector<std::string> ids;
    for (const auto& [id, box] : editor->_extra_output_checks) ids.push_back(id);
    return ids;
  }
  // Reads the spin boxes and not the surface, so a computed size can be checked without saving.
  QSize size_fields() const { return {editor->_geo_sw->value(), editor->_geo_sh->value()}; }
  // Compares with the translated label, so the lookup holds in whatever language is active. A
  // missing button fails the test and yields null.
  QPushButton* button(const char* text) const {
    for (QPushButton* b : editor->findChildren<QPushButton*>()) {
      if (b->text() == i18n::tr(text)) return b;
    }
    ADD_FAILURE() << "no button " << text;
    return nullptr;
  }
  void choose_output(int output) {
    // Searches by id, so the leading "(aucune)" entry needs no offset.
    editor->_output_combo->setCurrentIndex(editor->_output_combo->findData(QString::fromStdString(output_id(output))));
  }
};

QRect screen(int x, int y, int w = 1920, int h = 1080) { return {x, y, w, h}; }

TEST_F(SurfaceGeometry, MultiscreenSizeIsTheBoundingRectangleOfTheScreens) {
  struct Case {
    const char* what;
    std::vector<QRect> screens;
    // Screen index of each output, which also sets how many outputs the case has.
    std::vector<int> output_screens;
    int primary;  // -1: "(aucune)"
    std::vector<int> extras;
    QSize expected;
  };
  const std::vector<QRect> side_by_side{screen(0, 0), screen(1920, 0)};
  const std::vector<QRect> unequal{screen(0, 0), screen(1920, 0, 1280, 720)};
  // The size spans from the smallest to the largest edge: screens at y 0 and y 200, both 1080
  // high, give 1280. Five screens in a row span 9600, but the width field stops at 7680. Screen
  // indices out of range go to the nearest end, and with no output at all the fields keep 800 x
  // 600.
  const Case cases[] = {
      {"side by side", side_by_side, {0, 1}, 0, {1}, {3840, 1080}},
      {"stacked", {screen(0, 0), screen(0, 1080)}, {0, 1}, 0, {1}, {1920, 2160}},
      {"second 200 px lower", {screen(0, 0), screen(1920, 200)}, {0, 1}, 0, {1}, {3840, 1280}},
      {"four in a row", {screen(0, 0), screen(1920, 0), screen(3840, 0), screen(5760, 0)},
       {0, 1, 2, 3}, 0, {1, 2, 3}, {7680, 1080}},
      {"five held at the field's range",
       {screen(0, 0), screen(1920, 0), screen(3840, 0), screen(5760, 0), screen(7680, 0)},
       {0, 1, 2, 3, 4}, 0, {1, 2, 3, 4}, {7680, 1080}},
      {"extra output on the primary's screen", side_by_side, {0, 0}, 0, {1}, {1920, 1080}},
      {"index 5 is the last screen", unequal, {5}, 0, {}, {1280, 720}},
      {"index -1 is the first screen", unequal, {-1}, 0, {}, {1920, 1080}},
      {"no output and nothing ticked", side_by_side, {0, 1}, -1, {}, {800, 600}},
      {"no output: the ticked outputs alone", unequal, {0, 1}, -1, {1}, {1280, 720}},
      {"no output: every output listed", side_by_side, {0, 1}, -1, {0, 1}, {3840, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screens->set(c.screens);
    set_output_screens(c.output_screens);
    show_surface(c.primary, c.extras);
    EXPECT_EQ(size_fields(), QSize(800, 600)) << "showing a surface computes nothing";
    // The surface was shown with multiscreen off, so this is a real toggle, and the toggle is what
    // starts the computation.
    editor->_geo_multiscreen->setChecked(true);
    EXPECT_EQ(size_fields(), c.expected);
    // The next case replaces screens and outputs, so it gets a new editor instead of one still
    // listing the old ones.
    editor.reset();
  }
}

TEST_F(SurfaceGeometry, ApplyOutputResolutionTakesThePrimaryScreenAlone) {
  screens->set({screen(0, 0), screen(1920, 0, 1280, 720)});
  // Output 0 is ticked as an extra. Counting it would give 3200 x 1080, so 1280 x 720 shows that
  // the button reads the primary only.
  show_surface(1, {0}, true);
  button("Appliquer résolution de la sortie")->click();
  EXPECT_EQ(size_fields(), QSize(1280, 720));

  // Loading this surface puts the fields back to 800 x 600, and the click must then leave them
  // there.
  show_surface(-1, {0, 1}, true);
  button("Appliquer résolution de la sortie")->click();
  EXPECT_EQ(size_fields(), QSize(800, 600)) << "\"(aucune)\" does nothing";
}

TEST_F(SurfaceGeometry, ExtraOutputListBelongsToTheShownSurface) {
  screens->set({screen(0, 0), screen(1920, 0, 1280, 720)});
  show_surface(0, {2}, true);
  EXPECT_EQ(listed_ids(), (std::vector<std::string>{output_id(1), output_id(2)})) << "the primary is left out";
  EXPECT_FALSE(check_of(1)->isChecked());
  EXPECT_TRUE(check_of(2)->isChecked());
  EXPECT_EQ(size_fields(), QSize(800, 600)) << "building the list computes nothing";
  EXPECT_FALSE(editor->_geo_extra_outputs_widget->isHidden());

  // Keeps the pointer, since a rebuilt list could hold an equal box that is nevertheless a new
  // one.
  QCheckBox* before = check_of(1);
  choose_output(1);
  EXPECT_EQ(check_of(1), before) << "a change of output does not rebuild the list";
  EXPECT_EQ(listed_ids(), (std::vector<std::string>{output_id(1), output_id(2)}));
  // The next computation uses the new primary output, Lointain, on the second screen.
  check_of(2)->setChecked(false);
  // The former primary, on the first screen, would have given 1920 x 1080.
  EXPECT_EQ(size_fields(), QSize(1280, 720));

  // Without a primary no output is left out, and the list is filled even though multiscreen is off
  // and hides it.
  show_surface(-1, {}, false);
  EXPECT_EQ(listed_ids(), (std::vector<std::string>{output_id(0), output_id(1), output_id(2)}));
  EXPECT_TRUE(editor->_geo_extra_outputs_widget->isHidden());
}

TEST_F(SurfaceGeometry, EachShownSurfaceSavesItsOwnExtraOutputs) {
  auto first = show_surface(0, {1}, true);
  editor->save_surface();
  auto second = show_surface(0, {2}, false);
  editor->save_surface();
  // Checked only after the second surface was loaded and saved, so ticks leaking from one record
  // to the other would show. The second keeps its extra output although its multiscreen is off.
  EXPECT_EQ(first->extra_output_ids, std::vector<std::string>{output_id(1)});
  EXPECT_EQ(second->extra_output_ids, std::vector<std::string>{output_id(2)});
}

TEST_F(SurfaceGeometry, UntickingTheLastBoxBringsBackThePrimarySize) {
  show_surface(0, {1});
  editor->_geo_multiscreen->setChecked(true);
  ASSERT_EQ(size_fields(), QSize(3840, 1080));
  // Each change of a tick computes the size again while multiscreen is on: without output 1, only
  // the primary's 1920 x 1080 is left.
  check_of(1)->setChecked(false);
  EXPECT_EQ(size_fields(), QSize(1920, 1080));
}

TEST_F(SurfaceGeometry, SwitchingMultiscreenOffKeepsSizeAndTicks) {
  auto s = show_surface(0, {1});
  editor->_geo_multiscreen->setChecked(true);
  // Output 2 has screen index 2, past the last screen, so it shares the second one and the size
  // stays 3840 x 1080.
  check_of(2)->setChecked(true);
  editor->_geo_multiscreen->setChecked(false);
  EXPECT_TRUE(editor->_geo_extra_outputs_widget->isHidden());
  EXPECT_EQ(size_fields(), QSize(3840, 1080));
  EXPECT_TRUE(check_of(1)->isChecked());
  EXPECT_TRUE(check_of(2)->isChecked());

  editor->save_surface();
  EXPECT_FALSE(s->multiscreen);
  // The ticks are saved even with multiscreen off, so switching it off loses no choice.
  EXPECT_EQ(s->extra_output_ids, (std::vector<std::string>{output_id(1), output_id(2)}));

  // On again: the list comes back from what the surface stores now.
  s->extra_output_ids = {output_id(1)};
  // Box 2 was still ticked before this toggle. It comes back unticked because the list is built
  // from the record and not from the earlier boxes.
  editor->_geo_multiscreen->setChecked(true);
  EXPECT_TRUE(check_of(1)->isChecked());
  EXPECT_FALSE(check_of(2)->isChecked());
}

TEST_F(SurfaceGeometry, NoScreenKeepsTheFields) {
  screens->set({});
  LogCapture log;
  // With no output and no tick there is nothing to look up, so the missing screens are not even
  // noticed and nothing is logged.
  show_surface(-1, {});
  editor->_geo_multiscreen->setChecked(true);
  EXPECT_EQ(log.text().find("calc_multiscreen"), std::string::npos) << "no output, no screen read";

  // Now there are outputs but no screen for them: the computation fails, logs a line and leaves
  // the size alone.
  show_surface(0, {1});
  editor->_geo_multiscreen->setChecked(true);
  EXPECT_EQ(size_fields(), QSize(800, 600));
  EXPECT_NE(log.text().find("[SurfaceEditor] calc_multiscreen: "), std::string::npos);

  // Taken after the multiscreen failure was logged, so that a further line from the button would
  // make the texts differ.
  const std::string logged = log.text();
  button("Appliquer résolution de la sortie")->click();
  EXPECT_EQ(size_fields(), QSize(800, 600));
  EXPECT_EQ(log.text(), logged) << "the output-resolution button fails silently";
}

TEST_F(SurfaceGeometry, NewPrimaryOutputIsNotSavedAsExtra) {
  auto s = show_surface(0, {1, 2}, true);
  // Output 1 keeps its ticked box, because changing the primary does not rebuild the list. The
  // save itself has to filter it out, leaving output 2 alone.
  choose_output(1);
  editor->save_surface();
  EXPECT_EQ(s->output_id, output_id(1));
  EXPECT_EQ(s->extra_output_ids, std::vector<std::string>{output_id(2)});
}

}  // namespace
}  // namespace tvx::ui
