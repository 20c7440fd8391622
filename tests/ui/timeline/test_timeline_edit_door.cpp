// The timeline's gestures and keys over a real open show: each asks the show's door
// before it changes a cue. Refused, the cue and its blocks stay as they are, no record
// is published and the refusal is said once; accepted, each makes one record and one
// undo step. Refusals made elsewhere show the cues as they are.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/settings.h"
#include "edit_fixture.h"
#include "media_info/media_probe.h"
#include "session/show_edits.h"
#include "session/show_records.h"
#include "session/show_session.h"
#include "session/undo_history.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/timeline/timeline_panel.h"

namespace tvx::ui::test {
namespace {

const char* const REFUSAL = "Modification refusée : accès Contrôle";

// One way of editing a cue from the timeline: the point a drag presses on the clip's
// body; none for the keyboard's pre-wait shift.
struct Edit {
  const char* what;
  std::function<QPoint(const QRect& body)> grip;
};

const Edit EDITS[] = {
    {"drag", [](const QRect& r) { return r.center(); }},
    {"trim start", [](const QRect& r) { return QPoint(r.left() + 1, r.center().y()); }},
    {"trim end", [](const QRect& r) { return QPoint(r.right(), r.center().y()); }},
    {"shift key", nullptr},
};

class TimelineEditDoor : public ::testing::Test {
 protected:
  void SetUp() override {
    set_theme("dark");
    settings.autosave_enabled = false;
    settings.osc_server_enabled = false;
    SessionServices services(prompts, settings);
    services.read_media_header = [](const std::string&, CueType) { return media_info::HeaderReading{}; };
    session = std::make_unique<ShowSession>(std::move(services));
    cue = audio(1.0, 5.0, false, 1.0);
    session->cuelist()->add_cue(cue);
    panel = std::make_unique<TimelinePanel>(session->cuelist());
    panel->attach(*session);
    TimelineWidget& v = *panel->view;
    v.make_resolver = [] { return SurfaceResolver{}; };
    v.probe_duration = {};
    v.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    panel->resize(700, 300);
    panel->show();
    panel->refresh();
    status_hook = session->on_status([this](const QString& text, int) { said.push_back(text.toStdString()); });
    change_hook = session->edits().on_cue_changed([this](const CueChange& change) {
      if (change.kind == CueChange::Kind::Refused && change.names(cue->id)) ++refused;
    });
    settle();
  }
  void TearDown() override {
    panel.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  TimelineWidget& view() const { return *panel->view; }
  UndoHistory& undo() const { return session->undo(); }
  // The burst of the last edit is over.
  void settle() {
    QCoreApplication::processEvents();
    undo().commit_timer().stop();
    undo().commit();
  }
  QRect body() const {
    const auto [clip, block] = view().clip_of_cue(cue->id);
    return clip ? view()._to_viewport(view()._clip_rect(*clip, block)) : QRect();
  }
  std::tuple<double, double, double, QRect> clip_shape() const {
    const Clip* clip = view().clip_of_cue(cue->id).first;
    return clip ? std::tuple{clip->start, clip->duration, clip->lead_in, body()} : std::tuple{-1.0, -1.0, -1.0, QRect()};
  }
  void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* vp = view().viewport();
    QMouseEvent ev(type, QPointF(pos), QPointF(vp->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(vp, &ev);
  }
  // A drag through `dxs` from the edit's grip, or one press of Shift+Right on the selected cue.
  void run(const Edit& edit, std::initializer_list<int> dxs) {
    if (!edit.grip) {
      view().select_cue(cue->id);
      QKeyEvent ev(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
      QApplication::sendEvent(&view(), &ev);
      return;
    }
    const QPoint at = edit.grip(body());
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    for (const int dx : dxs) mouse(QEvent::MouseMove, at + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at + QPoint(*(dxs.end() - 1), 0), Qt::LeftButton, Qt::NoButton);
  }
  Subscription refuse_edits() {
    return session->role().set({[] { return true; }, [] { return true; },
                                [](std::string_view) { return std::optional<QString>(QString::fromUtf8(REFUSAL)); }});
  }

  tvx::testing::TempFolder data{"tvx-timeline-door"};
  Settings settings{SettingsPaths::for_data_dir(data.path())};
  tvx::test::ScriptedShowPrompts prompts;
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<TimelinePanel> panel;
  CuePtr cue;
  std::vector<std::string> said;
  int refused = 0;
  Subscription status_hook;
  Subscription change_hook;
};

TEST_F(TimelineEditDoor, ARefusedGestureOrKeyChangesNothingAndIsSaidOnce) {
  const Subscription rules = refuse_edits();
  // The door holds whether or not the window's query for the bar is installed.
  for (const bool bar_query : {false, true}) {
    if (bar_query) panel->set_edit_allowed([this] { return !session->edits().refusal(); });
    for (const Edit& edit : EDITS) {
      SCOPED_TRACE(std::string(edit.what) + (bar_query ? ", with the bar's query" : ""));
      said.clear();
      refused = 0;
      const Json before = cue->to_dict();
      const auto shape = clip_shape();
      const auto revision = session->records().revision();
      const std::size_t steps = undo().undo_stack().size();
      run(edit, {10, 25, 40});
      settle();
      EXPECT_EQ(cue->to_dict(), before);
      EXPECT_EQ(clip_shape(), shape);
      EXPECT_FALSE(view()._drag.has_value());
      EXPECT_TRUE(view()._drag_info.isEmpty());
      EXPECT_EQ(session->records().revision(), revision);
      EXPECT_EQ(undo().undo_stack().size(), steps);
      EXPECT_EQ(said, std::vector<std::string>{REFUSAL});
      EXPECT_EQ(refused, 1);
    }
  }
}

TEST_F(TimelineEditDoor, AClickThatOnlySelectsAsksNothing) {
  const Subscription rules = refuse_edits();
  const QPoint at = body().center();
  mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, at + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, at + QPoint(1, 0), Qt::LeftButton, Qt::NoButton);
  settle();
  EXPECT_EQ(view().selected_cue_id(), cue->id);
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(refused, 0);
}

TEST_F(TimelineEditDoor, AnAcceptedGestureOrKeyIsOneRecordAndOneUndoStep) {
  for (const Edit& edit : EDITS) {
    SCOPED_TRACE(edit.what);
    const Json before = cue->to_dict();
    const auto revision = session->records().revision();
    const std::size_t steps = undo().undo_stack().size();
    run(edit, {40});
    settle();
    EXPECT_NE(cue->to_dict(), before);
    EXPECT_EQ(session->records().revision(), revision + 1);
    ASSERT_FALSE(session->records().log().empty());
    EXPECT_EQ(session->records().log().back().at("type"), "update_cue");
    EXPECT_EQ(session->records().log().back().at("cue_id"), cue->id);
    EXPECT_EQ(undo().undo_stack().size(), steps + 1);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(refused, 0);
  }
}

// The step names the cue it changed, a top-level one or a group's child: the rest state
// takes that cue's record again (its group's, for a child) and shares every other with
// the step before, and undo and redo give back exactly what the edit changed, into the
// same cue objects, the clip drawn again.
TEST_F(TimelineEditDoor, AGestureOrKeyRecordsItsCueAloneAndUndoesExactly) {
  CueList& list = *session->cuelist();
  auto group = std::static_pointer_cast<GroupCue>(create_cue(CueType::GROUP));
  group->children.push_back(audio(0.0, 3.0));
  list.add_cue(wait(2.0));
  list.add_cue(group);
  list.add_cue(wait(1.0));
  undo().reset();
  panel->refresh();
  settle();
  const struct {
    const char* what;
    CuePtr target;
    std::size_t record;  // the top-level record that holds it
  } targets[] = {{"top-level cue", cue, 0}, {"group's child", group->children.front(), 2}};
  for (const auto& target : targets) {
    cue = target.target;
    for (const Edit& edit : EDITS) {
      SCOPED_TRACE(std::string(target.what) + ", " + edit.what);
      const Json before = list.to_dict();
      const auto shape = clip_shape();
      const UndoState rest = undo().idle_state();
      run(edit, {40});
      settle();
      const Json after = list.to_dict();
      ASSERT_NE(after, before);
      const UndoState& now = undo().idle_state();
      ASSERT_EQ(now.size(), rest.size());
      for (std::size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(now.cue(i) == rest.cue(i), i != target.record) << "record " << i;
      }
      EXPECT_EQ(now.record().at("cues"), after.at("cues"));
      ASSERT_TRUE(undo().undo());
      EXPECT_EQ(list.to_dict(), before);
      EXPECT_EQ(list.get_by_id(cue->id), cue);
      EXPECT_EQ(clip_shape(), shape);
      ASSERT_TRUE(undo().redo());
      EXPECT_EQ(list.to_dict(), after);
      EXPECT_EQ(list.get_by_id(cue->id), cue);
    }
  }
}

TEST_F(TimelineEditDoor, ARefusalHeardFromElsewhereShowsTheCueAsItIs) {
  // A page wrote the field in place and the door then refused it: the blocks are laid
  // out again from the cue.
  const Subscription rules = refuse_edits();
  cue->pre_wait = 3.0;
  ASSERT_NE(view().clip_of_cue(cue->id).first->start, 3.0);
  EXPECT_FALSE(session->edits().accepts(EditOrigin::ThisWindow, "update_cue", {cue->id}));
  EXPECT_DOUBLE_EQ(view().clip_of_cue(cue->id).first->start, 3.0);
}

}  // namespace
}  // namespace tvx::ui::test
