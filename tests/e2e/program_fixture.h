// The real program under an X server, as the end-to-end tests start it: a fresh home
// and data folder, the main and start windows found, screenshots kept in
// $TVX_UI_ARTEFACTS_DIR. Skips without $DISPLAY; scripts/test.sh runs it under Xvfb.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/x11_driver.h"

namespace tvx {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int START_WIDTH = 780;
constexpr int START_HEIGHT = 560;
constexpr int MAIN_WIDTH = 1280;
constexpr int MAIN_HEIGHT = 750;
// The GO button and the first row of the cue table (under the active-media panel),
// from the main window's corner.
constexpr int GO_X = 74;
constexpr int GO_Y = 72;
constexpr int FIRST_ROW_Y = 387;
// From the main window's corner: the title bar's "Fichier" button, the first kind
// button of the cue toolbar (AUDIO), and an empty spot below the cue table.
constexpr int FILE_X = 115;
constexpr int FILE_Y = 17;
constexpr int ADD_AUDIO_X = 92;
constexpr int ADD_AUDIO_Y = 139;
constexpr int REST_X = 640;
constexpr int REST_Y = 660;
// The Quit button, from the start window's top-left corner: the foot of its left column.
constexpr int QUIT_X = 150;
constexpr int QUIT_Y = 508;

// One more run of the program beside the fixture's own: its own home and data folder
// (so its settings, logs and identity are its own), its standard output and errors in
// one file kept with the screenshots.
struct ProgramInstance {
  std::string name;
  fs::path home;
  fs::path output;
  QProcess process;

  std::int64_t pid() const { return process.processId(); }

  // Whether a line of the run's log holds `text`, polled until `timeout`.
  bool wait_log(const std::string& text, std::chrono::milliseconds timeout) const {
    for (auto until = std::chrono::steady_clock::now() + timeout;;) {
      std::error_code ignored;
      for (const auto& entry : fs::directory_iterator(home / "data" / "Torvaline" / "logs", ignored)) {
        if (!entry.path().filename().string().starts_with("tvx_")) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
          if (line.find(text) != std::string::npos) return true;
        }
      }
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(100ms);
    }
  }
};

class XvfbProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X server ($DISPLAY)";
    ASSERT_TRUE(driver_.connected()) << "the X server " << display << " does not answer";
    home_ = fs::temp_directory_path() / ("tvx-e2e-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_ / "data");
  }
  void TearDown() override {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
    for (auto& instance : instances_) {
      if (instance->process.state() == QProcess::NotRunning) continue;
      instance->process.kill();
      instance->process.waitForFinished(5000);
    }
    if (wm_ > 0) {
      ::kill(wm_, SIGTERM);
      ::waitpid(wm_, nullptr, 0);
      wm_ = 0;
    }
    std::error_code ignored;
    if (HasFailure()) {
      keep_logs(home_, "");
      for (const auto& instance : instances_) keep_logs(instance->home, instance->name + "-");
    }
    instances_.clear();
    fs::remove_all(home_, ignored);
  }

  // A window manager runs on the display: the window its check names exists.
  static bool window_manager_runs() {
    return std::system("id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $5}'); "
                       "[ -n \"$id\" ] && xprop -id \"$id\" >/dev/null 2>&1") == 0;
  }

  // Openbox on this display until the test ends, once it manages the screen.
  bool start_window_manager() {
    wm_ = ::fork();
    if (wm_ == 0) {
      ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (wm_ < 0) return false;
    for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;) {
      if (window_manager_runs()) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // This build's program, or $TVX_E2E_PROGRAM: the same program built under a sanitizer
  // (scripts/test.sh runs the usage quit test so).
  static QString program_path() {
    const char* other = std::getenv("TVX_E2E_PROGRAM");
    return other && *other ? QString::fromLocal8Bit(other) : QStringLiteral(TVX_PROGRAM_PATH);
  }

  void start(const QStringList& arguments = {}, const QProcessEnvironment& extra = {}) {
    process_.setProcessEnvironment(environment(home_, extra));
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(program_path(), arguments);
    ASSERT_TRUE(process_.waitForStarted(10000));
  }

  // Another run of the program, named `name` in its home folder (under the test's) and
  // in its output file; it is killed at the test's end if still running. It works in
  // `working_folder`, or in the test program's own when none is given.
  ProgramInstance& start_instance(const std::string& name, const QStringList& arguments = {},
                                  const QProcessEnvironment& extra = {}, const fs::path& working_folder = {}) {
    auto& instance = *instances_.emplace_back(std::make_unique<ProgramInstance>());
    instance.name = name;
    instance.home = home_ / ("home-" + name);
    fs::create_directories(instance.home / "data");
    const char* folder = std::getenv("TVX_UI_ARTEFACTS_DIR");
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    instance.output = folder ? fs::path(folder) / (test + "-" + name + ".out") : instance.home / (name + ".out");
    fs::create_directories(instance.output.parent_path());
    instance.process.setProcessEnvironment(environment(instance.home, extra));
    instance.process.setProcessChannelMode(QProcess::MergedChannels);
    instance.process.setStandardOutputFile(QString::fromStdString(instance.output.string()));
    if (!working_folder.empty()) instance.process.setWorkingDirectory(QString::fromStdString(working_folder.string()));
    // Ends with the test program too, should that die before its TearDown: no program
    // left behind on the display and its port for the next test to find.
    instance.process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    instance.process.start(program_path(), arguments);
    EXPECT_TRUE(instance.process.waitForStarted(10000)) << name << " did not start";
    return instance;
  }

  // The program's environment with its own home and data folder, a fresh start
  // (no data folder or session from the caller's), under X, then `extra`.
  static QProcessEnvironment environment(const fs::path& home, const QProcessEnvironment& extra) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home.string()));
    env.insert("XDG_DATA_HOME", QString::fromStdString((home / "data").string()));
    env.remove("TVX_DATA_DIR");
    for (const QString& key : env.keys()) {
      if (key.startsWith("TVX_COWORK")) env.remove(key);
    }
    env.insert("QT_QPA_PLATFORM", "xcb");
    for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
    return env;
  }

  // The caps only a hang reaches: a loaded machine, or one building its font cache at
  // the first start, takes many seconds to show a window.
  test::X11Window wait_start_window() {
    auto window = driver_.wait_for_window("Torvaline", 120s, std::pair{START_WIDTH, START_HEIGHT});
    EXPECT_TRUE(window) << "the start window never showed";
    return window.value_or(test::X11Window{});
  }

  // The main window, once the show named on the command line is loaded into it (it is
  // shown first, then loaded: the title follows the file).
  test::X11Window wait_main_window(const std::string& title) {
    auto window = driver_.wait_for_window("Torvaline*", 120s, std::pair{MAIN_WIDTH, MAIN_HEIGHT});
    EXPECT_TRUE(window) << "the main window never showed";
    if (!window) return {};
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (driver_.title(*window) != title && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(driver_.title(*window), title);
    return *window;
  }

  void keep(const test::X11Window& window, const char* name) { keep(driver_.settled_image(window, 5s), name); }

  void keep(const QImage& shot, const char* name) {
    ASSERT_FALSE(shot.isNull());
    const char* folder = std::getenv("TVX_UI_ARTEFACTS_DIR");
    if (!folder) return;
    QDir().mkpath(QString::fromUtf8(folder));
    EXPECT_TRUE(shot.save(QDir(QString::fromUtf8(folder)).filePath(QString::fromUtf8(name))));
  }

  void quit_from(const test::X11Window& start_window) {
    driver_.click(start_window.x + QUIT_X, start_window.y + QUIT_Y);
    ASSERT_TRUE(process_.waitForFinished(15000)) << "the Quit button did not end the program";
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 0);
  }

  // The logs of a failed test's run kept in `home` go beside the screenshots.
  static void keep_logs(const fs::path& home, const std::string& prefix) {
    const char* folder = std::getenv("TVX_UI_ARTEFACTS_DIR");
    const fs::path logs = home / "data" / "Torvaline" / "logs";
    std::error_code ignored;
    if (!folder || !fs::is_directory(logs, ignored)) return;
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (const auto& entry : fs::directory_iterator(logs, ignored)) {
      fs::create_directories(folder, ignored);
      fs::copy_file(entry.path(), fs::path(folder) / (test + "-" + prefix + entry.path().filename().string()),
                    fs::copy_options::overwrite_existing, ignored);
    }
  }

  // The name the JACK server gave the program's client, from the run's log:
  // "Torvaline", or "Torvaline-01" and on while another process holds that name (the
  // program a developer runs beside the tests); empty until the program joined it.
  std::string jack_client() const { return jack_client_of(home_); }
  // The same for a run whose home is `home` (a start_instance's).
  static std::string jack_client_of(const fs::path& home) {
    static const std::string before = "[JACK] client « ";
    static const std::string after = " » sur le serveur";
    std::string name;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(home / "data" / "Torvaline" / "logs", ignored)) {
      if (!entry.path().filename().string().starts_with("tvx_")) continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        const auto start = line.find(before);
        const auto end = start == std::string::npos ? start : line.find(after, start + before.size());
        if (end != std::string::npos) name = line.substr(start + before.size(), end - start - before.size());
      }
    }
    return name;
  }

  // The run's log: its first record names the file itself.
  void expect_run_log() {
    const fs::path logs = home_ / "data" / "Torvaline" / "logs";
    bool found = false;
    for (const auto& entry : fs::directory_iterator(logs)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with("_fault.log") || !name.starts_with("tvx_")) continue;
      std::ifstream in(entry.path());
      std::string first;
      std::getline(in, first);
      EXPECT_NE(first.find("[INFO] [TVX] Log démarré : " + entry.path().string()), std::string::npos) << first;
      found = true;
    }
    EXPECT_TRUE(found) << "no log file in " << logs;
  }

  test::X11Driver driver_;
  pid_t wm_ = 0;  // the window manager started by the test, if any
  fs::path home_;
  QProcess process_;
  std::vector<std::unique_ptr<ProgramInstance>> instances_;  // start_instance's runs
};

}  // namespace tvx
