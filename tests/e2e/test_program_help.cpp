// The real program's help under an X server, in English and in French: F1 opens the
// shortcut help over the main window, its "Commandes OSC..." and "Diagnostic et
// support..." buttons give way to the OSC command list and the help window, and Escape
// closes each. The screenshots are kept in
// $TVX_UI_ARTEFACTS_DIR for a reviewer. Skips without $DISPLAY; scripts/test.sh runs
// it under Xvfb.
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <QColor>
#include <QImage>

#include "core/models/cue.h"
#include "core/models/json_fwd.h"
#include "core/project.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "program_fixture.h"

namespace tvx {
namespace {

// Keysyms as the X server's keyboard map holds them.
constexpr std::uint32_t F1 = 0xffbe;
constexpr std::uint32_t ESCAPE = 0xff1b;

class XvfbHelpProgram : public XvfbProgram {
 protected:
  static void write_settings(const fs::path& home, const Json& values) {
    const fs::path folder = home / "data" / "Torvaline";
    fs::create_directories(folder);
    std::ofstream(folder / std::string(Settings::FILE_NAME)) << values.dump(2);
  }

  bool wait_focus(std::uint32_t id) {
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
      if (driver_.focus() == id) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  // The buttons of a dialog's bottom row, left to right, as the spans of the row `y`
  // that are not the dialog's own background (a button's face and its text).
  static std::vector<std::pair<int, int>> button_spans(const QImage& shot, int y) {
    std::vector<std::pair<int, int>> spans;
    const QRgb background = shot.pixel(4, y);
    int start = -1;
    for (int x = 0; x <= shot.width(); ++x) {
      const bool face = x < shot.width() && shot.pixel(x, y) != background;
      if (face && start < 0) start = x;
      if (!face && start >= 0) {
        if (x - start >= 40) spans.emplace_back(start, x - 1);
        start = -1;
      }
    }
    return spans;
  }

  // How many pixels of `image` are lighter than the dark themes' panels: text drawn.
  static int light_pixels(const QImage& image) {
    int light = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) light += QColor(image.pixel(x, y)).lightness() > 150;
    return light;
  }
};

TEST_F(XvfbHelpProgram, F1OpensTheHelpWindowInEnglishAndFrench) {
  Project show;
  show.name = "Aide";
  CuePtr cue = create_cue(CueType::WAIT);
  cue->name = "Ouverture";
  show.cuelist().add_cue(cue);
  const fs::path file = home_ / "Aide.tvx";
  show.save(file);

  for (const char* language : {"en", "fr"}) {
    SCOPED_TRACE(language);
    write_settings(home_, Json{{"language", language}});
    start({QString::fromStdString(file.string())});
    const test::X11Window main_window = wait_main_window("Torvaline  -  Aide.tvx");
    ASSERT_NE(main_window.id, 0u);
    driver_.settled_image(main_window, 5s);
    ASSERT_TRUE(wait_focus(main_window.id));

    // F1: the shortcut help, titled in the language, at its size.
    const std::string title = i18n::tr("Raccourcis et aide", language).toStdString();
    ASSERT_TRUE(driver_.key(F1));
    const auto shortcuts = driver_.wait_for_window(title, 15s, std::pair{620, 640});
    ASSERT_TRUE(shortcuts) << "F1 opened no \"" << title << "\" window";
    if (std::string(language) == "en") {
      EXPECT_NE(title, "Raccourcis et aide");
    }
    ASSERT_TRUE(wait_focus(shortcuts->id)) << "the shortcut help never took the keyboard";
    const QImage shot = driver_.settled_image(*shortcuts, 5s);
    keep(shot, (std::string("help_shortcuts_") + language + ".png").c_str());
    EXPECT_GT(light_pixels(shot), 2000) << "the table and its buttons are not drawn";

    // Its second button, "Commandes OSC...": the OSC command list takes its place.
    const int row = shot.height() - 27;
    const auto spans = button_spans(shot, row);
    ASSERT_EQ(spans.size(), 4u) << "the button row holds four buttons";
    const auto click_button = [&](const test::X11Window& dialog, std::size_t index) {
      driver_.click(dialog.x + (spans[index].first + spans[index].second) / 2, dialog.y + row);
    };
    click_button(*shortcuts, 1);
    ASSERT_TRUE(driver_.wait_for_unmap(*shortcuts, 5s)) << "the shortcut help stayed";
    const std::string osc_title = i18n::tr("Commandes OSC", language).toStdString();
    const auto osc = driver_.wait_for_window(osc_title, 15s, std::pair{760, 460});
    ASSERT_TRUE(osc) << "no \"" << osc_title << "\" window after \"Commandes OSC...\"";
    ASSERT_TRUE(wait_focus(osc->id));
    keep(*osc, (std::string("help_osc_") + language + ".png").c_str());
    ASSERT_TRUE(driver_.key(ESCAPE));
    ASSERT_TRUE(driver_.wait_for_unmap(*osc, 5s)) << "Escape did not close the OSC command list";
    ASSERT_TRUE(wait_focus(main_window.id));

    // Again F1, then the third button, "Diagnostic et support...": the help window.
    ASSERT_TRUE(driver_.key(F1));
    const auto again = driver_.wait_for_window(title, 15s, std::pair{620, 640});
    ASSERT_TRUE(again);
    ASSERT_TRUE(wait_focus(again->id));
    driver_.settled_image(*again, 5s);
    click_button(*again, 2);
    ASSERT_TRUE(driver_.wait_for_unmap(*again, 5s)) << "the shortcut help stayed";
    const std::string help_title = i18n::tr("Aide", language).toStdString();
    const auto help = driver_.wait_for_window(help_title, 15s, std::pair{420, 260});
    ASSERT_TRUE(help) << "no \"" << help_title << "\" window after \"Diagnostic et support...\"";
    ASSERT_TRUE(wait_focus(help->id));
    keep(*help, (std::string("help_window_") + language + ".png").c_str());
    ASSERT_TRUE(driver_.key(ESCAPE));
    ASSERT_TRUE(driver_.wait_for_unmap(*help, 5s)) << "Escape did not close the help window";

    ASSERT_TRUE(wait_focus(main_window.id)) << "the keyboard did not come back to the main window";
    driver_.request_close(main_window);
    const test::X11Window back = wait_start_window();
    ASSERT_NE(back.id, 0u);
    quit_from(back);
  }
}

}  // namespace
}  // namespace tvx
