// The archive shown in the file manager: the call reaches a file manager on a real
// session bus, and without one the folder opens instead.
#include <atomic>
#include <thread>

#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include "platform/desktop_folders.h"
#include "private_bus.h"
#include "support/event_pump.h"

namespace tvx::platform {
namespace {

using testing::FileManagerListener;
using testing::PrivateBus;

struct RecordedRun {
  QString program;
  QStringList arguments;
  int count = 0;
};

// Reveals on a worker thread, as the export does, while the GUI thread serves the bus.
void reveal_from_worker(FreedesktopFolders& folders, const std::filesystem::path& file) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    folders.reveal(file);
    done = true;
  });
  EXPECT_TRUE(testing::pump_until([&] { return done.load(); }, 30.0));
  worker.join();
}

TEST(DiagnosticReveal, ShowItemsReachesTheFileManagerElseTheFolderOpens) {
  const PrivateBus bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
  const std::filesystem::path file = "/tmp/tvx diag/Torvaline_diagnostic_20250102_030405.zip";
  RecordedRun run;
  FreedesktopFolders::Options options;
  options.bus_address = bus.address();
  options.run = [&](const QString& program, const QStringList& arguments) {
    run = {program, arguments, run.count + 1};
  };
  FreedesktopFolders folders(options);

  {
    FileManagerListener listener(bus.address(), FreedesktopFolders::SERVICE, FreedesktopFolders::PATH);
    ASSERT_TRUE(listener.registered());
    reveal_from_worker(folders, file);
    const auto calls = listener.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].interface, "org.freedesktop.FileManager1");
    EXPECT_EQ(calls[0].member, "ShowItems");
    ASSERT_EQ(calls[0].arguments.size(), 2);
    EXPECT_EQ(calls[0].arguments[0].toStringList(),
              QStringList{"file:///tmp/tvx%20diag/Torvaline_diagnostic_20250102_030405.zip"});
    EXPECT_EQ(calls[0].arguments[1].toString(), "");
    EXPECT_EQ(run.count, 0) << "no folder opened when the file manager answered";
  }

  // Nobody owns the file manager's name any more: the folder opens, as an argument.
  reveal_from_worker(folders, file);
  EXPECT_EQ(run.count, 1);
  EXPECT_EQ(run.program, "xdg-open");
  EXPECT_EQ(run.arguments, QStringList{"/tmp/tvx diag"});
}

}  // namespace
}  // namespace tvx::platform
