// The mask shape controls of the surface editor: built without running a handler,
// filled from a surface without writing, and each edit written through to the record:
// sizes in percent with their pixel view, starting and regular sizes, position steps
// and turns.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

#include <functional>
#include <optional>
#include <sstream>

#include "surface_editor_fixture.h"

namespace tvx::ui {
namespace {

using MaskShape = testing::SurfaceEditorTest;

// The assertion must sit in a void function, because ASSERT_GE returns from the function it is in.
// A missing key therefore fails the test, but the caller carries on with the combo unchanged.
// Items are found by their stored data, not by the label shown. Choosing the entry that is already
// current emits no change signal, so no handler runs.
void choose(QComboBox* combo, const char* data) {
  const int index = combo->findData(QString::fromLatin1(data));
  ASSERT_GE(index, 0) << data;
  combo->setCurrentIndex(index);
}

// Reads the item data in combo order, so comparing with a list checks the keys and their order
// together.
QStringList item_data(const QComboBox* combo) {
  QStringList data;
  for (int i = 0; i < combo->count(); ++i) data << combo->itemData(i).toString();
  return data;
}

// Reads the pixel view, not the record, so a test can tell what is shown from what is stored.
int px(const SurfaceEditor& e, std::string_view key) { return e._shape_px_field(key)->value(); }

// The shape and mask fields, printable; the canvas may fill the warp grid on a load.
std::string shape_of(const VideoSurface& s) {
  std::ostringstream out;
  // 17 significant digits tell any two different doubles apart. The default 6 would print 1.0 and
  // 1.0 - 1e-8 alike and hide a small unwanted write.
  out.precision(17);
  out << s.forme << " cotes " << s.forme_cotes << " axe " << s.forme_axe << " box " << s.forme_largeur << " x "
      << s.forme_hauteur << " at " << s.forme_dx << ", " << s.forme_dy << " rot " << s.forme_rotation << " prop "
      << s.forme_proportions << " force " << s.forme_force << " source " << s.masque_source << " image "
      << s.masque_image << " nom " << s.masque_nom;
  return out.str();
}

// The record is copied before the editor exists and compared at the very end, so a handler that
// wrote during building, the toggle or the load would show up as a difference.
TEST_F(MaskShape, PanelHoldsItsControlsInOrderAndRunsNoHandlerWhenBuilt) {
  auto s = add_surface("A");
  const VideoSurface before = *s;
  SurfaceEditor& e = make_editor();
  // These keys are what the record stores in its shape, axis and source fields, so they are
  // checked as data, apart from the labels.
  EXPECT_EQ(item_data(e._forme_choix),
            QStringList({"aucune", "boule", "cylindre", "rectangle", "triangle", "polygone"}));
  EXPECT_EQ(item_data(e._forme_axe), QStringList({"vertical", "horizontal"}));
  EXPECT_EQ(item_data(e._masque_source), QStringList({"forme", "image"}));
  EXPECT_EQ(e._forme_champs.size(), 22u);
  EXPECT_EQ(e._forme_champs.front(), e._forme_cotes);
  EXPECT_EQ(e._forme_champs.back(), e._forme_force);
  EXPECT_EQ(e._forme_cadres.size(), 3u);
  EXPECT_EQ(e._forme_widgets().size(), 13u);

  // The pixel fields accept values that the percent fields do not: 1 px is allowed here, while the
  // percent width starts at 5. The percent bounds win when an entry is passed on, as the pixel
  // cases of the size test show.
  const struct {
    std::string_view key;
    int min, max;
  } ranges[] = {{"largeur", 1, 15360}, {"hauteur", 1, 15360}, {"dx", -7680, 7680}, {"dy", -4320, 4320}};
  for (const auto& r : ranges) {
    EXPECT_EQ(e._shape_px_field(r.key)->minimum(), r.min) << r.key;
    EXPECT_EQ(e._shape_px_field(r.key)->maximum(), r.max) << r.key;
  }
  EXPECT_EQ(e._forme_largeur->minimum(), 5.0);
  EXPECT_EQ(e._forme_largeur->maximum(), 200.0);
  EXPECT_EQ(e._forme_rotation->minimum(), -180.0);
  // The field itself accepts 180, whereas the turn buttons wrap that value to -180.
  EXPECT_EQ(e._forme_rotation->maximum(), 180.0);

  // Held arrows and turn buttons repeat their step; the toggle does not.
  std::vector<QPushButton*> repeating(e._forme_pave.begin(), e._forme_pave.end());
  repeating.push_back(e._forme_rot_moins);
  repeating.push_back(e._forme_rot_plus);
  for (QPushButton* b : repeating) {
    EXPECT_TRUE(b->autoRepeat()) << b->text().toStdString();
    EXPECT_EQ(b->size(), QSize(44, 32)) << b->text().toStdString();
  }
  // With auto-repeat, a held checkable button would flip again at each repeat.
  EXPECT_FALSE(e._forme_x10->autoRepeat());

  // The step toggle keeps its state across loads.
  EXPECT_EQ(e._forme_x10->text(), "×1");
  e._forme_x10->setChecked(true);
  EXPECT_EQ(e._forme_x10->text(), "×10");
  e.load_surface(s);
  EXPECT_TRUE(e._forme_x10->isChecked());
  EXPECT_EQ(shape_of(*s), shape_of(before));
}

// The stored values are picked so that the fields cannot show some of them exactly: too large, or
// with too many decimals. A load that let its controls signal back would write the clipped or
// rounded value over the record.
TEST_F(MaskShape, LoadWritesNothingAndEmitsNothing) {
  auto s = add_surface("A");
  s->forme = "polygone";
  s->forme_cotes = 7;
  s->forme_axe = "horizontal";
  s->forme_largeur = 3.0;  // beyond the field's 200 %
  // More digits than the field's two decimals: it shows 33.33, and the record must keep 0.333333.
  s->forme_hauteur = 0.333333;
  s->forme_dx = 0.1;
  s->forme_dy = -0.2;
  s->forme_rotation = 12.34;
  s->forme_proportions = false;
  s->forme_force = 0.5;
  const VideoSurface before = *s;
  SurfaceEditor& e = make_editor();

  // QSignalSpy is a QObject and cannot be copied or moved, so the vector holds pointers. The spies
  // are attached after building and before the load, so they count the load's signals alone. They
  // check that the signals themselves are held back: a handler that merely ignored them would
  // still leave a count.
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  spies.push_back(std::make_unique<QSignalSpy>(e._forme_choix, &QComboBox::currentIndexChanged));
  spies.push_back(std::make_unique<QSignalSpy>(e._forme_axe, &QComboBox::currentIndexChanged));
  spies.push_back(std::make_unique<QSignalSpy>(e._masque_source, &QComboBox::currentIndexChanged));
  spies.push_back(std::make_unique<QSignalSpy>(e._forme_cotes, &QSpinBox::valueChanged));
  spies.push_back(std::make_unique<QSignalSpy>(e._forme_largeur, &QDoubleSpinBox::valueChanged));
  spies.push_back(std::make_unique<QSignalSpy>(e._forme_hauteur, &QDoubleSpinBox::valueChanged));
  spies.push_back(std::make_unique<QSignalSpy>(e._forme_rotation, &QDoubleSpinBox::valueChanged));
  spies.push_back(std::make_unique<QSignalSpy>(e._forme_force, &QDoubleSpinBox::valueChanged));
  spies.push_back(std::make_unique<QSignalSpy>(e._forme_force_barre, &QSlider::valueChanged));
  spies.push_back(std::make_unique<QSignalSpy>(e._forme_proportions, &QCheckBox::toggled));
  for (const auto& [key, field] : e._forme_px) {
    spies.push_back(std::make_unique<QSignalSpy>(field, &QSpinBox::valueChanged));
  }
  e.load_surface(s);
  for (std::size_t i = 0; i < spies.size(); ++i) EXPECT_EQ(spies[i]->count(), 0) << "spy " << i;
  EXPECT_EQ(shape_of(*s), shape_of(before));

  EXPECT_EQ(e._forme_choix->currentData().toString(), "polygone");
  EXPECT_EQ(e._forme_cotes->value(), 7);
  EXPECT_EQ(e._forme_axe->currentData().toString(), "horizontal");
  // 3.0 is 300 %, clipped by the field to its maximum of 200.
  EXPECT_DOUBLE_EQ(e._forme_largeur->value(), 200.0);
  EXPECT_DOUBLE_EQ(e._forme_hauteur->value(), 33.33);
  EXPECT_DOUBLE_EQ(e._forme_rotation->value(), 12.3);
  EXPECT_FALSE(e._forme_proportions->isChecked());
  // The pixel view is worked out from the clipped field: 200 % of 1920 is 3840, where the record's
  // 3.0 would give 5760.
  EXPECT_EQ(px(e, "largeur"), 3840);
  EXPECT_EQ(px(e, "hauteur"), 360);  // 33.33 % of 1080, from the field
  // Offsets are fractions of the surface's own side: 0.1 x 1920 = 192 across, and -0.2 x 1080 =
  // -216 down.
  EXPECT_EQ(px(e, "dx"), 192);
  EXPECT_EQ(px(e, "dy"), -216);

  // Filling again from the same record publishes nothing either.
  const auto published = settings.published();
  // Calls the filling step directly, without the rest of the load, so a change in the published
  // value could come from nowhere else.
  e._charger_forme(*s);
  EXPECT_EQ(settings.published(), published);
  EXPECT_EQ(shape_of(*s), shape_of(before));
}

TEST_F(MaskShape, ForceIsShownRoundedHalfToEven) {
  const struct {
    double stored;
    int shown;
  } cases[] = {{0.125, 12}, {0.375, 38}, {1.5, 100}, {-0.2, 0}};
  SurfaceEditor& e = make_editor();
  for (const auto& c : cases) {
    auto s = add_surface("A");
    s->forme_force = c.stored;
    e.load_surface(s);
    EXPECT_EQ(e._forme_force->value(), c.shown) << c.stored;
    EXPECT_EQ(e._forme_force_barre->value(), c.shown) << c.stored;
    EXPECT_EQ(s->forme_force, c.stored);
  }
}

TEST_F(MaskShape, ControlsShowByShapeWhateverTheMaskSource) {
  const struct {
    const char* forme;
    const char* source;
    bool champs, cotes, axe;
  } cases[] = {
      {"aucune", "forme", false, false, false},   {"aucune", "image", false, false, false},
      {"boule", "forme", true, false, false},     {"boule", "image", true, false, false},
      {"cylindre", "forme", true, false, true},   {"cylindre", "image", true, false, true},
      {"rectangle", "forme", true, false, false}, {"triangle", "image", true, false, false},
      {"polygone", "forme", true, true, false},   {"polygone", "image", true, true, false},
      {"étoile", "forme", false, false, false},  // unknown: shown as "Aucune"
  };
  // One editor serves all the cases in turn, so each load must also undo the previous shape's
  // state. The last case, for instance, has to hide the side count that the polygon before it
  // showed.
  SurfaceEditor& e = make_editor();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.forme) + " / " + c.source);
    auto s = add_surface("A");
    s->forme = c.forme;
    s->masque_source = c.source;
    s->masque_image = "x";  // a source switch would otherwise ask for a file
    e.load_surface(s);
    for (QWidget* w : e._forme_champs) {
      // The side count and the axis belong to the same list but have narrower rules, checked on
      // their own below.
      if (w == e._forme_cotes || w == e._forme_axe) continue;
      // isHidden() gives the widget's own hide state. isVisible() would be false for all of them
      // here, since the editor window is not shown.
      EXPECT_EQ(!w->isHidden(), c.champs) << w->metaObject()->className();
      EXPECT_EQ(w->isEnabled(), c.champs) << w->metaObject()->className();
    }
    for (QGroupBox* g : e._forme_cadres) EXPECT_EQ(!g->isHidden(), c.champs) << g->title().toStdString();
    EXPECT_EQ(!e._forme_cotes->isHidden(), c.cotes);
    EXPECT_EQ(!e._forme_cotes_lbl->isHidden(), c.cotes);
    EXPECT_EQ(!e._forme_axe->isHidden(), c.axe);
    EXPECT_EQ(!e._forme_axe_lbl->isHidden(), c.axe);
    // The two combos stay in view for any shape, otherwise the operator could not leave "aucune".
    EXPECT_FALSE(e._forme_choix->isHidden());
    EXPECT_FALSE(e._masque_source->isHidden());
  }
  // Choosing a shape applies the same rules at once.
  auto s = add_surface("B");
  e.load_surface(s);
  choose(e._forme_choix, "cylindre");
  EXPECT_FALSE(e._forme_axe->isHidden());
  EXPECT_FALSE(e._forme_force->isHidden());
  choose(e._forme_choix, "aucune");
  EXPECT_TRUE(e._forme_axe->isHidden());
  EXPECT_TRUE(e._forme_force->isHidden());
  EXPECT_TRUE(e._forme_force_barre->isHidden());
}

