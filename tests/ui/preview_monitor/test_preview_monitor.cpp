// The preview monitor offscreen over the real engines: what its menu lists, which
// windows it composes and how, what its status line says, when it ticks, and the
// rehearsal switch that alone keeps new cues off the screens.
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include <stdexcept>

#include "i18n/i18n.h"
#include "support/log_capture.h"
#include "preview_fixture.h"

namespace tvx::ui::testing {
namespace {

using tvx::testing::pump_for;
using tvx::testing::pump_until;

std::string waiting(const std::string& label) { return (i18n::tr("⏳") + " En attente - ").toStdString() + label; }

TEST(PreviewCanvas, FitsA16By9AreaIntoTheDisplayAndNeverGoesBelow160By90) {
  const struct {
    QSize display, canvas;
  } cases[] = {{{640, 360}, {640, 360}}, {{800, 360}, {640, 360}}, {{1000, 500}, {888, 500}},
               {{500, 400}, {499, 281}}, {{333, 187}, {332, 187}}, {{100, 300}, {160, 90}}};
  for (const auto& c : cases) {
    EXPECT_EQ(preview_canvas_size(c.display.width(), c.display.height()), c.canvas)
        << c.display.width() << "x" << c.display.height();
  }
}

}  // namespace

// Named as the monitor's behaviour is: its menu, its layers and texts, reselection and
// its ticks.
class PreviewMonitor : public PreviewFixture {};

TEST_F(PreviewMonitor, ComposesTheWindowsOnItsSource) {
  PreviewMonitorWindow& w = open_monitor();
  // The menu: no source, the outputs in the settings' order (a name, or the screen's
  // number; the screen's size when it exists), then the multiscreen surfaces that
  // spread over further outputs.
  std::vector<std::string> labels;
  for (const PreviewSourceEntry& e : w.entries()) labels.push_back(e.label.toStdString());
  EXPECT_EQ(labels, (std::vector<std::string>{"- Aucune source -", "Salle  1920×1080", "Écran 2  1280×720", "Sortie",
                                              "Mur (multiscreen)"}));
  ASSERT_NE(w._source_btn->menu(), nullptr);
  EXPECT_EQ(w._source_btn->menu()->actions().size(), 5);
  EXPECT_EQ(info(w), "Aucune source sélectionnée");

  // Nothing plays on the chosen output: waiting, black.
  choose(w, "Salle");
  EXPECT_EQ(info(w), waiting("Salle  1920×1080"));
  EXPECT_TRUE(near(rgb_at(shown(w), 0.5, 0.5), Qt::black, 0));

  // A picture over a video on the same output, whatever the order they started in; a
  // video on the other output and one of the inspector's previews are not composed.
  auto picture = image_cue("pic", "blue", "s-a");
  picture->fullscreen = false;
  picture->scale_x = picture->scale_y = 50.0;
  play(*image, picture);
  ASSERT_TRUE(status_becomes(w, "Connecté - 1 média - Salle  1920×1080"));
  play(*video, video_cue("red", "red", "s-a"));
  play(*video, video_cue("far", "lime", "s-b"));
  video->preview(video_cue("insp", "yellow", "s-a"));
  ASSERT_TRUE(status_becomes(w, "Connecté - 2 médias - Salle  1920×1080"));
  ASSERT_TRUE(pump_until([&] { return near(rgb_at(shown(w), 0.75, 0.75), Qt::red); }));
  const QImage canvas = shown(w);
  EXPECT_EQ(canvas.size(), preview_canvas_size(w._display->width(), w._display->height()));
  EXPECT_TRUE(near(rgb_at(canvas, 0.25, 0.25), Qt::blue)) << "the picture lies over the video";
  EXPECT_TRUE(near(rgb_at(canvas, 0.75, 0.75), Qt::red));
  // The other output shows only its own; the wall shows nothing of either.
  choose(w, "Écran 2");
  ASSERT_TRUE(status_becomes(w, "Connecté - 1 média - Écran 2  1280×720"));
  ASSERT_TRUE(pump_until([&] { return near(rgb_at(shown(w), 0.5, 0.5), Qt::green); }));
  choose(w, "Mur");
  EXPECT_EQ(info(w), waiting("Mur (multiscreen)"));

  // A bigger display gives a bigger canvas at the next tick.
  choose(w, "Salle");
  ASSERT_TRUE(status_becomes(w, "Connecté - 2 médias - Salle  1920×1080"));
  w.resize(1100, 700);
  ASSERT_TRUE(pump_until([&] { return shown(w).size() == preview_canvas_size(w._display->width(), w._display->height()); }));
  EXPECT_GT(shown(w).width(), canvas.width());

  // Both stop: black at once, waiting again.
  video->stop("red", 0.0);
  image->stop("pic");
  ASSERT_TRUE(status_becomes(w, waiting("Salle  1920×1080")));
  EXPECT_TRUE(near(rgb_at(shown(w), 0.5, 0.5), Qt::black, 0));

  // Sources match by kind and id: a renamed output stays chosen and shows its new name;
  // a removed one leaves no source, told through source_changed.
  QSignalSpy changed(&w, &PreviewMonitorWindow::source_changed);
  Settings::get().video_outputs[0]->name = "Grande salle";
  w.refresh_sources();
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(w.current_source(), (std::optional<PreviewSource>(PreviewSource{"output", "out-a"})));
  EXPECT_EQ(w._source_btn->text().toStdString(), "Grande salle  1920×1080");
  EXPECT_EQ(memory->last_source, w.current_source());
  Settings::get().video_outputs.erase(Settings::get().video_outputs.begin());
  w.refresh_sources();
  ASSERT_EQ(changed.size(), 2);
  EXPECT_FALSE(changed.back().at(0).value<std::optional<PreviewSource>>().has_value());
  EXPECT_FALSE(w.current_source().has_value());
  EXPECT_EQ(info(w), "Aucune source sélectionnée");

  // Ticks only while shown and not minimised; none after the close.
  choose(w, "Écran 2");
  EXPECT_TRUE(w._tick_timer->isActive());
  w.showMinimized();
  pump_for(0.1);
  EXPECT_FALSE(w._tick_timer->isActive());
  int ticks = w.tick_count();
  pump_for(0.3);
  EXPECT_EQ(w.tick_count(), ticks) << "a minimised monitor composes nothing";
  w.showNormal();
  ASSERT_TRUE(pump_until([&] { return w._tick_timer->isActive(); }));
  QSignalSpy closed(&w, &PreviewMonitorWindow::closed);
  w.close();
  EXPECT_EQ(closed.size(), 1);
  EXPECT_FALSE(w._tick_timer->isActive());
  ticks = w.tick_count();
  pump_for(0.3);
  EXPECT_EQ(w.tick_count(), ticks);
}

TEST_F(PreviewMonitor, OnlyTheRehearsalSwitchKeepsCuesOffTheScreens) {
  PreviewMonitorWindow& w = open_monitor();
  choose(w, "Salle");
  const auto start_all = [&](const std::string& tag) {
    play(*video, video_cue("v" + tag, "red", "s-a"));
    play(*text, text_cue("t" + tag, "s-a"));
    play(*invideo, live_cue("l" + tag, "s-a"));
  };
  const auto windows = [&] {
    std::vector<OutputWindowPtr> all;
    for (const PreviewEngines& e : {PreviewEngines{video, invideo, image, text}})
      for (ListedWindow& l : engine_windows(e)) all.push_back(l.window);
    return all;
  };
  const auto push_camera = [&] {
    for (const auto& camera : cameras->opened) camera->push(Qt::green);
  };
  struct Case {
    bool rehearsal;
    const char* what;
  };
  for (const Case c : {Case{false, "switch off"}, Case{true, "switch on"}}) {
    SCOPED_TRACE(c.what);
    w.set_rehearsal(c.rehearsal);
    EXPECT_EQ(w.rehearsal(), c.rehearsal);
    for (bool engine_says : {video->_is_preview_only(), image->_is_preview_only(), text->_is_preview_only(),
                             invideo->_is_preview_only()})
      EXPECT_EQ(engine_says, c.rehearsal);
    const std::string tag = c.rehearsal ? "2" : "1";
    start_all(tag);
    ASSERT_TRUE(pump_until([&] {
      push_camera();
      return info(w) == "Connecté - 3 médias - Salle  1920×1080";
    })) << info(w);
    // Off: every window is on its screen as in a show; on: none is, all are here.
    const std::vector<OutputWindowPtr> all = windows();
    ASSERT_EQ(all.size(), 3u);
    for (const OutputWindowPtr& win : all) {
      EXPECT_EQ(win->_preview_only, c.rehearsal);
      EXPECT_EQ(SCREEN_A.contains(win->widget()->geometry().center()), !c.rehearsal)
          << win->widget()->geometry().x();
    }
    EXPECT_TRUE(near(rgb_at(shown(w), 0.1, 0.1), Qt::green)) << "the camera lies over the video";
    EXPECT_EQ(w._info->styleSheet().contains(PreviewMonitorWindow::REHEARSAL_COLOUR), c.rehearsal)
        << "a red status line while the switch is on";
    video->stop("v" + tag, 0.0);
    text->stop_all();
    invideo->stop_all();
    ASSERT_TRUE(status_becomes(w, waiting("Salle  1920×1080")));
  }
  // Hidden, or closed, the monitor sends nothing off the screens, the switch on or not.
  w.hide();
  EXPECT_FALSE(video->_is_preview_only());
  w.show();
  pump_until([&] { return w.isVisible(); });
  EXPECT_TRUE(video->_is_preview_only());
  w.close();
  for (bool engine_says : {video->_is_preview_only(), image->_is_preview_only(), text->_is_preview_only(),
                           invideo->_is_preview_only()})
    EXPECT_FALSE(engine_says);
}

namespace {

// A cue window whose layer cannot be drawn: the monitor's view of a renderer fault.
class BrokenWindow final : public QWidget, public OutputCommonMixin {
 public:
  explicit BrokenWindow(const OutputWindowArgs& args) : QWidget(nullptr, Qt::Window), OutputCommonMixin(this, {}) {
    _init_cue_geometry(args.surface, args.on_close, false, true);
    _place_output_window(0, std::nullopt, false, true);
  }
  void _convertir_frame_en_attente() override {}
  QImage render_preview(int, int) override { throw std::runtime_error("rendu refusé"); }

