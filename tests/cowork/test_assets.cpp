// The host's previews for collaborators, piece by piece: which paths the show lets a
// peer see (lexical rules, the show's own resolution, nothing opened), the first-frame
// picture against ffmpeg's own rendering, the bounded pool, and a collaborator's checks
// of what arrives.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "core/models/json_reader.h"
#include "core/project.h"
#include "core/project_bundle.h"
#include "cowork/assets/asset_service.h"
#include "cowork/assets/first_frame.h"
#include "cowork/assets/media_whitelist.h"
#include "cowork/assets/received_asset.h"
#include "media_info/peaks.h"
#include "support/audio_media.h"
#include "support/event_pump.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "support/need_program.h"

namespace tvx::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// ---------------------------------------------------------------------------------------
// Lexical normalisation

TEST(AssetWhitelist, NormalisationIsQtCleanPath) {
  const char* const paths[] = {
      "/show/Medias/a.wav",
      "Medias/a.wav",
      "/show/Medias/../a.wav",
      "Medias/../../a.wav",
      "../../x",
      "../x/../y",
      "a/..",
      "a/../..",
      "./a",
      ".",
      "./",
      "..",
      "/",
      "//",
      "//a//b//",
      "a//b",
      "a/./b/.",
      "a/b/",
      "/a/b/",
      "Medias/Ouverture.final.mp4",
      "Medias/..hidden/...",
      "Medias/clip ../a",
      "Medias/ espace /fin .wav",
      "Medias/point./a",
      "MEDIAS/A.WAV",
      "C:\\Medias\\a.wav",
      "a/\\../b",
  };
  for (const char* path : paths) {
    EXPECT_EQ(normalised_media_path(path), QDir::cleanPath(QString::fromUtf8(path)).toStdString()) << path;
  }
  EXPECT_NE(normalised_media_path("MEDIAS/A.WAV"), normalised_media_path("Medias/a.wav"));
  // Qt 6.4 keeps a ".." above the root ("/.." stays); the system, and the rules of the
  // show's paths, drop it: "/../a" names "/a".
  const std::pair<const char*, const char*> above_root[] = {{"/..", "/"}, {"/../a", "/a"}, {"/a/b/../../..", "/"},
                                                            {"//../..//a/", "/a"}};
  for (const auto& [path, clean] : above_root) EXPECT_EQ(normalised_media_path(path), clean) << path;
}

// ---------------------------------------------------------------------------------------
// Whitelist and lookup on a real show

CuePtr media_cue(CueType type, const std::string& path) {
  CuePtr cue = create_cue(type);
  *file_path_of(*cue) = path;
  return cue;
}

CuePtr group_of(CueVector children) {
  CuePtr cue = create_cue(CueType::GROUP);
  static_cast<GroupCue&>(*cue).children = std::move(children);
  return cue;
}

// Back to the folder the test started in, whatever happens.
struct WorkingFolder {
  explicit WorkingFolder(const fs::path& to) : was(fs::current_path()) { fs::current_path(to); }
  ~WorkingFolder() { fs::current_path(was); }
  fs::path was;
};

