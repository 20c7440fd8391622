/*
 * Covers windows that draw their own title bar, from the pure hit test up to real dialogs and main
 * windows. The hit test is fed plain numbers, while the window tests send synthetic mouse events
 * and let the event queue settle before they read geometry or state. Dialog tests share a fixture
 * whose make() builds the frame and one field. The last test needs a real X server and saves a
 * screenshot; elsewhere it is skipped.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "i18n/i18n.h"
#include "ui/toolkit/frameless_dialog.h"
#include "ui/toolkit/frameless_window.h"
#include "ui/toolkit/hit_test.h"

namespace tvx::ui {
namespace {

// ---- The hit test of the window manager ----

struct HitCase {
  const char* name;
  // In physical screen pixels; hit_test divides it by the ratio to get to the logical coordinates
  // of the window.
  ScreenPoint point;
  double ratio;
  // What the child lookup answers if it is asked; it has no effect in the resize bands or below
  // the drag zone.
  ChildKind child;
  int expected;
};

// The order of the rules matters: resize bands first, then the drag zone with its child lookup,
// then the client area. The left and top bands are 8 pixels, offsets 0 to 7, but the right and
// bottom ones 7: with the right edge at 1380, x 1373 is in the band and 1372 is not. The drag zone
// covers offsets 0 to 79, so y 130, which is 80 below the frame's top, is already client.
TEST(HitTest, AnswersTheBandsTheDragZoneAndTheClientArea) {
  // Frame at logical (100, 50), 1280 x 750, central widget at y 80.
  const HitCase cases[] = {
      {"top-left corner", {100, 50}, 1.0, ChildKind::None, HTTOPLEFT},
      {"last pixel of the corner", {107, 57}, 1.0, ChildKind::None, HTTOPLEFT},
      {"past the left band, in the top band", {108, 57}, 1.0, ChildKind::None, HTTOP},
      {"right band is 7 pixels", {1373, 300}, 1.0, ChildKind::None, HTRIGHT},
      {"just inside the right band's edge", {1372, 300}, 1.0, ChildKind::None, HTCLIENT},
      {"just inside the bottom band's edge", {600, 792}, 1.0, ChildKind::None, HTCLIENT},
      {"bottom band", {600, 793}, 1.0, ChildKind::None, HTBOTTOM},
      {"top band wins over a title button", {600, 52}, 1.0, ChildKind::Button, HTTOP},
      {"title button stays clickable", {600, 90}, 1.0, ChildKind::Button, HTCLIENT},
      {"empty title bar moves", {600, 90}, 1.0, ChildKind::None, HTCAPTION},
      {"a field in the bar moves", {600, 90}, 1.0, ChildKind::Other, HTCAPTION},
      {"the drag zone's height is client", {600, 130}, 1.0, ChildKind::None, HTCLIENT},
      {"ratio 1.5 keeps the fractions", {159, 80}, 1.5, ChildKind::None, HTTOPLEFT},
      {"ratio 0 counts as 1", {100, 50}, 0.0, ChildKind::None, HTTOPLEFT},
      {"ratio 0 in the drag zone", {600, 90}, 0.0, ChildKind::None, HTCAPTION},
      {"left of the window on a left screen", {-10, 300}, 1.0, ChildKind::None, HTLEFT},
  };
  for (const HitCase& c : cases) {
    // The frame is in logical units and the last number is the height of the drag zone. The lookup
    // ignores its position and gives the row's answer, so each row tests the decision alone.
    const HitWindow window{100, 50, 1280, 750, c.ratio, 80};
    EXPECT_EQ(hit_test(c.point, window, [&](int, int) { return c.child; }), c.expected) << c.name;
  }
}

// Looking up a child is needed only where a title button may sit, so a point below the drag zone
// must be answered without it.
TEST(HitTest, AsksForTheChildOnlyInTheDragZoneAtWholePixels) {
  const HitWindow window{100, 50, 1280, 750, 1.5, 80};
  // Empty means that the lookup was not called; it is reset between the two questions so that the
  // second starts clean.
  std::optional<std::pair<int, int>> asked;
  const auto child_at = [&](int x, int y) {
    asked = {x, y};
    return ChildKind::None;
  };
  // Logical (600, 66.67): relative (500, 16.67), brought down to whole pixels.
  EXPECT_EQ(hit_test({900, 100}, window, child_at), HTCAPTION);
  ASSERT_TRUE(asked);
  EXPECT_EQ(*asked, std::make_pair(500, 16));
  asked.reset();
  // Logical (600, 200) is 150 below the frame's top, past the 80 of the drag zone.
  EXPECT_EQ(hit_test({900, 300}, window, child_at), HTCLIENT);
  EXPECT_FALSE(asked);
}

// The low 16 bits hold x and the next 16 hold y, both signed, because screens to the left of or
// above the primary one have negative coordinates. In 0x0064FFF6, FFF6 is -10 and 0064 is 100.
TEST(HitTest, ReadsSignedWordsFromTheMessage) {
  EXPECT_EQ(point_from_lparam(0x0064FFF6), (ScreenPoint{-10, 100}));
  EXPECT_EQ(point_from_lparam(0x00320064), (ScreenPoint{100, 50}));
  EXPECT_EQ(point_from_lparam(0xFFF6FFF6), (ScreenPoint{-10, -10}));
  // A sign-extended 64-bit value: only the two low words count.
  EXPECT_EQ(point_from_lparam(-10), (ScreenPoint{-10, -1}));
}

// ---- Helpers for mouse events ----

void send_mouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Takes a global position instead, because a dragged window moves under the pointer: a local point
// would mean another place on the screen after each move.
void send_move(QWidget* target, QPoint global, Qt::MouseButtons held) {
  const QPoint local = target->mapFromGlobal(global);
  QMouseEvent event(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Runs several rounds because handling one event can post others, such as a layout after a resize.
void settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// ---- Frameless dialogs ----

class FramelessDialogTest : public ::testing::Test {
 protected:
  // Called by each test and not by a SetUp(), so that a test can choose the grip or set window
  // flags first. The size of 400 x 300 matters to the tests: x 200 is the middle of the bar, away
  // from its buttons.
  void make(bool resizable) {
    dialog.init_frameless(QStringLiteral("Réglages"), resizable);
    dialog.setMinimumSize(300, 200);
    auto* layout = new QVBoxLayout(dialog.content());
    field = new QLineEdit;
    layout->addWidget(field);
    dialog.resize(400, 300);
    dialog.move(200, 150);
  }

  FramelessDialog dialog;
  // Null until make() runs; afterwards the dialog owns it through its content widget.
  QLineEdit* field = nullptr;
};

TEST_F(FramelessDialogTest, BuildsTheTitleBarAboveTheContent) {
  // Set before the frame is built, to show that building it swaps only the frame's flags and keeps
  // the others.
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  make(false);
  EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowTitleHint);
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);  // other flags remain
  auto* bar = dialog.findChild<QWidget*>(QStringLiteral("frameless_titlebar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->maximumHeight(), 30);
  auto* title = bar->findChild<QLabel*>(QStringLiteral("frameless_title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Réglages"));
  // The title goes to the label alone, so code that looks for this dialog by windowTitle() will
  // not find it.
  EXPECT_TRUE(dialog.windowTitle().isEmpty());  // the bar only
  EXPECT_EQ(dialog.findChild<QSizeGrip*>(), nullptr);
  dialog.show();
  settle();
  EXPECT_EQ(dialog.content()->y(), 30);
  EXPECT_EQ(field->window(), &dialog);
}

// The accessible name comes from the label of the form row, without its colon and blank: "Port :"
// gives "Port". The second row is added while the dialog is hidden, so naming done only at
// construction or at the first show would miss it.
TEST_F(FramelessDialogTest, EachShowNamesTheFieldsAddedSinceForScreenReaders) {
  make(false);
  auto* form = new QFormLayout;
  static_cast<QVBoxLayout*>(dialog.content()->layout())->addLayout(form);
  auto* port = new QLineEdit;
  form->addRow(QStringLiteral("Port :"), port);
  dialog.show();
  settle();
  EXPECT_EQ(port->accessibleName(), QStringLiteral("Port"));
  dialog.hide();
  auto* host = new QLineEdit;
  form->addRow(QStringLiteral("Hôte :"), host);
  dialog.show();
  settle();
  EXPECT_EQ(host->accessibleName(), QStringLiteral("Hôte"));
}

// The window's position is the start position plus the pointer's distance from the grab point.
// Successive moves of (30, 20) and (45, 25) therefore end at +45, +25 and do not add up.
TEST_F(FramelessDialogTest, DragsByTheTitleBarWhenTheSystemCannotMove) {
  make(false);
  dialog.show();
  settle();
  const QPoint start = dialog.pos();
  // Row 29 is the last one of the 30-pixel bar. The grab point is saved as a global position
  // before the window starts to move.
  const QPoint grab = dialog.mapToGlobal(QPoint(200, 29));
  send_mouse(&dialog, QEvent::MouseButtonPress, {200, 29}, Qt::LeftButton, Qt::LeftButton);
  ASSERT_TRUE(dialog.frame().dragging());
  send_move(&dialog, grab + QPoint(30, 20), Qt::LeftButton);
  EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
  send_move(&dialog, grab + QPoint(45, 25), Qt::LeftButton);
  EXPECT_EQ(dialog.pos(), start + QPoint(45, 25));
  // A second button held: the window stays.
  send_move(&dialog, grab + QPoint(90, 90), Qt::LeftButton | Qt::RightButton);
  EXPECT_EQ(dialog.pos(), start + QPoint(45, 25));
  // The release of any button ends the drag, here the right one with the left still held, so the
  // next left-button move must not take it up again.
  send_mouse(&dialog, QEvent::MouseButtonRelease, {200, 29}, Qt::RightButton, Qt::LeftButton);
  EXPECT_FALSE(dialog.frame().dragging());
  send_move(&dialog, grab + QPoint(100, 100), Qt::LeftButton);
  EXPECT_EQ(dialog.pos(), start + QPoint(45, 25));
}

TEST_F(FramelessDialogTest, StartsNoDragBelowTheBarWithTheRightButtonOrOnAButton) {
  make(false);
  dialog.show();
  settle();
  // Row 30 is the first one below the bar, the neighbour of row 29 where a drag does start.
  send_mouse(&dialog, QEvent::MouseButtonPress, {200, 30}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(dialog.frame().dragging());
  send_mouse(&dialog, QEvent::MouseButtonPress, {200, 10}, Qt::RightButton, Qt::RightButton);
  EXPECT_FALSE(dialog.frame().dragging());
  auto* button = dialog.findChild<QPushButton*>();
  ASSERT_NE(button, nullptr);
  // Sent to the button itself: it keeps the press, so the dialog behind it never sees one that
  // could start a drag.
  send_mouse(button, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(dialog.frame().dragging());
  send_mouse(button, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
}

TEST_F(FramelessDialogTest, DoubleClickOnTheBarMaximisesAndRestores) {
  make(false);
  dialog.show();
  settle();
  // In the content, below the bar, a double-click must leave the window state alone.
  send_mouse(&dialog, QEvent::MouseButtonDblClick, {200, 100}, Qt::LeftButton, Qt::LeftButton);
  settle();
  EXPECT_FALSE(dialog.isMaximized());
  send_mouse(&dialog, QEvent::MouseButtonDblClick, {200, 10}, Qt::LeftButton, Qt::LeftButton);
  settle();
  EXPECT_TRUE(dialog.isMaximized());
  send_mouse(&dialog, QEvent::MouseButtonDblClick, {200, 10}, Qt::LeftButton, Qt::LeftButton);
  settle();
  EXPECT_FALSE(dialog.isMaximized());
  // The maximise button does the same.
  for (auto* button : dialog.findChildren<QPushButton*>()) {
    // The buttons are told apart by accessible name, because in the round form they carry no text.
    if (button->accessibleName() == i18n::tr("Agrandir / Restaurer")) button->click();
  }
  settle();
  EXPECT_TRUE(dialog.isMaximized());
}

// The grip must sit in the dialog's corner both after the first layout and after a resize, so its
// place is checked twice.
TEST_F(FramelessDialogTest, GripSitsInTheCornerAndResizesTheWindow) {
  make(true);
  dialog.show();
  settle();
  auto* grip = dialog.findChild<QSizeGrip*>();
  ASSERT_NE(grip, nullptr);
  EXPECT_EQ(grip->size(), QSize(16, 16));
  EXPECT_EQ(grip->toolTip(), QStringLiteral("Redimensionner"));
  EXPECT_EQ(grip->geometry().bottomRight(), dialog.rect().bottomRight());

  const QSize before = dialog.size();
  const QPoint grab = grip->mapToGlobal(QPoint(8, 8));
  send_mouse(grip, QEvent::MouseButtonPress, {8, 8}, Qt::LeftButton, Qt::LeftButton);
  send_move(grip, grab + QPoint(50, 30), Qt::LeftButton);
  // The grip travels with the corner it drags, so the end point is mapped back to local
  // coordinates only now.
  send_mouse(grip, QEvent::MouseButtonRelease, grip->mapFromGlobal(grab + QPoint(50, 30)), Qt::LeftButton,
             Qt::NoButton);
  settle();
  EXPECT_EQ(dialog.size(), before + QSize(50, 30));
  EXPECT_EQ(grip->geometry().bottomRight(), dialog.rect().bottomRight());
}

// The bound is the available area less 40 in each direction: 900 x 700 allows 860 x 660. The
// minimum is applied last and wins, so on a 640 x 480 screen the result is 700 x 560 although that
// does not fit. Without a known screen only the minimum counts.
TEST_F(FramelessDialogTest, BoundsSizesToTheScreenButNeverBelowTheMinimum) {
  make(true);
  dialog.setMinimumSize(700, 560);
  std::optional<QRect> area = QRect(0, 0, 900, 700);
  // The lambda reads the local variable by reference, so assigning to it changes the screen from
  // one check to the next.
  dialog.frame().set_screen_provider([&] { return area; });
  EXPECT_EQ(dialog.dl_ecran_disponible(), area);
  EXPECT_EQ(dialog.dl_borner_a_l_ecran(999, 999), std::make_pair(860, 660));
  EXPECT_EQ(dialog.dl_borner_a_l_ecran(100, 100), std::make_pair(700, 560));
  dialog.dl_resize_borne(2000, 650);
  EXPECT_EQ(dialog.size(), QSize(860, 650));
  area = QRect(0, 0, 640, 480);
  EXPECT_EQ(dialog.dl_borner_a_l_ecran(999, 999), std::make_pair(700, 560));
  area.reset();
  EXPECT_EQ(dialog.dl_borner_a_l_ecran(999, 999), std::make_pair(999, 999));
  EXPECT_EQ(dialog.dl_borner_a_l_ecran(10, 999), std::make_pair(700, 999));
  // The real lookup: the primary screen of the offscreen platform.
  dialog.frame().set_screen_provider(nullptr);
  EXPECT_EQ(dialog.dl_ecran_disponible(), QGuiApplication::primaryScreen()->availableGeometry());
}

class ScreenshotModeVariable {
 public:
  // Sets the variable for the lifetime of the object, or removes it when given null. The old value
  // is copied into a string first, because setenv may invalidate the pointer that getenv returned.
  // The environment belongs to the whole process, so this does not suit tests running in parallel
  // threads.
  explicit ScreenshotModeVariable(const char* value) {
    if (const char* old = std::getenv(kName)) old_ = old;
    if (value != nullptr) {
      setenv(kName, value, 1);
    } else {
      unsetenv(kName);
    }
  }
  // Tells a variable that was unset from one that was empty, and restores each as it was.
  ~ScreenshotModeVariable() {
    if (old_) {
      setenv(kName, old_->c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }

 private:
  static constexpr const char* kName = "TVX_STORE_SCREENSHOT_MODE";
  std::optional<std::string> old_;
};

// Only the exact value "1" switches the form; "true", "yes" and even " 1" with a blank do not. The
// square form puts the buttons on the right with close last, the round one on the left with close
// first.
TEST(FramelessTitleBar, ScreenshotModeGivesSquaresOnTheRightOnEveryPlatform) {
  struct Case {
    const char* value;
    bool squares;
  };
  for (const Case c : {Case{"1", true}, Case{"true", false}, Case{"yes", false}, Case{" 1", false},
                       Case{nullptr, false}}) {
    // Must exist before the window is built, and as it is declared first it also outlasts the
    // window.
    const ScreenshotModeVariable variable(c.value);
    FramelessWidget window;  // the plain-widget form, as the output console uses
    window.init_frameless(QStringLiteral("Console"));
    window.resize(400, 200);
    window.show();
    settle();
    auto* bar = window.findChild<QWidget*>(QStringLiteral("frameless_titlebar"));
    ASSERT_NE(bar, nullptr);
    auto buttons = bar->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 3);
    // findChildren() returns the order of the object tree, not that on screen, so the buttons are
    // sorted by their x in the window. Index 0 is then the leftmost.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x(); });
    const QString value = c.value ? QString::fromUtf8(c.value) : QStringLiteral("(unset)");
    if (c.squares) {
      EXPECT_EQ(buttons[0]->size(), QSize(20, 20)) << value.toStdString();
      EXPECT_EQ(buttons[0]->text(), QStringLiteral("\u2500"));
      EXPECT_EQ(buttons[2]->accessibleName(), i18n::tr("Fermer"));
      EXPECT_GT(buttons[0]->mapTo(&window, QPoint()).x(), window.width() / 2);
    } else {
      EXPECT_EQ(buttons[0]->size(), QSize(13, 13)) << value.toStdString();
      EXPECT_TRUE(buttons[0]->text().isEmpty());
      EXPECT_EQ(buttons[0]->accessibleName(), i18n::tr("Fermer"));
      EXPECT_EQ(buttons[0]->toolTip(), i18n::tr("Fermer"));
      EXPECT_EQ(buttons[2]->accessibleName(), i18n::tr("Agrandir / Restaurer"));
      EXPECT_LT(buttons[2]->mapTo(&window, QPoint()).x(), window.width() / 2);
    }
  }
}

TEST(FramelessTitleBar, CloseButtonClosesTheWindow) {
  FramelessDialog dialog;
  dialog.init_frameless(QStringLiteral("Aide"));
  dialog.show();
  settle();
  for (auto* button : dialog.findChildren<QPushButton*>()) {
    if (button->accessibleName() == i18n::tr("Fermer")) button->click();
  }
  settle();
  EXPECT_FALSE(dialog.isVisible());
}

// In a QDialog, Enter in a line edit presses the default button, and push buttons there are
// auto-default unless told otherwise. A title bar button left that way would close, minimise or
// maximise the window while the user types.
TEST_F(FramelessDialogTest, EnterInAFieldPressesNoTitleBarButton) {
  make(true);
  dialog.show();
  // Key handling and setFocus() need a window that is really active, which settle() alone does not
  // ensure.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 10000));
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Return);
  settle();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.isMinimized() || dialog.isMaximized());
}

// ---- The frameless main window ----

TEST(FramelessMainWindow, DragZoneIsEverythingAboveTheCentralWidget) {
  FramelessMainWindow window;
  EXPECT_EQ(window.windowFlags(), Qt::FramelessWindowHint | Qt::Window);
  EXPECT_EQ(window.drag_zone_height(), 90);  // no menu widget: 30 + 60
  auto* bar = new QWidget;
  bar->setFixedHeight(36);
  window.setMenuWidget(bar);
  window.resize(800, 600);
  EXPECT_EQ(window.drag_zone_height(), 96);
  window.setCentralWidget(new QWidget);
  window.show();
  settle();
  EXPECT_EQ(window.drag_zone_height(), window.centralWidget()->y());
  EXPECT_GE(window.drag_zone_height(), 36);
}

TEST(FramelessMainWindow, MovesByHandMaximisesAndCarriesASizeGrip) {
  FramelessMainWindow window;
  auto* bar = new QWidget;
  bar->setFixedHeight(40);
  window.setMenuWidget(bar);
  window.setCentralWidget(new QWidget);
  window.resize(800, 600);
  window.move(100, 100);
  window.show();
  settle();
  // statusBar() creates a bar if the window has none, so the search always has an object to start
  // from.
  EXPECT_NE(window.statusBar()->findChild<QSizeGrip*>(), nullptr);

  const QPoint start = window.pos();
  const QPoint grab = window.mapToGlobal(QPoint(300, 20));
  send_mouse(&window, QEvent::MouseButtonPress, {300, 20}, Qt::LeftButton, Qt::LeftButton);
  // A move to the left and down, so that a negative offset is covered too.
  send_move(&window, grab + QPoint(-40, 15), Qt::LeftButton);
  EXPECT_EQ(window.pos(), start + QPoint(-40, 15));
  send_mouse(&window, QEvent::MouseButtonRelease, {300, 20}, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(window.drag_active());
  // Below the drag zone nothing starts.
  send_mouse(&window, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(window.drag_active());
  send_mouse(&window, QEvent::MouseButtonRelease, {300, 300}, Qt::LeftButton, Qt::NoButton);

  send_mouse(&window, QEvent::MouseButtonDblClick, {300, 20}, Qt::LeftButton, Qt::LeftButton);
  settle();
  EXPECT_TRUE(window.isMaximized());
  // Undoes what the double-click did, which shows that both act on the same window state.
  window.toggle_maximize();
  settle();
  EXPECT_FALSE(window.isMaximized());
}

// ---- Under a real X server (started by the test script): a screenshot to look at ----

TEST(XvfbSmoke, FramelessDialogScreenshot) {
  const char* artefacts = std::getenv("TVX_UI_ARTEFACTS_DIR");
  // Both conditions are needed: a directory to write to and the xcb platform, since the offscreen
  // one has no X server whose screen could be captured.
  if (artefacts == nullptr || QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "runs under the X server that the test script starts";
  }
  FramelessDialog dialog;
  dialog.init_frameless(i18n::tr("Préférences"), true);
  dialog.setMinimumSize(420, 260);
  // The frame's own colours until the application style sheet is applied here.
  dialog.setStyleSheet(QStringLiteral(
      "QDialog { background:#111111; } QWidget#frameless_titlebar { background:#0B0B0B; border-bottom:1px solid #383838; }"
      "QLabel#frameless_title { color:#E6E6E6; font-weight:bold; } QLabel { color:#E6E6E6; }"
      "QLineEdit, QComboBox, QSpinBox { background:#1A1A1A; color:#E6E6E6; border:1px solid #383838; padding:3px; }"
      "QPushButton#ok, QPushButton#cancel { background:#1E1E1E; color:#E6E6E6; border:1px solid #383838; padding:4px 12px; }"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Nom"), new QLineEdit(QStringLiteral("Spectacle du soir")));
  auto* language = new QComboBox;
  language->addItems({QStringLiteral("Français"), QStringLiteral("English")});
  form->addRow(QStringLiteral("Langue"), language);
  auto* port = new QSpinBox;
  port->setRange(1, 65535);
  port->setValue(9000);
  form->addRow(QStringLiteral("Port"), port);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ok"));
  buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
  auto* layout = new QVBoxLayout(dialog.content());
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addLayout(form);
  layout->addStretch(1);
  layout->addWidget(buttons);
  // Goes through the bounded resize, so on a small screen the dialog may come out smaller than 480
  // x 300; the pixel checks below use its actual size for that reason.
  dialog.dl_resize_borne(480, 300);
  // Leaves room for the 20-pixel margin that is captured around the window.
  dialog.move(60, 60);
  dialog.show();

  // Waits until the server has shown and painted the window; not a timing check.
  QElapsedTimer waited;
  waited.start();
  // The native window handle does not exist until the dialog is first shown, hence the null check
  // before isExposed(). The limit of 5 seconds turns a server that never answers into a failed
  // assertion instead of a hang.
  while ((dialog.windowHandle() == nullptr || !dialog.windowHandle()->isExposed()) && waited.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  ASSERT_TRUE(dialog.windowHandle()->isExposed());
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);

  // The screen as the X server shows it, with a margin around the window.
  const QRect area = dialog.frameGeometry().adjusted(-20, -20, 20, 20);
  // Window 0 stands for the whole screen, so the picture shows what the server displays and not
  // what Qt would render by itself.
  const QPixmap shot = dialog.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  ASSERT_FALSE(shot.isNull());
  const QImage image = shot.toImage();
  // The title bar is there: its colour at the top, the body's below.
  EXPECT_EQ(image.pixelColor(20 + dialog.width() / 2, 20 + 5), QColor(0x0B, 0x0B, 0x0B));
  // Four pixels from the right edge is inside the layout's 16-pixel margin, where no field can
  // cover the background.
  EXPECT_EQ(image.pixelColor(20 + dialog.width() - 4, 20 + dialog.height() / 2), QColor(0x11, 0x11, 0x11));

  // QPixmap::save() creates no directories, so the target must exist before the picture is
  // written.
  std::filesystem::create_directories(artefacts);
  const QString path = QString::fromUtf8(artefacts) + QStringLiteral("/frameless_dialog.png");
  ASSERT_TRUE(shot.save(path, "PNG"));
  std::cout << "screenshot: " << path.toStdString() << '\n';
}

}  // namespace
}  // namespace tvx::ui
