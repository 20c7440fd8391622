// Media files checked in the background, seen in the real main window: a file chosen
// on a media page, or named by an opened show, that is missing, unreadable or of a
// format the program does not play marks its row and says why on the page, until a
// good file is there; and the length of a file chosen there shows in its row at once.
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_media.h"
#include "core/models/enum_values.h"
#include "core/project.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "session/show_session.h"
#include "support/audio_media.h"
#include "support/event_pump.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/toolkit/file_check_text.h"
#include "ui/toolkit/fmt_time.h"
#include "support/need_program.h"

namespace tvx::ui {
namespace {

class FileCheckInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    quiet_window_settings();
    register_media_pages();
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    services.panels.inspector = [this](ShowSession& session) { return make_inspector_panel(session, prompts); };
    window = open_show->open(std::move(services));
  }
  void TearDown() override {
    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  InspectorPanel& panel() const { return dynamic_cast<InspectorPanel&>(*window->layout()._inspector); }
  CueListWidget& table() const { return *window->layout()._cuelist_widget; }
  // The name cell of the cue's row, as the last rebuild left it.
  QTableWidgetItem* name_cell(const Cue& cue) const {
    for (std::size_t row = 0; row < table()._virtual_rows.size(); ++row)
      if (table()._virtual_rows[row].cue->id == cue.id) return table().item(static_cast<int>(row), 3);
    return nullptr;
  }
  // The row and the page say `reason` (none: no mark, no line).
  bool shows(const Cue& cue, const QString& reason, const char* line_field) const {
    const QTableWidgetItem* name = name_cell(cue);
    if (!name) return false;
    const bool row = reason.isEmpty() ? !name->text().startsWith(QStringLiteral("▲ ")) && name->toolTip().isEmpty()
                                      : name->text().startsWith(QStringLiteral("▲ ")) && name->toolTip() == reason;
    if (!line_field) return row;
    const auto* line = dynamic_cast<QLabel*>(panel().page_widget(line_field));
    return row && line && line->text() == reason && line->isHidden() == reason.isEmpty();
  }
  // What the row and the page show, for a failure's message.
  std::string describe(const Cue& cue, const char* line_field) const {
    const QTableWidgetItem* name = name_cell(cue);
    const auto* line = dynamic_cast<QLabel*>(panel().page_widget(line_field));
    return "verdict " + std::to_string(static_cast<int>(current_file_check(cue))) + ", row \"" +
           (name ? (name->text() + " | " + name->toolTip()).toStdString() : "none") + "\", line \"" +
           (line ? line->text().toStdString() + (line->isHidden() ? " (hidden)" : " (shown)") : "none") + "\"";
  }
  std::string make_still(const std::string& name) const {
    const std::string path = (dir / name).string();
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i color=c=red:s=16x16 -frames:v 1 \"" + path + "\"";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return path;
  }

  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  tvx::testing::TempFolder dir{"tvx-file-check"};
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
};

TEST_F(FileCheckInWindow, AChosenFileMarksTheRowAndThePageUntilAGoodOneIsChosen) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  std::filesystem::create_directory(dir / "folder.wav");
  tvx::testing::write_file(dir / "text.wav", "not a sound");
  const struct {
    CueType kind;
    const char* browse;
    const char* line;
    std::string good;
  } pages[] = {
      {CueType::AUDIO, "_audio_browse", "_audio_file_check",
       tvx::testing::make_tone(dir, "tone.wav", 48000, 2, "-c:a pcm_s16le").string()},
      {CueType::VIDEO, "_video_browse", "_video_file_check", tvx::testing::make_silent_video(dir, "clip.mp4").string()},
      {CueType::IMAGE, "_img_browse", "_img_file_check", make_still("still.png")},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(std::string(to_value(page.kind)));
    window->_add_cue(page.kind);
    const CuePtr cue = window->session().cuelist()->cues.back();
    if (auto* placed = dynamic_cast<PlacementFields*>(cue.get())) placed->surface_id = "s1";
    panel().load_cue(cue->id);
    auto* browse = dynamic_cast<QPushButton*>(panel().page_widget(page.browse));
    ASSERT_NE(browse, nullptr);
    const struct {
      std::string path;
      FileCheck check;
    } choices[] = {
        {(dir / "absent.wav").string(), FileCheck::MISSING},
        {(dir / "text.wav").string(), FileCheck::NOT_MEDIA},
        {(dir / "folder.wav").string(), FileCheck::UNREADABLE},
        {page.good, FileCheck::PLAYABLE},
    };
    for (const auto& choice : choices) {
      SCOPED_TRACE(choice.path);
      prompts.paths.push_back(QString::fromStdString(choice.path));
      browse->click();
      // Read off the GUI thread: the event loop brings the verdict to the row and the page.
      EXPECT_TRUE(tvx::testing::pump_until([&] {
        return current_file_check(*cue) == choice.check && shows(*cue, file_check_text(choice.check), page.line);
      })) << describe(*cue, page.line);
    }
  }
}

