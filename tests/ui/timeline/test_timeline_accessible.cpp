// The timeline for screen readers, read through QAccessible as an assistive technology
// reads it: the list and its items in layout order, their texts, rectangles and states,
// the focus events that announce a selection, and the guards' safe answers.
#include <QAccessible>
#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <spdlog/spdlog.h>

#include <string>
#include <utility>
#include <vector>

#include "i18n/i18n.h"
#include "support/log_capture.h"
#include "timeline_fixture.h"
#include "ui/timeline/timeline_accessibility.h"

namespace tvx::ui {
namespace {

using test::make;
using test::video;
using test::wait;
using timeline_accessibility::decrire_clip;
using timeline_accessibility::parties_clip;

// Pins the interface language to French, since the tests compare with French literals. The
// language found at the start comes back in TearDown, so tests run later in the same process are
// not affected.
class TimelineAccessible : public test::TimelineFixture {
 protected:
  // The current language is read before French is set; the other way round, TearDown would put
  // back "fr".
  void SetUp() override {
    test::TimelineFixture::SetUp();
    language_ = i18n::get_language();
    i18n::set_language("fr");
  }
  void TearDown() override { i18n::set_language(language_); }

  // Asks Qt for the interface of the view held at the time of the call, so a test that calls
  // view() again must call tree() again too.
  QAccessibleInterface* tree() const { return QAccessible::queryAccessibleInterface(view_.get()); }
  // Objects given to deleteLater() go only when their DeferredDelete event is delivered, and no
  // event loop runs here. The null receiver delivers it for all objects, after which a QPointer to
  // one of them reads null.
  static void flush_deletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  std::string language_;
};

// Three top-level cues and the group's two children make five items in one flat list: the first
// wait at 0, the group at 1, its children at 2 and 3, the last wait at 4.
TEST_F(TimelineAccessible, TheViewIsAListOfItsClipsInLayoutOrder) {
  auto group = std::make_shared<GroupCue>();
  group->mode = GroupMode::SIMULTANEOUS;
  group->children = {wait(2.0), wait(3.0)};
  TimelineWidget& v = view({wait(1.0), group, wait(4.0)});
  // The list must answer its own translated name whatever accessible name the widget has been
  // given.
  v.setAccessibleName(QStringLiteral("ignored"));
  QAccessibleInterface* list = tree();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), 5);
  EXPECT_EQ(list->text(QAccessible::Name), "Vue temporelle");
  EXPECT_EQ(list->text(QAccessible::Description), "Vue temporelle, 5 cues");
  EXPECT_EQ(list->text(QAccessible::Help), "");

  const std::vector<const Clip*>& clips = v._clips_ordonnes();
  for (int i = 0; i < 5; ++i) {
    QAccessibleInterface* item = list->child(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->text(QAccessible::Name), decrire_clip(v, clips[i]->cue_id()));
    EXPECT_EQ(item->text(QAccessible::Value), item->text(QAccessible::Name));
    EXPECT_EQ(item->text(QAccessible::Description), item->text(QAccessible::Name));
    EXPECT_EQ(item->text(QAccessible::Help), "");
    EXPECT_EQ(item->parent(), list);
    EXPECT_EQ(item->childCount(), 0);
    EXPECT_TRUE(item->isValid());
    EXPECT_EQ(list->indexOfChild(item), i);
    EXPECT_EQ(list->child(i), item) << "one interface per clip, kept by Qt's cache";
  }
  EXPECT_EQ(clips[1]->cue, group);
  EXPECT_EQ(clips[2]->parent_id, group->id);
  // One step outside either end of 0 to 4 answers null. The viewport is a real child widget of the
  // view but no clip, so it has no index in the list.
  EXPECT_EQ(list->child(-1), nullptr);
  EXPECT_EQ(list->child(5), nullptr);
  EXPECT_EQ(list->indexOfChild(QAccessible::queryAccessibleInterface(v.viewport())), -1);

