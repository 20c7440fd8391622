// The text page offscreen over the real text engine: what building writes (nothing),
// what each gesture writes (its own fields, announced once), the automatic name, the
// colours, and the redraw of a playing surtitle.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "ui/inspector/identity_tab.h"
#include "ui/inspector_media/text_page.h"
#include "visual_page_fixture.h"

namespace tvx::ui::testing {
namespace {

using TextPage = VisualPageFixture;

// Stored values a page shows otherwise: an empty font family, an unknown position, a
// hold time beyond the page's range and a highlight without its box.
std::shared_ptr<TextCue> odd_text() {
  auto cue = std::make_shared<TextCue>();
  cue->name = "Mon titre";
  cue->text = "Première ligne\nseconde";
  cue->surface_id = "gone-surface";
  cue->hold_time = 40000.0;
  cue->font_family = "";
  cue->font_size = 500;
  cue->text_color = "";
  cue->fade_in = 1.234;
  cue->valign = "middle";
  return cue;
}

TEST_F(TextPage, BuildingWritesNothingAndKeepsAMissingSurface) {
  auto cue = odd_text();
  session->cuelist()->add_cue(cue);
  const Json before = cue->to_dict();
  QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
  panel->load_cue(cue->id);
  EXPECT_EQ(cue->to_dict(), before);
  EXPECT_EQ(announced.count(), 0);
  auto* surface = field<QComboBox>("_txt_surface");
  EXPECT_EQ(surface->currentData().toString(), QStringLiteral("gone-surface"));
  EXPECT_EQ(surface->currentText(), QStringLiteral("(surface non locale)"));
  EXPECT_EQ(field<QDoubleSpinBox>("_txt_dur")->value(), 40000.0);
  EXPECT_EQ(field<QComboBox>("_txt_valign")->currentIndex(), 0);
}

// Each gesture writes the fields it changed, and only those, announced once.
TEST_F(TextPage, EachGestureWritesItsOwnFields) {
  struct Case {
    const char* name;
    std::function<void(TextPage&)> act;
    std::set<std::string> changed;
  };
  const Case cases[] = {
      {"text", [](TextPage& f) { f.field<QTextEdit>("_txt_edit")->setPlainText(QStringLiteral("Autre")); },
       {"text"}},
      {"hold", [](TextPage& f) { f.field<QDoubleSpinBox>("_txt_dur")->setValue(12.5); }, {"hold_time"}},
      {"fade in", [](TextPage& f) { f.field<QDoubleSpinBox>("_txt_fade_in")->setValue(2.0); }, {"fade_in"}},
      {"size", [](TextPage& f) { f.field<QSpinBox>("_txt_size")->setValue(72); }, {"font_size"}},
      {"bold", [](TextPage& f) { f.field<QCheckBox>("_txt_bold")->setChecked(true); }, {"bold"}},
      {"underline", [](TextPage& f) { f.field<QCheckBox>("_txt_under")->setChecked(true); }, {"underline"}},
      {"highlight box", [](TextPage& f) { f.field<QCheckBox>("_txt_hl_chk")->setChecked(true); },
       {"highlight_color"}},
      {"background box", [](TextPage& f) { f.field<QCheckBox>("_txt_bg_chk")->setChecked(true); }, {"bg_color"}},
      {"position", [](TextPage& f) { f.field<QComboBox>("_txt_valign")->setCurrentIndex(2); }, {"valign"}},
      {"surface", [](TextPage& f) { f.field<QComboBox>("_txt_surface")->setCurrentIndex(0); }, {"surface_id"}},
      {"font", [](TextPage& f) {
         auto* font = f.field<QFontComboBox>("_txt_font");
         font->setCurrentIndex(font->currentIndex() == 0 ? 1 : 0);
       },
       {"font_family"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cue = show(odd_text());
    const Json before = cue->to_dict();
    QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
    c.act(*this);
    EXPECT_EQ(changed_fields(before, cue->to_dict()), c.changed);
    EXPECT_EQ(announced.count(), 1);
  }
  // The highlight box stores the button's colour, black by default, and unticking
  // stores none; an edit of the hold time writes it within the page's range.
  auto cue = show(odd_text());
  auto* highlight = field<QCheckBox>("_txt_hl_chk");
  highlight->setChecked(true);
  EXPECT_EQ(cue->highlight_color, "#000000");
  highlight->setChecked(false);
  EXPECT_EQ(cue->highlight_color, "");
  field<QDoubleSpinBox>("_txt_dur")->setValue(39999.0);
  EXPECT_EQ(cue->hold_time, MAX_HOLD_SOUND_TEXT);
}

// A trim of the clip on the timeline changes the hold time under the shown page.
TEST_F(TextPage, TimelineTrimSurvivesAnEditOfTheText) {
  auto cue = std::make_shared<TextCue>();
  cue->text = "Bonjour";
  cue->hold_time = 10.0;
  show(cue);
  cue->hold_time = 4.5;
  panel->refresh_timing(cue->id);
  field<QTextEdit>("_txt_edit")->setPlainText(QStringLiteral("Bonsoir"));
  EXPECT_EQ(cue->text, "Bonsoir");
  EXPECT_EQ(cue->hold_time, 4.5);
}

// A text past the bounds, typed or pasted, is refused with a visible message: the cue
// keeps its last text and name; back within the bounds, the edit goes through again.
TEST_F(TextPage, ATextPastItsBoundsIsRefusedInSight) {
  auto cue = std::make_shared<TextCue>();
  cue->text = "Bonjour";
  cue->name = "Bonjour";
  show(cue);
  auto* edit = field<QTextEdit>("_txt_edit");
  auto* refused = field<QLabel>("_txt_refused");
  EXPECT_TRUE(refused->isHidden());
  const QString cases[] = {QString(int(TEXT_MAX_BYTES) + 1, QLatin1Char('a')),
                           QString(int(TEXT_MAX_LINES), QLatin1Char('\n'))};
  for (const QString& text : cases) {
    edit->setPlainText(text);
    EXPECT_EQ(cue->text, "Bonjour");
    EXPECT_EQ(cue->name, "Bonjour");
    EXPECT_FALSE(refused->isHidden());
    EXPECT_EQ(refused->text(), QStringLiteral("Texte refusé : plus de 65536 octets ou de 1000 lignes"));
  }
  edit->setPlainText(QString(int(TEXT_MAX_LINES) - 1, QLatin1Char('\n')));
  EXPECT_EQ(cue->text, std::string(TEXT_MAX_LINES - 1, '\n'));
  EXPECT_TRUE(refused->isHidden());
}

TEST_F(TextPage, AutomaticNameFollowsTheFirstLine) {
  struct Case {
    QString text;
    QString name;
  };
  const QString forty(40, QLatin1Char('a'));
  const QString smile = QString::fromUcs4(U"\U0001F600", 1);
  const Case cases[] = {
      {QStringLiteral("  Acte un  \nscène deux"), QStringLiteral("Acte un")},
      {forty, forty},
      {forty + QStringLiteral("b"), QString(37, QLatin1Char('a')) + QStringLiteral("...")},
      {QStringLiteral("é") + smile.repeated(40), QStringLiteral("é") + smile.repeated(36) + QStringLiteral("...")},
      {QStringLiteral("   \nplus bas"), QString()},
      {QString(), QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(_auto(c.text), c.name) << c.text.toStdString();

  auto cue = std::make_shared<TextCue>();
  cue->text = "Bonjour";
  show(cue);
  auto* edit = field<QTextEdit>("_txt_edit");
  QLineEdit* name_field = panel->identity().name_edit();
  edit->setPlainText(QStringLiteral("Bonsoir\nà tous"));
  EXPECT_EQ(cue->name, "Bonsoir");
  EXPECT_EQ(name_field->text(), QStringLiteral("Bonsoir"));
  edit->setPlainText(QStringLiteral("Bonne nuit"));
  EXPECT_EQ(cue->name, "Bonne nuit");
  // A name of the operator's own stays; an emptied one follows again at the next edit.
  cue->name = "Titre";
  edit->setPlainText(QStringLiteral("Adieu"));
  EXPECT_EQ(cue->name, "Titre");
  cue->name.clear();
  field<QCheckBox>("_txt_bold")->setChecked(true);
  EXPECT_EQ(cue->name, "Adieu");
}

TEST_F(TextPage, ColourChoiceStoresLowerCaseAndACancelChangesNothing) {
  auto cue = show(odd_text());
  auto* button = field<ColorButton>("_txt_color_btn");
  QSignalSpy announced(panel.get(), &InspectorPanel::cue_changed);
  prompts.colors.push_back(QColor());  // cancelled
  button->click();
  EXPECT_EQ(announced.count(), 0);
  EXPECT_EQ(cue->text_color, "");
  ASSERT_EQ(prompts.colors_asked.size(), 1u);
  EXPECT_EQ(prompts.colors_asked[0].initial, QColor(Qt::white));
  prompts.colors.push_back(QColor(0xAB, 0xCD, 0xEF));
  button->click();
  EXPECT_EQ(cue->text_color, "#abcdef");
  EXPECT_EQ(announced.count(), 1);
  // A background colour chosen while its box is clear waits on the button.
  prompts.colors.push_back(QColor(0x12, 0x34, 0x56));
  field<ColorButton>("_txt_bg_btn")->click();
  EXPECT_EQ(cue->bg_color, "");
  field<QCheckBox>("_txt_bg_chk")->setChecked(true);
  EXPECT_EQ(cue->bg_color, "#123456");
}

TEST_F(TextPage, EditingAPlayingSurtitleRedrawsIt) {
  auto cue = std::make_shared<TextCue>();
  cue->text = "Avant";
  show(cue);
  text->play(cue, cue->snapshot(), [](const CuePtr&) {}, {});
  ASSERT_TRUE(tvx::testing::pump_until([&] { return last_render() == "Avant"; }, 30.0));
  ASSERT_EQ(cue->status.load(), CueStatus::PLAYING);
  field<QTextEdit>("_txt_edit")->setPlainText(QStringLiteral("Après"));
  ASSERT_TRUE(tvx::testing::pump_until([&] { return last_render() == "Après"; }, 30.0));
  // Paused, the edit is stored and nothing is drawn.
  cue->status = CueStatus::PAUSED;
  const std::size_t drawn = render_count();
  field<QTextEdit>("_txt_edit")->setPlainText(QStringLiteral("Encore"));
  QCoreApplication::processEvents();
  EXPECT_EQ(cue->text, "Encore");
  EXPECT_EQ(render_count(), drawn);
}

}  // namespace
}  // namespace tvx::ui::testing
