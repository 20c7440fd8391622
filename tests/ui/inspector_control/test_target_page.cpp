// The target-cue pages (stop, play, pause, go-to) and the wait page, offscreen.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "i18n/i18n.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/page_kit.h"
#include "ui/inspector_control/fade_page.h"
#include "ui/inspector_control/target_list.h"
#include "ui/inspector_control/target_page.h"
#include "control_page_fixture.h"

namespace tvx::ui::testing {
namespace {

using TargetPage = ControlPageFixture;
using GoToPage = ControlPageFixture;
using WaitPage = ControlPageFixture;

QGroupBox* page_group(InspectorPanel& panel) {
  QLayoutItem* first = panel.type_layout()->itemAt(0);
  return first ? qobject_cast<QGroupBox*>(first->widget()) : nullptr;
}

QString row_label(QGroupBox* group, QWidget* field) {
  auto* form = qobject_cast<QFormLayout*>(group->layout());
  auto* label = form ? qobject_cast<QLabel*>(form->labelForField(field)) : nullptr;
  return label ? label->text() : QString();
}

TEST_F(TargetPage, EachKindBuildsItsPageAndWritesNothing) {
  add_list("b", "Balcon");
  auto target = add(make<AudioCue>("Musique", "1"));
  const struct {
    CuePtr cue;
    const char* title;
    const char* label;
    bool cross_list;
  } cases[] = {
      {std::make_shared<StopCue>(), "Stop Cue", "Cue a stopper (vide = stop all):", true},
      {std::make_shared<PlayCue>(), "Play Cue", "Cue a lancer:", true},
      {std::make_shared<PauseCue>(), "Pause Cue", "Cue a mettre en pause (vide = pause all):", true},
      {std::make_shared<GoToCue>(), "Go To", "Cue cible:", false},
  };
  for (const auto& c : cases) {
    add(c.cue);
    const Json before = c.cue->to_dict();
    show(c.cue);
    QGroupBox* group = page_group(*panel);
    ASSERT_NE(group, nullptr) << c.title;
    EXPECT_EQ(group->title(), QString::fromUtf8(c.title));
    auto* combo = field<QComboBox>(target_field::TARGET);
    EXPECT_EQ(row_label(group, combo), QString::fromUtf8(c.label));
    EXPECT_EQ(combo->currentText(), QStringLiteral("(aucune)"));
    EXPECT_EQ(panel->page_widget(target_field::CUELIST) != nullptr, c.cross_list) << c.title;
    EXPECT_EQ(c.cue->to_dict(), before) << c.title;
  }
}

TEST_F(TargetPage, CueListComboOffersTheOtherListsAndFallsBackToTheCurrentOne) {
  auto balcony = add_list("b", "Balcon");
  auto there = std::make_shared<AudioCue>();
  there->name = "Là-haut";
  balcony->add_cue(there);
  add(make<AudioCue>("Ici", "1"));
  auto stop = add(make<StopCue>());
  stop->target_cuelist_id = "deleted";
  stop->target_cue_id = "gone";
  show(stop);

  auto* lists = field<QComboBox>(target_field::CUELIST);
  auto* targets = field<QComboBox>(target_field::TARGET);
  EXPECT_EQ(item_texts(*lists), (std::vector<QString>{QStringLiteral("(liste courante)"), QStringLiteral("Balcon")}));
  EXPECT_EQ(lists->currentIndex(), 0);
  EXPECT_EQ(opened(targets)->count(), 2);  // "(aucune)" and the shown list's audio cue
  EXPECT_EQ(targets->currentIndex(), 0);
  EXPECT_EQ(stop->target_cuelist_id, "deleted");
  EXPECT_EQ(stop->target_cue_id, "gone");

  // Another list: its cues, the old target dropped, one announcement.
  lists->setCurrentIndex(1);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(stop->target_cuelist_id, "b");
  EXPECT_EQ(stop->target_cue_id, "");
  ASSERT_EQ(opened(targets)->count(), 2);
  EXPECT_EQ(targets->itemData(1).toString().toStdString(), there->id);

  // The list is looked up at each use: replaced meanwhile, the new one names the cue.
  auto replaced = std::make_shared<CueList>();
  auto same_id = std::make_shared<AudioCue>();
  same_id->id = there->id;
  same_id->name = "Nouveau nom";
  replaced->add_cue(same_id);
  session->project().cuelists.set("b", replaced);
  targets->setCurrentIndex(1);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(stop->target_cue_id, there->id);
  EXPECT_EQ(stop->name, "Nouveau nom");
}

TEST_F(TargetPage, ChoicesWriteOnceAndNameTheCueOnlyOnce) {
  auto unnamed_audio = add(make<AudioCue>("", "1"));
  auto video = add(make<VideoCue>("Film", "2"));
  auto play = add(make<PlayCue>());
  auto named = add(make<PauseCue>("Mon pause"));
  show(play);
  auto* targets = opened(field<QComboBox>(target_field::TARGET));

  targets->setCurrentIndex(1);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(play->target_cue_id, unnamed_audio->id);
  EXPECT_EQ(play->name, "Audio");
  EXPECT_EQ(panel->identity().name_edit()->text(), QStringLiteral("Audio"));
  targets->setCurrentIndex(2);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(play->target_cue_id, video->id);
  EXPECT_EQ(play->name, "Audio");
  // Kept as the page always did: "(aucune)" stores no target (a stop or pause then acts
  // on every cue) and names nothing.
  targets->setCurrentIndex(0);
  EXPECT_EQ(count(), 3);
  EXPECT_EQ(play->target_cue_id, "");

  show(named);
  opened(field<QComboBox>(target_field::TARGET))->setCurrentIndex(2);
  EXPECT_EQ(named->target_cue_id, video->id);
  EXPECT_EQ(named->name, "Mon pause");
}

TEST_F(TargetPage, TargetInsideGroupsIsIndentedAndSelectedAgain) {
  auto group = make<GroupCue>("Acte", "1");
  auto inner = make<GroupCue>("Scène");
  auto deep = make<AudioCue>("Pluie");
  inner->children = {deep, make<StopCue>("Stop caché")};
  group->children = {inner};
  add(group);
  auto stop = add(make<StopCue>());
  stop->target_cue_id = deep->id;
  show(stop);
  auto* targets = field<QComboBox>(target_field::TARGET);
  EXPECT_EQ(targets->currentText(),
            QStringLiteral("    ") + i18n::isolated("Pluie") + QStringLiteral("  ") + QString::fromUtf8(deep->icon().data()));
  // The group of a stop cue only: its own line, the stop not offered.
  EXPECT_EQ(opened(targets)->count(), 4);
  EXPECT_EQ(targets->findText(QStringLiteral("Stop caché"), Qt::MatchContains), -1);
}

// Shown, a page of a big show makes no line for every cue: its target list holds
// "(aucune)" and the chosen line until the operator opens it; opened, it holds every
// line as the show's list gives them, the same choice selected, and nothing is written.
TEST_F(TargetPage, ATargetListNamesEveryCueOnlyOnceOpened) {
  auto group = make<GroupCue>("Acte", "1");
  auto inner = make<AudioCue>("Pluie");
  group->children = {inner};
  add(group);
  std::vector<CuePtr> sounds;
  for (int i = 0; i < 300; ++i) sounds.push_back(add(make<AudioCue>("Son " + std::to_string(i), std::to_string(i + 2))));
  auto elsewhere = std::make_shared<AudioCue>();
  add_list("b", "Balcon")->add_cue(elsewhere);
  const auto stop = add(make<StopCue>());
  stop->target_cue_id = inner->id;
  const auto play = add(make<PlayCue>());
  play->target_cue_id = sounds[150]->id;
  const auto pause = add(make<PauseCue>());
  const auto go_to = add(make<GoToCue>());
  go_to->target_cue_id = sounds.back()->id;
  const auto fade = add(make<FadeCue>());
  fade->target_cue_id = inner->id;
  const auto lost_fade = add(make<FadeCue>());
  lost_fade->target_cue_id = elsewhere->id;  // in no line of the shown list: kept, "(introuvable)"
  const struct {
    CuePtr cue;
    const char* field;
    TargetFilter filter;
    const char* chosen;  // the line shown before and after the opening
  } cases[] = {
      {stop, target_field::TARGET, CONTROL_TARGETS, "  Pluie"},
      {play, target_field::TARGET, CONTROL_TARGETS, "[152] Son 150"},
      {pause, target_field::TARGET, CONTROL_TARGETS, "(aucune)"},
      {go_to, target_field::TARGET, GOTO_TARGETS, "[301] Son 299"},
      {fade, fade_field::TARGET, FADE_TARGETS, "  Pluie"},
      {lost_fade, fade_field::TARGET, FADE_TARGETS, "(introuvable)"},
  };
  for (const auto& c : cases) {
    const std::string kind(to_value(c.cue->cue_type));
    const Json before = c.cue->to_dict();
    show(c.cue);
    auto* box = field<QComboBox>(c.field);
    ASSERT_NE(box, nullptr) << kind;
    EXPECT_LE(box->count(), 2) << kind << ": every line made for a page merely shown";
    const QString shown = box->currentText();
    const QVariant data = box->currentData();
    EXPECT_TRUE(QString(shown).remove(QChar(0x2068)).remove(QChar(0x2069)).startsWith(QString::fromUtf8(c.chosen))) << kind << " " << shown.toStdString();

    opened(box);
    std::vector<TargetChoice> every = target_choices(*session->cuelist(), c.filter);
    if (c.cue == lost_fade) every.push_back({QStringLiteral("(introuvable)"), QString::fromStdString(elsewhere->id)});
    std::vector<TargetChoice> lines;
    for (int i = 0; i < box->count(); ++i) lines.push_back({box->itemText(i), box->itemData(i).toString()});
    EXPECT_EQ(lines, every) << kind;
    EXPECT_EQ(box->currentText(), shown) << kind;
    EXPECT_EQ(box->currentData(), data) << kind;
    EXPECT_EQ(box->itemData(box->currentIndex(), KEPT_VALUE_ROLE).toBool(), c.cue == lost_fade) << kind;
    EXPECT_EQ(c.cue->to_dict(), before) << kind;
  }
  EXPECT_EQ(count(), 0);
}

// A go-to moves the playhead, which rests on top-level cues only: a group's child
// offered there would do nothing when the go-to runs.
TEST_F(GoToPage, OffersTopLevelCuesOnly) {
  auto group = make<GroupCue>("Acte", "1");
  auto child = make<AudioCue>("Dedans");
  group->children = {child};
  add(group);
  add(make<AudioCue>("Dehors", "2"));
  auto go_to = add(make<GoToCue>());
  go_to->target_cue_id = child->id;
  show(go_to);
  auto* targets = opened(field<QComboBox>(target_field::TARGET));
  EXPECT_EQ(targets->count(), 3);
  EXPECT_EQ(targets->findData(QString::fromStdString(child->id)), -1);
  EXPECT_EQ(targets->currentIndex(), 0);
  EXPECT_EQ(go_to->target_cue_id, child->id);
  targets->setCurrentIndex(1);
  EXPECT_EQ(go_to->target_cue_id, group->id);
}

TEST_F(WaitPage, ShowsClampedAndWritesEveryValue) {
  auto wait = add(make<WaitCue>());
  wait->wait_duration = 5000.0;
  show(wait);
  auto* duration = field<QDoubleSpinBox>(target_field::WAIT);
  EXPECT_EQ(duration->maximum(), 3600.0);
  EXPECT_EQ(duration->value(), 3600.0);
  EXPECT_EQ(duration->suffix(), QStringLiteral(" s"));
  EXPECT_EQ(wait->wait_duration, 5000.0);
  // A plain spin box: each value stepped or typed is written, each one a record of its own.
  duration->setValue(1.0);
  duration->setValue(12.5);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(wait->wait_duration, 12.5);
}

}  // namespace
}  // namespace tvx::ui::testing