// A show folder with its media, a folder and a FIFO that cues refer to, a file no cue
// refers to, and the project's cues over two lists.
struct ShowWithMedia {
  ShowWithMedia() {
    fs::create_directories(show / "Medias");
    fs::create_directories(show / "Medias/un dossier.wav");
    for (const char* name : {"Medias/tone.wav", "Medias/clip.mp4", "Medias/pic.png", "Medias/deep.wav",
                             "Medias/twice.wav", "Medias/stream.mp4", "secret.txt"}) {
      write_file(show / name, "not really media");
    }
    if (::mkfifo((show / "Medias/fifo.wav").c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
    CueList& main = project.cuelist();
    main.cues = {
        media_cue(CueType::AUDIO, "Medias/tone.wav"),
        media_cue(CueType::VIDEO, (show / "Medias/clip.mp4").string()),
        media_cue(CueType::IMAGE, "Medias/pic.png"),
        media_cue(CueType::STREAM, STREAM_URL),
        media_cue(CueType::STREAM, (show / "Medias/stream.mp4").string()),
        media_cue(CueType::AUDIO, HTTP_URL),
        group_of({media_cue(CueType::AUDIO, "Medias/./twice.wav"),
                  group_of({media_cue(CueType::AUDIO, "Medias/deep.wav")})}),
        media_cue(CueType::AUDIO, "Medias/un dossier.wav"),
        media_cue(CueType::AUDIO, "Medias/fifo.wav"),
        media_cue(CueType::AUDIO, "Medias/missing.wav"),
        media_cue(CueType::AUDIO, ""),
    };
    auto second = std::make_shared<CueList>();
    second->cues = {media_cue(CueType::VIDEO, "Medias//twice.wav")};
    project.cuelists.set("second", second);
  }

  static constexpr const char* STREAM_URL = "rtsp://regie:Pw-9f3k@cam.local/live";
  static constexpr const char* HTTP_URL = "http://media.example/a.wav";
  TempFolder show{"assets-show"};
  Project project;
};

TEST(AssetWhitelist, HoldsEveryFileCueOfTheShowAndNoNetworkAddress) {
  ShowWithMedia s;
  const std::string clip = (s.show / "Medias/clip.mp4").string();
  const MediaWhitelist expected{
      {"Medias/tone.wav", "Medias/tone.wav"},
      {clip, clip},
      {"Medias/pic.png", "Medias/pic.png"},
      {"Medias/deep.wav", "Medias/deep.wav"},
      // Both cues clean to this; the second list's cue comes later in the walk.
      {"Medias/twice.wav", "Medias//twice.wav"},
      {"Medias/un dossier.wav", "Medias/un dossier.wav"},
      {"Medias/fifo.wav", "Medias/fifo.wav"},
      {"Medias/missing.wav", "Medias/missing.wav"},
  };
  EXPECT_EQ(media_whitelist(s.project), expected);
}

TEST(AssetWhitelist, LookupResolvesBesideTheShowAndOpensNothing) {
  ShowWithMedia s;
  // Another folder holding the same relative names: a lookup resolving against the
  // working folder would find them there.
  TempFolder elsewhere("assets-cwd");
  fs::create_directories(elsewhere / "Medias");
  for (const char* name : {"Medias/missing.wav", "Medias/tone.wav", "secret.txt"}) write_file(elsewhere / name, "x");
  WorkingFolder cwd(elsewhere.path());

  const MediaWhitelist whitelist = media_whitelist(s.project);
  const fs::path folder = s.show.path();
  struct Case {
    std::string requested;
    MediaVerdict verdict;
    std::string project_path;  // when served
    fs::path local;            // when served
  };
  const std::string clip = (s.show / "Medias/clip.mp4").string();
  const std::vector<Case> cases = {
      {"Medias/tone.wav", MediaVerdict::Served, "Medias/tone.wav", folder / "Medias/tone.wav"},
      {"./Medias//tone.wav/", MediaVerdict::Served, "Medias/tone.wav", folder / "Medias/tone.wav"},
      {"x/y/../../Medias/tone.wav", MediaVerdict::Served, "Medias/tone.wav", folder / "Medias/tone.wav"},
      {clip, MediaVerdict::Served, clip, clip},
      // The absolute media named from the show's folder, as snapshots send it.
      {"Medias/clip.mp4", MediaVerdict::Served, "Medias/clip.mp4", clip},
      {"Medias/./clip.mp4", MediaVerdict::Served, "Medias/clip.mp4", clip},
      {"Medias/pic.png", MediaVerdict::Served, "Medias/pic.png", folder / "Medias/pic.png"},
      {"Medias/deep.wav", MediaVerdict::Served, "Medias/deep.wav", folder / "Medias/deep.wav"},
      {"Medias/./twice.wav", MediaVerdict::Served, "Medias//twice.wav", folder / "Medias/twice.wav"},
      // Outside the show.
      {"", MediaVerdict::NotInShow, "", ""},
      {"medias/tone.wav", MediaVerdict::NotInShow, "", ""},
      {"../Medias/tone.wav", MediaVerdict::NotInShow, "", ""},
      {"Medias/../../secret.txt", MediaVerdict::NotInShow, "", ""},
      {"secret.txt", MediaVerdict::NotInShow, "", ""},
      {(s.show / "secret.txt").string(), MediaVerdict::NotInShow, "", ""},
      {"/etc/passwd", MediaVerdict::NotInShow, "", ""},
      {ShowWithMedia::STREAM_URL, MediaVerdict::NotInShow, "", ""},
      {(s.show / "Medias/stream.mp4").string(), MediaVerdict::NotInShow, "", ""},
      {"Medias/stream.mp4", MediaVerdict::NotInShow, "", ""},
      {ShowWithMedia::HTTP_URL, MediaVerdict::NotInShow, "", ""},
      // Cues of the show, but no regular file beside it.
      {"Medias/un dossier.wav", MediaVerdict::NotOnDisk, "", ""},
      {"Medias/fifo.wav", MediaVerdict::NotOnDisk, "", ""},
      {"Medias/missing.wav", MediaVerdict::NotOnDisk, "", ""},
  };
  // Off the test's thread: a lookup that opened the FIFO would block there.
  auto looked = std::async(std::launch::async, [&] {
    std::vector<MediaLookup> found;
    for (const Case& c : cases) {
      found.push_back(look_up_media(whitelist, c.requested, folder));
      // The request's own walk of the show gives the same answer.
      found.push_back(look_up_media(s.project, c.requested, folder));
    }
    return found;
  });
  if (looked.wait_for(20s) != std::future_status::ready) {
    // Let a reader blocked on the FIFO go, then fail.
    const int unblock = ::open((s.show / "Medias/fifo.wav").c_str(), O_WRONLY | O_NONBLOCK);
    if (unblock >= 0) ::close(unblock);
    FAIL() << "the lookup blocked: it opened the FIFO";
  }
  const std::vector<MediaLookup> found = looked.get();
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Case& c = cases[i / 2];
    const char* how = i % 2 == 0 ? " (whitelist)" : " (walk)";
    EXPECT_EQ(found[i].verdict, c.verdict) << c.requested << how;
    if (c.verdict != MediaVerdict::Served) continue;
    EXPECT_EQ(found[i].media.project_path, c.project_path) << c.requested << how;
    EXPECT_EQ(fs::path(found[i].media.local_path), c.local) << c.requested << how;
    EXPECT_EQ(found[i].media.stamp.size, std::string("not really media").size()) << c.requested << how;
  }
  // A show never saved has no folder: its relative paths are not served, even where
  // the working folder holds such a file; its absolute ones are.
  EXPECT_EQ(look_up_media(s.project, "Medias/tone.wav", fs::path()).verdict, MediaVerdict::NotOnDisk);
  EXPECT_EQ(look_up_media(s.project, clip, fs::path()).verdict, MediaVerdict::Served);
  // No reader ever held the FIFO open: a writer finds nobody at the other end.
  const int writer = ::open((s.show / "Medias/fifo.wav").c_str(), O_WRONLY | O_NONBLOCK);
  const int why = errno;
  EXPECT_LT(writer, 0);
  EXPECT_EQ(why, ENXIO);
  if (writer >= 0) ::close(writer);
}

// ---------------------------------------------------------------------------------------
// First frame

void run_ffmpeg(const std::string& arguments) {
  const std::string command = "ffmpeg -nostdin -v error -y " + arguments;
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg a échoué : " + command);
}

struct PatternClip {
  int width;
  int height;
  const char* codec;
};

void PrintTo(const PatternClip& clip, std::ostream* out) { *out << clip.width << "x" << clip.height; }

// Odd source width (4:4:4, which H.264 allows at odd sizes), and an odd picture width
// (161: lines of 483 bytes, not a multiple of 4).
class FirstFrame : public ::testing::TestWithParam<PatternClip> {};

TEST_P(FirstFrame, MatchesFfmpegsOwnRenderingOfTheFirstFrame) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  const PatternClip clip = GetParam();
  TempFolder dir("assets-frame");
  const fs::path video = dir / "pattern.mp4";
  run_ffmpeg(fmt::format("-f lavfi -i testsrc=size={}x{}:rate=25:duration=1 -c:v libx264 {} \"{}\"", clip.width,
                         clip.height, clip.codec, video.string()));

