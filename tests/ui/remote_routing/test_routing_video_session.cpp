// The "Vidéo" tab of a real client's remote routing window, joined to a real host over
// wss on the loopback in one process: a warp point dragged in the client's editor
// reaches the host's settings and file and moves the host's running test pattern, the
// client starts and stops each pattern kind, and a client at "control" may show a
// pattern but never move the host's warp.
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/secret_store_linux.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_services.h"
#include "support/cowork_settings.h"
#include "support/net_peers.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/cowork/cowork_host_side.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_video_tab.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "ui/surfaces/warp_canvas_mapping.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "video/player/screens.h"

#include "routing_collaborator.h"

namespace tvx::ui {
namespace {

// The host's second screen, where its output sits, and the surface on that output.
const QRect SECOND_SCREEN(800, 0, 640, 480);
constexpr int SURF_X = 120;
constexpr int SURF_Y = 90;
constexpr int SURF_W = 400;
constexpr int SURF_H = 300;

using Collaborator = testing::RoutingCollaborator;

// Mean grey level of the 5 x 5 block centred on `at`.
double brightness(const QImage& image, QPoint at) {
  double sum = 0.0;
  int n = 0;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const QPoint p = at + QPoint(dx, dy);
      if (!image.rect().contains(p)) continue;
      sum += qGray(image.pixel(p));
      ++n;
    }
  }
  return n ? sum / n : -1.0;
}

// What the window last painted into its backing store (grab() would paint it afresh,
// and so show a change the window itself never drew).
QImage painted(QWidget* window) {
  QScreen* screen = window->screen();
  return screen ? screen->grabWindow(window->winId()).toImage() : QImage();
}

class RemoteRoutingVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = Settings::get();
    testing::reset_cowork_settings(s);
    saved_outputs_ = s.video_outputs;
    saved_surfaces_ = s.video_surfaces;
    auto output = std::make_shared<VideoOutput>();
    output->id = "o1";
    output->name = "Lointain";
    output->screen_index = 1;
    surface = std::make_shared<VideoSurface>();
    surface->id = "s1";
    surface->name = "Cyclo";
    surface->output_id = "o1";
    surface->pos_x = SURF_X;
    surface->pos_y = SURF_Y;
    surface->surf_w = SURF_W;
    surface->surf_h = SURF_H;
    surface->warp_enabled = true;
    surface->warp_cols = 1;
    surface->warp_rows = 1;
    surface->reset_warp();
    s.video_outputs = {output};
    s.video_surfaces = {surface};

    host_session = std::make_unique<ShowSession>(SessionServices(show_prompts, s));
    CoworkControllerServices services = common_services(authorisation);
    services.test_patterns.screens = screens;
    host = std::make_unique<CoworkController>(*host_session, host_window, std::move(services));
    port = test::free_port();
    ASSERT_TRUE(testing::serve_on_loopback(*host, port));
  }
  void TearDown() override {
    stop_all_mires();
    for (auto& c : clients) {
      c->controller.reset();
      c->session.reset();
    }
    clients.clear();
    host.reset();
    host_session.reset();
    Settings::get().video_outputs = saved_outputs_;
    Settings::get().video_surfaces = saved_surfaces_;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CoworkControllerServices common_services(std::shared_ptr<test::ScriptedAuthorisationPrompt> question) {
    return testing::quiet_cowork_services(std::move(question));
  }
  bool wait(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20'000); }

  // A collaborator admitted at `level`, its routing window open on the surface.
  Collaborator& join(const QString& level) {
    auto made = testing::join_host(show_prompts, *authorisation, *host, port, level, "video_surfaces",
                                   common_services(nullptr));
    CoworkController& c = *made->controller;
    RoutingVideoTab& video = *c.routing_dialog()->video_tab();
    EXPECT_TRUE(wait([&] { return video._surf_list->count() == 1; }));
    video._surf_list->setCurrentRow(0);
    EXPECT_NE(video.warp_proxy(), nullptr);
    clients.push_back(std::move(made));
    return *clients.back();
  }
  static RoutingVideoTab& video_of(Collaborator& c) { return *c.controller->routing_dialog()->video_tab(); }

  static void choose_pattern(RoutingVideoTab& video, const char* kind) {
    const int index = video._mire_combo->findData(QString::fromLatin1(kind));
    ASSERT_GE(index, 0) << kind;
    video._mire_combo->setCurrentIndex(index);
  }
  static QWidget* pattern_window() { return _active_surface_mires().get("s1"); }

  // The top-left warp point dragged in `video`'s editor by `delta` widget pixels, in
  // steps, as a hand does.
  static void drag_first_point(RoutingVideoTab& video, QPoint delta) {
    WarpEditorWidget* editor = video._warp_editor;
    const QPoint from = editor->mapping()._point_display(0).toPoint();
    QTest::mousePress(editor, Qt::LeftButton, {}, from);
    constexpr int STEPS = 8;
    for (int i = 1; i <= STEPS; ++i) QTest::mouseMove(editor, from + delta * i / STEPS);
    QTest::mouseRelease(editor, Qt::LeftButton, {}, from + delta);
  }

  static WarpPoint host_point() { return Settings::get().video_surfaces.at(0)->warp_points.at(0); }
  // The first point of surface s1 as the settings file holds it; none when unreadable.
  static std::optional<WarpPoint> saved_point() {
    std::ifstream in(Settings::get().paths().settings_path);
    const Json file = Json::parse(in, nullptr, false);
    if (!file.is_object() || !file.contains("video_surfaces")) return std::nullopt;
    for (const Json& record : file["video_surfaces"]) {
      if (record.value("id", "") != "s1") continue;
      const Json& points = record["warp_points"];
      if (!points.is_array() || points.empty()) return std::nullopt;
      return WarpPoint{points[0][0].get<double>(), points[0][1].get<double>()};
    }
    return std::nullopt;
  }

  test::ScriptedShowPrompts show_prompts;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> authorisation =
      std::make_shared<test::ScriptedAuthorisationPrompt>();
  std::shared_ptr<FixedScreens> screens =
      std::make_shared<FixedScreens>(std::vector<QRect>{QRect(0, 0, 800, 600), SECOND_SCREEN});
  std::shared_ptr<VideoSurface> surface;
  std::unique_ptr<ShowSession> host_session;
  testing::BareCoworkWindow host_window;
  std::unique_ptr<CoworkController> host;
  int port = 0;
  std::vector<std::unique_ptr<Collaborator>> clients;

 private:
  RecordList<VideoOutput> saved_outputs_;
  RecordList<VideoSurface> saved_surfaces_;
};

TEST_F(RemoteRoutingVideo, WarpDragOnTheClientRedrawsTheHostsPattern) {
  Collaborator& editor = join(QStringLiteral("edit"));
  RoutingVideoTab& video = video_of(editor);

  // Each pattern kind opens on the output's screen and closes on stop.
  for (const char* kind : {"dark", "light", "rainbow"}) {
    SCOPED_TRACE(kind);
    choose_pattern(video, kind);
    video._test_pattern_start->click();
    ASSERT_TRUE(wait([&] { return pattern_window() && motif_de_mire(pattern_window()) == kind; }));
    EXPECT_EQ(_active_surface_mires().ids().size(), 1u);
    EXPECT_EQ(pattern_window()->normalGeometry(), SECOND_SCREEN) << "not on the output's screen";
    video._test_pattern_stop->click();
    ASSERT_TRUE(wait([&] { return pattern_window() == nullptr; }));
  }

  // The light pattern: the surface is bright on the black of the output around it.
  choose_pattern(video, "light");
  video._test_pattern_start->click();
  ASSERT_TRUE(wait([&] { return pattern_window() != nullptr; }));
  QPointer<QWidget> window = pattern_window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 10'000));
  // Left and down by about a fifth of the surface, whatever the editor's scale.
  const double scale = video._warp_editor->mapping()._scale();
  ASSERT_GT(scale, 0.0);
  const QPoint delta(static_cast<int>(-80.0 * scale), static_cast<int>(80.0 * scale));
  ASSERT_FALSE(delta.isNull()) << "the editor is too small to drag in";
  const WarpPoint flat = host_point();
  // Once the window has painted the flat surface at the size it has now, full screen on
  // the output's screen (a busy machine exposes it at its first size and paints it again a
  // moment later): bright at the corner, the output's black left of the surface down its
  // whole height.
  const auto flat_painted = [&](const QImage& image) {
    if (image.size() != window->size() || brightness(image, {SURF_X + 10, SURF_Y + 10}) <= 120.0) return false;
    for (int y = SURF_Y + 5; y < SURF_Y + SURF_H; y += 10) {
      for (int x = 3; x < SURF_X - 6; x += 10) {
        if (brightness(image, {x, y}) >= 40.0) return false;
      }
    }
    return true;
  };
  QImage before;
  ASSERT_TRUE(wait([&] {
    before = painted(window);
    return window && flat_painted(before);
  })) << "the pattern window never painted the flat surface";
  drag_first_point(video, delta);
  const WarpPoint moved = video.warp_proxy()->warp_points.at(0);
  ASSERT_LT(moved[0], flat[0] - 100.0) << "the drag did not move the point in the editor";
  ASSERT_GT(moved[1], flat[1] + 100.0);

  ASSERT_TRUE(wait([&] { return host_point() == moved; })) << "host at " << host_point()[0] << ", " << host_point()[1];
  ASSERT_TRUE(wait([&] { return saved_point() == moved; })) << "the settings file never held the point";
  EXPECT_EQ(Settings::get().video_surfaces.at(0)->warp_points.size(), 4u);

  // Where the corner was is black now, and the output's black left of the surface
  // shows the pattern where the corner went (offsets count in 1920 x 1080).
  const double dx = moved[0] * SURF_W / WARP_REF_W;
  const double dy = moved[1] * SURF_H / WARP_REF_H;
  ASSERT_LT(dx, -40.0);
  ASSERT_GT(dy, 40.0);
  const QPoint was(SURF_X + 10, SURF_Y + 10);
  const QPoint now(static_cast<int>(SURF_X + dx / 3.0), static_cast<int>(SURF_Y + dy + (SURF_H - dy) / 4.0));
  ASSERT_TRUE(window);
  EXPECT_GT(brightness(before, was), 120.0) << "the probes must change with the corner";
  EXPECT_LT(brightness(before, now), 40.0);
  EXPECT_TRUE(wait([&] {
    if (!window) return false;
    const QImage shown = painted(window);
    return brightness(shown, was) < 40.0 && brightness(shown, now) > 120.0;
  })) << "the pattern window was not redrawn with the moved corner";
  ASSERT_TRUE(window) << "the window was closed";
  EXPECT_EQ(window.data(), pattern_window()) << "redrawn, not opened again";
  EXPECT_EQ(motif_de_mire(window), "light");

  // A collaborator at "control": its editor moves nothing, its pattern opens.
  Collaborator& watcher = join(QStringLiteral("control"));
  RoutingVideoTab& watched = video_of(watcher);
  QSignalSpy sent(watcher.controller->routing_dialog(), &CoworkRoutingDialog::op_submitted);
  drag_first_point(watched, QPoint(static_cast<int>(40.0 * scale), static_cast<int>(-40.0 * scale)));
  EXPECT_EQ(watched.warp_proxy()->warp_points.at(0), moved) << "a control client's editor moved the point";
  EXPECT_FALSE(watched.warp_dirty()) << "a control client's window has a warp send pending";
  // Past the window, the host refuses the same record with another point.
  Json forged{{"type", "update_surface"}, {"id", "s1"}, {"surface", Settings::get().video_surfaces.at(0)->to_dict()}};
  forged["surface"]["warp_points"][0] = Json::array({12.0, -34.0});
  watcher.controller->client()->send_routing_op(forged);
  // The pattern command follows on the same link: once it is shown, the update was handled.
  video._test_pattern_stop->click();
  ASSERT_TRUE(wait([&] { return pattern_window() == nullptr; }));
  choose_pattern(watched, "rainbow");
  watched._test_pattern_start->click();
  ASSERT_TRUE(wait([&] { return pattern_window() && motif_de_mire(pattern_window()) == "rainbow"; }))
      << "a control client's pattern did not open";
  EXPECT_EQ(sent.count(), 0) << "a control client's window sent a warp update";
  EXPECT_EQ(host_point(), moved) << "the host took a control client's warp";
  host->host_side()->flush_settings();  // writes only what was applied
  EXPECT_EQ(saved_point(), moved);
}

}  // namespace
}  // namespace tvx::ui