 protected:
  void _commit_frame(const QImage& img, bool) override { set_current_image(img); }
  void emit_closed() override {}
  void closeEvent(QCloseEvent* event) override { handle_close(event); }
};

}  // namespace

TEST_F(PreviewMonitor, BrokenSourcesAreReportedOnceWithoutAnException) {
  Settings::get().video_surfaces.push_back(surface("s-zero", "Vide", "out-b", 0, 0));
  Settings::get().publish();
  WindowPlacement placement;
  placement.screens = screens;
  make_image_window = [open = factory_cue_windows(software_windows(), placement), placement](
                          const Cue& saved, bool preview_only, std::function<void()> on_close) -> OutputWindowPtr {
    if (saved.id != "broken") return open(saved, preview_only, std::move(on_close));
    OutputWindowArgs args;
    args.on_close = std::move(on_close);
    args.surface = placement.resolve(saved).surface;
    return make_window_ptr<BrokenWindow>(args);
  };
  LogCapture log;
  PreviewMonitorWindow& w = open_monitor();
  const auto count = [&](const std::string& what) {
    const std::string text = log.text();
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };

  // A window that throws: the others are composed, the status says so, logged once.
  choose(w, "Salle");
  play(*video, video_cue("red", "red", "s-a"));
  play(*image, image_cue("broken", "blue", "s-a"));
  const std::string failed =
      i18n::tr("⚠ Fenêtres impossibles à composer : {n}").replace("{n}", "1").toStdString();
  ASSERT_TRUE(status_becomes(w, "Connecté - 1 média - Salle  1920×1080 - " + failed)) << info(w);
  pump_for(0.3);
  EXPECT_EQ(count("impossible à composer"), 1u) << log.text();
  EXPECT_TRUE(near(rgb_at(shown(w), 0.5, 0.5), Qt::red));

  // A zero-size surface on the chosen output: said, logged once.
  choose(w, "Écran 2");
  ASSERT_TRUE(pump_until([&] { return info(w).find(i18n::tr("⚠ Surface de taille nulle").toStdString()) != std::string::npos; }))
      << info(w);
  pump_for(0.3);
  EXPECT_EQ(count("surface de taille nulle"), 1u) << log.text();

  // The output removed from the settings while shown: the status says so at once,
  // logged once; no window belongs to it any more.
  Settings::get().video_outputs.erase(Settings::get().video_outputs.begin() + 1);
  const std::string missing = i18n::tr("⚠ Source absente des réglages").toStdString() + " - Écran 2  1280×720";
  ASSERT_TRUE(pump_until([&] { return info(w).rfind(missing, 0) == 0; })) << info(w);
  pump_for(0.3);
  EXPECT_EQ(count("n'est plus dans les réglages"), 1u) << log.text();
  // And a refresh takes it out of the list.
  w.refresh_sources();
  EXPECT_FALSE(w.current_source().has_value());
}

}  // namespace tvx::ui::testing
