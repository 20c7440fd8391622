// Autosave's writes in a main window with a real show file (delays set to zero).
#include <QCoreApplication>
#include <QStatusBar>

#include <cmath>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "i18n/i18n.h"
#include "support/project_window_fixture.h"
#include "session/autosave.h"
#include "session/show_session.h"
#include "session/show_file.h"

namespace tvx::ui {
namespace {

class AutosaveInWindow : public ProjectWindowTest {};

TEST_F(AutosaveInWindow, AnEditIsWrittenBackAndOpeningOrSavingCancelsTheCountdown) {
  Settings::get().autosave_enabled = true;
  Settings::get().autosave_delay_s = 0.0;
  MainWindow& w = open();
  Autosave& autosave = w.session().file().autosave();
  w._add_cue(CueType::WAIT);  // never saved: nothing written
  QCoreApplication::processEvents();
  EXPECT_TRUE(prompts.files.empty());

  Project show;
  show.save(dir / "show.tvx");
  prompts.answers = {1};  // the unsaved edit is dropped for the show opened
  w._load_project(q(dir / "show.tvx"));
  EXPECT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(w.session().file().path(), q(dir / "show.tvx"));
  EXPECT_FALSE(autosave.timer().isActive());  // opening does not write the show back

  Settings::get().autosave_delay_s = 3600.0;
  w._add_cue(CueType::WAIT);
  EXPECT_TRUE(autosave.timer().isActive());
  ASSERT_TRUE(w.session().file().save_project() && w.session().file().finish_writes());
  EXPECT_FALSE(autosave.timer().isActive());  // a successful save cancels it

  Settings::get().autosave_delay_s = 0.0;
  w._add_cue(CueType::WAIT);
  ASSERT_TRUE(testing::pump_until(
      [&] { return !w.session().file().writing() && Project::load(dir / "show.tvx").cuelist().cues.size() == 2; }));
  EXPECT_EQ(w.statusBar()->currentMessage(),
            i18n::tr("Sauvegarde automatique : {nom}").replace(QStringLiteral("{nom}"), QStringLiteral("show.tvx")));
  EXPECT_FALSE(w.session().file().has_unsaved_changes());
  EXPECT_TRUE(prompts.messages.empty());

  // A failed autosave: status bar only, no box.
  std::filesystem::remove(dir / "show.tvx");
  std::filesystem::create_directories(dir / "show.tvx");  // a folder where the file was
  w._add_cue(CueType::WAIT);
  ASSERT_TRUE(testing::pump_until([&] {
    return w.statusBar()->currentMessage() ==
           QStringLiteral("Sauvegarde automatique de show.tvx impossible : Remplacement de l'ancien fichier "
                          "impossible : c'est un dossier");
  }));
  EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
}  // namespace tvx::ui