// One row of the size test: `stored` prepares the record before the load, `edit` then acts on the
// controls, and the rest is the expected result. Without `pixels`, the pixel view is not checked.
struct SizeCase {
  const char* name;
  int sw, sh;
  std::function<void(VideoSurface&)> stored;
  std::function<void(SurfaceEditor&)> edit;
  double largeur, hauteur;  // percent fields, also stored as fractions
  std::optional<std::pair<int, int>> pixels = std::nullopt;
};

// The default box is 0.5625 x 1.0 and centred, a 1080 px square on 1920 x 1080. Regular shapes
// fill the height: a triangle 1080 high is 1080 x 2 / √3 = 1247.1 wide, or 64.95 %, and a hexagon
// is 1080 x √3 / 2 = 935.3 wide, or 48.71 %. On a portrait surface the width is filled instead, so
// the hexagon is 1247.1 px high, again 64.95 % of 1920.
TEST_F(MaskShape, SizesFollowTheShapeProportionsAndPixels) {
  const auto none = [](VideoSurface&) {};
  const auto box = [](double l, double h, bool proportions) {
    // Captures by value: the lambda is stored in a case and runs after `box` has returned, when
    // references to its parameters would dangle.
    return [=](VideoSurface& s) {
      s.forme = "rectangle";
      s.forme_largeur = l;
      s.forme_hauteur = h;
      s.forme_proportions = proportions;
    };
  };
  const auto polygon = [](int sides) {
    return [=](SurfaceEditor& e) {
      choose(e._forme_choix, "polygone");
      e._forme_cotes->setValue(sides);
      // The click does the resizing. Changing the side count alone leaves the box as it was, which
      // the "6 then 5 sides" case checks.
      e._forme_reguliere->click();
    };
  };
  const SizeCase cases[] = {
      // A new shape on the untouched default box gets a starting size.
      {"ball keeps the default", 1920, 1080, none, [](SurfaceEditor& e) { choose(e._forme_choix, "boule"); }, 56.25,
       100.0},
      {"triangle after ball", 1920, 1080, none,
       [](SurfaceEditor& e) {
         choose(e._forme_choix, "boule");
         // The ball's starting size equals the default box, so the box still counts as untouched
         // and the triangle gets its own size.
         choose(e._forme_choix, "triangle");
       },
       64.95, 100.0},
      {"rectangle after triangle keeps it", 1920, 1080, none,
       [](SurfaceEditor& e) {
         choose(e._forme_choix, "triangle");
         // The triangle moved the width to 64.95, so the box is no longer the default one and the
         // rectangle does not fill the surface.
         choose(e._forme_choix, "rectangle");
       },
       64.95, 100.0},
      {"rectangle fills the surface", 1920, 1080, none, [](SurfaceEditor& e) { choose(e._forme_choix, "rectangle"); },
       100.0, 100.0},
      {"cylinder at full height", 1920, 1080, none, [](SurfaceEditor& e) { choose(e._forme_choix, "cylindre"); }, 56.25,
       100.0},
      {"polygon of 5 sides", 1920, 1080, none, [](SurfaceEditor& e) { choose(e._forme_choix, "polygone"); }, 59.14,
       100.0},
      {"untouched within 1e-9", 1920, 1080, [](VideoSurface& s) { s.forme_largeur = 0.5625 + 5e-10; },
       [](SurfaceEditor& e) { choose(e._forme_choix, "rectangle"); }, 100.0, 100.0},
      {"moved by 1e-8 is set", 1920, 1080, [](VideoSurface& s) { s.forme_hauteur = 1.0 - 1e-8; },
       [](SurfaceEditor& e) { choose(e._forme_choix, "rectangle"); }, 56.25, 100.0},
      {"off centre is set", 1920, 1080, [](VideoSurface& s) { s.forme_dy = 0.01; },
       [](SurfaceEditor& e) { choose(e._forme_choix, "rectangle"); }, 56.25, 100.0},
      {"a box already set is kept", 1920, 1080, box(0.3, 0.4, true),
       [](SurfaceEditor& e) { choose(e._forme_choix, "triangle"); }, 30.0, 40.0},
      {"none changes no size", 1920, 1080, box(0.3, 0.4, true),
       [](SurfaceEditor& e) { choose(e._forme_choix, "aucune"); }, 30.0, 40.0},
      // Regular shapes at full height, or full width on a portrait surface.
      {"3 sides", 1920, 1080, none, polygon(3), 64.95, 100.0},
      {"4 sides", 1920, 1080, none, polygon(4), 56.25, 100.0},
      {"5 sides", 1920, 1080, none, polygon(5), 59.14, 100.0},
      {"6 sides", 1920, 1080, none, polygon(6), 48.71, 100.0},
      {"6 then 5 sides keeps the box", 1920, 1080, none,
       [&](SurfaceEditor& e) {
         polygon(6)(e);
         e._forme_cotes->setValue(5);
       },
       48.71, 100.0},
      {"portrait ball", 1080, 1920, box(0.3, 0.4, true),
       [](SurfaceEditor& e) {
         choose(e._forme_choix, "boule");
         // Choosing the ball kept the 30 x 40 box, so the new size comes from this click: 1080 px
         // is the full width and 1080 / 1920 = 56.25 % of the height.
         e._forme_reguliere->click();
       },
       100.0, 56.25},
      {"portrait triangle", 1080, 1920, none, polygon(3), 100.0, 48.71},
      {"portrait hexagon", 1080, 1920, none, polygon(6), 100.0, 64.95},
      {"full screen", 1920, 1080, box(0.3, 0.4, true), [](SurfaceEditor& e) { e._forme_plein->click(); }, 100.0, 100.0},
      // The proportional follow, up to the other field's bound.
      {"follow", 1920, 1080, box(0.5, 1.0, true), [](SurfaceEditor& e) { e._forme_largeur->setValue(60.0); }, 60.0,
       120.0},
      {"follow to the bound", 1920, 1080, box(0.5, 1.0, true),
       [](SurfaceEditor& e) {
         e._forme_largeur->setValue(60.0);
         // The first edit gave 60 x 120, a height of twice the width. 150 would ask for 300, and
         // the height stops at 200.
         e._forme_largeur->setValue(150.0);
       },
       150.0, 200.0},
      {"the bound sets a new ratio", 1920, 1080, box(0.5, 1.0, true),
       [](SurfaceEditor& e) {
         e._forme_largeur->setValue(150.0);
         // After the clipping the box is 150 x 200, and the next follow starts from that: 75 x 200
         // / 150 = 100. The first ratio of 1 to 2 would have given 150.
         e._forme_largeur->setValue(75.0);
       },
       75.0, 100.0},
      {"height follows width", 1920, 1080, box(0.5, 1.0, true),
       [](SurfaceEditor& e) { e._forme_hauteur->setValue(50.0); }, 25.0, 50.0},
      {"no follow unchecked", 1920, 1080, box(0.5, 1.0, false),
       [](SurfaceEditor& e) { e._forme_largeur->setValue(60.0); }, 60.0, 100.0},
      // Pixel entries go to the percent fields, within their bounds.
      {"pixel width to the lower bound", 1920, 1080, box(0.5625, 1.0, false),
       [](SurfaceEditor& e) { e._shape_px_field("largeur")->setValue(50); }, 5.0, 100.0, std::pair{96, 1080}},
      {"pixel height", 1920, 1080, box(0.5, 0.5, false),
       [](SurfaceEditor& e) { e._shape_px_field("hauteur")->setValue(270); }, 50.0, 25.0, std::pair{960, 270}},
      {"pixel width with follow", 1920, 1080, box(0.5, 0.5, true),
       [](SurfaceEditor& e) { e._shape_px_field("largeur")->setValue(480); }, 25.0, 25.0, std::pair{480, 270}},
      // The pixel view follows the geometry's size and stays at least 1 px.
      {"half the width in pixels", 1920, 1080, box(0.5, 0.5, false), [](SurfaceEditor& e) { e._geo_sw->setValue(960); },
       50.0, 50.0, std::pair{480, 540}},
      {"at least one pixel", 1920, 1080, box(0.05, 0.05, false),
       [](SurfaceEditor& e) {
         e._geo_sw->setValue(10);
         // 5 % of 10 px is 0.5 and 5 % of 1 px is 0.05. Both are shown as 1, and the percentages
         // stay at 5.
         e._geo_sh->setValue(1);
       },
       5.0, 5.0, std::pair{1, 1}},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's editor, so that no control state, such as a ratio being followed,
    // reaches the next case.
    editor.reset();
    auto s = add_surface(c.name);
    // The surface size and the stored shape are set before the load, because the load fills the
    // controls from them.
    s->surf_w = c.sw;
    s->surf_h = c.sh;
    c.stored(*s);
    SurfaceEditor& e = make_editor();
    e.load_surface(s);
    c.edit(e);
    EXPECT_NEAR(e._forme_largeur->value(), c.largeur, 1e-9);
    EXPECT_NEAR(e._forme_hauteur->value(), c.hauteur, 1e-9);
    // The record holds the percentage as the field rounds it: 0.6495 for the triangle, not the
    // exact 0.649519, which this tolerance would reject. It is still wide enough for the height
    // left at 1.0 - 1e-8.
    EXPECT_NEAR(s->forme_largeur, c.largeur / 100.0, 1e-7);
    EXPECT_NEAR(s->forme_hauteur, c.hauteur / 100.0, 1e-7);
    if (c.pixels) {
      // An entry out of bounds comes back corrected: 50 px of 1920 is 2.6 %, raised to 5 %, so the
      // pixel field then shows 96.
      EXPECT_EQ(px(e, "largeur"), c.pixels->first);
      EXPECT_EQ(px(e, "hauteur"), c.pixels->second);
    }
  }
}

