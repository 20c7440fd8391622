// What a row shows is the cue's state now: a fade whose ramp is over, a media cue
// whose file became a missing one, a show opened with a file missing. The cue table
// over a real open show (its engine, its background file reading), offscreen, in the
// night and the day theme.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/project.h"
#include "session/show_commands.h"
#include "session/show_edits.h"
#include "session/show_file.h"
#include "support/event_pump.h"
#include "support/session_show.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/toolkit/cue_colours.h"
#include "ui/toolkit/file_check_text.h"
#include "ui/toolkit/fmt_time.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

using tvx::testing::pump_until;

// A silent mono WAV of that many seconds at 8 kHz: a file whose length the show learns.
void write_wav(const std::filesystem::path& path, double seconds) {
  const auto frames = static_cast<std::uint32_t>(seconds * 8000.0);
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(frames * 2);
  const std::vector<char> silence(frames * 2, 0);
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

QColor status_colour(const std::string& theme, std::string_view status) {
  const std::string_view text = find_colour(get_status_colors(theme), status);
  return QColor(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

QColor readable(std::string_view colour) {
  const std::string text = texte_lisible(colour);
  return QColor(QString::fromStdString(text));
}

struct Show {
  tvx::testing::SessionShow session;
  tvx::testing::TempFolder media{"tvx-cue-states"};
  std::unique_ptr<CueListWidget> table;

  void attach_table() {
    table = std::make_unique<CueListWidget>(session->cuelist());
    table->attach(*session);
    table->refresh();
  }
  int row(const CuePtr& cue) const { return table->row_of_cue(cue->id); }
  QString text(const CuePtr& cue, int col) const {
    const QTableWidgetItem* cell = table->item(row(cue), col);
    return cell ? cell->text() : QStringLiteral("<none>");
  }
  // Pumps until the row of `cue`, after a status pass, reads `expected` in `col`.
  bool shows(const CuePtr& cue, int col, const QString& expected) {
    return pump_until([&] {
      table->_refresh_status();
      return row(cue) >= 0 && text(cue, col) == expected;
    });
  }
};

// The mark of a top-level media cue whose file is missing, in the theme of the moment:
// the red triangle and its reason, and no length (the old file's is not this one's).
void expect_missing_mark(Show& show, const CuePtr& cue, const std::string& name, const std::string& theme) {
  ASSERT_TRUE(show.shows(cue, 3, QStringLiteral("▲ ") + QString::fromStdString(name))) << theme << ": "
                                                                                       << show.text(cue, 3).toStdString();
  const QTableWidgetItem* cell = show.table->item(show.row(cue), 3);
  EXPECT_EQ(cell->foreground().color(), readable("#e05555")) << theme;
  EXPECT_EQ(cell->toolTip(), file_check_text(FileCheck::MISSING)) << theme;
  EXPECT_TRUE(show.shows(cue, 5, QString())) << theme << ": " << show.text(cue, 5).toStdString();
}

struct Case {
  const char* name;
  std::function<void(Show&, const std::string& theme)> run;
};

const Case CASES[] = {
    {"a fade whose ramp is over",
     [](Show& show, const std::string& theme) {
       auto target = std::static_pointer_cast<WaitCue>(create_cue(CueType::WAIT));
       target->name = "Long";
       target->wait_duration = 30.0;
       auto fade = std::static_pointer_cast<FadeCue>(create_cue(CueType::FADE));
       fade->name = "Fondu";
       fade->fade_duration = 0.3;
       fade->target_cue_id = target->id;
       const CueListPtr& list = show.session->cuelist();
       list->cues = {target, fade};
       list->_renumber();
       list->set_playhead_index(0);
       show.attach_table();
       show.session->commands().go();
       ASSERT_TRUE(pump_until([&] { return target->status.load() == CueStatus::PLAYING; }));
       show.session->commands().go();
       ASSERT_TRUE(pump_until([&] { return fade->status.load() == CueStatus::PLAYING; }));
       // The ramp runs: the row counts and shows the playing colour.
       ASSERT_TRUE(pump_until([&] {
         show.table->_refresh_status();
         return show.text(fade, 5).startsWith('+');
       }));
       // It ends while its target still plays: the fade now only holds what it reached.
       ASSERT_TRUE(pump_until([&] { return fade->_play_progress.load() >= 1.0; }));
       EXPECT_TRUE(show.shows(fade, 5, fmt_time(0.3))) << theme << ": " << show.text(fade, 5).toStdString();
       const int row = show.row(fade);
       EXPECT_FALSE(show.table->item(row, 5)->data(PROGRESS_ROLE).isValid()) << theme;
       EXPECT_NE(show.table->item(row, 3)->background().color(), status_colour(theme, "playing")) << theme;
       // The target it holds still plays, and shows it.
       EXPECT_EQ(show.table->item(show.row(target), 3)->background().color(), status_colour(theme, "playing"));
       show.session->commands().stop_all();
       ASSERT_TRUE(pump_until([&] { return target->status.load() != CueStatus::PLAYING; }));
     }},
    {"a file changed to a missing one",
     [](Show& show, const std::string& theme) {
       const auto file = show.media / "douze.wav";
       write_wav(file, 12.0);
       auto audio = std::static_pointer_cast<AudioCue>(create_cue(CueType::AUDIO));
       audio->name = "Pluie";
       audio->file_path = file.string();
       const CueListPtr& list = show.session->cuelist();
       list->cues = {audio};
       list->_renumber();
       show.attach_table();
       show.session->probe_media_durations();
       ASSERT_TRUE(show.shows(audio, 5, QStringLiteral("12.0s"))) << show.text(audio, 5).toStdString();
       ASSERT_TRUE(show.session->edits().change_cue(
           audio->id, [&](Cue& cue) { static_cast<AudioCue&>(cue).file_path = (show.media / "absent.wav").string(); }));
       expect_missing_mark(show, audio, "Pluie", theme);
     }},
    {"a show opened with a file missing",
     [](Show& show, const std::string& theme) {
       Project saved;
       auto audio = std::static_pointer_cast<AudioCue>(create_cue(CueType::AUDIO));
       audio->name = "Orage";
       audio->file_path = (show.media / "perdu.wav").string();
       saved.cuelist().add_cue(audio);
       const auto path = show.media / "show.tvx";
       saved.save(path);
       show.attach_table();
       show.session->file().load_project(QString::fromStdString(path.string()));
       ASSERT_EQ(show.session->cuelist()->cues.size(), 1u);
       expect_missing_mark(show, show.session->cuelist()->cues.front(), "Orage", theme);
     }},
};

TEST(CueStates, WhatARowShowsIsTheCueNow) {
  for (const std::string theme : {"dark", "day"}) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(std::string(c.name) + ", theme " + theme);
      set_theme(theme);
      {
        Show show;
        c.run(show, theme);
      }
      set_theme("dark");
    }
  }
}

}  // namespace
}  // namespace tvx::ui
