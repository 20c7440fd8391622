// Previews of the show's media for a collaborator that lacks them, with real parts in
// one process: the host's real controller, session server and asset pool on its open
// show, and a client's real window (cue table, inspector, waveform and thumbnail)
// joined over wss on the loopback; media made by ffmpeg. Hostile requests come from a
// scripted collaborator, malformed assets from a scripted host, both written apart
// from our code.
//
// The host's show is opened before its media reach the show folder (as when a media
// folder is copied in later), so its paths stay relative to that folder; the client's
// working folder lacks them, as a laptop without the media folder would.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "../../cowork/client_fixture.h"
#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/project_bundle.h"
#include "core/models/json_values.h"
#include "core/project.h"
#include "core/settings.h"
#include "core/version.h"
#include "cowork/assets/asset_service.h"
#include "cowork/client_link.h"
#include "cowork/known_hosts.h"
#include "cowork/pairing.h"
#include "media_info/peaks.h"
#include "media_info/peaks_cache.h"
#include "platform/secret_store_linux.h"
#include "session/show_file.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/audio_media.h"
#include "support/cowork_peer.h"
#include "support/cowork_services.h"
#include "support/log_capture.h"
#include "support/net_peers.h"
#include "support/project_window_fixture.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/cowork/cowork_host_side.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/inspector_media/media_thumbnail.h"
#include "ui/inspector_media/waveform_interface.h"
#include "ui/shell/main_window_layout.h"
#include "ui/waveform/waveform_view.h"
#include "ui/waveform/waveform_widget.h"
#include "video/player/video_thumb.h"
#include "support/need_program.h"

// Outside tvx::ui: the fixture takes the name of what it tests.
namespace tvx::cowork_assets_tests {
namespace {

using namespace tvx::ui;

constexpr int RATE = 48000;

void ffmpeg(const std::string& arguments) {
  const std::string command = "ffmpeg -nostdin -v error -y " + arguments;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Another machine of the session, joined at once.
class OtherMachine : public testing::CoworkPeer {
 public:
  OtherMachine(const QString& machine, int port, const QString& code) : CoworkPeer(machine) { join(port, code); }
};

CuePtr media_cue(CueType kind, const std::string& id, const std::string& path) {
  CuePtr cue = create_cue(kind);
  cue->id = id;
  cue->name = id;
  *file_path_of(*cue) = path;
  return cue;
}

class CoworkAssets : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    Settings& s = Settings::get();
    s.cowork_tokens = {};
    std::vector<std::string> kept;
    for (const auto& [key, level] : s.cowork_perms) kept.push_back(key);
    for (const std::string& key : kept) s.cowork_perms.erase(key);
    register_media_pages();
    set_waveform_factory([this](QWidget* parent) { return new WaveformWidget(prompts, parent); });
    set_thumbnail_factory(thumbnail_of<VideoThumb>());
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    working_folder_ = here;
  }
  void TearDown() override {
    if (window) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (host_controller) host_controller->stop_cowork();
    host_controller.reset();
    host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::filesystem::current_path(working_folder_);
    set_waveform_factory({});
    set_thumbnail_factory({});
    ProjectWindowTest::TearDown();
  }

