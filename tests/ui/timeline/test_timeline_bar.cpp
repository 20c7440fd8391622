// The timeline panel's command bar: its texts recomputed from the view, the ruler
// toggle that alone saves the ruler mode, the buttons, the theme; and the zoom icons
// drawn at the pixel ratio in the theme's text colour.
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "edit_fixture.h"
#include "support/screenshot.h"
#include "ui/timeline/timeline_icons.h"
#include "ui/timeline/timeline_panel.h"
#include "ui/toolkit/fmt_time.h"

namespace tvx::ui::test {
namespace {

// Tests a whole panel, which has a view of its own, with the settings of the base fixture. Being a
// member of the derived class, the panel is destroyed before the settings its view points to.
class TimelineBar : public EditFixture {
 protected:
  // The view gets its resolver and settings before refresh(), so the first layout and texts
  // already use them. A second call destroys the previous panel, and with it any reference a test
  // still holds.
  TimelinePanel& panel(CueVector cues) {
    panel_ = std::make_unique<TimelinePanel>(list_of(std::move(cues)));
    panel_->view->make_resolver = [] { return SurfaceResolver{}; };
    panel_->view->settings = &settings;
    panel_->resize(700, 300);
    panel_->show();
    panel_->refresh();
    return *panel_;
  }
  std::unique_ptr<TimelinePanel> panel_;
};

TEST_F(TimelineBar, EmptyListShowsOnlyTheRulerMode) {
  TimelinePanel& p = panel({});
  EXPECT_EQ(p._curseur_lbl->text(), "");
  EXPECT_EQ(p._conflits_lbl->text(), "");
  EXPECT_EQ(p._total_lbl->text(), "");
  EXPECT_EQ(p._verrou_lbl->text(), "");
  EXPECT_FALSE(p._lire_btn->isEnabled());
  EXPECT_EQ(p._lire_btn->toolTip(), "Cliquez dans la règle pour poser un curseur, puis lancez la lecture depuis cet instant");
  EXPECT_EQ(p._mode_btn->text(), "Temps cumulé");
  EXPECT_TRUE(p._mode_btn->isChecked());
  EXPECT_EQ(p._bar->objectName(), "timeline_bar");
  EXPECT_EQ(p._bar->height(), 30);
  // Index 0 zooms out, 1 fits the content to the view and 2 zooms in; the other tests press the
  // buttons by these indexes.
  ASSERT_EQ(p._zoom_btns.size(), 3u);
  EXPECT_EQ(p._zoom_btns[0]->accessibleName(), "Dézoomer");
  EXPECT_EQ(p._zoom_btns[2]->accessibleName(), "Zoomer");
}

TEST_F(TimelineBar, RefreshShowsCursorLockConflictsAndMinimumDuration) {
  // Two videos on one screen at once; then a 10-s wait, the show's minimum 14 s.
  TimelinePanel& p = panel({video("s1", 4.0, true), video("s1", 4.0, false), wait(10.0)});
  // The count is of clips in conflict, not of pairs: two videos overlapping once give 2.
  EXPECT_EQ(p._conflits_lbl->text(), "⚠ 2 conflits de sortie");
  // The two videos run together from 0 to 4 s, so they count once: 4 + 10 = 14.
  EXPECT_EQ(p._total_lbl->text(), "Durée minimale : " + fmt_time(14.0));
  p.view->poser_curseur(1, 0.0);
  // A cursor at 0 still shows its label, with nothing after the colon; the empty text is kept for
  // having no cursor.
  EXPECT_EQ(p._curseur_lbl->text(), "Curseur : ");
  p.view->poser_curseur(1, 3.5);
  EXPECT_EQ(p._curseur_lbl->text(), "Curseur : " + fmt_time(3.5));
  // A cursor but no permission yet: disabled, with the tooltip of a set cursor.
  EXPECT_FALSE(p._lire_btn->isEnabled());
  EXPECT_TRUE(p._lire_btn->toolTip().startsWith("Lance le bloc comme si le temps du curseur s'était écoulé"));
  p.set_lecture_depuis_permise([] { return true; });  // shown at once
  EXPECT_TRUE(p._lire_btn->isEnabled());
  tvx::testing::keep_screenshot("timeline_bar.png", p.grab().toImage());
  QSignalSpy played(&p, &TimelinePanel::lire_depuis_requested);
  p._lire_btn->click();
  EXPECT_EQ(played.count(), 1);
  // Written straight into the settings, which tell the panel nothing, so refresh() is what brings
  // the lock to the label.
  settings.cuelist_drag_locked = true;
  p.refresh();
  EXPECT_EQ(p._verrou_lbl->text(), "🔒 Verrouillé");
  settings.cuelist_drag_locked = false;
  p.set_edit_allowed([] { return false; });
  EXPECT_EQ(p._verrou_lbl->text(), "🔒 Verrouillé");
  // Three screens' worth: plural; none: empty.
  p.set_cuelist(list_of({video("s1", 4.0, true), video("s1", 4.0, true), video("s1", 4.0, false)}));
  EXPECT_EQ(p._conflits_lbl->text(), "⚠ 3 conflits de sortie");
  // The cursor belonged to the old list and went with it.
  EXPECT_EQ(p._curseur_lbl->text(), "");
  p.set_cuelist(list_of({wait(0.0)}));
  EXPECT_EQ(p._conflits_lbl->text(), "");
  // A minimum duration of zero shows no text at all, not a zero.
  EXPECT_EQ(p._total_lbl->text(), "");
}

TEST_F(TimelineBar, OnlyTheToggleSavesTheRulerMode) {
  TimelinePanel& p = panel({wait(3.0), wait(2.0)});
  // Reads the file afresh at each call, so it sees what was really written and not the value in
  // memory. Null means no file or no such key, which keeps "never saved" apart from a saved false.
  auto saved = [this]() -> nlohmann::json {
    std::ifstream in(data.path() / std::string(Settings::FILE_NAME));
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false).value("timeline_cumulative", nlohmann::json());
  };
  p.set_cumulative(true);  // the mode shown: nothing changes, nothing saved
  EXPECT_EQ(saved(), nullptr);
  p._mode_btn->click();
  EXPECT_FALSE(p.view->cumulative);
  EXPECT_FALSE(p._mode_btn->isChecked());
  EXPECT_EQ(p._mode_btn->text(), "Temps par bloc");
  EXPECT_EQ(p._mode_btn->toolTip(), "Chaque bloc repart à zéro : aucun chiffre ne suppose quoi que ce soit");
  EXPECT_EQ(saved(), false);
  p._mode_btn->click();
  EXPECT_TRUE(p.view->cumulative);
  EXPECT_TRUE(p._mode_btn->isChecked());
  EXPECT_EQ(saved(), true);
  // The view is now per block while the file still says cumulative, which proves that this path
  // does not save.
  p.set_cumulative(false);
  EXPECT_FALSE(p._mode_btn->isChecked());
  EXPECT_EQ(saved(), true) << "set_cumulative from outside never writes";
}

TEST_F(TimelineBar, ZoomButtonsAndTheSelectionFromOutside) {
  TimelinePanel& p = panel({wait(100.0), wait(50.0)});
  p._zoom_btns[2]->click();
  // One step is a factor of 1.4: 40 x 1.4 = 56, and zooming out divides it back to 40.
  EXPECT_DOUBLE_EQ(p.view->px_per_sec, 56.0);
  p._zoom_btns[0]->click();
  EXPECT_DOUBLE_EQ(p.view->px_per_sec, 40.0);
  p._zoom_btns[1]->click();
  // Fitting must leave out the gutter, which takes its width from the viewport. At 40 pixels per
  // second the 100 s wait alone takes 4000 pixels, far more than the 700-pixel panel, so the
  // button has real work to do.
  EXPECT_LE(p.view->timeline_layout()._content.width(), p.view->viewport()->width() - p.view->timeline_layout()._gutter);
  QSignalSpy selected(&p, &TimelinePanel::cue_selected);
  p.select_cue(p.view->cuelist->cues[1]->id);
  EXPECT_EQ(p.selected_cue_id(), p.view->cuelist->cues[1]->id);
  // A selection made by the caller is not signalled back, so code that keeps two views in step
  // does not get its own change returned.
  EXPECT_EQ(selected.count(), 0);
}

TEST_F(TimelineBar, ThemeRecolorsLabelsSeparatorsAndIcons) {
  TimelinePanel& p = panel({wait(1.0)});
  const QString dark_bar = p._bar->styleSheet();
  const QString mode_style = p._mode_btn->styleSheet();
  // The icon is compared as pixels, since two QIcon objects cannot be compared directly. It is
  // taken now because refresh_theme() replaces what the button shows.
  const QImage dark_icon = p._zoom_btns[2]->icon().pixmap(QSize(16, 16), 1.0).toImage();
  set_theme("day");
  p.refresh_theme();
  EXPECT_NE(p._bar->styleSheet(), dark_bar);
  EXPECT_TRUE(p._total_lbl->styleSheet().contains(pal("text_muted").name(), Qt::CaseInsensitive));
  EXPECT_TRUE(p._separators[0]->styleSheet().contains(pal("bg_border").name(), Qt::CaseInsensitive));
  // The mode button is the exception: its style sheet stays the same from one theme to the other.
  EXPECT_EQ(p._mode_btn->styleSheet(), mode_style);
  EXPECT_NE(p._zoom_btns[2]->icon().pixmap(QSize(16, 16), 1.0).toImage(), dark_icon);
  // The theme is not part of the panel, so it would otherwise carry over into the tests that
  // follow.
  set_theme("dark");
}

TEST(TimelineIcons, DrawnAtThePixelRatioInTheTextColour) {
  set_theme("dark");
  const QColor text = pal("text_pri");
  // An alpha above 200 leaves out the half-covered pixels at the edge of a stroke. The colour is
  // then compared without its alpha, within a tolerance of 8.
  auto opaque_in_colour = [](const QImage& img, int x, int y, const QColor& colour) {
    const QColor px = img.pixelColor(x, y);
    return px.alpha() > 200 && near(QColor(px.red(), px.green(), px.blue()), colour, 8);
  };
  // The icon stays 16 logical pixels wide, so at ratio 2 its image must be 32 pixels wide instead
  // of a 16-pixel one scaled up.
  for (const double dpr : {1.0, 2.0}) {
    const int side = static_cast<int>(16 * dpr);
    auto image = [&](const QIcon& icon) { return icon.pixmap(QSize(16, 16), dpr).toImage(); };
    const QImage plus = image(icone_loupe("+", {}, 16, dpr));
    const QImage minus = image(icone_loupe("-", {}, 16, dpr));
    const QImage bare = image(icone_loupe("", {}, 16, dpr));
    const QImage fit = image(icone_ajuster({}, 16, dpr));
    ASSERT_EQ(plus.size(), QSize(side, side)) << dpr;
    // Points are given on a grid of 100, so one set serves both sizes: 75 falls on pixel 12 of 16
    // and on pixel 24 of 32.
    auto at = [&](double grid) { return static_cast<int>(grid / 100.0 * side); };
    // The handle in every magnifier; the lens centre only with a sign; the upright bars of fit.
    for (const QImage* img : {&plus, &minus, &bare}) EXPECT_TRUE(opaque_in_colour(*img, at(75), at(75), text)) << dpr;
    EXPECT_TRUE(opaque_in_colour(plus, at(40), at(40), text)) << dpr;
    EXPECT_TRUE(opaque_in_colour(minus, at(40), at(40), text)) << dpr;
    EXPECT_EQ(bare.pixelColor(at(40), at(40)).alpha(), 0) << dpr;
    // Just above the lens centre only the upright stroke of the plus has ink, so this point tells
    // the two signs apart.
    EXPECT_TRUE(opaque_in_colour(plus, at(40), at(30), text)) << "vertical bar " << dpr;
    EXPECT_EQ(minus.pixelColor(at(40), at(30)).alpha(), 0) << dpr;
    EXPECT_TRUE(opaque_in_colour(fit, at(7), at(50), text)) << dpr;
    EXPECT_TRUE(opaque_in_colour(fit, at(50), at(50), text)) << dpr;
    EXPECT_EQ(fit.pixelColor(at(50), at(20)).alpha(), 0) << dpr;
  }
  // A colour given is used as it is.
  const QImage red = icone_loupe("-", "#ff0000", 16, 1.0).pixmap(QSize(16, 16), 1.0).toImage();
  // Pixel 12 is grid point 75 at ratio 1, on the handle.
  EXPECT_TRUE(opaque_in_colour(red, 12, 12, QColor(255, 0, 0)));
}

}  // namespace
}  // namespace tvx::ui::test
