// A theme chosen in the preferences reaches every window already open, measured on
// their drawn pixels: the main window's panels (cue-list library, inspector page,
// active-media rows, timeline, next-cue line, status bar), the output console, and the
// start window, which lives for the whole run, built and shown while another theme was
// active.
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "midi/midi_input_hub.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/console/fader.h"
#include "ui/console/mixer_console.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/library/active_media.h"
#include "ui/library/cuelist_library.h"
#include "ui/library/library_panels.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/shell/open_show.h"
#include "ui/shell/welcome_dialog.h"
#include "ui/timeline/timeline_panel.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/stylesheet.h"

namespace tvx::ui {
namespace {

QColor colour(std::string_view key) { return QColor(QString::fromUtf8(c(key).data(), static_cast<int>(c(key).size()))); }

double contrast(QColor a, QColor b) { return contraste(a.name().toStdString(), b.name().toStdString()); }

// The colour that fills most of `area`: the background behind whatever is drawn there.
QColor most_common(const QImage& image, QRect area) {
  std::map<QRgb, int> counts;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
  QRgb best = 0;
  int most = -1;
  for (const auto& [rgb, n] : counts)
    if (n > most) best = rgb, most = n;
  return QColor::fromRgb(best);
}

// The strongest contrast of a pixel of `area` against `background`: the full ink of
// what is drawn there.
double ink_contrast(const QImage& image, QRect area, QColor background) {
  double best = 1.0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      best = std::max(best, contrast(QColor::fromRgb(image.pixel(x, y)), background));
  return best;
}

// The share of `image`'s pixels drawn in a colour of the theme `old` that the active
// theme does not have: what still shows the old theme.
double share_of_old_colours(const QImage& image, std::string_view old) {
  std::set<QRgb> stale;
  for (const auto& [name, palette] : PALETTES())
    if (name == old)
      for (const auto& [key, value] : palette.colours) stale.insert(QColor(QString::fromStdString(value)).rgb());
  for (const auto& [key, value] : current_palette().colours) stale.erase(QColor(QString::fromStdString(value)).rgb());
  long long found = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) found += stale.count(image.pixel(x, y) | 0xff000000u);
  return static_cast<double>(found) / (static_cast<double>(image.width()) * image.height());
}

// The share of pixels where two pictures of one size differ.
double share_differing(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1.0;
  long long differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += (a.pixel(x, y) | 0xff000000u) != (b.pixel(x, y) | 0xff000000u);
  return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

QRect rect_in(const QWidget& widget, const QWidget& window) { return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size()); }

class Theme : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::filesystem::path(TVX_ASSETS_DIR) / "logo-transparent.png",
                               std::filesystem::path(assets.path()) / "logo-transparent.png");
    quiet_window_settings().theme = "dark";
    apply_theme("dark");
  }
  void TearDown() override {
    start_window.reset();
    if (window) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    quiet_window_settings();
    apply_theme("dark");
  }

  test::ScriptedPrompts prompts;
  HubMidi hub;
  tvx::testing::TempFolder assets{"tvx-assets"};
  std::unique_ptr<WelcomeDialog> start_window;
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
};