TEST_F(MaskShape, RegularShapeAndRecentringPutTheBoxInTheMiddle) {
  auto s = add_surface("A");
  s->forme = "boule";
  s->forme_dx = 0.25;
  s->forme_dy = -0.1;
  SurfaceEditor& e = make_editor();
  e.load_surface(s);
  e._forme_reguliere->click();
  EXPECT_EQ(s->forme_dx, 0.0);
  EXPECT_EQ(s->forme_dy, 0.0);

  // The regular shape has just set its own size, so another one is stored here to tell recentring,
  // which must leave the size alone, from a second regular fit.
  s->forme_largeur = 0.3;
  s->forme_hauteur = 0.4;
  s->forme_dx = 0.25;
  s->forme_dy = -0.1;
  // The record was written directly, so the controls show the old values until this load.
  e.load_surface(s);
  e._forme_recentrer->click();
  EXPECT_EQ(s->forme_dx, 0.0);
  EXPECT_EQ(s->forme_dy, 0.0);
  // Compared exactly: recentring moves the box without altering its stored size.
  EXPECT_EQ(s->forme_largeur, 0.3);
  EXPECT_EQ(s->forme_hauteur, 0.4);
  EXPECT_EQ(px(e, "dx"), 0);
}

TEST_F(MaskShape, PadStepsArePixelsOfTheSurface) {
  const struct {
    std::size_t button;  // up, left, right, down
    bool x10;
    double dx, dy;  // in surface pixels
  } cases[] = {
      {0, false, 0, -1}, {1, false, -1, 0}, {2, false, 1, 0}, {3, false, 0, 1},
      {2, true, 10, 0},  {0, true, 0, -10}, {1, true, -10, 0},
  };
  auto s = add_surface("A");
  s->forme = "boule";
  SurfaceEditor& e = make_editor();
  e.load_surface(s);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.button) + (c.x10 ? " x10" : " x1"));
    s->forme_dx = 0.0;
    s->forme_dy = 0.0;
    e.load_surface(s);
    // Set for each case, including back to off, because a load does not reset the toggle.
    e._forme_x10->setChecked(c.x10);
    e._forme_pave[c.button]->click();
    EXPECT_DOUBLE_EQ(s->forme_dx, c.dx / 1920.0);
    EXPECT_DOUBLE_EQ(s->forme_dy, c.dy / 1080.0);
    EXPECT_EQ(px(e, "dx"), c.dx);
    EXPECT_EQ(px(e, "dy"), c.dy);
  }
  // A typed X stays shown as typed after the write.
  e._shape_px_field("dx")->setValue(100);
  EXPECT_DOUBLE_EQ(s->forme_dx, 100.0 / 1920.0);
  EXPECT_EQ(px(e, "dx"), 100);
  // A new surface width changes the pixels, never the stored fractions.
  e._geo_sw->setValue(960);
  // The same fraction on half the width: 100 / 1920 x 960 = 50.
  EXPECT_EQ(px(e, "dx"), 50);
  EXPECT_DOUBLE_EQ(s->forme_dx, 100.0 / 1920.0);
}

