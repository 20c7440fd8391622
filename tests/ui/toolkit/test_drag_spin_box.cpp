/*
 * Synthetic mouse and wheel events are sent straight to integer and decimal drag spin boxes, and
 * the tests then check value, signal count, cursor, focus and selection. The fields have two
 * modes: in drag mode the line edit lets the mouse through and a vertical drag changes the value,
 * while a double-click on the value starts keyboard entry, which a press on the field or the loss
 * of focus ends. Drag tests work on fields that are not shown; focus tests put theirs in a shown,
 * active window. The override cursor is shared by the whole application, so each test that drags
 * also checks that it was given back.
 */
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "ui/toolkit/drag_spin_box.h"

namespace tvx::ui {
namespace {

// Presses, moves and releases carry exact global heights, fractions included.
void send_mouse(QWidget& field, QEvent::Type type, double global_y, Qt::MouseButton button,
                Qt::MouseButtons held) {
  // The local point stays at the centre whatever the height, so only the global y tells the field
  // that the pointer moved.
  const QPointF local(field.width() / 2.0, field.height() / 2.0);
  const QPointF global(field.mapToGlobal(local).x(), global_y);
  QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
  QApplication::sendEvent(&field, &event);
}

void press(QWidget& field, double y, Qt::MouseButton button = Qt::LeftButton) {
  send_mouse(field, QEvent::MouseButtonPress, y, button, button);
}
// A move names no button of its own, as in Qt's real events; what is held down goes in the
// separate set of buttons.
void move(QWidget& field, double y, Qt::MouseButtons held = Qt::LeftButton) {
  send_mouse(field, QEvent::MouseMove, y, Qt::NoButton, held);
}
void release(QWidget& field, double y, Qt::MouseButton button = Qt::LeftButton) {
  send_mouse(field, QEvent::MouseButtonRelease, y, button, Qt::NoButton);
}

// Asks the style where it draws an arrow or the edit field, so that clicks land there under
// whichever style is in use. The option is filled by hand because the field's own
// initStyleOption() is protected. The result is in the field's local coordinates.
QPoint centre_of(QAbstractSpinBox& field, QStyle::SubControl part) {
  QStyleOptionSpinBox option;
  option.initFrom(&field);
  option.subControls = QStyle::SC_All;
  option.buttonSymbols = field.buttonSymbols();
  option.frame = field.hasFrame();
  return field.style()->subControlRect(QStyle::CC_SpinBox, &option, part, &field).center();
}

// The events a double-click brings, in order: the second press comes as the double-click.
void double_click(QWidget& field, QPoint local) {
  const QPointF global = field.mapToGlobal(QPointF(local));
  // The releases carry NoButton as the held set because Qt reports the state after the event,
  // while the button that caused it stays the left one.
  for (auto [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton}, {QEvent::MouseButtonRelease, Qt::NoButton},
                            {QEvent::MouseButtonDblClick, Qt::LeftButton}, {QEvent::MouseButtonRelease, Qt::NoButton}}) {
    QMouseEvent event(type, QPointF(local), global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&field, &event);
  }
}

// A shown, active window, so that focus is real.
struct Window {
  // Declared before the layout, whose initialiser takes this widget's address.
  QWidget window;
  QVBoxLayout* layout = new QVBoxLayout(&window);
  // The layout hands the new field to the window as a child, so the pointer is borrowed and dies
  // with the Window object.
  template <class Field>
  Field* add() {
    auto* field = new Field;
    layout->addWidget(field);
    return field;
  }
  // Returns void because ASSERT_TRUE needs that. Call it after the fields are added and before any
  // focus is set, since a widget gets real focus only in an active window.
  void show() {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 10000));
  }
};