  const QByteArray jpeg = first_frame_jpeg(video.string());
  ASSERT_FALSE(jpeg.isEmpty());
  QImage picture;
  ASSERT_TRUE(picture.loadFromData(jpeg, "JPG"));
  const int width = static_cast<int>(std::lround(clip.width * 120.0 / clip.height));
  ASSERT_EQ(picture.height(), 120);
  ASSERT_EQ(picture.width(), width);

  // ffmpeg's own rendering of the same first frame at the same size.
  const fs::path raw = dir / "first.rgb";
  run_ffmpeg(fmt::format("-i \"{}\" -frames:v 1 -vf scale={}:120:flags=bilinear -f rawvideo -pix_fmt rgb24 \"{}\"",
                         video.string(), width, raw.string()));
  const std::string reference = read_file(raw);
  constexpr int FLAT = 8;
  ASSERT_EQ(reference.size(), static_cast<std::size_t>(width) * 120 * 3);
  const auto ref = [&](int x, int y, int c) {
    return static_cast<int>(static_cast<unsigned char>(reference[(static_cast<std::size_t>(y) * width + x) * 3 + c]));
  };
  // Points in flat areas of the pattern (JPEG smears edges over its 16 × 16 blocks of
  // colour): no channel varies by more than 6 over the 17 × 17 pixels around them.
  const auto flat = [&](int x, int y) {
    for (int c = 0; c < 3; ++c) {
      int lo = 255, hi = 0;
      for (int dy = -FLAT; dy <= FLAT; ++dy) {
        for (int dx = -FLAT; dx <= FLAT; ++dx) {
          lo = std::min(lo, ref(x + dx, y + dy, c));
          hi = std::max(hi, ref(x + dx, y + dy, c));
        }
      }
      if (hi - lo > 6) return false;
    }
    return true;
  };
  int compared = 0;
  for (int y = FLAT; y < 120 - FLAT; y += 7) {
    for (int x = FLAT; x < width - FLAT; x += 7) {
      if (!flat(x, y)) continue;
      ++compared;
      const QRgb got = picture.pixel(x, y);
      const int mine[3] = {qRed(got), qGreen(got), qBlue(got)};
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(mine[c], ref(x, y, c), 16) << "at " << x << "," << y << " channel " << c;
      }
    }
  }
  // The colour bars alone give dozens of flat points.
  EXPECT_GE(compared, 20);
}

