// What the cue table shows fits where it is shown: the Type tags in their column and
// the inline time editor's text in its field, measured with the fonts they are drawn
// in, with no style sheet and under the application's own.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFontMetricsF>
#include <QLineEdit>

#include "core/models/cue_control.h"
#include "support/cue_table_fixture.h"
#include "ui/cue_table/cue_delegates.h"
#include "ui/cue_table/cue_table_editors.h"
#include "ui/toolkit/stylesheet.h"

namespace tvx::ui::testing {
namespace {

struct SheetCase {
  const char* name;
  QString sheet;
};

std::vector<SheetCase> sheets() { return {{"no style sheet", QString()}, {"dark sheet", get_stylesheet("dark")}}; }

class CueTableLayoutTest : public CueTableTest {
 protected:
  void TearDown() override {
    table_.reset();
    qApp->setStyleSheet(QString());
    CueTableTest::TearDown();
  }
  // A fresh table under `sheet`, shown and polished.
  CueListWidget& shown_under(const QString& sheet) {
    table_.reset();
    qApp->setStyleSheet(sheet);
    CueListWidget& t = table();
    t.resize(1000, 500);
    t.refresh();
    t.show();
    QApplication::processEvents();
    return t;
  }
};

TEST_F(CueTableLayoutTest, EveryKindsTagFitsItsTypeCell) {
  for (std::size_t i = 0; i < EnumValues<CueType>::values.size(); ++i) {
    const auto kind = static_cast<CueType>(i);
    if (kind != CueType::SEPARATOR) add(make_cue(kind, "x"));
  }
  for (const SheetCase& c : sheets()) {
    CueListWidget& t = shown_under(c.sheet);
    const int room = t.columnWidth(2) - 2 * CELL_TEXT_MARGIN;
    ASSERT_EQ(t.rowCount(), 22) << c.name;
    for (int row = 0; row < t.rowCount(); ++row) {
      const QTableWidgetItem* cell = t.item(row, 2);
      ASSERT_NE(cell, nullptr);
      // The delegate paints with the item's font over the viewport's.
      const QFontMetricsF metrics(cell->font().resolve(t.viewport()->font()));
      EXPECT_LE(metrics.horizontalAdvance(cell->text()), room)
          << c.name << ": \"" << cell->text().toStdString() << "\" in a " << t.columnWidth(2) << " px column";
    }
  }
  EXPECT_EQ(type_tag(CueType::STREAM), QStringLiteral("STREAM"));
}

TEST_F(CueTableLayoutTest, TheTimeEditorShowsItsWholeText) {
  auto wait = make_cue<WaitCue>(CueType::WAIT, "w");
  wait->wait_duration = 3600.0;
  add(wait);
  for (const SheetCase& c : sheets()) {
    CueListWidget& t = shown_under(c.sheet);
    for (const auto& [col, field] : {std::pair{4, "pre_wait"}, {5, "wait_duration"}, {6, "post_wait"}}) {
      t.editors().edit_wait_inline(0, col, wait, field);
      auto* spin = t.viewport()->findChild<QDoubleSpinBox*>();
      ASSERT_NE(spin, nullptr);
      QApplication::processEvents();
      const QLineEdit* field_edit = spin->findChild<QLineEdit*>();
      ASSERT_NE(field_edit, nullptr);
      // QLineEdit keeps 2 px free on each side of its text.
      const qreal room = field_edit->contentsRect().width() - 4;
      const QFontMetricsF metrics(field_edit->font());
      for (const QString& text : {QStringLiteral("0:00.0"), spin->text(), QStringLiteral("3600.00 s")})
        EXPECT_LE(metrics.horizontalAdvance(text), room)
            << c.name << ", column " << col << ": \"" << text.toStdString() << "\" in a " << spin->width()
            << " px editor";
      EXPECT_TRUE(t.viewport()->rect().contains(spin->geometry())) << c.name << ", column " << col;
      EXPECT_EQ(spin->geometry().top(), t.visualItemRect(t.item(0, col)).top());
      t.editors().commit_open_editor();
      delete spin;
    }
  }
}

}  // namespace
}  // namespace tvx::ui::testing
