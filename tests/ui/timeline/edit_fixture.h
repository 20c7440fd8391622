// The timeline view for the editing tests: the painting fixture's view with settings
// of its own (the edit lock), and mouse events sent with the modifiers they carry.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <string>

#include "core/settings.h"
#include "support/test_files.h"
#include "timeline_fixture.h"

namespace tvx::ui::test {

inline CuePtr audio(double start_time, double end_time, bool auto_continue = false, double pre_wait = 0.0) {
  return make({{"cue_type", "Audio"}, {"file_path", "/show/sons/pluie.wav"}, {"start_time", start_time},
               {"end_time", end_time}, {"pre_wait", pre_wait}, {"auto_continue", auto_continue}});
}

class EditFixture : public TimelineFixture {
 protected:
  TimelineWidget& edit_view(CueVector cues, int width = 700, int height = 300) {
    TimelineWidget& v = view(std::move(cues), width, height);
    v.settings = &settings;
    v.probe_duration = {};
    // Without a show the view's door applies a change at once, unless the view's own
    // rights refuse it; `hooks` counts the first changes of gestures (a new undo step each).
    v.change_cue = [this, &v](const CuePtr& cue, const TimelineWidget::Rule& rule, bool opens) {
      if (v.edit_allowed && !v.edit_allowed()) return false;
      if (opens) ++hooks;
      return rule(*cue);
    };
    return v;
  }

  void send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held,
            Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* vp = view_->viewport();
    QMouseEvent ev(type, QPointF(pos), QPointF(vp->mapToGlobal(pos)), button, held, mods);
    QApplication::sendEvent(vp, &ev);
  }
  void press(QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    send(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, mods);
  }
  void move(QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    send(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, mods);
  }
  void release(QPoint pos) { send(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton); }
  // Press, one move per point, release.
  void drag(QPoint from, std::initializer_list<int> dxs, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    press(from, mods);
    for (int dx : dxs) move(from + QPoint(dx, 0), mods);
    release(from + QPoint(dxs.size() ? *(dxs.end() - 1) : 0, 0));
  }
  const Clip& clip(int i) const {
    for (const Block& block : view_->timeline_layout()._blocks) {
      for (const Clip& c : block.clips) {
        if (i-- == 0) return c;
      }
    }
    throw std::out_of_range("no such clip");
  }

  tvx::testing::TempFolder data{"tvx-timeline-edit"};
  Settings settings{SettingsPaths::for_data_dir(data.path())};
  int hooks = 0;
};

}  // namespace tvx::ui::test