  view({wait(1.0)});
  EXPECT_EQ(tree()->text(QAccessible::Description), "Vue temporelle, 1 cues") << "never made singular";
  view({});
  EXPECT_EQ(tree()->childCount(), 0);
  EXPECT_EQ(tree()->text(QAccessible::Description), "Vue temporelle, 0 cues");
}

TEST_F(TimelineAccessible, ClipFactsInTheirFixedOrder) {
  // Every surface id resolves to the same name and to screen 1. That gives the videos their
  // "Sortie Face" fact and makes the two of them compete for one screen.
  resolver_ = [](const std::string&) -> std::optional<SurfaceScreens> { return SurfaceScreens{"Face", {1}}; };
  CuePtr intro = wait(65.0);
  intro->number = "12";
  intro->name = "Intro";
  CuePtr unnamed = make({{"cue_type", "MIDI"}});
  // With a pre-wait the start told is the moment the wait itself begins, 2.0 s into its block, not
  // 0. The "_auto_" prefix of the number is dropped, leaving "4".
  CuePtr waiting = make({{"cue_type", "Wait"}, {"wait_duration", 3.0}, {"pre_wait", 2.0}, {"number", "_auto_4"}});
  CuePtr disarmed = wait(2.0);
  disarmed->armed = false;
  disarmed->name = "Noir";
  // This video is not among the cases below. It is there to play from 0 to 5 s on the screen that
  // the second video uses from 0 to 5 s, which earns that one its conflict warning.
  CuePtr a = video("S", 5.0);
  a->name = "Film";
  CuePtr b = video("S", 5.0, false);
  b->name = "Boucle";
  TimelineWidget& v = view({intro, unnamed, waiting, disarmed, a, b});
  const std::pair<CuePtr, QStringList> cases[] = {
      {intro, {"12 · Intro", "Départ 0s", "Durée 1:05.0"}},
      {unnamed, {" · MIDI", "Départ 0s"}},
      {waiting, {"4 · Attente", "Départ 2.0s", "Pre-wait 2.0s", "Durée 3.0s"}},
      {disarmed, {" · Noir", "Départ 0s", "Durée 2.0s", "Désarmée : ne joue pas, et n'occupe aucun temps"}},
      {b, {" · Boucle", "Départ 0s", "Sortie Face", "Durée 5.0s",
           QStringLiteral("\u26A0 Occupe le même écran qu'une autre cue au même moment")}},
  };
  // The number and the name are each isolated; the facts read as shown without the marks.
  const auto plain = [](QString text) { return text.remove(QChar(0x2068)).remove(QChar(0x2069)); };
  for (const auto& [cue, facts] : cases) {
    QStringList told = parties_clip(v, cue->id);
    for (QString& fact : told) fact = plain(fact);
    EXPECT_EQ(told, facts) << cue->name;
    EXPECT_EQ(plain(decrire_clip(v, cue->id)), facts.join(", "));
  }
  // Compared without stripping, because the loop above removes the isolation marks and so could
  // not notice them missing. Number and name are isolated apart from each other, with the
  // separator outside both.
  EXPECT_EQ(parties_clip(v, intro->id).front(), i18n::isolated("12") + QStringLiteral(" · ") + i18n::isolated("Intro"));
  EXPECT_EQ(parties_clip(v, "not-a-cue"), QStringList());
  EXPECT_EQ(decrire_clip(v, "not-a-cue"), "");
}