// Results lie from -180 included to 180 excluded. 179.5 + 1 = 180.5 becomes -179.5, 170 + 10 = 180
// becomes -180, and -180 - 1 = -181 becomes 179. The half degree in 12.5 survives a turn, so the
// step is added without rounding to whole degrees.
TEST_F(MaskShape, TurnsWrapIntoTheHalfOpenCircle) {
  const struct {
    double from;
    int sens;
    bool x10;
    double to;
  } cases[] = {
      {179.5, 1, false, -179.5}, {-180.0, -1, false, 179.0}, {175.0, 1, true, -175.0},
      {170.0, 1, true, -180.0},  {0.0, -1, true, -10.0},     {12.5, 1, false, 13.5},
  };
  auto s = add_surface("A");
  s->forme = "rectangle";
  SurfaceEditor& e = make_editor();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.from) + " + " + ::testing::PrintToString(c.sens));
    s->forme_rotation = c.from;
    e.load_surface(s);
    e._forme_x10->setChecked(c.x10);
    (c.sens < 0 ? e._forme_rot_moins : e._forme_rot_plus)->click();
    // Field and record are both checked, since a wrapped value shown but not written, or the
    // reverse, would pass with one check alone.
    EXPECT_DOUBLE_EQ(e._forme_rotation->value(), c.to);
    EXPECT_DOUBLE_EQ(s->forme_rotation, c.to);
  }
}

