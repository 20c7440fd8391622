// The device pages offscreen in an inspector over a real show session, the machine's
// device slots as the settings hold them by default (ten of each) and put back after
// each test, French as the interface language unless a test says otherwise.
#pragma once

#include <QCoreApplication>
#include <QSignalSpy>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "session/show_session.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_control/network_pages.h"

namespace tvx::ui::testing {

class DevicePagesFixture : public ::testing::Test {
 public:
  void SetUp() override {
    Settings& s = Settings::get();
    s.autosave_enabled = false;
    s.osc_server_enabled = false;
    saved_pjlink_ = s.pjlink_targets;
    saved_visca_ = s.visca_targets;
    saved_onvif_ = s.onvif_targets;
    saved_mqtt_ = s.mqtt_brokers;
    i18n::set_language("fr");
    SessionServices services(show_prompts, s);
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
    panel = std::make_unique<InspectorPanel>(*session, prompts);
    register_device_pages();
    announced = std::make_unique<QSignalSpy>(panel.get(), &InspectorPanel::cue_changed);
  }
  void TearDown() override {
    announced.reset();
    panel.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    i18n::set_language("fr");
    Settings& s = Settings::get();
    s.pjlink_targets = saved_pjlink_;
    s.visca_targets = saved_visca_;
    s.onvif_targets = saved_onvif_;
    s.mqtt_brokers = saved_mqtt_;
  }

  // Puts the cue in the shown list and shows it; nothing was announced by the build.
  template <class C>
  std::shared_ptr<C> show(std::shared_ptr<C> cue) {
    session->cuelist()->add_cue(cue);
    panel->load_cue(cue->id);
    announced->clear();
    return cue;
  }

  template <class W>
  W* field(const std::string& name) const {
    auto* w = dynamic_cast<W*>(panel->page_widget(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  int announcements() const { return static_cast<int>(announced->count()); }

  test::ScriptedShowPrompts show_prompts;
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<InspectorPanel> panel;
  std::unique_ptr<QSignalSpy> announced;

 private:
  RecordList<PJLinkTarget> saved_pjlink_;
  RecordList<ViscaTarget> saved_visca_;
  RecordList<OnvifTarget> saved_onvif_;
  RecordList<MqttBroker> saved_mqtt_;
};

}  // namespace tvx::ui::testing
