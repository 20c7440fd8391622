// The cue table over a real show session whose media reader is the test's: a file
// dropped on the table is read off the GUI thread, and a reader that does not return
// (a stalled network share) never holds the table nor piles up readings; its verdict
// marks the row when it comes.
#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include <gtest/gtest.h>

#include "core/models/cue_media.h"
#include "core/settings.h"
#include "media_info/media_probe.h"
#include "session/show_edits.h"
#include "session/show_session.h"
#include "support/event_pump.h"
// GCC 12 sees uninitialised texts in the script's optional names here (its false
// warning on optionals of Qt strings); nothing of it runs in this test.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "support/scripted_show_prompts.h"
#pragma GCC diagnostic pop
#include "support/test_files.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/cue_table/cue_table_drops.h"
#include "ui/toolkit/file_check_text.h"

namespace tvx::ui {
namespace {

// A reader held at its gate until the test opens it; shared, since the probing thread
// may still hold it when the test ends.
struct HeldReader {
  std::mutex mutex;
  std::condition_variable opened_cv;
  bool opened = false;
  std::atomic<int> entered{0};

  media_info::HeaderReading read() {
    ++entered;
    std::unique_lock lock(mutex);
    // Bounded, so that a reader wrongly run on the GUI thread fails the test, not hangs it.
    opened_cv.wait_for(lock, std::chrono::seconds(20), [this] { return opened; });
    return {FileCheck::MISSING, 0.0};
  }
  void open() {
    {
      std::lock_guard lock(mutex);
      opened = true;
    }
    opened_cv.notify_all();
  }
};

TEST(CueTableFileCheck, ADroppedFileOnAStalledShareNeverHoldsTheTable) {
  Settings::get().autosave_enabled = false;
  Settings::get().osc_server_enabled = false;
  auto reader = std::make_shared<HeldReader>();
  test::ScriptedShowPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  SessionServices services(prompts, Settings::get());
  services.assets = assets.path();
  services.read_media_header = [reader](const std::string&, CueType) { return reader->read(); };
  auto session = std::make_unique<ShowSession>(std::move(services));
  CueListWidget table(session->cuelist());
  table.attach(*session);
  // As the main window does: the table is rebuilt when the session hears of files.
  Subscription rebuild = session->on_media_lengths([&table] { table.refresh(); });

  ASSERT_EQ(drop_media_files(table, {{QStringLiteral("/stalled/share/take.wav"), CueType::AUDIO}}, -1), 1);
  ASSERT_TRUE(tvx::testing::pump_until([&] { return reader->entered.load() == 1; }));
  // The reader is stuck: the GUI thread still turns, rebuilds and shows the row unmarked.
  bool turned = false;
  QTimer::singleShot(0, [&turned] { turned = true; });
  ASSERT_TRUE(tvx::testing::pump_until([&] { return turned; }));
  table.refresh();
  ASSERT_EQ(table.rowCount(), 1);
  EXPECT_EQ(table.item(0, 3)->text(), QStringLiteral("take"));

  // Edits meanwhile (a fader dragged) wait as one more reading, not one each.
  const CuePtr take = session->cuelist()->cues.at(0);
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(session->edits().change_cue(take->id, [](Cue&) {}));

  reader->open();
  EXPECT_TRUE(tvx::testing::pump_until([&] { return table.item(0, 3)->text() == QStringLiteral("▲ take"); }));
  EXPECT_EQ(table.item(0, 3)->toolTip(), file_check_text(FileCheck::MISSING));
  // Read after everything queued before it: once it is known, the count is final.
  auto last = std::static_pointer_cast<AudioCue>(create_cue(CueType::AUDIO));
  last->file_path = "/stalled/share/last.wav";
  session->check_media_files({last});
  ASSERT_TRUE(tvx::testing::pump_until([&] { return current_file_check(*last) == FileCheck::MISSING; }));
  EXPECT_EQ(reader->entered.load(), 3);
  rebuild.reset();
  session.reset();
}

}  // namespace
}  // namespace tvx::ui