INSTANTIATE_TEST_SUITE_P(PatternClips, FirstFrame,
                         ::testing::Values(PatternClip{321, 241, "-pix_fmt yuv444p -crf 10"},
                                           PatternClip{322, 240, "-pix_fmt yuv420p -crf 10"}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

TEST(FirstFrameErrors, AnAudioOnlyFileHasNoVideoStream) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  TempFolder dir("assets-frame");
  const fs::path sound = make_tone(dir, "sound.mp4", 48000, 2, "-c:a aac");
  try {
    first_frame_jpeg(sound.string());
    FAIL() << "a picture from a file without video";
  } catch (const FirstFrameError& e) {
    EXPECT_STREQ(e.what(), NO_VIDEO_STREAM_TEXT);
  }
}

// What the pool publishes, computed for real: the show's text as "path", never the
// local file's, peaks rounded as the peak computation's own values.
TEST(AssetPool, ComputedAssetsCarryTheShowsPath) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  TempFolder dir("assets-real");
  const fs::path wav = make_tone(dir, "tone.wav", 48000, 1, "-c:a pcm_s16le", 1.0);
  const fs::path video = dir / "clip.mp4";
  run_ffmpeg(fmt::format("-f lavfi -i testsrc=size=320x240:rate=25:duration=1 -c:v libx264 -pix_fmt yuv420p \"{}\"",
                         video.string()));
  const std::atomic<bool> stop{false};

  const ServedMedia sound{"Medias/tone.wav", wav.string(), {}};
  const Json waveform = AssetService::compute_asset(ASSET_WAVEFORM, sound, stop);
  const media_info::Peaks peaks = media_info::compute_peaks(wav.string());
  ASSERT_TRUE(waveform.is_object());
  EXPECT_EQ(waveform["kind"], "waveform");
  EXPECT_EQ(waveform["path"], "Medias/tone.wav");
  EXPECT_DOUBLE_EQ(waveform["duration"].get<double>(), peaks.duration);
  ASSERT_EQ(waveform["peaks"].size(), peaks.values->size());
  double loudest = 0.0;
  for (std::size_t i = 0; i < peaks.values->size(); ++i) {
    const double mine = waveform["peaks"][i].get<double>();
    EXPECT_NEAR(mine, (*peaks.values)[i], 0.0005 + 1e-6) << i;
    EXPECT_DOUBLE_EQ(mine, std::round(mine * 1000.0) / 1000.0) << i;
    loudest = std::max(loudest, mine);
  }
  EXPECT_DOUBLE_EQ(loudest, 1.0);  // the loudest stretch

  const ServedMedia clip{"Medias/clip.mp4", video.string(), {}};
  const Json thumb = AssetService::compute_asset(ASSET_THUMB, clip, stop);
  ASSERT_TRUE(thumb.is_object());
  EXPECT_EQ(thumb["path"], "Medias/clip.mp4");
  QImage picture;
  ASSERT_TRUE(picture.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(thumb["jpeg_b64"].get<std::string>())), "JPG"));
  EXPECT_EQ(picture.size(), QSize(160, 120));
  EXPECT_TRUE(AssetService::compute_asset("peaks", clip, stop).is_null());
}

