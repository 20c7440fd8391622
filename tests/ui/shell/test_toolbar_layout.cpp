// The main window's toolbars at the window's default size, in every language of the
// catalogue: every button lies inside its toolbar, none hides behind the overflow
// arrow, and the cue-kind buttons' labels fit them, measured with the fonts they are
// drawn in.
#include <QApplication>
#include <QFontMetricsF>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "i18n/catalogue.h"
#include "i18n/i18n.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window.h"

namespace tvx::ui {
namespace {

std::vector<std::string> every_language() {
  std::vector<std::string> codes{std::string(i18n::FRENCH)};
  for (std::string_view code : i18n::LANGUAGES) codes.emplace_back(code);
  return codes;
}

class ToolbarLayoutTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    quiet_window_settings();
    i18n::set_language(GetParam());
  }
  void TearDown() override {
    if (window) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    i18n::set_language(i18n::FRENCH);
    qApp->setStyleSheet(QString());
  }

  MainWindow& shown() {
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    window = open_show->open(std::move(services));
    window->show();
    QApplication::processEvents();
    return *window;
  }

  // Every push button of the window's toolbars lies inside its toolbar, and no
  // toolbar shows its overflow arrow.
  static void expect_all_reachable(MainWindow& w, const std::string& when) {
    const QList<QToolBar*> bars = w.findChildren<QToolBar*>();
    ASSERT_EQ(bars.size(), 2) << when;
    for (QToolBar* bar : bars) {
      bar->layout()->activate();
      const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
      EXPECT_FALSE(more && more->isVisible()) << when << ": the " << bar->windowTitle().toStdString()
                                              << " toolbar overflows";
      for (QPushButton* button : bar->findChildren<QPushButton*>()) {
        const std::string name = button->text().toStdString();
        EXPECT_TRUE(button->isVisible()) << when << ": \"" << name << "\" is hidden";
        EXPECT_TRUE(bar->rect().contains(button->geometry()))
            << when << ": \"" << name << "\" at x " << button->geometry().x() << ".." << button->geometry().right()
            << " in a " << bar->width() << " px toolbar";
        // A button narrower than its content would cut its text.
        if (button->minimumWidth() != button->maximumWidth()) {
          EXPECT_GE(button->width(), button->sizeHint().width()) << when << ": \"" << name << "\"";
        }
      }
    }
  }

  test::ScriptedPrompts prompts;
  testing::TempFolder assets{"tvx-assets"};
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
};

TEST_P(ToolbarLayoutTest, EveryButtonIsReachableAtTheDefaultSize) {
  MainWindow& w = shown();
  ASSERT_EQ(w.size(), QSize(1280, 750));
  expect_all_reachable(w, GetParam() + ", at rest");
  // Paused, both pause buttons take their longest texts.
  w.toolbars().update_pause_buttons(true, true);
  QApplication::processEvents();
  expect_all_reachable(w, GetParam() + ", paused");
}

TEST_P(ToolbarLayoutTest, KindButtonsShowTheirWholeLabel) {
  MainWindow& w = shown();
  for (const MainToolbars::KindButton& kb : w.toolbars()._cue_btns) {
    const QFontMetricsF metrics(kb.button->font());
    for (const QString& line : kb.button->text().split(QLatin1Char('\n')))
      EXPECT_LE(metrics.horizontalAdvance(line), kb.button->contentsRect().width())
          << "\"" << line.toStdString() << "\" in a " << kb.button->width() << " px button";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ToolbarLayoutTest, ::testing::ValuesIn(every_language()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace tvx::ui