// Each row is one press followed by moves without a release in between. The expected value is the
// press value plus distance / 300 of the range, kept inside the range. For 5 px on 0 to 99 that is
// 50 + 1.65 = 51.65, cut to 51; for 10 px down on -100 to 0 it is -50 - 3.33 = -53.33, cut to -53.
TEST(DragSpinBox, PartNumbersAsATable) {
  constexpr double PRESS_Y = 500.0;
  const struct {
    const char* name;
    bool decimal;
    double minimum, maximum, start;
    // Distances count from the press, not from the previous move, so {5, 30, 0} ends at the press
    // value again.
    std::vector<double> moves;  // pointer heights relative to the press, upward positive
    double expected;            // value after the last move
    // A drag emits on each move even if the value stays the same, so the last row expects 3
    // signals at a constant 7. In the row {4.5, 5.5} the single signal shows that 4.5 px is still
    // too short to start a drag.
    int emitted;                // valueChanged during the moves
  } cases[] = {
      {"4 px starts no drag", false, 0, 99, 50, {4, -4}, 50, 0},
      {"5 px starts it with the full distance", false, 0, 99, 50, {5}, 51, 1},
      {"back at the press height gives the press value", false, 0, 99, 50, {5, 30, 0}, 50, 3},
      {"10 px down truncates toward zero", false, -100, 0, -50, {-10}, -53, 1},
      {"10 px up truncates toward zero", false, -100, 0, -50, {10}, -46, 1},
      {"a fraction of a pixel counts", false, 0, 99, 50, {4.5, 5.5}, 51, 1},
      {"decimals round to the field's", true, 0, 1, 0.5, {10}, 0.53, 1},
      {"300 px span the whole range", false, 0, 1000, 0, {300}, 1000, 1},
      {"further up stays at the maximum", false, 0, 1000, 0, {300, 450}, 1000, 2},
      {"below the press never under the minimum", false, 0, 1000, 0, {-20, -300}, 0, 2},
      {"minimum equal to maximum still emits on every move", false, 7, 7, 7, {6, 12, 40}, 7, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The two field classes share no value() in their base, so the loop reads through a function
    // and counts through a spy. The owner is declared first and so destroyed last, after the spy
    // that watches its field.
    std::unique_ptr<QAbstractSpinBox> owner;
    std::function<double()> value;
    std::unique_ptr<QSignalSpy> spy;
    if (c.decimal) {
      auto* field = new DragDoubleSpinBox;
      field->setDecimals(2);
      field->setRange(c.minimum, c.maximum);
      field->setValue(c.start);
      value = [field] { return field->value(); };
      // Attached after the range and start value are set, so that their signals are not counted
      // among those of the moves.
      spy = std::make_unique<QSignalSpy>(field, &QDoubleSpinBox::valueChanged);
      owner.reset(field);
    } else {
      auto* field = new DragSpinBox;
      field->setRange(int(c.minimum), int(c.maximum));
      field->setValue(int(c.start));
      value = [field] { return double(field->value()); };
      spy = std::make_unique<QSignalSpy>(field, &QSpinBox::valueChanged);
      owner.reset(field);
    }
    QSignalSpy text_spy(owner.get(), &QAbstractSpinBox::editingFinished);
    owner->resize(120, 30);
    press(*owner, PRESS_Y);
    // Screen y grows downwards, hence the subtraction: a distance of 30 up becomes y 470.
    for (double up : c.moves) move(*owner, PRESS_Y - up);
    EXPECT_DOUBLE_EQ(value(), c.expected);
    EXPECT_EQ(spy->count(), c.emitted);
    release(*owner, PRESS_Y);
    // Holds for the row that never drags as well as for those that do: the stack of override
    // cursors must be empty before the next row.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

// Two ways to move without dragging: the left button held with an unchanged height, and another
// button held with a large change of height. A left drag of the same 80 px would have given 50 +
// 26.4, so 76.
TEST(DragSpinBox, SidewaysMovesAndOtherButtonsChangeNothing) {
  DragSpinBox field;
  field.setRange(0, 99);
  field.setValue(50);
  field.resize(120, 30);
  QSignalSpy spy(&field, &QSpinBox::valueChanged);
  // Sideways only: the horizontal position is never read.
  press(field, 100);
  for (int x : {0, 200, 600}) {
    // Built by hand because move() keeps the pointer at the field's centre; here x varies and the
    // global height stays at that of the press, 100.
    QMouseEvent event(QEvent::MouseMove, QPointF(x, 15), QPointF(x, 100), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &event);
  }
  release(field, 100);
  // A right or middle press and move starts no drag.
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    press(field, 100, button);
    move(field, 20, button);
    release(field, 20, button);
  }
  EXPECT_EQ(field.value(), 50);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Qt keeps override cursors on a stack, so one set too many leaves the drag cursor behind and one
// restore too many removes a cursor that belongs to someone else.
TEST(DragSpinBox, OverrideCursorIsSetOnceAndRestoredOnce) {
  DragSpinBox field;
  field.setRange(0, 99);
  field.resize(120, 30);
  // Someone else's cursor underneath shows whether a restore was one too many.
  QApplication::setOverrideCursor(Qt::WaitCursor);

  press(field, 100);
  // Only 2 px, too short to start a drag, so the release has no cursor to take back.
  move(field, 98);
  release(field, 98);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << "a press that never dragged";

  press(field, 100);
  // Four moves of 10, 20, 30 and 5 px from the press push the drag cursor just once. Were it
  // pushed at each move, the single restore on release would leave another one on top.
  for (double y : {90.0, 80.0, 70.0, 95.0}) move(field, y);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::SizeVerCursor);
  // Any button's release ends the drag.
  release(field, 95, Qt::RightButton);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // The drag is already over, so this second release must not restore again and take the wait
  // cursor away.
  release(field, 95);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

  QApplication::restoreOverrideCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(DragSpinBox, AFieldTornDownDuringADragGivesTheCursorBack) {
  // The inspector rebuilds its page from the field's own valueChanged; no release follows.
  auto* field = new DragSpinBox;
  field->setRange(0, 99);
  field->resize(120, 30);
  // The first move of the drag changes the value, 20 px being 6.6 and so 6, and thereby schedules
  // the field's deletion while its drag is still active.
  QObject::connect(field, &QSpinBox::valueChanged, field, &QObject::deleteLater);
  QPointer<DragSpinBox> guard(field);
  press(*field, 100);
  move(*field, 80);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  // No event loop runs here, so the deferred deletion has to be delivered by hand. The drag cursor
  // must then be given back by the teardown itself.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(guard.isNull());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The same wheel notch is sent twice, first with the focus elsewhere and then with the field in
// keyboard entry.
TEST(DragSpinBox, WheelStepsOnlyWithFocusAndIsElseLeftToThePanel) {
  Window window;
  auto* field = window.add<DragSpinBox>();
  auto* other = window.add<QLineEdit>();
  field->setValue(10);
  window.show();
  other->setFocus();

  // Returns whether the field kept the event; an ignored one goes on to the scroll area.
  auto wheel_down = [&] {
    const QPointF local(field->width() / 2.0, field->height() / 2.0);
    // An angle delta of -120 is one notch towards the user, which is one step down.
    QWheelEvent event(local, field->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(field, &event);
    return event.isAccepted();
  };
  EXPECT_FALSE(wheel_down());
  EXPECT_EQ(field->value(), 10);

  // The focus comes from a double-click on the value, the way a user enters the field, and not
  // from setFocus().
  double_click(*field, centre_of(*field, QStyle::SC_SpinBoxEditField));
  ASSERT_TRUE(field->hasFocus());
  EXPECT_TRUE(wheel_down());
  EXPECT_EQ(field->value(), 9);
}

// Follows one field through its modes: arrows keep drag mode, the value opens keyboard entry, and
// a press on the field closes it again.
TEST(DragSpinBox, DoubleClickStepsTwiceOnAnArrowAndSelectsAllOnTheValue) {
  Window window;
  auto* field = window.add<DragSpinBox>();
  field->setRange(0, 99);
  field->setValue(5);
  field->setSuffix(" px");
  window.show();

  // Both the press and the double-click event count as a step, so 5 becomes 7. A field that
  // ignored the second would stop at 6 on fast clicking.
  double_click(*field, centre_of(*field, QStyle::SC_SpinBoxUp));
  EXPECT_EQ(field->value(), 7);
  EXPECT_FALSE(field->hasFocus()) << "an arrow leaves the field in drag mode";
  EXPECT_TRUE(field->lineEdit()->testAttribute(Qt::WA_TransparentForMouseEvents));

  double_click(*field, centre_of(*field, QStyle::SC_SpinBoxEditField));
  EXPECT_EQ(field->value(), 7);
  EXPECT_TRUE(field->hasFocus());
  // The line edit's text includes the suffix, so the whole of "7 px" is selected and not only the
  // number.
  EXPECT_EQ(field->lineEdit()->selectedText(), field->lineEdit()->text());
  EXPECT_FALSE(field->lineEdit()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the editor takes the mouse";

  // A press that reaches the field ends keyboard entry: no focus, nothing selected.
  press(*field, 100, Qt::RightButton);
  release(*field, 100, Qt::RightButton);
  EXPECT_FALSE(field->hasFocus());
  EXPECT_FALSE(field->lineEdit()->hasSelectedText());
  EXPECT_TRUE(field->lineEdit()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// With everything selected by the double-click, one Backspace empties the field. Leaving it then
// applies the reset value, or falls back to the last valid value if none is set.
TEST(DragSpinBox, EmptiedTextTakesTheResetValueOnFocusOut) {
  const struct {
    const char* name;
    // nullopt means that the field has no reset value, which is different from a reset value of 0.
    std::optional<double> reset;
    double expected;
    int emitted;
  } cases[] = {
      {"the reset value", 100.0, 100.0, 1},
      {"no reset value keeps the last valid value", std::nullopt, 40.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window window;
    auto* field = window.add<DragDoubleSpinBox>();
    auto* elsewhere = window.add<QLineEdit>();
    field->setRange(0, 400);
    field->setDecimals(1);
    field->setPrefix("x ");
    field->setSuffix(" %");
    field->setValue(40);
    field->set_reset_value(c.reset);
    window.show();
    double_click(*field, centre_of(*field, QStyle::SC_SpinBoxEditField));
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    // Checked through the field's own rule because the prefix and suffix may still stand in the
    // line edit after the deletion.
    ASSERT_TRUE(field->_is_text_empty(field->lineEdit()->text())) << field->lineEdit()->text().toStdString();
    // Created after the key press so that it counts only what losing the focus emits: one signal
    // for 40 to 100, none when 40 stays.
    QSignalSpy spy(field, &QDoubleSpinBox::valueChanged);
    elsewhere->setFocus();
    EXPECT_DOUBLE_EQ(field->value(), c.expected);
    EXPECT_EQ(spy.count(), c.emitted);
    EXPECT_TRUE(field->lineEdit()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "back to drag mode";
  }
}

// Prefix and suffix are cut from the ends first and the rest is then judged without blanks. "x
// %" loses "x " and " %" and leaves only spaces, so it is empty; in " % " the suffix is not at the
// end, so the percent sign remains and counts as text.
TEST(DragSpinBox, EmptyTextIsJudgedWithoutPrefixSuffixAndBlanks) {
  const struct {
    const char* prefix;
    const char* suffix;
    const char* text;
    bool empty;
  } cases[] = {
      {"", " %", " %", true},
      {"x ", " %", "x    %", true},
      {"", "", "   ", true},
      {"", " %", " % ", false},  // the suffix not at the very end stays
      {"", " %", "5 %", false},
      {"x ", "", "x 5", false},
      {"", "°", "°", true},
  };
  for (const auto& c : cases) {
    DragSpinBox field;
    field.setPrefix(c.prefix);
    field.setSuffix(c.suffix);
    EXPECT_EQ(field._is_text_empty(QString::fromUtf8(c.text)), c.empty) << '"' << c.text << '"';
  }
}

TEST(DragSpinBox, TooltipTellsHowToUseTheField) {
  DragDoubleSpinBox field;
  EXPECT_FALSE(field.toolTip().isEmpty());
  // StrongFocus takes Tab and clicks but, unlike a spin box's default WheelFocus, not the wheel,
  // so scrolling over the field cannot give it the focus.
  EXPECT_EQ(field.focusPolicy(), Qt::StrongFocus);
}

}  // namespace
}  // namespace tvx::ui
