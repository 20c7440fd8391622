// The MIDI and OSC pages offscreen in a real inspector over a show session, with the
// process's real settings (in the tests' temporary data folder) and a port list the
// test gives.
#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTabWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_messages.h"
#include "core/models/json_values.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "session/show_session.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/screenshot.h"
#include "support/test_files.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_control/message_pages.h"
#include "ui/inspector_control/midi_ports.h"

namespace tvx::ui::testing {

class MessagePageFixture : public ::testing::Test {
 public:
  void SetUp() override {
    Settings& s = Settings::get();
    s.autosave_enabled = false;
    s.osc_server_enabled = false;
    for (const auto& p : s.osc_patches) saved_osc_.push_back(std::make_shared<OscPatch>(*p));
    for (const auto& p : s.midi_tcp_patches) saved_midi_.push_back(std::make_shared<MidiTcpPatch>(*p));
    set_midi_port_list([this] { return ports; });
    SessionServices services(show_prompts, s);
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
    panel = std::make_unique<InspectorPanel>(*session, prompts);
    register_message_pages();
  }
  void TearDown() override {
    panel.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    set_midi_port_list({});
    Settings::get().osc_patches = saved_osc_;
    Settings::get().midi_tcp_patches = saved_midi_;
    i18n::set_language(i18n::FRENCH);
  }

  // Adds the cue to the shown list and shows it; the spy then counts the page's edits.
  template <class C>
  std::shared_ptr<C> show(std::shared_ptr<C> cue) {
    session->cuelist()->add_cue(cue);
    panel->load_cue(cue->id);
    changes = std::make_unique<QSignalSpy>(panel.get(), &InspectorPanel::cue_changed);
    return cue;
  }
  // Shows the cue and tells whether showing it left its record exactly as it was.
  bool shown_unchanged(const CuePtr& cue) {
    session->cuelist()->add_cue(cue);
    const Json before = cue->to_dict();
    panel->load_cue(cue->id);
    return cue->to_dict() == before;
  }
  // The settings tab as the operator sees it, kept for the reviewer.
  void keep_screenshot(const char* name) {
    if (!std::getenv("TVX_UI_ARTEFACTS_DIR")) return;  // the grab is only worth it when kept
    panel->resize(440, 900);
    panel->show();
    panel->tabs()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    tvx::testing::keep_screenshot(name, panel->grab().toImage());
  }
  int emitted() const { return static_cast<int>(changes->count()); }

  template <class W>
  W* field(const std::string& name) const {
    auto* w = dynamic_cast<W*>(panel->page_widget(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QComboBox* combo(const std::string& name) const { return field<QComboBox>(name); }
  static std::vector<QString> items(QComboBox* box) {
    std::vector<QString> texts;
    for (int i = 0; i < box->count(); ++i) texts.push_back(box->itemText(i));
    return texts;
  }
  // As the operator picks an item.
  static void choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
  }
  static void choose_data(QComboBox* box, const QString& data) {
    const int i = box->findData(data);
    ASSERT_GE(i, 0) << data.toStdString();
    box->setCurrentIndex(i);
  }

  std::vector<std::string> ports;
  test::ScriptedShowPrompts show_prompts;
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<InspectorPanel> panel;
  std::unique_ptr<QSignalSpy> changes;

 private:
  RecordList<OscPatch> saved_osc_;
  RecordList<MidiTcpPatch> saved_midi_;
};

}  // namespace tvx::ui::testing