  // The host's show file in `show_dir`, opened, then `make_media` fills the folder.
  void host_show(const CueVector& cues, const std::function<void()>& make_media) {
    Project project;
    project.cuelist().cues = cues;
    const std::filesystem::path file = show_dir / "Spectacle.tvx";
    project.save(file);
    host = std::make_unique<ShowSession>(SessionServices(show_prompts, Settings::get()));
    statuses_hook = host->on_status([this](const QString& text, int) { statuses.push_back(text); });
    host->file().load_project(q(file));
    ASSERT_EQ(host->file().path(), q(file));
    make_media();
    host_controller = std::make_unique<ui::CoworkController>(*host, host_window, testing::quiet_cowork_services(prompt));
    port = test::free_port();
    ASSERT_TRUE(host_controller->start_cowork_host(port, QStringLiteral("Salle"), QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(wait([this] { return host_controller->server()->running(); }));
    // From here on this process stands for the client machine.
    std::filesystem::current_path(client_dir.path());
  }

  // The client's window with its real inspector and collaboration controller.
  MainWindow& open_client_window() {
    configure = [this](MainWindowServices& services) {
      services.panels.inspector = [this](ShowSession& s) { return make_inspector_panel(s, prompts); };
      services.panels.cowork = [this](ShowSession& session, CoworkWindowInterface& inner) {
        CoworkControllerServices cowork;
        cowork.announce = false;
        const std::filesystem::path data = Settings::get().paths().app_data;
        cowork.secrets = [data] {
          return std::shared_ptr<SecretStore>(platform::make_secret_store(data, {.use_keyring = false}));
        };
        auto made = std::make_unique<ui::CoworkController>(session, inner, std::move(cowork));
        client = made.get();
        return made;
      };
    };
    return open();
  }

  // The client's window, admitted at "view".
  MainWindow& join(const std::string& first_cue) {
    MainWindow& w = open_client_window();
    prompt->immediate.push_back(QStringLiteral("view"));
    client->start_cowork_client(QStringLiteral("127.0.0.1"), port, host_controller->session_code());
    EXPECT_TRUE(wait([&] { return w.session().cuelist()->get_by_id(first_cue) != nullptr; }))
        << "the host's snapshot never reached the client";
    return w;
  }

  // The operator clicks the cue's row in the client's table.
  void select(const std::string& cue_id) {
    CueListWidget* table = window->layout()._cuelist_widget;
    const int row = table->row_of_cue(cue_id);
    ASSERT_GE(row, 0) << cue_id;
    table->clearSelection();
    table->selectRow(row);
  }
  InspectorPanel& inspector() const { return dynamic_cast<InspectorPanel&>(*window->layout()._inspector); }
  WaveformWidget* shown_waveform(const char* field) const {
    return dynamic_cast<WaveformWidget*>(inspector().page_widget(field));
  }
  AssetService& pool() const { return host_controller->host_side()->assets(); }
  bool wait(const std::function<bool()>& done, int ms = 30'000) { return QTest::qWaitFor(done, ms); }
  bool logged(const std::string& text) { return log.text().find(text) != std::string::npos; }
  int refusals() const {
    return static_cast<int>(std::count(statuses.begin(), statuses.end(),
                                       QStringLiteral("Coworking : demande d'asset refusée (fichier hors projet)")));
  }
  // The collaborator of cowork_peer.py, admitted at "view" with the session code.
  Json scripted_peer(const std::string& name, Json steps) const {
    Json all = Json::array({Json{{"hello", Json{{"v", 1}, {"app_version", std::string(VERSION)}, {"name", name}, {"machine", "m-" + name}}},
                                 {"pair", Json::object()}},
                            Json{{"recv", 2}}});
    for (Json& step : steps) all.push_back(std::move(step));
    return Json{{"url", fmt::format("wss://127.0.0.1:{}", port)},
                {"code", normalise_session_code(host_controller->session_code().toStdString())},
                {"steps", std::move(all)}};
  }

  testing::TempFolder show_dir{"tvx-show"};
  testing::TempFolder client_dir{"tvx-client"};
  test::ScriptedShowPrompts show_prompts;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> prompt = std::make_shared<test::ScriptedAuthorisationPrompt>();
  std::unique_ptr<ShowSession> host;
  testing::BareCoworkWindow host_window;
  std::unique_ptr<ui::CoworkController> host_controller;
  ui::CoworkController* client = nullptr;
  LogCapture log;
  Subscription statuses_hook;
  std::vector<QString> statuses;
  int port = 0;

 private:
  std::filesystem::path working_folder_;
};

// The first picture of `video` as ffmpeg itself scales it to `width` × 120, RGB24.
QImage reference_frame(const std::filesystem::path& video, int width, const testing::TempFolder& dir) {
  const std::filesystem::path raw = dir / "reference.rgb";
  ffmpeg(fmt::format("-i \"{}\" -frames:v 1 -vf scale={}:120:flags=bilinear -f rawvideo -pix_fmt rgb24 \"{}\"",
                     video.string(), width, raw.string()));
  std::ifstream in(raw, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() != static_cast<std::size_t>(width) * 120 * 3) return {};
  return QImage(reinterpret_cast<const uchar*>(bytes.data()), width, 120, 3 * width, QImage::Format_RGB888).copy();
}

TEST_F(CoworkAssets, ClientWithoutMediaShowsTheHostsWaveformsAndThumbnails) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  std::filesystem::create_directories(show_dir / "video");
  std::filesystem::create_directories(show_dir / "audio");
  std::filesystem::create_directories(client_dir.path() / "audio");
  // Inside a group at depth two: served like any other media of the show.
  CuePtr group = create_cue(CueType::GROUP);
  group->id = "g1";
  CuePtr inner = create_cue(CueType::GROUP);
  inner->id = "g2";
  std::dynamic_pointer_cast<GroupCue>(inner)->children.push_back(media_cue(CueType::AUDIO, "own", "audio/own.wav"));
  std::dynamic_pointer_cast<GroupCue>(group)->children.push_back(inner);
  host_show({media_cue(CueType::VIDEO, "v1", "video/pattern.mp4"), media_cue(CueType::AUDIO, "a1", "audio/sine.wav"),
             media_cue(CueType::VIDEO, "m1", "video/voice.mp4"), group},
            [&] {
              ffmpeg(fmt::format("-f lavfi -i testsrc=size=321x241:rate=25:duration=1 -c:v libx264 -pix_fmt yuv444p "
                                 "\"{}\"",
                                 (show_dir / "video/pattern.mp4").string()));
              ffmpeg(fmt::format("-f lavfi -i sine=frequency=440:duration=1 -c:a aac \"{}\"",
                                 (show_dir / "video/voice.mp4").string()));
              // A known shape: a rise to 0.5 over one second.
              testing::make_float_wav(show_dir, "audio/sine.wav", RATE, 1, RATE, [](std::size_t i, int) {
                return static_cast<float>(0.5 * static_cast<double>(i) / RATE *
                                          std::sin(2.0 * M_PI * 100.0 * static_cast<double>(i) / RATE));
              });
              testing::make_float_wav(show_dir, "audio/own.wav", RATE, 1, RATE, [](std::size_t, int) { return 0.25f; });
            });
  ASSERT_NO_FATAL_FAILURE();
  ASSERT_EQ(*file_path_of(*host->cuelist()->get_by_id("v1")), "video/pattern.mp4") << "the show kept its relative path";
  // The client's own, different file under a path of the host's show.
  testing::make_float_wav(client_dir, "audio/own.wav", RATE / 2, 1, RATE, [](std::size_t i, int) {
    return i < RATE / 4 ? 0.8f : 0.1f;
  });

  join("v1");
  window->show();

  // The audio cue: one waveform request, answered with the host's peaks to 3 decimals.
  select("a1");
  WaveformWidget* audio_view = nullptr;
  ASSERT_TRUE(wait([&] {
    audio_view = shown_waveform("_waveform");
    return audio_view && audio_view->view()->peaks() && !audio_view->view()->peaks()->empty();
  })) << "the audio cue's waveform never came";
  const media_info::Peaks host_peaks = media_info::decode_peaks((show_dir / "audio/sine.wav").string());
  std::vector<float> rounded;
  for (const float v : *host_peaks.values) rounded.push_back(static_cast<float>(round_half_even(v, 3)));
  EXPECT_EQ(*audio_view->view()->peaks(), rounded);
  EXPECT_DOUBLE_EQ(audio_view->view()->duration(), host_peaks.duration);

  // The video cue: its waveform, then its thumbnail, which the shown page takes.
  select("v1");
  ASSERT_TRUE(wait([&] { return VideoThumb::thumb_cache().contains(QStringLiteral("video/pattern.mp4")); }))
      << "the thumbnail never came";
  const auto* thumb = qobject_cast<QLabel*>(inspector().page_widget("_video_thumb"));
  ASSERT_TRUE(thumb);
  ASSERT_TRUE(wait([&] { return !thumb->pixmap().isNull() && thumb->pixmap().height() == 120; }));
  const QImage shown = thumb->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
  const int width = static_cast<int>(std::lround(321.0 * 120 / 241));
  ASSERT_EQ(shown.width(), width) << "odd widths keep their proportion";
  EXPECT_EQ(thumb->width(), width);
  const QImage reference = reference_frame(show_dir / "video/pattern.mp4", width, show_dir);
  ASSERT_FALSE(reference.isNull());
  // The test pattern's colour bars, away from their edges and the JPEG's blur.
  for (const int x : {25, 45, 65, 85, 105, 125}) {
    const QRgb got = shown.pixel(x, 20);
    const QRgb want = reference.pixel(x, 20);
    EXPECT_LE(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                  std::abs(qBlue(got) - qBlue(want)),
              60)
        << "at x " << x;
  }
  ASSERT_TRUE(wait([&] {
    WaveformWidget* view = shown_waveform("_video_waveform");
    return view && view->view()->peaks() && view->view()->peaks()->size() == media_info::N_PICS;
  })) << "a video without sound still has its time axis";

  // An audio-only container on a video cue: its waveform comes, its thumbnail cannot.
  select("m1");
  ASSERT_TRUE(wait([&] { return media_info::PeaksCache::shared().find("video/voice.mp4").has_value(); }));
  ASSERT_TRUE(wait([&] { return pool().idle(); }));
  EXPECT_TRUE(logged("[cowork] asset thumb impossible : aucun flux vidéo"));
  EXPECT_FALSE(VideoThumb::thumb_cache().contains(QStringLiteral("video/voice.mp4")));

  // Selecting again in the same session asks nothing: the pool computed each pair once.
  select("a1");
  select("v1");
  QTest::qWait(500);
  EXPECT_EQ(pool().computed(ASSET_WAVEFORM, "audio/sine.wav"), 1);
  EXPECT_EQ(pool().computed(ASSET_THUMB, "video/pattern.mp4"), 1);
  EXPECT_EQ(pool().computed(ASSET_THUMB, "video/voice.mp4"), 1);
  const std::set<CoworkClientSide::AssetKey> asked = client->client_side()->_cowork_assets_requested();
  EXPECT_EQ(asked, (std::set<CoworkClientSide::AssetKey>{{"waveform", "audio/sine.wav"},
                                                          {"waveform", "video/pattern.mp4"},
                                                          {"thumb", "video/pattern.mp4"},
                                                          {"waveform", "video/voice.mp4"},
                                                          {"thumb", "video/voice.mp4"}}));

  // Another machine asks for the waveform of "audio/own.wav": it reaches every client,
  // but this one has its own file under that path and keeps its own waveform.
  OtherMachine other(QStringLiteral("autre"), port, host_controller->session_code());
  prompt->immediate.push_back(QStringLiteral("view"));
  ASSERT_TRUE(wait([&] { return other.joined; }));
  other.link->send_asset_request(ASSET_WAVEFORM, "audio/own.wav");
  ASSERT_TRUE(wait([&] { return other.assets.count({ASSET_WAVEFORM, "audio/own.wav"}) == 1; }));
  QTest::qWait(300);  // the same broadcast reached this client too
  window->layout()._cuelist_widget->_expand_all_groups();
  select("own");
  WaveformWidget* own_view = nullptr;
  ASSERT_TRUE(wait([&] {
    own_view = shown_waveform("_waveform");
    return own_view && own_view->view()->peaks() && !own_view->view()->peaks()->empty();
  }));
  const media_info::Peaks own = media_info::decode_peaks((client_dir.path() / "audio/own.wav").string());
  EXPECT_EQ(*own_view->view()->peaks(), *own.values) << "a broadcast covered the client's own file";
  EXPECT_EQ(refusals(), 0);
}

// The media are there when the host opens its show, so it holds them by absolute
// paths; collaborators get them as the show file writes them, and still get previews.
// Its file names are its own: the peaks cache is the whole process's.
TEST_F(CoworkAssets, SnapshotsCarryMediaPathsAsTheShowStoresThem) {
  std::filesystem::create_directories(show_dir / "audio");
  testing::TempFolder elsewhere("tvx-elsewhere");
  const std::filesystem::path outside =
      testing::make_float_wav(elsewhere, "outside.wav", RATE / 10, 1, RATE, [](std::size_t, int) { return 0.5f; });
  testing::make_float_wav(show_dir, "audio/relative.wav", RATE / 10, 1, RATE, [](std::size_t, int) { return 0.5f; });
  testing::make_float_wav(show_dir, "audio/kept.wav", RATE / 10, 1, RATE, [](std::size_t, int) { return 0.25f; });
  const std::string kept_absolute = (show_dir / "audio/kept.wav").string();
  host_show({media_cue(CueType::AUDIO, "a1", "audio/relative.wav"), media_cue(CueType::AUDIO, "a2", kept_absolute),
             media_cue(CueType::AUDIO, "a3", outside.string()), media_cue(CueType::AUDIO, "a4", "audio/absent.wav")},
            [] {});
  ASSERT_NO_FATAL_FAILURE();
  const std::string relative_absolute = (show_dir / "audio/relative.wav").lexically_normal().string();
  ASSERT_EQ(*file_path_of(*host->cuelist()->get_by_id("a1")), relative_absolute) << "resolved at opening";

  // A "view" collaborator: each path as the show file in that folder writes it.
  MainWindow& w = join("a1");
  const auto client_path = [&w](const char* id) {
    const CuePtr cue = w.session().cuelist()->get_by_id(id);
    return cue ? *file_path_of(*cue) : std::string("(no cue)");
  };
  EXPECT_EQ(client_path("a1"), "audio/relative.wav");
  EXPECT_EQ(client_path("a2"), "audio/kept.wav") << "an absolute path inside the show folder";
  EXPECT_EQ(client_path("a3"), outside.string()) << "outside the folder: kept whole";
  EXPECT_EQ(client_path("a4"), "audio/absent.wav") << "a missing file keeps its relative path";

  // This client lacks the media under those paths: the host serves them by that name.
  window->show();
  select("a1");
  ASSERT_TRUE(wait([&] {
    WaveformWidget* view = shown_waveform("_waveform");
    return view && view->view()->peaks() && !view->view()->peaks()->empty();
  })) << "the waveform never came for the relative path";
  EXPECT_TRUE(media_info::PeaksCache::shared().find("audio/relative.wav").has_value());
  ASSERT_TRUE(wait([&] { return pool().idle(); }));
  EXPECT_EQ(pool().computed(ASSET_WAVEFORM, "audio/relative.wav"), 1);
  EXPECT_EQ(refusals(), 0);

  // A record sent back with such a path names the host's file again, as at opening.
  const CuePtr host_cue = host->cuelist()->get_by_id("a1");
  Json data = host_cue->to_dict();
  data["file_path"] = "audio/relative.wav";
  data["name"] = "renamed";
  host_controller->host_side()->_on_cowork_remote_op(Json{{"type", "update_cue"}, {"cue_id", "a1"}, {"data", data}});
  EXPECT_EQ(host_cue->name, "renamed");
  EXPECT_EQ(*file_path_of(*host_cue), relative_absolute);

  // Records the host publishes name them as the snapshots do: that one, and the operator's.
  ASSERT_TRUE(host->edits().change_cue("a2", [](Cue& cue) { cue.name = "edited here"; }));
  ASSERT_TRUE(wait([&] { return w.session().cuelist()->get_by_id("a2")->name == "edited here"; }));
  ASSERT_TRUE(wait([&] { return w.session().cuelist()->get_by_id("a1")->name == "renamed"; }));
  EXPECT_EQ(client_path("a1"), "audio/relative.wav");
  EXPECT_EQ(client_path("a2"), "audio/kept.wav");
  EXPECT_EQ(client_path("a3"), outside.string());
}

TEST_F(CoworkAssets, RequestsOutsideTheShowAreRefusedWithoutOpening) {
  std::filesystem::create_directories(show_dir / "audio");
  std::filesystem::create_directories(show_dir / "dossier.wav");
  const std::filesystem::path fifo = show_dir / "audio/tube.wav";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  testing::TempFolder elsewhere("tvx-elsewhere");
  const std::filesystem::path secret = testing::make_float_wav(elsewhere, "secret.wav", RATE / 10, 1, RATE,
                                                               [](std::size_t, int) { return 0.5f; });
  auto stream = create_cue(CueType::STREAM);
  stream->id = "s1";
  *file_path_of(*stream) = "rtsp://regie:motdepasse@127.0.0.1/flux";
  host_show({media_cue(CueType::AUDIO, "a1", "audio/sine.wav"), media_cue(CueType::AUDIO, "t1", "audio/tube.wav"),
             media_cue(CueType::AUDIO, "d1", "dossier.wav"), stream},
            [&] {
              testing::make_float_wav(show_dir, "audio/sine.wav", RATE / 10, 1, RATE, [](std::size_t, int) { return 0.5f; });
              testing::make_float_wav(show_dir, "audio/unused.wav", RATE / 10, 1, RATE,
                                      [](std::size_t, int) { return 0.5f; });
            });
  ASSERT_NO_FATAL_FAILURE();

  struct Row {
    const char* what;
    std::string path;
    bool visible;  // the host's operator sees the refusal
  };
  const std::vector<Row> rows = {
      {"climbing out of the show folder", "audio/../../" + secret.filename().string(), true},
      {"a relative path with ../ only", "../" + secret.filename().string(), true},
      {"an absolute path outside the show", secret.string(), true},
      {"a stream address of the show", "rtsp://regie:motdepasse@127.0.0.1/flux", true},
      {"an existing file no cue refers to", "audio/unused.wav", true},
      {"a folder a cue refers to", "dossier.wav", false},
      {"a FIFO a cue refers to", "audio/tube.wav", false},
  };
  Json steps = Json::array();
  for (const Row& row : rows) {
    steps.push_back(Json{{"send", Json{{"type", "asset_request"}, {"kind", "waveform"}, {"path", row.path}}}});
    steps.push_back(Json{{"send", Json{{"type", "asset_request"}, {"kind", "thumb"}, {"path", row.path}}}});
  }
  // Last, a real media of the show: what comes back proves the host went on serving.
  steps.push_back(Json{{"send", Json{{"type", "asset_request"}, {"kind", "waveform"}, {"path", "audio/sine.wav"}}}});
  steps.push_back(Json{{"recv", 10}, {"timeout", 8}});
  prompt->immediate.push_back(QStringLiteral("view"));
  Json script = scripted_peer("curieux", steps);
  // Long messages come back by their type only: the paths they hold are looked for.
  Json watched = Json::array({"audio/sine.wav"});
  for (const Row& row : rows) watched.push_back(row.path);
  script["watch"] = watched;
  testing::Peer peer(script);
  ASSERT_TRUE(peer.wait(40)) << peer.errors();

  std::vector<std::string> assets;
  for (const Json& e : peer.events()) {
    if (e.value("event", "") == "recv" && e["msg"].value("type", "") == "asset") {
      std::string found;
      for (const Json& text : e["found"]) found += (found.empty() ? "" : " ") + text.get<std::string>();
      assets.push_back(found);
    }
  }
  EXPECT_EQ(assets, (std::vector<std::string>{"audio/sine.wav"}))
      << "only the show's own media is served; " << ::testing::PrintToString(testing::outline(peer.events()))
      << peer.errors();
  // Shown once, however many refusals follow within ten seconds.
  EXPECT_EQ(refusals(), 1);
  EXPECT_EQ(pool().computed(ASSET_WAVEFORM, "audio/tube.wav"), 0);
  EXPECT_EQ(pool().computed(ASSET_WAVEFORM, "dossier.wav"), 0);
  // Nobody ever opened the FIFO for reading: a writer finds no reader.
  const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  EXPECT_EQ(writer, -1);
  EXPECT_EQ(errno, ENXIO);
  if (writer >= 0) ::close(writer);
}

TEST_F(CoworkAssets, ManyClientsShareAtMostTwoDecoders) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  constexpr int MEDIA = 50;
  constexpr int CLIENTS = 5;
  std::filesystem::create_directories(show_dir / "video");
  CueVector cues;
  for (int i = 0; i < MEDIA; ++i) {
    cues.push_back(media_cue(CueType::VIDEO, fmt::format("v{}", i), fmt::format("video/clip{:02}.mp4", i)));
  }
  host_show(cues, [&] {
    const std::filesystem::path first = show_dir / "video/clip00.mp4";
    ffmpeg(fmt::format("-f lavfi -i testsrc=size=64x48:rate=25:duration=0.4 -c:v libx264 -pix_fmt yuv420p \"{}\"",
                       first.string()));
    for (int i = 1; i < MEDIA; ++i) std::filesystem::copy_file(first, show_dir / fmt::format("video/clip{:02}.mp4", i));
  });
  ASSERT_NO_FATAL_FAILURE();

  std::vector<std::unique_ptr<OtherMachine>> machines;
  for (int c = 0; c < CLIENTS; ++c) {
    prompt->immediate.push_back(QStringLiteral("view"));
    machines.push_back(
        std::make_unique<OtherMachine>(QStringLiteral("poste%1").arg(c), port, host_controller->session_code()));
    ASSERT_TRUE(wait([&] { return machines.back()->joined; })) << c;
  }
  // Every client asks for everything at once.
  for (auto& machine : machines) {
    for (int i = 0; i < MEDIA; ++i) {
      const std::string path = fmt::format("video/clip{:02}.mp4", i);
      machine->link->send_asset_request(ASSET_WAVEFORM, path);
      machine->link->send_asset_request(ASSET_THUMB, path);
    }
  }
  ASSERT_TRUE(wait(
      [&] {
        return std::all_of(machines.begin(), machines.end(), [](const auto& m) { return m->assets.size() == 2 * MEDIA; });
      },
      90'000))
      << "a client missed an asset";
  EXPECT_LE(pool().most_running(), AssetService::MAX_WORKERS);
  EXPECT_GE(pool().most_running(), 1);
  for (int i = 0; i < MEDIA; ++i) {
    const std::string path = fmt::format("video/clip{:02}.mp4", i);
    EXPECT_EQ(pool().computed(ASSET_WAVEFORM, path), 1) << path;
    EXPECT_EQ(pool().computed(ASSET_THUMB, path), 1) << path;
  }
  EXPECT_LE(testing::threads_named(AssetService::THREAD_NAME), AssetService::MAX_WORKERS);
}

// A host that sends what ours never would; the client's window takes what is sound and
// drops the rest, one log line each.
TEST_F(CoworkAssets, MalformedAssetsFromAScriptedHostAreDropped) {
  Settings::get().cowork_tokens.set(testing::fingerprint_hex_of(test::test_certs().server_cert), testing::KNOWN_TOKEN);
  CueList list;
  list.cues = {media_cue(CueType::VIDEO, "v1", "absent/clip.mp4")};
  const Json shown = list.to_dict();
  const Json snapshot{{"type", "snapshot"}, {"v", 1},  {"revision", 1},           {"cuelist", shown},
                      {"cuelists", {{"main", shown}}},     {"main_cuelist_id", "main"}, {"active_cuelist_id", "main"},
                      {"routing", Json::object()},        {"level", "view"}};
  QImage picture(16, 12, QImage::Format_RGB888);
  picture.fill(QColor(200, 30, 40));
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPG", 85));
  }
  const std::string good_b64 = jpeg.toBase64().toStdString();
  const std::string cut_b64 = jpeg.left(jpeg.size() / 2).toBase64().toStdString();
  const auto send = [](const Json& message) { return Json{{"send", message}}; };
  const auto raw = [](const std::string& text) { return Json{{"raw", text}}; };
  const auto asset = [](const std::string& path, Json fields) {
    Json out{{"type", "asset"}};
    for (auto& [key, value] : fields.items()) out[key] = value;
    out["path"] = path;
    return out;
  };
  Json steps = Json::array({Json{{"recv", 1}}, send(snapshot)});
  steps.push_back(send(asset("p/text.wav", {{"kind", "waveform"}, {"peaks", "0.1,0.2"}, {"duration", 1.0}})));
  steps.push_back(send(asset("p/loud.wav", {{"kind", "waveform"}, {"peaks", {0.5, 1.5}}, {"duration", 1.0}})));
  steps.push_back(send(asset("p/long.wav", {{"kind", "waveform"}, {"peaks", std::vector<double>(4001, 0.5)}})));
  steps.push_back(send(asset("p/late.wav", {{"kind", "waveform"}, {"peaks", {0.5}}, {"duration", -3.0}})));
  steps.push_back(raw(R"({"type": "asset", "kind": "waveform", "path": "p/huge.wav", "peaks": [0.5], "duration": 1e400})"));
  steps.push_back(raw(R"({"type": "asset", "kind": "waveform", "path": "p/nan.wav", "peaks": [NaN], "duration": 1})"));
  steps.push_back(send(asset("p/big.mp4", {{"kind", "thumb"}, {"jpeg_b64", std::string(10 * 1024 * 1024, 'A')}})));
  steps.push_back(send(asset("p/cut.mp4", {{"kind", "thumb"}, {"jpeg_b64", cut_b64}})));
  steps.push_back(send(asset("p/notb64.mp4", {{"kind", "thumb"}, {"jpeg_b64", "%%%not base64%%%"}})));
  // Then sound ones: the link and the window still take them.
  steps.push_back(send(asset("p/fine.wav", {{"kind", "waveform"}, {"peaks", {0.25, 1.0}}})));
  steps.push_back(send(asset("absent/clip.mp4", {{"kind", "thumb"}, {"jpeg_b64", good_b64}})));
  steps.push_back(Json{{"recv", 1}, {"timeout", 20}});
  testing::ScriptedHost scripted(Json{{"connections", Json::array({steps})}});
  port = scripted.listen();
  ASSERT_NE(port, 0) << scripted.errors();

  open_client_window();
  client->start_cowork_client(QStringLiteral("127.0.0.1"), port, QString());
  ASSERT_TRUE(wait([&] { return VideoThumb::thumb_cache().contains(QStringLiteral("absent/clip.mp4")); }))
      << scripted.errors();
  ASSERT_TRUE(wait([&] { return media_info::PeaksCache::shared().find("p/fine.wav").has_value(); }));
  const std::optional<media_info::Peaks> fine = media_info::PeaksCache::shared().find("p/fine.wav");
  EXPECT_EQ(*fine->values, (std::vector<float>{0.25f, 1.0f}));
  EXPECT_EQ(fine->duration, 0.0) << "a missing duration is 0";
  for (const char* dropped : {"p/text.wav", "p/loud.wav", "p/long.wav", "p/late.wav", "p/huge.wav", "p/nan.wav"}) {
    EXPECT_FALSE(media_info::PeaksCache::shared().find(dropped).has_value()) << dropped;
  }
  for (const char* dropped : {"p/big.mp4", "p/cut.mp4", "p/notb64.mp4"}) {
    EXPECT_FALSE(VideoThumb::thumb_cache().contains(QString::fromLatin1(dropped))) << dropped;
  }
  const QPixmap* kept = VideoThumb::thumb_cache().find(QStringLiteral("absent/clip.mp4"));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->size(), QSize(16, 12));
  EXPECT_TRUE(logged("pics hors de 0..1"));
  EXPECT_TRUE(logged("vignette qui n'est pas un JPEG entier"));
  EXPECT_TRUE(client->is_client()) << "the link stayed up";
}

}  // namespace
}  // namespace tvx::cowork_assets_tests