// Only the rotation moved, so only the rotation is written: the field cannot show a
// width of 300 % nor a shape the program does not know, and must not replace them.
TEST_F(MaskShape, RotationEditKeepsAStoredWidthOf3) {
  const struct {
    const char* forme;
    double largeur;
  } cases[] = {{"boule", 3.0}, {"spirale", 0.5625}};
  SurfaceEditor& e = make_editor();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forme);
    auto s = add_surface("A");
    s->forme = c.forme;
    s->forme_largeur = c.largeur;
    // Writing the shown 33 back would store 0.33, so this catches an edit that rewrites fields it
    // did not touch.
    s->forme_force = 0.333;  // shown as 33 %
    e.load_surface(s);
    // Copied after the load. From here on, `expected` gets just the fields that each edit is meant
    // to change, and the whole mask is compared.
    VideoSurface expected = *s;
    e._forme_tourner(1);  // what "⟳" does; disabled with an unknown shape
    expected.forme_rotation = 1.0;
    EXPECT_EQ(shape_of(*s), shape_of(expected));

    // A later width edit writes the width, and still leaves what was not touched.
    e._forme_proportions->setChecked(false);
    // In the first case the field shows 200 for the stored 3.0, so 150 is a real change and
    // replaces it with 1.5. The force of 0.333 and the name "spirale" must still be there
    // afterwards.
    e._forme_largeur->setValue(150.0);
    expected.forme_largeur = 1.5;
    expected.forme_proportions = false;
    EXPECT_EQ(shape_of(*s), shape_of(expected));
  }
}

}  // namespace
}  // namespace tvx::ui