TEST_F(FileCheckInWindow, AShowOpenedWithAMissingFileMarksItsRowUntilTheFileComesBack) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  const auto tone = tvx::testing::make_tone(dir, "tone.wav", 48000, 2, "-c:a pcm_s16le");
  Project show;
  for (const auto& path : {dir / "gone.wav", tone}) {
    auto cue = std::static_pointer_cast<AudioCue>(create_cue(CueType::AUDIO));
    cue->file_path = path.string();
    cue->name = path.stem().string();
    show.cuelist().cues.push_back(cue);
  }
  show.save(dir / "show.tvx");
  window->_load_project(QString::fromStdString((dir / "show.tvx").string()));
  const CueVector cues = window->session().cuelist()->cues;
  ASSERT_EQ(cues.size(), 2u);
  const QString missing = file_check_text(FileCheck::MISSING);
  EXPECT_TRUE(tvx::testing::pump_until([&] {
    return shows(*cues[0], missing, nullptr) && current_file_check(*cues[1]) == FileCheck::PLAYABLE;
  }));
  EXPECT_EQ(name_cell(*cues[0])->text(), QStringLiteral("▲ gone"));
  EXPECT_TRUE(shows(*cues[1], QString(), nullptr));

  // Put back, then looked at: the page reads the file again and the mark goes.
  std::filesystem::copy_file(tone, dir / "gone.wav");
  panel().load_cue(cues[0]->id);
  EXPECT_TRUE(tvx::testing::pump_until([&] {
    return current_file_check(*cues[0]) == FileCheck::PLAYABLE && shows(*cues[0], QString(), "_audio_file_check");
  }));
}


// The row's "Dur" cell reads the length the background prober found: no GO, no trim.
using MediaLengths = FileCheckInWindow;

TEST_F(MediaLengths, AFileChosenInTheInspectorShowsItsLength) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  namespace t = tvx::testing;
  const auto sound = [&](const char* name, double seconds) {
    return t::make_tone(dir, name, 48000, 2, "-c:a pcm_s16le", seconds).string();
  };
  const auto clip = [&](const char* name, double seconds) {
    return t::make_tone(dir, name, 48000, 2, "-c:v libx264 -preset ultrafast -c:a aac", seconds, true).string();
  };
  const struct {
    CueType kind;
    const char* browse;
    std::vector<std::pair<std::string, double>> choices;  // chosen in turn: the last one counts
  } pages[] = {
      {CueType::AUDIO, "_audio_browse", {{sound("eight.wav", 8.0), 8.0}, {sound("three.wav", 3.0), 3.0}}},
      {CueType::VIDEO, "_video_browse", {{clip("ten.mp4", 10.0), 10.0}, {clip("four.mp4", 4.0), 4.0}}},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(std::string(to_value(page.kind)));
    window->_add_cue(page.kind);
    const CuePtr cue = window->session().cuelist()->cues.back();
    if (auto* placed = dynamic_cast<PlacementFields*>(cue.get())) placed->surface_id = "s1";
    panel().load_cue(cue->id);
    auto* browse = dynamic_cast<QPushButton*>(panel().page_widget(page.browse));
    ASSERT_NE(browse, nullptr);
    for (const auto& [path, seconds] : page.choices) {
      SCOPED_TRACE(path);
      prompts.paths.push_back(QString::fromStdString(path));
      browse->click();
      const auto cell = [&] {
        for (std::size_t row = 0; row < table()._virtual_rows.size(); ++row) {
          if (table()._virtual_rows[row].cue->id != cue->id) continue;
          const QTableWidgetItem* item = table().item(static_cast<int>(row), 5);
          return item ? item->text() : QString();
        }
        return QString();
      };
      EXPECT_TRUE(t::pump_until([&] { return cell() == fmt_time(seconds); })) << cell().toStdString();
      EXPECT_EQ(cue->status.load(), CueStatus::IDLE);  // never played
    }
  }
}

}  // namespace
}  // namespace tvx::ui