// ---------------------------------------------------------------------------------------
// The pool

// What the injected computation saw: calls, how many ran at once, and the gate the
// test opens; a computation waits at the gate until it opens or the pool stops.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  int calls = 0;
  int now = 0;
  int most = 0;
  int stopped = 0;  // computations that saw the stop flag
  std::string throw_text;

  void let_through() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    changed.notify_all();
  }

  AssetService::Compute compute() {
    return [this](const std::string& kind, const ServedMedia& media, const std::atomic<bool>& stop) -> Json {
      std::unique_lock lock(mutex);
      ++calls;
      most = std::max(most, ++now);
      changed.notify_all();
      while (!open && !stop) changed.wait_for(lock, 5ms);
      --now;
      if (stop) ++stopped;
      if (!throw_text.empty()) throw std::runtime_error(throw_text);
      if (kind == "null") return nullptr;
      return Json{{"kind", kind}, {"path", media.project_path}};
    };
  }
};

struct Published {
  std::mutex mutex;
  std::vector<Json> assets;
  AssetService::Publish publish() {
    return [this](const Json& asset) {
      std::lock_guard lock(mutex);
      assets.push_back(asset);
    };
  }
  std::size_t count() {
    std::lock_guard lock(mutex);
    return assets.size();
  }
};

ServedMedia media_at(const std::string& path, std::int64_t mtime_ns = 1) {
  return ServedMedia{path, "/show/" + path, media_info::FileStamp{1000, mtime_ns}};
}

