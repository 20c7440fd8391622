// Refused edits in a real client's remote routing window, joined to a real host over
// wss on the loopback in one process: the window stops a surface size where the host
// does, and after the host refuses an edit (a name too long, a patch click once the
// host's operator has lowered the collaborator's level) it shows the host's value
// again, with the host's reason.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "cowork/host_server.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_services.h"
#include "support/cowork_settings.h"
#include "support/net_peers.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/remote_routing/routing_audio_tab.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_pjlink_tab.h"
#include "ui/remote_routing/routing_video_tab.h"

#include "routing_collaborator.h"

namespace tvx::ui {
namespace {

constexpr int SURF_W = 400;

using Collaborator = testing::RoutingCollaborator;

// Whether a label the window shows holds every one of `words`.
bool window_says(const CoworkRoutingDialog& dialog, const std::vector<QString>& words) {
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (!label->isVisible()) continue;
    bool all = true;
    for (const QString& word : words) all = all && label->text().contains(word);
    if (all) return true;
  }
  return false;
}

class RemoteRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = Settings::get();
    testing::reset_cowork_settings(s);
    saved_outputs_ = s.video_outputs;
    saved_surfaces_ = s.video_surfaces;
    saved_patch_ = s.audio_patch;
    auto output = std::make_shared<VideoOutput>();
    output->id = "o1";
    output->name = "Lointain";
    auto surface = std::make_shared<VideoSurface>();
    surface->id = "s1";
    surface->name = "Cyclo";
    surface->output_id = "o1";
    surface->surf_w = SURF_W;
    surface->surf_h = 300;
    s.video_outputs = {output};
    s.video_surfaces = {surface};

