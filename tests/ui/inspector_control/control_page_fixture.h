// The control pages offscreen in an inspector panel over a real show session (its
// playback engine without media engines: the control cues are the engine's own).
#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalSpy>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "session/show_session.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_control/control_pages.h"

namespace tvx::ui::testing {

class ControlPageFixture : public ::testing::Test {
 public:
  void SetUp() override {
    Settings::get().autosave_enabled = false;
    Settings::get().osc_server_enabled = false;
    SessionServices services(show_prompts, Settings::get());
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
    panel = std::make_unique<InspectorPanel>(*session, prompts);
    register_control_pages();
    announced = std::make_unique<QSignalSpy>(panel.get(), &InspectorPanel::cue_changed);
  }
  void TearDown() override {
    announced.reset();
    panel.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  template <class C>
  std::shared_ptr<C> make(const std::string& name = {}, const std::string& number = {}) {
    auto cue = std::make_shared<C>();
    cue->name = name;
    cue->number = number;
    return cue;
  }
  // Adds `cue` to the shown list; groups keep their children.
  template <class C>
  std::shared_ptr<C> add(std::shared_ptr<C> cue) {
    session->cuelist()->add_cue(cue);
    return cue;
  }
  // A second list of the project, under `id`.
  CueListPtr add_list(const std::string& id, const std::string& name) {
    auto list = std::make_shared<CueList>();
    list->name = name;
    session->project().cuelists.set(id, list);
    return list;
  }
  // Shows the cue, which must announce nothing.
  void show(const CuePtr& cue) {
    const int before = count();
    panel->load_cue(cue->id);
    ASSERT_EQ(panel->current_cue(), cue);
    ASSERT_EQ(count(), before) << "showing a cue announced an edit";
  }

  template <class W>
  W* field(const std::string& name) const {
    auto* w = dynamic_cast<W*>(panel->page_widget(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  int count() const { return static_cast<int>(announced->count()); }
  // A list of targets opened by the operator (its popup shown, then closed): only then
  // does it hold every line.
  QComboBox* opened(QComboBox* box) const {
    box->showPopup();
    box->hidePopup();
    return box;
  }

  test::ScriptedShowPrompts show_prompts;
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<InspectorPanel> panel;
  std::unique_ptr<QSignalSpy> announced;
};

// The texts of a combo's items, in order.
inline std::vector<QString> item_texts(const QComboBox& box) {
  std::vector<QString> texts;
  for (int i = 0; i < box.count(); ++i) texts.push_back(box.itemText(i));
  return texts;
}

}  // namespace tvx::ui::testing