TEST(AssetPool, OnePairComputesOnceAndIsKeptWhileItsFileStaysTheSame) {
  Gate gate;
  Published out;
  AssetService pool(out.publish(), gate.compute());
  EXPECT_EQ(pool.request(ASSET_WAVEFORM, media_at("a.wav")), AssetService::Answer::Queued);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(pool.request(ASSET_WAVEFORM, media_at("a.wav")), AssetService::Answer::AlreadyDue);
  }
  // The other kind of the same path is its own pair.
  EXPECT_EQ(pool.request(ASSET_THUMB, media_at("a.wav")), AssetService::Answer::Queued);
  gate.let_through();
  ASSERT_TRUE(pump_until([&] { return pool.idle() && out.count() == 2; }));
  EXPECT_EQ(pool.computed(ASSET_WAVEFORM, "a.wav"), 1);
  EXPECT_EQ(pool.computed(ASSET_THUMB, "a.wav"), 1);

  // Kept: published again within the call, nothing computed.
  EXPECT_EQ(pool.request(ASSET_WAVEFORM, media_at("a.wav")), AssetService::Answer::FromCache);
  EXPECT_EQ(out.count(), 3u);
  EXPECT_EQ(out.assets.back(), (Json{{"kind", "waveform"}, {"path", "a.wav"}}));
  // The file changed: computed again.
  EXPECT_EQ(pool.request(ASSET_WAVEFORM, media_at("a.wav", 2)), AssetService::Answer::Queued);
  ASSERT_TRUE(pump_until([&] { return pool.idle() && out.count() == 4; }));
  EXPECT_EQ(pool.computed(ASSET_WAVEFORM, "a.wav"), 2);
  EXPECT_EQ(pool.request(ASSET_WAVEFORM, media_at("a.wav", 2)), AssetService::Answer::FromCache);
  EXPECT_EQ(gate.calls, 3);
}

TEST(AssetPool, NeverMoreThanTwoComputationsAtOnce) {
  Gate gate;
  Published out;
  AssetService pool(out.publish(), gate.compute());
  for (int i = 0; i < 5; ++i) {
    for (const char* kind : {ASSET_WAVEFORM, ASSET_THUMB}) {
      EXPECT_EQ(pool.request(kind, media_at(fmt::format("m{}.mp4", i))), AssetService::Answer::Queued);
    }
  }
  ASSERT_TRUE(pump_until([&] { return pool.running() == 2; }));
  // Time for a third worker to start if the pool had one.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(pool.running(), 2);
  gate.let_through();
  ASSERT_TRUE(pump_until([&] { return pool.idle() && out.count() == 10; }));
  EXPECT_EQ(pool.most_running(), 2);
  EXPECT_EQ(gate.most, 2);  // as the computations themselves saw it
  EXPECT_EQ(gate.calls, 10);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pool.computed(ASSET_WAVEFORM, fmt::format("m{}.mp4", i)), 1);
    EXPECT_EQ(pool.computed(ASSET_THUMB, fmt::format("m{}.mp4", i)), 1);
  }
}

TEST(AssetPool, UnknownKindsAndFailedComputationsPublishNothing) {
  LogCapture log;
  Published out;
  {
    Gate gate;
    gate.open = true;
    AssetService pool(out.publish(), gate.compute());
    for (const char* kind : {"", "peaks", "Waveform", "thumb "}) {
      EXPECT_EQ(pool.request(kind, media_at("a.wav")), AssetService::Answer::UnknownKind) << kind;
    }
    EXPECT_TRUE(pool.idle());
    EXPECT_EQ(gate.calls, 0);
  }
  {
    // A computation that throws: logged with the component's text, nothing kept.
    Gate gate;
    gate.open = true;
    gate.throw_text = "décodeur en panne";
    AssetService pool(out.publish(), gate.compute());
    EXPECT_EQ(pool.request(ASSET_THUMB, media_at("b.mp4")), AssetService::Answer::Queued);
    ASSERT_TRUE(pump_until([&] { return pool.idle(); }));
    EXPECT_NE(log.text().find("[cowork] asset thumb impossible : décodeur en panne"), std::string::npos) << log.text();
    EXPECT_EQ(pool.request(ASSET_THUMB, media_at("b.mp4")), AssetService::Answer::Queued);
    ASSERT_TRUE(pump_until([&] { return pool.idle(); }));
    EXPECT_EQ(gate.calls, 2);
  }
  if (have_ffmpeg()) {
    // The real computation of a thumbnail for a file without video.
    TempFolder dir("assets-pool");
    const fs::path sound = make_tone(dir, "sound.mp4", 48000, 2, "-c:a aac");
    AssetService pool(out.publish());
    const auto stamp = media_info::regular_file_stamp(sound.string());
    ASSERT_TRUE(stamp);
    EXPECT_EQ(pool.request(ASSET_THUMB, ServedMedia{"sound.mp4", sound.string(), *stamp}),
              AssetService::Answer::Queued);
    ASSERT_TRUE(pump_until([&] { return pool.idle(); }, 30.0));
    EXPECT_NE(log.text().find(std::string("[cowork] asset thumb impossible : ") + NO_VIDEO_STREAM_TEXT),
              std::string::npos)
        << log.text();
  } else if (testing::on_ci()) {
    ADD_FAILURE() << testing::no_program("ffmpeg", "ffmpeg") << ", on a CI run: its install step must bring it";
  }
  {
    // No frame: nothing published, nothing logged.
    Gate gate;
    gate.open = true;
    AssetService pool(out.publish(), [&gate](const std::string&, const ServedMedia& media,
                                             const std::atomic<bool>& stop) {
      return gate.compute()("null", media, stop);
    });
    const std::string before = log.text();
    EXPECT_EQ(pool.request(ASSET_THUMB, media_at("c.mp4")), AssetService::Answer::Queued);
    ASSERT_TRUE(pump_until([&] { return pool.idle(); }));
    EXPECT_EQ(log.text(), before);
  }
  EXPECT_EQ(out.count(), 0u);
}