TEST_F(TimelineAccessible, RectanglesOnTheScreenAndStatesFollowTheSelection) {
  CuePtr first = wait(5.0);
  CuePtr last = wait(5.0);
  // The 60 s wait in the middle makes the content wider than the 700-pixel view, so the last clip
  // starts off screen and the scroll bar has a range to move through.
  TimelineWidget& v = view({first, wait(60.0), last}, 700, 300);
  QAccessibleInterface* list = tree();
  QAccessibleInterface* a = list->child(0);
  QAccessibleInterface* c = list->child(2);
  // The expected rectangle takes the same steps as a clip on its way to the screen: layout
  // position, then viewport position with the scroll applied, then global coordinates.
  const QRect r = v._to_viewport(v._clip_rect(v.timeline_layout()._blocks[0].clips[0], 0));
  EXPECT_EQ(a->rect(), QRect(v.viewport()->mapToGlobal(r.topLeft()), r.size()));
  EXPECT_EQ(c->rect(), QRect()) << "right of the view";

  // Partly scrolled out to the left: the whole rectangle, uncut; then wholly out.
  v.horizontalScrollBar()->setValue(100);
  // Worked out again because the scroll moved the clip. The assertion below makes sure that it
  // really is cut by the left edge, without which this case would prove nothing.
  const QRect partly = v._to_viewport(v._clip_rect(v.timeline_layout()._blocks[0].clips[0], 0));
  ASSERT_LT(partly.left(), 0);
  EXPECT_EQ(a->rect(), QRect(v.viewport()->mapToGlobal(partly.topLeft()), partly.size()));
  v.horizontalScrollBar()->setValue(v.horizontalScrollBar()->maximum());
  EXPECT_EQ(a->rect(), QRect());

  QAccessible::State plain;
  plain.selectable = true;
  plain.focusable = true;
  // Selected and focused go together and follow the view's selected cue. The test never gives the
  // widget keyboard focus.
  QAccessible::State chosen = plain;
  chosen.selected = true;
  chosen.focused = true;
  EXPECT_EQ(a->state(), plain);
  v.select_cue(last->id);
  EXPECT_EQ(c->state(), chosen);
  EXPECT_EQ(a->state(), plain);
}

// Where record() puts what it receives. It is a plain function with no room for a destination, so
// the running test points this at its own list; while it is null, events are dropped.
std::vector<std::pair<QAccessible::Event, QObject*>>* recorded = nullptr;

// Keeps the type and the object rather than the event pointer, so the list does not depend on how
// long the event lives.
void record(QAccessibleEvent* event) {
  if (recorded) recorded->emplace_back(event->type(), event->object());
}

TEST_F(TimelineAccessible, SelectionIsAnnouncedByFocusOnTheViewThenTheClip) {
  // Offscreen, Qt's accessibility is never active and drops every event before any
  // update handler: the events are caught where they are sent.
  std::vector<std::pair<QAccessible::Event, QObject*>> events;
  recorded = &events;
  CuePtr one = wait(2.0);
  CuePtr two = wait(2.0);
  TimelineWidget& v = view({one, two});
  events.clear();

  timeline_accessibility::annoncer_selection(v, record);
  EXPECT_TRUE(events.empty()) << "nothing selected";
  v.select_cue("no-such-cue");
  timeline_accessibility::annoncer_selection(v, record);
  EXPECT_TRUE(events.empty()) << "a selection without a clip";

  v.select_cue(two->id);
  timeline_accessibility::annoncer_selection(v, record);
  // The order matters as well as the content: focus on the view first, then on the object standing
  // for the clip. The list was empty until this call, so equality also rules out any further
  // event.
  const std::vector<std::pair<QAccessible::Event, QObject*>> expected{
      {QAccessible::Focus, &v}, {QAccessible::Focus, v.proxy_accessible(two->id)}};
  EXPECT_EQ(events, expected);
  // The clip's interface is what the technology reaches from that object.
  QAccessibleInterface* clip = QAccessible::queryAccessibleInterface(v.proxy_accessible(two->id));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip, tree()->child(1));
  EXPECT_TRUE(clip->state().focused);

  // The list is local to this test, so the pointer must not outlive it.
  recorded = nullptr;
}

