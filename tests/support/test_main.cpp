// Test entry: the settings of the process live in a fresh temporary folder, so that
// no test ever reads or writes the user's own settings, and secrets are protected by
// the system's store as in the program. Built with TVX_TEST_QT_APP for the modules
// that use Qt: a QCoreApplication then runs on the main thread, which serves as the
// GUI thread (tests pump its events while they wait), after the process was prepared
// as the program prepares it; a program that ends up on another media back-end than
// the program's fails.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#ifdef TVX_TEST_WIDGETS_APP
#include <QApplication>
#include <QLocale>
#elif defined(TVX_TEST_QT_APP)
#include <QCoreApplication>
#include <QLocale>
#endif

#include "core/gui_thread.h"
#include "core/logging.h"
#include "support/log_capture.h"
#include "platform/secret_store_linux.h"

#if defined(TVX_TEST_WIDGETS_APP) || defined(TVX_TEST_QT_APP)
#include "entry/process_setup.h"
#include "support/media_backend.h"

namespace {

// After the last test: any media back-end Qt loaded is the program's.
class MediaBackendCheck : public ::testing::Environment {
 public:
  void TearDown() override {
    for (const std::string& name : tvx::testing::loaded_media_backends()) {
      EXPECT_EQ(name, "libffmpegmediaplugin.so") << "Qt Multimedia played through another back-end than the program's";
    }
  }
};

}  // namespace
#endif

int main(int argc, char** argv) {
  // The user's locale, as the program gets it from QApplication, for every test program:
  // under LC_ALL=fr_FR.UTF-8 a number written or read through it gets a decimal comma.
  std::setlocale(LC_ALL, "");
  // The entry's thread is the GUI thread; a GUI-only call from elsewhere aborts the test.
  tvx::record_gui_thread(tvx::GuiThreadViolation::Abort);
  // The logger exists before any test starts a thread, as in the program.
  tvx::init_logging();
  tvx::install_capture_point();
  std::string folder = (std::filesystem::temp_directory_path() / "tvx-tests-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 2;
  setenv("TVX_DATA_DIR", folder.c_str(), 1);
  tvx::platform::install_secret_store();
#if defined(TVX_TEST_WIDGETS_APP) || defined(TVX_TEST_QT_APP)
  // The program's own preparation, with the media back-end it chooses by default,
  // whatever the machine has or the caller's environment says.
  unsetenv("QT_MEDIA_BACKEND");
  tvx::entry::prepare_process();
#endif
#ifdef TVX_TEST_WIDGETS_APP
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
#elif defined(TVX_TEST_QT_APP)
  QCoreApplication app(argc, argv);
#endif
#if defined(TVX_TEST_WIDGETS_APP) || defined(TVX_TEST_QT_APP)
  // As the program sets it at start-up: Qt's own number texts (spin boxes) take a
  // decimal point on a French machine too; the C locale above stays the user's.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
#endif
  ::testing::InitGoogleTest(&argc, argv);
#if defined(TVX_TEST_WIDGETS_APP) || defined(TVX_TEST_QT_APP)
  ::testing::AddGlobalTestEnvironment(new MediaBackendCheck);
#endif
  const int result = RUN_ALL_TESTS();
#if defined(TVX_TEST_WIDGETS_APP) || defined(TVX_TEST_QT_APP)
  // As the program does before its application object goes: hand-overs still queued
  // (a player's deferred window release) run now rather than under Qt's teardown lock.
  for (int pass = 0; pass < 3; ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
#endif
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return result;
}