    host_session = std::make_unique<ShowSession>(SessionServices(show_prompts, s));
    host = std::make_unique<CoworkController>(*host_session, host_window,
                                              testing::quiet_cowork_services(authorisation));
    port = test::free_port();
    ASSERT_TRUE(testing::serve_on_loopback(*host, port));
    QObject::connect(host->server(), &CoworkServer::client_connected, host->server(),
                     [this](const QString&, const QString&, const QString&, quint64, const QString& key, bool) {
                       grant_key = key;
                     });
  }
  void TearDown() override {
    testing::leave(client);
    host.reset();
    host_session.reset();
    Settings& s = Settings::get();
    s.video_outputs = saved_outputs_;
    s.video_surfaces = saved_surfaces_;
    s.audio_patch = saved_patch_;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  bool wait(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10'000); }

  CoworkRoutingDialog& dialog() { return *client->controller->routing_dialog(); }
  RoutingVideoTab& video() { return *dialog().video_tab(); }
  static const VideoSurface& host_surface() { return *Settings::get().video_surfaces.at(0); }

  // The hand ends its edit as it does: Enter, then a click elsewhere.
  void end_edit(QWidget* field) {
    QTest::keyClick(field, Qt::Key_Return);
    video()._surf_list->setFocus();
  }

  test::ScriptedShowPrompts show_prompts;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> authorisation =
      std::make_shared<test::ScriptedAuthorisationPrompt>();
  std::unique_ptr<ShowSession> host_session;
  testing::BareCoworkWindow host_window;
  std::unique_ptr<CoworkController> host;
  int port = 0;
  QString grant_key;
  std::unique_ptr<Collaborator> client;

 private:
  RecordList<VideoOutput> saved_outputs_;
  RecordList<VideoSurface> saved_surfaces_;
  decltype(SettingsValues::audio_patch) saved_patch_;
};

TEST_F(RemoteRouting, ARefusedValueShowsTheHostsValueAgain) {
  client = testing::join_host(show_prompts, *authorisation, *host, port, QStringLiteral("edit"), "video_surfaces",
                              testing::quiet_cowork_services(nullptr));
  ASSERT_FALSE(grant_key.isEmpty());
  dialog().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog(), 10'000));
  ASSERT_TRUE(wait([&] { return video()._surf_list->count() == 1; }));
  video()._surf_list->setCurrentRow(0);
  QSpinBox* width = video()._surf_spins[2].box;
  ASSERT_STREQ(video()._surf_spins[2].key, "surf_w");
  ASSERT_EQ(width->value(), SURF_W);

  const std::string patched_output = Settings::get().audio_outputs.at(0)->id;
  const auto host_patched = [&] {
    for (const PatchDestination& d : Settings::get().audio_patch[0]) {
      if (d.output_id == patched_output && d.ch == 1) return true;
    }
    return false;
  };
  const bool patched_before = host_patched();
  QCheckBox* box = nullptr;

  struct Case {
    const char* what;
    std::function<void()> act;
    // The window shows the host's value (and the host holds the one it should).
    std::function<bool()> shows_hosts_value;
    // What the window says of the refusal; empty: nothing goes that the host refuses.
    std::vector<QString> reason;
  };
  const std::vector<Case> cases{
      {"a name longer than the host takes",
       [&] {
         video()._surf_name->setFocus();
         video()._surf_name->selectAll();
         QTest::keyClicks(video()._surf_name, QString(300, QLatin1Char('x')));
         end_edit(video()._surf_name);
       },
       [&] { return video()._surf_name->text() == "Cyclo" && host_surface().name == "Cyclo"; },
       {QStringLiteral("\"name\""), QStringLiteral("256")}},
      {"a patch click after the host's operator lowered the level",
       [&] {
         testing::click_routing_tab(dialog(), 1);
         box = dialog().audio_tab()->patch_box(0, patched_output, 1);
         ASSERT_NE(box, nullptr);
         ASSERT_EQ(box->isChecked(), patched_before);
         // Judged by the host before the click reaches it.
         host->server()->set_client_level(grant_key, QStringLiteral("control"));
         box->click();
         ASSERT_NE(box->isChecked(), patched_before);
       },
       [&] {
         QCheckBox* shown = dialog().audio_tab()->patch_box(0, patched_output, 1);
         return shown && shown->isChecked() == patched_before && !dialog().editable() &&
                host_patched() == patched_before;
       },
       {QStringLiteral("niveau d'accès")}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    if (::testing::Test::HasFatalFailure()) return;
    if (!c.reason.empty()) {
      EXPECT_TRUE(wait([&] { return window_says(dialog(), c.reason); })) << "the window never said why";
    }
    EXPECT_TRUE(wait(c.shows_hosts_value)) << "the window does not show the host's value";
  }
  EXPECT_LE(width->maximum(), MAX_SURFACE_SIDE);
}

// A value typed beyond what the host takes is refused whole, with the host's bound,
// never cut to fit ("20000" is not "2000"), and nothing leaves; the field keeps what
// was typed until it is left. A pane follows the host while a field of it is typed
// in, that field aside.
TEST_F(RemoteRouting, AValueBeyondTheBoundIsRefusedNeverCut) {
  Settings& s = Settings::get();
  const int projector_port = s.pjlink_targets.at(0)->port;
  client = testing::join_host(show_prompts, *authorisation, *host, port, QStringLiteral("edit"), "video_surfaces",
                              testing::quiet_cowork_services(nullptr));
  dialog().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog(), 10'000));
  ASSERT_TRUE(wait([&] { return video()._surf_list->count() == 1; }));
  video()._surf_list->setCurrentRow(0);
  ASSERT_TRUE(wait([&] { return video()._surf_spins[2].box->value() == SURF_W; }));

  const std::string audio_output = s.audio_outputs.at(0)->id;
  const int audio_channels = s.audio_outputs.at(0)->num_channels;
  const VideoSurface before = host_surface();
  struct Case {
    const char* what;
    int tab;  // of the window
    std::function<QSpinBox*()> field;
    const char* typed;
    const char* bound;  // what the window says
    std::function<bool()> host_unchanged;
  };
  const std::vector<Case> cases{
      {"a width beyond the host's largest side", 0, [&] { return video()._surf_spins[2].box; }, "20000", "16384",
       [&] { return host_surface().surf_w == before.surf_w; }},
      {"a height of none", 0, [&] { return video()._surf_spins[3].box; }, "0", "16384",
       [&] { return host_surface().surf_h == before.surf_h; }},
      {"a position beyond the host's offset", 0, [&] { return video()._surf_spins[0].box; }, "25000", "20000",
       [&] { return host_surface().pos_x == before.pos_x; }},
      {"more warp columns than the host takes", 0, [&] { return video()._warp_cols; }, "20", "16",
       [&] { return host_surface().warp_cols == before.warp_cols; }},
      {"more channels than an output has", 1,
       [&] {
         RoutingAudioTab& audio = *dialog().audio_tab();
         for (int row = 0; row < audio._aout_list->count(); ++row) {
           if (audio._aout_list->item(row)->data(Qt::UserRole).toString().toStdString() == audio_output) {
             audio._aout_list->setCurrentRow(row);
           }
         }
         return audio._aout_channels;
       },
       "100", "64", [&] { return s.audio_outputs.at(0)->num_channels == audio_channels; }},
      {"a projector port beyond 65535", 3, [&] { return dialog().pjlink_tab()->_pjlink_row_widgets.at(0).port; },
       "70000", "65535", [&] { return s.pjlink_targets.at(0)->port == projector_port; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::click_routing_tab(dialog(), c.tab);
    QSpinBox* field = c.field();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isEnabled());
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::fromLatin1(c.typed));
    EXPECT_EQ(field->text(), QString::fromLatin1(c.typed)) << "a digit was dropped while typed";
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(wait([&] { return window_says(dialog(), {QString::fromLatin1(c.bound)}); }))
        << "the window never said the host's bound";
    EXPECT_EQ(field->text(), QString::fromLatin1(c.typed)) << "the typed value was cut";
    EXPECT_TRUE(marked_invalid(field));
    // Left, the field shows what the host holds.
    video()._surf_list->setFocus();
  }
  // Operations reach the host in order: once a later edit is there, nothing refused went.
  testing::click_routing_tab(dialog(), 0);
  video()._surf_name->setFocus();
  video()._surf_name->selectAll();
  QTest::keyClicks(video()._surf_name, "Cyclo bis");
  end_edit(video()._surf_name);
  ASSERT_TRUE(wait([&] { return host_surface().name == "Cyclo bis"; }));
  for (const Case& c : cases) EXPECT_TRUE(c.host_unchanged()) << c.what;

  // While the width is typed in, the host moves and heightens the surface: the pane
  // shows both at once, the width as typed; the width sent then keeps the host's others.
  QSpinBox* width = video()._surf_spins[2].box;
  width->setFocus();
  width->selectAll();
  QTest::keyClicks(width, "13");
  VideoSurface& moved = *s.video_surfaces.at(0);
  moved.pos_x = 77;
  moved.surf_h = 250;
  s.publish();
  EXPECT_TRUE(wait([&] { return video()._surf_spins[0].box->value() == 77 && video()._surf_spins[3].box->value() == 250; }))
      << "the pane did not follow the host while its width was typed in";
  EXPECT_EQ(width->text(), "13");
  QTest::keyClick(width, Qt::Key_Return);
  EXPECT_TRUE(wait([&] { return host_surface().surf_w == 13; }));
  EXPECT_EQ(host_surface().pos_x, 77);
  EXPECT_EQ(host_surface().surf_h, 250);
}

}  // namespace
}  // namespace tvx::ui
