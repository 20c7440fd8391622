// What the operator reads in every theme, measured on the drawn pixels of the main
// window: the title bar's texts and logo, the toolbar buttons that are not part of the
// program yet (readable, yet plainly disabled), and the two menus of the title bar.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolBar>

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/shell/main_title_bar.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/stylesheet.h"

namespace tvx::ui {
namespace {

// Disabled text may be dimmer than the reading target, never below this.
constexpr double DISABLED_TEXT_MIN = 3.0;
// A disabled button's text reaches at most this share of an enabled button's contrast.
constexpr double DISABLED_DIMMING = 0.6;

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

// The strongest contrast of a pixel of `area` against `background`: the full ink of the
// text or picture drawn there (anti-aliased edges only lie between the two).
double ink_contrast(const QImage& image, QRect area, QColor background) {
  double best = 1.0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      best = std::max(best, contrast(QColor::fromRgb(image.pixel(x, y)), background));
  return best;
}

QRect rect_in(const QWidget& widget, const QWidget& window) {
  return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

// The words of a button: its right half, away from the symbol at the left and from the
// rounded edges.
QRect words_of(QRect button) { return QRect(button.center().x(), button.top() + 8, button.width() / 2 - 6, button.height() - 16); }

// How the window came to the theme under test.
enum class Arrival { STARTED_IN_IT, SWITCHED_TO_IT };
constexpr Arrival ARRIVALS[] = {Arrival::STARTED_IN_IT, Arrival::SWITCHED_TO_IT};

const char* describe(Arrival arrival) {
  return arrival == Arrival::STARTED_IN_IT ? "started in the theme" : "switched to the theme";
}

class ThemeContrast : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override {
    close();
    quiet_window_settings();
    apply_theme("dark");
  }

  // The window as the program shows it in the theme under test: built in it (the
  // program applies the settings' theme before its first window), or built and shown
  // in another one and then switched as the preferences do. `logo`: the program's logo
  // is in its assets.
  MainWindow& open(Arrival arrival, bool logo = true) {
    close();
    const std::filesystem::path copy = std::filesystem::path(assets.path()) / "logo-transparent.png";
    std::filesystem::remove(copy);
    if (logo) std::filesystem::copy_file(std::filesystem::path(TVX_ASSETS_DIR) / "logo-transparent.png", copy);
    const std::string theme = GetParam();
    const std::string first = arrival == Arrival::STARTED_IN_IT ? theme : theme == "day" ? "dark" : "day";
    quiet_window_settings().theme = first;
    apply_theme(first);
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    window = open_show->open(std::move(services));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    window->setWindowTitle(QStringLiteral("Torvaline  -  Gala.tvx"));
    QApplication::processEvents();
    if (arrival == Arrival::SWITCHED_TO_IT) {
      Settings::get().theme = theme;
      window->_apply_theme();
      QApplication::processEvents();
    }
    return *window;
  }

  void close() {
    if (window) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void expect_title_bar_reads(MainWindow& w) {
    const QImage shot = w.grab().toImage();
    MainTitleBar& bar = w.title_bar();
    const QColor background = most_common(shot, rect_in(bar, w));
    QRect title = rect_in(*bar._titlebar_label, w);
    if (bar._titlebar_has_logo) {
      // The mark is a square as high as the logo; the wordmark follows it.
      const QSize logo = bar._titlebar_label->pixmap().size();
      const QRect drawn = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, logo, title);
      title = drawn.adjusted(logo.height(), 0, 0, 0);
    }
    EXPECT_GE(ink_contrast(shot, title, background), CONTRASTE_TEXTE) << "the product name";
    // Without the logo the show's name is in the centre label.
    if (bar._titlebar_has_logo) {
      EXPECT_GE(ink_contrast(shot, rect_in(*bar._titlebar_right_label, w), background), CONTRASTE_TEXTE)
          << "the show's name";
    }
    for (QPushButton* menu : {bar.file_button, bar.help_button})
      EXPECT_GE(ink_contrast(shot, rect_in(*menu, w), background), CONTRASTE_TEXTE) << menu->text().toStdString();
  }

  // Every entry of `menu`, and an entry under the pointer, read on the theme's surface.
  void expect_menu_reads(QMenu& menu) {
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QImage shot = menu.grab().toImage();
    const QColor surface(QString::fromUtf8(c("bg_surface").data(), static_cast<int>(c("bg_surface").size())));
    QAction* first = nullptr;
    for (QAction* action : menu.actions()) {
      if (action->isSeparator()) continue;
      if (!first && action->isEnabled()) first = action;
      const QRect item = menu.actionGeometry(action);
      const QColor background = most_common(shot, item);
      EXPECT_EQ(background.name(), surface.name()) << action->text().toStdString() << ": not the theme's menu colour";
      EXPECT_GE(ink_contrast(shot, item, background), CONTRASTE_TEXTE) << action->text().toStdString();
    }
    if (first) {
      menu.setActiveAction(first);
      shot = menu.grab().toImage();
      const QRect item = menu.actionGeometry(first);
      EXPECT_GE(ink_contrast(shot, item, most_common(shot, item)), CONTRASTE_TEXTE) << "the entry under the pointer";
    }
    menu.hide();
  }

  void expect_disabled_buttons_look_disabled(MainWindow& w) {
    const QImage shot = w.grab().toImage();
    MainToolbars& tb = w.toolbars();
    const QColor toolbar = most_common(shot, rect_in(*tb._transport_toolbar, w));

    // The enabled button they are compared with: "Set Head", under the general rule.
    QPushButton* set_head = nullptr;
    for (QPushButton* b : tb._transport_toolbar->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Set Head")) set_head = b;
    ASSERT_NE(set_head, nullptr);
    ASSERT_TRUE(set_head->isEnabled());
    const QRect enabled = rect_in(*set_head, w);
    const QColor enabled_face = most_common(shot, enabled);
    const double enabled_text = ink_contrast(shot, words_of(enabled), enabled_face);
    const double enabled_relief = contrast(enabled_face, toolbar);

    for (QPushButton* b : {tb._inspector_btn, tb._prefs_btn, tb._console_btn, tb._preview_btn, tb._timeline_btn}) {
      SCOPED_TRACE(b->text().toStdString());
      ASSERT_FALSE(b->isEnabled());
      const QRect button = rect_in(*b, w);
      const QColor face = most_common(shot, button);
      const double text = ink_contrast(shot, words_of(button), face);
      EXPECT_GE(text, DISABLED_TEXT_MIN) << "unreadable";
      EXPECT_LE(text, DISABLED_DIMMING * enabled_text) << "its text is as strong as an enabled button's (" << enabled_text << ")";
      EXPECT_LE(contrast(face, toolbar), enabled_relief) << "its face stands out more than an enabled button's";
    }
  }

  test::ScriptedPrompts prompts;
  testing::TempFolder assets{"tvx-assets"};
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
};

TEST_P(ThemeContrast, TheTitleBarReadsWithTheLogoAndWithout) {
  for (Arrival arrival : ARRIVALS) {
    for (bool logo : {true, false}) {
      SCOPED_TRACE(std::string(describe(arrival)) + (logo ? ", logo" : ", name as text"));
      MainWindow& w = open(arrival, logo);
      ASSERT_EQ(w.title_bar()._titlebar_has_logo, logo);
      expect_title_bar_reads(w);
    }
  }
}

TEST_P(ThemeContrast, DisabledButtonsReadAndLookDisabled) {
  for (Arrival arrival : ARRIVALS) {
    SCOPED_TRACE(describe(arrival));
    expect_disabled_buttons_look_disabled(open(arrival));
  }
}

TEST_P(ThemeContrast, TheMenusReadInTheTheme) {
  for (Arrival arrival : ARRIVALS) {
    SCOPED_TRACE(describe(arrival));
    MainWindow& w = open(arrival);
    expect_menu_reads(*w.title_bar().fichier_menu);
    expect_menu_reads(*w.title_bar().help_menu);
  }
  // Seen once, then the theme changes away and back.
  MainWindow& w = *window;
  Settings::get().theme = std::string(GetParam()) == "day" ? "dark" : "day";
  w._apply_theme();
  expect_menu_reads(*w.title_bar().fichier_menu);
  Settings::get().theme = GetParam();
  w._apply_theme();
  SCOPED_TRACE("switched away and back");
  expect_menu_reads(*w.title_bar().fichier_menu);
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, ThemeContrast, ::testing::Values("dark", "day", "grey"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tvx::ui