TEST(AssetPool, DestructionBreaksOffRunningWorkAndDropsWaitingWork) {
  Gate gate;  // never opened
  Published out;
  auto pool = std::make_unique<AssetService>(out.publish(), gate.compute());
  for (int i = 0; i < 6; ++i) pool->request(ASSET_THUMB, media_at(fmt::format("m{}.mp4", i)));
  ASSERT_TRUE(pump_until([&] { return pool->running() == 2; }));
  auto destroyed = std::async(std::launch::async, [&] { pool.reset(); });
  if (destroyed.wait_for(20s) != std::future_status::ready) {
    gate.let_through();
    destroyed.wait();
    FAIL() << "the destructor waited for the computations to end on their own";
  }
  EXPECT_EQ(gate.calls, 2);    // the four waiting were dropped
  EXPECT_EQ(gate.stopped, 2);  // the two running saw the stop flag
  EXPECT_EQ(out.count(), 0u);
}

// ---------------------------------------------------------------------------------------
// What a collaborator accepts

QByteArray picture_bytes(int width, int height, const char* format) {
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(QColor(200, 40, 90));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format, 85)) throw std::runtime_error("image non écrite");
  return bytes;
}

Json thumb_of(const QByteArray& bytes) {
  return Json{{"type", "asset"}, {"kind", "thumb"}, {"path", "Medias/clip.mp4"},
              {"jpeg_b64", bytes.toBase64().toStdString()}};
}

Json waveform_of(Json peaks, std::optional<Json> duration = 12.5) {
  Json asset{{"type", "asset"}, {"kind", "waveform"}, {"path", "Medias/a.wav"}, {"peaks", std::move(peaks)}};
  if (duration) asset["duration"] = *duration;
  return asset;
}