TEST_F(Theme, DaySwitchReachesEveryOpenWindow) {
  start_window = std::make_unique<WelcomeDialog>(std::vector<std::string>{}, prompts, QString::fromStdString(assets.path()));
  start_window->show();
  quiet_window_settings().timeline_visible = true;
  open_show = std::make_unique<OpenShow>(prompts, Settings::get());
  MainWindowServices services{open_show->prompts(), Settings::get()};
  services.assets = assets.path();
  open_show->session_services.assets = services.assets;
  services.panels.cuelist_library = [this](ShowSession& session) { return make_cuelist_library_panel(session, prompts); };
  services.panels.inspector = [this](ShowSession& session) { return make_inspector_panel(session, prompts); };
  services.panels.active_media = [](ShowSession& session) { return make_active_media_panel(session); };
  services.panels.timeline = [](ShowSession& session) { return make_timeline_panel(session); };
  services.panels.mixer_console = [this](ShowSession& session, QWidget* parent) {
    return make_mixer_console(session, parent, hub);
  };
  register_media_pages();
  window = open_show->open(std::move(services));
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(start_window.get()));
  // An audio cue's page on show: its mixer strips carry colours of their own.
  window->_add_cue(CueType::AUDIO);
  CueListWidget& table = *window->layout()._cuelist_widget;
  table.selectionModel()->select(table.model()->index(0, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  auto& inspector = dynamic_cast<InspectorPanel&>(*window->layout()._inspector);
  inspector.tabs()->setCurrentIndex(1);
  QApplication::processEvents();
  ASSERT_TRUE(inspector.current_cue_id());
  // The cue shown as playing gives the active-media panel a row, built in the dark theme.
  const CuePtr playing = window->session().cuelist()->cues.at(0);
  playing->status.store(CueStatus::PLAYING);
  auto* active = dynamic_cast<ActiveMediaWidget*>(window->layout()._active_media->widget());
  ASSERT_NE(active, nullptr);
  active->_refresh();
  ASSERT_EQ(active->rows().size(), 1u);
  window->_toggle_mixer_console();
  ASSERT_NE(window->mixer_console(), nullptr);
  QWidget* console = window->mixer_console()->widget();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
  QWidget* timeline = window->layout()._timeline->widget();
  ASSERT_TRUE(timeline->isVisible());
  // The status bar's server lights: a dot and a name each.
  QWidget* osc_light = nullptr;
  for (QLabel* label : window->statusBar()->findChildren<QLabel*>())
    if (label->text() == "OSC") osc_light = label->parentWidget();
  ASSERT_NE(osc_light, nullptr);

  // As the preferences' OK does.
  const auto switch_to = [&](const char* theme) {
    Settings::get().theme = theme;
    window->_apply_theme();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    active->_refresh();
    ASSERT_EQ(current_theme(), theme);
  };
  // Every open window and panel, in each theme: none keeps a colour of the one before.
  const auto nothing_left_of = [&](const char* old) {
    SCOPED_TRACE(std::string("after ") + old);
    const std::pair<const char*, QWidget*> shown[] = {
        {"the inspector's page", &inspector},
        {"the active-media row", active->rows()[0]}, {"the timeline", timeline},
        {"the next-cue line", window->layout()._next_bar}, {"the status bar", window->statusBar()},
        {"the OSC light", osc_light},
        {"the library panel", window->findChild<CueListLibraryWidget*>()}, {"the start window", start_window.get()},
    };
    for (const auto& [what, widget] : shown) {
      ASSERT_NE(widget, nullptr) << what;
      // Grabbed from its window: a transparent widget shows what lies under it.
      const QImage shot = widget->window()->grab(rect_in(*widget, *widget->window())).toImage();
      // The orange of a header, a dot or a label is the same in every theme: a few pixels.
      EXPECT_LT(share_of_old_colours(shot, old), 0.005) << what;
    }
    // The console's faders and names keep fixed colours, some of which the dark palette
    // also has: the console kept open draws as one opened now.
    MixerConsoleWindow built_now(Settings::get(), hub);
    built_now.resize(console->size());
    built_now.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&built_now));
    const QImage fresh = built_now.grab().toImage();
    built_now.close();
    EXPECT_LT(share_differing(console->grab().toImage(), fresh), 0.001) << "the output console";
  };

  ASSERT_NO_FATAL_FAILURE(switch_to("day"));
  nothing_left_of("dark");
  {
    SCOPED_TRACE("the library panel");
    auto* library = window->findChild<CueListLibraryWidget*>();
    ASSERT_NE(library, nullptr);
    const QImage shot = library->grab().toImage();
    EXPECT_EQ(most_common(shot, rect_in(*library->_list, *library)).name().toStdString(),
              colour("bg_elevated").name().toStdString())
        << "the tree keeps another theme's background";
    auto* title = library->findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->text().toStdString(), "Listes de cues");
    const QRect words = rect_in(*title, *library);
    EXPECT_GE(ink_contrast(shot, words, most_common(shot, words)), CONTRASTE_TEXTE) << "its title";
  }
  {
    SCOPED_TRACE("the start window's logo word");
    QLabel* logo = nullptr;
    for (QLabel* label : start_window->findChildren<QLabel*>())
      if (!label->pixmap().isNull() && label->pixmap().width() == 244) logo = label;
    ASSERT_NE(logo, nullptr);
    const QImage shot = start_window->grab().toImage();
    const QSize drawn_size = logo->pixmap().size();
    const QRect drawn =
        QStyle::alignedRect(Qt::LeftToRight, logo->alignment(), drawn_size, rect_in(*logo, *start_window));
    // The mark is a square as high as the logo; the word follows it.
    const QRect word = drawn.adjusted(drawn_size.height(), 0, 0, 0);
    const QColor background = most_common(shot, rect_in(*start_window->findChild<QWidget*>("wb_left"), *start_window));
    EXPECT_EQ(background.name().toStdString(), colour("bg_base").name().toStdString());
    EXPECT_GE(ink_contrast(shot, word, background), CONTRASTE_TEXTE);
  }
  {
    SCOPED_TRACE("the console's fader names, in their own hues");
    const QImage shot = console->grab().toImage();
    for (const Fader* fader : dynamic_cast<MixerConsoleWindow&>(*console)._faders) {
      const QRect words = rect_in(*fader->_label_widget, *console);
      EXPECT_GE(ink_contrast(shot, words, most_common(shot, words)), CONTRASTE_TEXTE) << fader->label.toStdString();
    }
  }
  // And back: what the day theme set gives way to the dark one as well.
  ASSERT_NO_FATAL_FAILURE(switch_to("dark"));
  nothing_left_of("day");
  playing->status.store(CueStatus::IDLE);
}

}  // namespace
}  // namespace tvx::ui