TEST_F(TimelineAccessible, GuardedOperationsAnswerSafeDefaultsAndLogAtDebugLevel) {
  const spdlog::level::level_enum level = spdlog::get_level();
  // The guards report at debug level, so the level is lowered for the calls below and put back
  // once they are done.
  spdlog::set_level(spdlog::level::debug);
  LogCapture log;
  {
    ClipProxy orphan(nullptr, "lost");  // a stand-in whose view is gone
    ClipAccessible iface(&orphan);
    EXPECT_FALSE(iface.isValid());
    // A default state has no flag set, not even selectable or focusable, unlike that of a clip
    // still in its view.
    EXPECT_EQ(iface.state(), QAccessible::State());
    EXPECT_EQ(iface.text(QAccessible::Name), "");
    EXPECT_EQ(iface.rect(), QRect());
    EXPECT_EQ(iface.role(), QAccessible::ListItem);
    EXPECT_EQ(iface.parent(), nullptr);
  }
  spdlog::set_level(level);
  const std::string text = log.text();
  // The operations that need the view each leave a line naming themselves. role() and parent() are
  // checked above for their answers only.
  for (const char* op : {"isValid", "state", "text", "rect"}) {
    EXPECT_NE(text.find(std::string("[DEBUG] [TVX] accessibilite timeline (") + op + ") : "), std::string::npos)
        << op << "\n"
        << text;
  }

  // A cue that left the layout while the list stays shown: its item answers no clip.
  CuePtr gone = wait(2.0);
  TimelineWidget& v = view({wait(1.0), gone});
  QAccessibleInterface* item = tree()->child(1);
  // Nothing in this test delivers deferred deletions, so the item obtained before the refresh can
  // still be questioned after it.
  v.cuelist->cues.pop_back();
  v.refresh();
  EXPECT_FALSE(item->isValid());
  EXPECT_EQ(item->text(QAccessible::Name), "");
  EXPECT_EQ(item->rect(), QRect());
  EXPECT_EQ(tree()->indexOfChild(item), -1);
}

TEST_F(TimelineAccessible, ProxiesOfRemovedCuesArePruned) {
  CuePtr keep = wait(1.0);
  CuePtr drop = wait(2.0);
  CuePtr later = wait(3.0);
  TimelineWidget& v = view({keep, drop, later});
  QAccessibleInterface* list = tree();
  // Asks for each item once, so that a proxy exists for all three clips before one is removed.
  for (int i = 0; i < list->childCount(); ++i) list->child(i);
  ASSERT_EQ(v.proxy_count(), 3u);
  // QPointer turns null when its object is deleted, which is how the checks below tell a proxy
  // that was kept from one that was destroyed.
  QPointer<ClipProxy> kept = v.proxy_accessible(keep->id);
  QPointer<ClipProxy> dropped = v.proxy_accessible(drop->id);

  // Removes the middle cue, so the last one moves from index 2 to index 1.
  v.cuelist->cues.erase(v.cuelist->cues.begin() + 1);
  v.refresh();
  flush_deletions();
  EXPECT_EQ(v.proxy_count(), 2u);
  EXPECT_TRUE(dropped.isNull()) << "with its interface, deleted by Qt's cache";
  EXPECT_EQ(v.proxy_accessible(keep->id), kept.data()) << "the others keep their place";
  // The cached order follows the rebuild.
  EXPECT_EQ(list->childCount(), 2);
  EXPECT_EQ(list->indexOfChild(QAccessible::queryAccessibleInterface(v.proxy_accessible(later->id))), 1);

  // The new list holds a different cue, so no earlier proxy has a clip left. The count is 0 rather
  // than 1 because nobody has asked for the new clip's item yet.
  v.set_cuelist(test::list_of({wait(1.0)}));
  flush_deletions();
  EXPECT_EQ(v.proxy_count(), 0u);
  EXPECT_TRUE(kept.isNull());
}

}  // namespace
}  // namespace tvx::ui