TEST(ReceivedAsset, OnlyWellFormedAssetsAreStored) {
  const QByteArray jpeg = picture_bytes(160, 120, "JPG");
  enum Outcome { Stored, Refused, Nothing };  // Refused: with a reason; Nothing: silently
  struct Case {
    const char* label;
    Json asset;
    Outcome outcome;
  };
  const Json many = Json(std::vector<double>(media_info::N_PICS + 1, 0.5));
  const Json most = Json(std::vector<double>(media_info::N_PICS, 0.5));
  const std::vector<Case> cases = {
      {"good waveform", waveform_of({0.0, 0.25, 1.0}), Stored},
      {"4000 peaks", waveform_of(most), Stored},
      {"missing duration", waveform_of({0.5}, std::nullopt), Stored},
      {"peaks as text", waveform_of("0.1,0.2"), Refused},
      {"a peak as text", waveform_of({0.1, "0.2"}), Refused},
      {"a peak above 1", waveform_of({0.1, 1.001}), Refused},
      {"a negative peak", waveform_of({-0.1}), Refused},
      {"a huge peak", waveform_of({1e308}), Refused},
      {"negative duration", waveform_of({0.5}, -1.0), Refused},
      {"textual duration", waveform_of({0.5}, "12.5"), Refused},
      {"4001 peaks", waveform_of(many), Refused},
      {"empty peaks", waveform_of(Json::array()), Nothing},
      {"waveform without path", Json{{"kind", "waveform"}, {"peaks", {0.5}}}, Nothing},
      {"good thumbnail", thumb_of(jpeg), Stored},
      {"widest thumbnail", thumb_of(picture_bytes(2048, 120, "JPG")), Stored},
      {"invalid Base64", Json{{"kind", "thumb"}, {"path", "a.mp4"}, {"jpeg_b64", "/9j/4A@@"}}, Refused},
      {"Base64 without padding", Json{{"kind", "thumb"}, {"path", "a.mp4"}, {"jpeg_b64", "/9j/4A"}}, Refused},
      {"Base64 over 512 KiB",
       Json{{"kind", "thumb"}, {"path", "a.mp4"}, {"jpeg_b64", std::string(MAX_THUMB_B64 + 4, 'A')}}, Refused},
      {"truncated JPEG", thumb_of(jpeg.left(jpeg.size() / 2)), Refused},
      {"PNG", thumb_of(picture_bytes(160, 120, "PNG")), Refused},
      {"JPEG 2049 wide", thumb_of(picture_bytes(2049, 10, "JPG")), Refused},
      {"JPEG 121 high", thumb_of(picture_bytes(100, 121, "JPG")), Refused},
      {"thumbnail without path", Json{{"kind", "thumb"}, {"jpeg_b64", jpeg.toBase64().toStdString()}}, Nothing},
  };
  for (const Case& c : cases) {
    std::string why = "not cleared";
    bool stored = false;
    if (c.asset["kind"] == "waveform") {
      const std::optional<ReceivedWaveform> got = read_waveform_asset(c.asset, why);
      stored = got.has_value();
      if (got) {
        EXPECT_EQ(got->path, "Medias/a.wav") << c.label;
        ASSERT_EQ(got->peaks.size(), c.asset["peaks"].size()) << c.label;
        for (std::size_t i = 0; i < got->peaks.size(); ++i) {
          EXPECT_FLOAT_EQ(got->peaks[i], c.asset["peaks"][i].get<float>()) << c.label;
        }
        EXPECT_DOUBLE_EQ(got->duration, c.asset.contains("duration") ? 12.5 : 0.0) << c.label;
      }
    } else {
      QImage picture;
      stored = read_thumbnail_asset(c.asset, picture, why);
      EXPECT_EQ(picture.isNull(), !stored) << c.label;
      if (stored) {
        EXPECT_EQ(picture.height(), 120) << c.label;
        EXPECT_GT(picture.pixelColor(picture.width() / 2, 60).red(), 150) << c.label;
      }
    }
    EXPECT_EQ(stored, c.outcome == Stored) << c.label;
    EXPECT_EQ(why.empty(), c.outcome != Refused) << c.label << ": " << why;
  }
  std::string why;
  QImage picture;
  read_thumbnail_asset(Json{{"kind", "thumb"}, {"path", "a.mp4"}, {"jpeg_b64", "/9j/4A@@"}}, picture, why);
  EXPECT_EQ(why, BAD_BASE64_TEXT);
}

// Numbers JSON cannot hold end the message at the client link's own reading, before
// any asset check (the link logs and drops what does not parse).
TEST(ReceivedAsset, OutOfRangeNumbersDoNotParse) {
  for (const char* number : {"1e400", "-1e400", "NaN", "nan", "Infinity", "-Infinity"}) {
    const std::string text =
        fmt::format(R"({{"type":"asset","kind":"waveform","path":"a.wav","duration":1.0,"peaks":[0.5,{}]}})", number);
    EXPECT_THROW(parse_json(text, MAX_SHOW_JSON_VALUES), JsonSyntaxError) << number;
  }
  const Json fine = parse_json(R"({"type":"asset","kind":"waveform","path":"a.wav","peaks":[0.5,1.0]})");
  EXPECT_EQ(fine["peaks"].size(), 2u);
}

}  // namespace
}  // namespace tvx::testing
