// The host's previews for its collaborators: the first-frame thumbnail of a 4K video,
// a repeated request answered from the kept assets through the host's own handler (a
// real open show, the real session server with a collaborator of our own admitted),
// and the whitelist a request is checked against on a 5,000-cue show, all on the
// calling (GUI) thread.
#include <QByteArray>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "bench_app.h"
#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "core/project.h"
#include "core/project_bundle.h"
#include "core/settings.h"
#include "cowork/assets/asset_service.h"
#include "cowork/assets/first_frame.h"
#include "cowork/assets/media_whitelist.h"
#include "cowork/client_link.h"
#include "cowork_bench.h"
#include "session/show_prompts.h"
#include "session/show_session.h"
#include "support/test_files.h"
#include "ui/cowork/cowork_host_side.h"

namespace tvx {
namespace {

using bench::Clock;
using bench::ms_since;
using bench::percentile;
using bench::QuietLog;
using bench::run_until;

// A 4K H.264 clip as cameras and editors hand them over (High profile, B-frames).
std::optional<std::filesystem::path> make_4k_clip(const testing::TempFolder& dir) {
  const auto path = dir / "uhd.mp4";
  const std::string command = fmt::format(
      "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=3840x2160:rate=25:duration=2 -c:v libx264 "
      "-preset veryfast -pix_fmt yuv420p \"{}\"",
      path.string());
  if (std::system(command.c_str()) != 0) return std::nullopt;
  return path;
}

// first_frame_jpeg of a 3840 × 2160 H.264 file: open, decode the first frame, scale
// to 120 px high, write the JPEG; 20 runs.
void BM_CoworkAssetThumb4K(benchmark::State& state) {
  testing::TempFolder dir("bench-assets");
  const auto clip = make_4k_clip(dir);
  if (!clip) return state.SkipWithError("ffmpeg could not make the clip");
  std::vector<double> ms;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    const QByteArray jpeg = first_frame_jpeg(clip->string());
    ms.push_back(ms_since(t0));
    bytes = static_cast<std::size_t>(jpeg.size());
    if (jpeg.isEmpty()) return state.SkipWithError("no picture");
  }
  state.counters["p50_ms"] = percentile(ms, 0.50);
  state.counters["p90_ms"] = percentile(ms, 0.90);
  state.counters["max_ms"] = percentile(ms, 1.0);
  state.counters["jpeg_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CoworkAssetThumb4K)->Iterations(20)->Unit(benchmark::kMillisecond);


// `count` media cues (audio, video, image in turn), every tenth in a group two deep,
// with the paths a bundled show writes: relative, beside the show file.
void fill_show(Project& project, int count) {
  CueVector& top = project.cuelist().cues;
  CueVector* deep = nullptr;
  for (int i = 0; i < count; ++i) {
    static constexpr CueType KINDS[] = {CueType::AUDIO, CueType::VIDEO, CueType::IMAGE};
    CuePtr cue = create_cue(KINDS[i % 3]);
    *file_path_of(*cue) = fmt::format("Medias/Acte {}/scène {:04} - ambiance.{}", i / 1000 + 1, i,
                                      i % 3 == 0 ? "wav" : i % 3 == 1 ? "mp4" : "png");
    if (i % 10 == 0) {
      // A new group holding a group: the next cues of this ten go two deep.
      CuePtr outer = create_cue(CueType::GROUP);
      CuePtr inner = create_cue(CueType::GROUP);
      auto& inner_children = static_cast<GroupCue&>(*inner).children;
      static_cast<GroupCue&>(*outer).children.push_back(inner);
      top.push_back(outer);
      deep = &inner_children;
    }
    (i % 10 < 5 ? top : *deep).push_back(std::move(cue));
  }
}

// A repeated request for a kept thumbnail, as the operator's host meets it: the host's
// handler on the GUI thread (whitelist, lookup, the kept asset handed to the server)
// over a real open show of `cues` cues with one collaborator admitted; handler_*: the
// GUI thread's time in the call; delivered_*: to the asset's arrival at the collaborator.
void BM_CoworkAssetRepeatedRequest(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  const int cues = static_cast<int>(state.range(0));
  testing::TempFolder dir("bench-assets");
  const auto clip = make_4k_clip(dir);
  if (!clip) return state.SkipWithError("ffmpeg could not make the clip");

  bench::Show bus_show(0);
  bench::Host host(bus_show.bus);
  if (!host.start()) return state.SkipWithError("the host never listened");
  bench::SilentShowPrompts prompts;
  Settings& settings = Settings::get();
  settings.autosave_enabled = false;
  settings.osc_server_enabled = false;
  ShowSession session(SessionServices(prompts, settings));
  fill_show(session.project(), cues - 1);
  CuePtr video = create_cue(CueType::VIDEO);
  *file_path_of(*video) = clip->string();
  session.project().cuelist().cues.push_back(video);
  ui::CoworkHostSide side(session, *host.server);

  CoworkClientConfig config;
  config.host = QStringLiteral("127.0.0.1");
  config.port = static_cast<quint16>(host.port.load());
  config.name = QStringLiteral("Régie vidéo");
  config.machine = QStringLiteral("m-bench-assets");
  config.app_version = bench::COWORK_VERSION;
  config.session_code = host.code;
  CoworkClient client(config);
  int received = 0;
  QObject::connect(&client, &CoworkClient::asset_received, &client, [&](const Json&) { ++received; });
  client.start();
  if (!run_until([&] { return host.server->counters().admitted.load() == 1; }, 30.0)) {
    return state.SkipWithError("the collaborator was never admitted");
  }
  const Json request{{"kind", "thumb"}, {"path", clip->string()}};
  side._on_cowork_asset_request(request);  // computed once, then kept
  if (!run_until([&] { return received == 1; }, 30.0)) return state.SkipWithError("no first thumbnail");

  std::vector<double> handler_ms, delivered_ms;
  for (auto _ : state) {
    const int before = received;
    const Clock::time_point t0 = Clock::now();
    side._on_cowork_asset_request(request);
    handler_ms.push_back(ms_since(t0));
    state.PauseTiming();
    if (!run_until([&] { return received > before; }, 10.0)) return state.SkipWithError("not delivered");
    delivered_ms.push_back(ms_since(t0));
    state.ResumeTiming();
  }
  state.counters["handler_p50_ms"] = percentile(handler_ms, 0.50);
  state.counters["handler_p99_ms"] = percentile(handler_ms, 0.99);
  state.counters["handler_max_ms"] = percentile(handler_ms, 1.0);
  state.counters["delivered_p50_ms"] = percentile(delivered_ms, 0.50);
  state.counters["delivered_max_ms"] = percentile(delivered_ms, 1.0);
  state.counters["computed"] = side.assets().computed(ASSET_THUMB, clip->string());
  client.stop();
}
BENCHMARK(BM_CoworkAssetRepeatedRequest)->Arg(1)->Arg(5000)->Iterations(200)->Unit(benchmark::kMicrosecond);

// A request's check on a 5,000-cue show: the whitelist built afresh, then the lookup of
// a media of the show (its stat beside the show file included); build_* and lookup_*
// split the total. walk_*: a bare walk of the show reading each cue's path, the floor
// of any check that reads the show at each request.
void BM_CoworkAssetWhitelist5000(benchmark::State& state) {
  testing::TempFolder dir("bench-assets");
  Project project;
  fill_show(project, 5000);
  const std::string wanted = "Medias/Acte 5/scène 4321 - ambiance.mp4";
  std::filesystem::create_directories(dir / "Medias/Acte 5");
  testing::write_file(dir / wanted, "x");
  std::vector<double> total_ms, build_ms, lookup_ms, walk_ms, request_ms;
  int served = 0, walked_served = 0;
  std::size_t path_bytes = 0;
  for (auto _ : state) {
    const Clock::time_point w0 = Clock::now();
    project.for_each_cue([&path_bytes](const CuePtr& cue) {
      if (const std::string* path = file_path_of(*cue)) path_bytes += path->size();
    });
    walk_ms.push_back(ms_since(w0));
    const Clock::time_point t0 = Clock::now();
    const MediaWhitelist whitelist = media_whitelist(project);
    const Clock::time_point t1 = Clock::now();
    const MediaLookup found = look_up_media(whitelist, "./Medias/Acte 5//scène 4321 - ambiance.mp4", dir.path());
    const Clock::time_point t2 = Clock::now();
    // What a request costs on the GUI thread: one walk, no whitelist built.
    const MediaLookup walked = look_up_media(project, "./Medias/Acte 5//scène 4321 - ambiance.mp4", dir.path());
    request_ms.push_back(ms_since(t2));
    if (walked.verdict == MediaVerdict::Served) ++walked_served;
    total_ms.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    build_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    lookup_ms.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    if (found.verdict == MediaVerdict::Served) ++served;
  }
  state.counters["total_p50_ms"] = percentile(total_ms, 0.50);
  state.counters["total_max_ms"] = percentile(total_ms, 1.0);
  state.counters["build_p50_ms"] = percentile(build_ms, 0.50);
  state.counters["lookup_p50_ms"] = percentile(lookup_ms, 0.50);
  state.counters["walk_p50_ms"] = percentile(walk_ms, 0.50);
  state.counters["served"] = served;
  state.counters["request_p50_ms"] = percentile(request_ms, 0.50);
  state.counters["request_max_ms"] = percentile(request_ms, 1.0);
  state.counters["request_served"] = walked_served;
  benchmark::DoNotOptimize(path_bytes);
}
BENCHMARK(BM_CoworkAssetWhitelist5000)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tvx
