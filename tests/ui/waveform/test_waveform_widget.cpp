/*
 * Drives a WaveformWidget through its calls, buttons and scroll bar, and reads the outcome from
 * its labels and from the WaveformView inside it. Peaks arrive by two routes: stored beforehand in
 * the shared PeaksCache, they show as soon as load_file returns; extracted from a real file, they
 * come back through the event loop and have to be awaited with pump_until. The cache outlives each
 * test and nothing here clears it, so a file name is reused only where the test relies on it or
 * stores the same duration again. Questions to the user go to ScriptedPrompts, which answers from
 * a list and records what was asked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <sndfile.h>

#include "core/models/cue_media.h"
#include "media_info/peaks_cache.h"
#include "support/event_pump.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/waveform/envelope_editor.h"
#include "ui/waveform/waveform_view.h"
#include "ui/waveform/waveform_widget.h"
#include "waveform_fixture.h"

namespace tvx::ui {
namespace {

using testing::pump_until;

// A mono sine of `seconds` at 8 kHz, written with libsndfile.
std::string write_tone(const testing::TempFolder& dir, const std::string& name, double seconds) {
  const std::string path = (dir / name).string();
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_NE(file, nullptr);
  // The cast drops any fraction of a sample: 1.0 s gives 8000 samples, 2.0 s gives 16000.
  std::vector<float> samples(static_cast<std::size_t>(seconds * info.samplerate));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.2 * double(i));
  // The count is in frames, not values; with one channel the two are equal, so the vector's size
  // serves.
  sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  // Closing completes the lengths in the WAV header, so it has to come before the path is handed
  // to a loader.
  sf_close(file);
  return path;
}

// Peaks stored as a collaboration host sends them: no file behind the path.
std::string received(const std::string& name, double duration, float level = 0.5f) {
  const std::string path = "/nowhere/" + name;
  // The 400 values carry no time of their own; the length shown comes from `duration`. Storing
  // again under the same name replaces the earlier peaks, which the test of a path already shown
  // relies on.
  EXPECT_TRUE(media_info::PeaksCache::shared().store_received(path, std::vector<float>(400, level), duration));
  return path;
}

// Searches nested children too, and the caption must match exactly. A missing button is recorded
// as a failure without ending the test, and the caller gets null.
QPushButton* button(QWidget& widget, const QString& text) {
  for (QPushButton* b : widget.findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  ADD_FAILURE() << "no button " << text.toStdString();
  return nullptr;
}

class WaveformWidgetTest : public ::testing::Test {
 protected:
  // Declared before the widget, which keeps using it: members are destroyed in reverse order, so
  // the prompts outlive the widget.
  test::ScriptedPrompts prompts;
  // Held by pointer so that a test can destroy the widget halfway through.
  std::unique_ptr<WaveformWidget> widget = std::make_unique<WaveformWidget>(prompts);
  WaveformView& view() { return *widget->view(); }
  QString label() { return widget->info_label()->text(); }
};

TEST_F(WaveformWidgetTest, LoadsFromTheCacheFirstAndTellsWhatIsMissing) {
  const QString shown = QString::fromStdString(received("cached.wav", 75.25));
  widget->load_file(shown, 2.0, 9.0);
  // Read without pumping events: cached peaks are shown within load_file itself. 75.25 s is 1
  // minute and 15.250 s.
  EXPECT_EQ(label(), "1:15.250");
  EXPECT_DOUBLE_EQ(view().duration(), 75.25);
  EXPECT_DOUBLE_EQ(view().start(), 2.0);
  EXPECT_DOUBLE_EQ(view().end(), 9.0);

  // A failed load also takes the previous shape away, so the duration falls from 75.25 to 0.
  widget->load_file("/nowhere/absent.wav");
  EXPECT_EQ(label(), "Fichier introuvable sur cette machine");
  EXPECT_DOUBLE_EQ(view().duration(), 0.0);
  widget->load_file("http://example.invalid/stream.wav");
  EXPECT_EQ(label(), "Fichier introuvable sur cette machine");
  // An empty path is a state of its own, told apart from a file that is not found.
  widget->load_file("");
  EXPECT_EQ(label(), "Aucun fichier");
  EXPECT_DOUBLE_EQ(view().view_end(), 0.0);
}

TEST_F(WaveformWidgetTest, APathAlreadyShownOnlyMovesTheMarkers) {
  const std::string path = received("same.wav", 10.0);
  widget->load_file(QString::fromStdString(path));
  received("same.wav", 20.0);  // newer peaks for that path
  widget->load_file(QString::fromStdString(path), 1.0, 2.0);
  // Still 10 although the cache now holds 20: the path was already on show, so its peaks were not
  // fetched again.
  EXPECT_DOUBLE_EQ(view().duration(), 10.0);
  EXPECT_DOUBLE_EQ(view().start(), 1.0);
  EXPECT_DOUBLE_EQ(view().end(), 2.0);

  // reload_path shows the new peaks and keeps the markers the view had.
  widget->reload_path("/nowhere/other.wav");
  widget->reload_path("");
  // Neither call named the path on show, so both were ignored and the newer peaks stay unseen.
  EXPECT_DOUBLE_EQ(view().duration(), 10.0);
  widget->reload_path(QString::fromStdString(path));
  EXPECT_DOUBLE_EQ(view().duration(), 20.0);
  EXPECT_DOUBLE_EQ(view().start(), 1.0);
  EXPECT_DOUBLE_EQ(view().end(), 2.0);
  EXPECT_EQ(label(), "0:20.000");
}

// A file the media library cannot read: its common error in the operator's words.
TEST_F(WaveformWidgetTest, AnUnreadableFileIsToldInTheInterfaceLanguage) {
  testing::TempFolder dir("tvx-waveform-junk");
  testing::write_file(dir / "junk.mp4", std::string(4000, 'x') + "\nnot a film\n");
  widget->load_file(QString::fromStdString((dir / "junk.mp4").string()));
  // The loading text goes away on success and on failure alike, so the wait ends either way and
  // the next check tells which it was.
  ASSERT_TRUE(pump_until([&] { return label() != "Chargement..."; }));
  EXPECT_EQ(label(), "Extraction audio: données illisibles : fichier endommagé ou format inconnu");
}

TEST_F(WaveformWidgetTest, LoadsAFileOffTheGuiThreadAndDropsAResultNoLongerShown) {
  testing::TempFolder dir("tvx-waveform");
  // The two lengths differ so that the results can be told apart by duration alone.
  const QString first = QString::fromStdString(write_tone(dir, "first.wav", 1.0));
  const QString second = QString::fromStdString(write_tone(dir, "second.wav", 2.0));
  QSignalSpy windows(&view(), &WaveformView::view_changed);
  // Puts a 30 s shape on show first, so the zero duration checked below can only come from the
  // next load clearing it.
  widget->load_file(QString::fromStdString(received("before.wav", 30.0)));
  widget->load_file(first);
  EXPECT_EQ(label(), "Chargement...");
  // While it loads no earlier shape takes marker drags in another media's time.
  EXPECT_DOUBLE_EQ(view().duration(), 0.0);
  // The loader works in order: when the second file shows, the first one's result
  // has come back before it, for a path no longer shown.
  widget->load_file(second, 0.5);
  ASSERT_TRUE(pump_until([&] { return label() == "0:02.000"; }));
  EXPECT_DOUBLE_EQ(view().duration(), 2.0);
  EXPECT_DOUBLE_EQ(view().start(), 0.5);
  // Argument 1 is the window's end. The first file lasts 1.0 s, so a window ending at 1.0 would
  // mean its late result had reached the view.
  for (const QList<QVariant>& window : windows) EXPECT_NE(window.at(1).toDouble(), 1.0);
  ASSERT_TRUE(view().peaks());
  EXPECT_FALSE(view().peaks()->empty());
}

TEST_F(WaveformWidgetTest, AResultAfterTheWidgetIsGoneTouchesNothing) {
  testing::TempFolder dir("tvx-waveform");
  const std::string path = write_tone(dir, "late.wav", 1.0);
  widget->load_file(QString::fromStdString(path));
  // Waits without handing events out: once the result is stored it is on its way to a
  // widget that is gone before it arrives.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!media_info::PeaksCache::shared().find(path) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Tells a loader that ran out of time from one that finished, before the widget is destroyed.
  ASSERT_TRUE(media_info::PeaksCache::shared().find(path).has_value());
  widget.reset();
  // Delivers what is already queued; the short pump after it covers a result posted slightly later
  // than its cache entry.
  QCoreApplication::sendPostedEvents();
  testing::pump_for(0.05);
  EXPECT_TRUE(media_info::PeaksCache::shared().find(path).has_value());
}

TEST_F(WaveformWidgetTest, ScrollBarKeptInStepWithoutFeedback) {
  widget->load_file(QString::fromStdString(received("hundred.wav", 100.0)));
  QScrollBar* bar = widget->scrollbar();
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_EQ(bar->maximum(), 0);

  // The second argument is the fraction of the width that stays in place: 50.04 s lies at 0.5004
  // of the 100 s window, and 50.04 - 0.5004 * 10 = 45.036.
  view().zoom_by(0.1, 0.5004);  // 10 s from 45.036 s
  // The bar counts in thousandths of the media: a 10 s page of 100 s is 100, the maximum is 1000 -
  // 100, a single step is a tenth of the page, and 450.36 becomes 450.
  EXPECT_EQ(bar->pageStep(), 100);
  EXPECT_EQ(bar->maximum(), 900);
  EXPECT_EQ(bar->singleStep(), 10);
  EXPECT_EQ(bar->value(), 450);
  EXPECT_TRUE(bar->isEnabled());
  EXPECT_DOUBLE_EQ(view().view_start(), 45.036);  // the bar's rounding does not move the view

  QSignalSpy windows(&view(), &WaveformView::view_changed);
  bar->setValue(600);
  EXPECT_NEAR(view().view_start(), 60.0, 1e-9);
  EXPECT_NEAR(view().view_end(), 70.0, 1e-9);
  // The spy was attached after the zoom, so it would see only the bar's move: a window set from
  // the bar is not announced by view_changed.
  EXPECT_EQ(windows.count(), 0);

  view().zoom_by(0.012);  // 0.12 s: 1.2 thousandths
  EXPECT_EQ(bar->pageStep(), 1);
  // A tenth of this page would round to 0 and the arrows would do nothing, so the step is kept at
  // 1 or more.
  EXPECT_EQ(bar->singleStep(), 1);

  button(*widget, "Fit")->click();
  EXPECT_DOUBLE_EQ(view().view_start(), 0.0);
  EXPECT_DOUBLE_EQ(view().view_end(), 100.0);
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_EQ(bar->maximum(), 0);
}

TEST_F(WaveformWidgetTest, ControlRowAndZoomButtons) {
  widget->load_file(QString::fromStdString(received("forty.wav", 40.0)));
  std::vector<QString> texts;
  for (QPushButton* b : widget->findChildren<QPushButton*>()) texts.push_back(b->text());
  // Order and number must match too, so an extra push button anywhere under the widget fails here.
  EXPECT_EQ(texts, (std::vector<QString>{"-", "+", "Fit", "Volume", "Effacer"}));
  button(*widget, "+")->click();
  // "+" multiplies the window by 0.6 (40 to 24 s) and "-" by 1.6 (24 to 38.4 s), so one click of
  // each does not restore the 40 s.
  EXPECT_DOUBLE_EQ(view().view_end() - view().view_start(), 24.0);
  button(*widget, "-")->click();
  EXPECT_DOUBLE_EQ(view().view_end() - view().view_start(), 38.4);

  // Without a media nothing scrolls or fits.
  widget->load_file("");
  widget->scrollbar()->setValue(5);
  EXPECT_DOUBLE_EQ(view().view_start(), 0.0);
  EXPECT_FALSE(widget->scrollbar()->isEnabled());
}

TEST_F(WaveformWidgetTest, EnvelopeToggleAndClearingAsks) {
  QSignalSpy changes(widget.get(), &WaveformInterface::envelope_changed);
  widget->set_envelope({});
  EXPECT_FALSE(widget->clear_button()->isEnabled());
  widget->set_envelope({{1.0, 0.0}, {2.0, -6.0}});
  EXPECT_TRUE(widget->clear_button()->isEnabled());

  widget->envelope_button()->setChecked(true);
  EXPECT_TRUE(view().envelope_editor().mode());
  EXPECT_TRUE(widget->hint_label()->text().startsWith("  Clic = ajouter un point"));
  widget->envelope_button()->setChecked(false);
  EXPECT_TRUE(widget->hint_label()->text().startsWith("  Glisser marqueurs"));
  EXPECT_EQ(view().envelope().size(), 2u);

  // Each answer is the index of a button, and one is used up per question.
  prompts.answers = {1, 0};  // No, then Yes
  widget->clear_button()->click();
  ASSERT_EQ(prompts.questions.size(), 1u);
  const Question& asked = prompts.questions[0].question;
  EXPECT_EQ(asked.title, "Enveloppe de volume");
  EXPECT_EQ(asked.text, "Supprimer tous les points de l'enveloppe de volume ?");
  // default_button is an index into the buttons; it has to land on No, so that confirming without
  // choosing keeps the points.
  EXPECT_EQ(asked.buttons[static_cast<std::size_t>(asked.default_button)].role, QMessageBox::NoRole);
  EXPECT_EQ(view().envelope().size(), 2u);
  // Setting the envelope from code, toggling the mode and a refused clearing are not reported as
  // changes.
  EXPECT_EQ(changes.count(), 0);

  widget->clear_button()->click();
  EXPECT_TRUE(view().envelope().empty());
  EXPECT_FALSE(widget->clear_button()->isEnabled());
  ASSERT_EQ(changes.count(), 1);
  EXPECT_TRUE(changes.at(0).at(0).value<EnvPoints>().empty());
  EXPECT_EQ(prompts.questions.size(), 2u);
}

TEST_F(WaveformWidgetTest, PlayCursorFollowsTheCue) {
  widget->load_file(QString::fromStdString(received("seventy.wav", 70.0)));
  struct Case {
    const char* name;
    bool video;
    CueStatus status;
    double position;  // video only
    double progress;
    double start, end;
    double cursor;  // negative: hidden
  };
  // Without a video position the cursor is start + progress * (end - start): 10 + 0.5 * 20 = 20.
  // An end of 0 or below stands for the file's 70 s, giving 10 + 0.5 * 60 = 40. An end before the
  // start leaves a span of 0.001 s, hence 10.0005.
  const Case cases[] = {
      {"video position wins", true, CueStatus::PLAYING, 12.5, 0.9, 10.0, 30.0, 12.5},
      {"video position 0 is a position", true, CueStatus::PLAYING, 0.0, 0.9, 10.0, 30.0, 0.0},
      {"video without position uses the progress", true, CueStatus::PLAYING, -1.0, 0.5, 10.0, 30.0, 20.0},
      {"audio to the file's end", false, CueStatus::PLAYING, -1.0, 0.5, 10.0, -1.0, 40.0},
      {"audio with an end", false, CueStatus::PLAYING, -1.0, 0.5, 10.0, 30.0, 20.0},
      {"an end of 0 plays to the file's end", false, CueStatus::PLAYING, -1.0, 0.5, 10.0, 0.0, 40.0},
      {"an end before the start", false, CueStatus::PLAYING, -1.0, 0.5, 10.0, 5.0, 10.0005},
      {"no progress yet", false, CueStatus::PLAYING, -1.0, 0.0, 10.0, 30.0, -1.0},
      {"not playing", false, CueStatus::PAUSED, -1.0, 0.5, 10.0, 30.0, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<Cue> cue;
    if (c.video) {
      auto video = std::make_shared<VideoCue>();
      video->_play_position_sec = c.position;
      video->start_time = c.start;
      video->end_time = c.end;
      cue = video;
    } else {
      auto audio = std::make_shared<AudioCue>();
      audio->start_time = c.start;
      audio->end_time = c.end;
      cue = audio;
    }
    cue->status = c.status;
    cue->_play_progress = c.progress;
    view().set_cursor(c.cursor < 0 ? 33.0 : -1.0);  // the opposite of what is expected
    widget->set_cue(cue);
    // A hidden cursor is compared as exactly -1.0, so the hidden cases must give that value and
    // not just any negative one.
    EXPECT_TRUE(pump_until([&] { return std::abs(view().cursor_time() - c.cursor) < 1e-9; }));
    // Holds for the paused cue and the one without progress as well: running depends on a cue
    // being attached, not on its status.
    EXPECT_TRUE(widget->cursor_running());
  }
  widget->set_cue(nullptr);
  EXPECT_FALSE(widget->cursor_running());
  EXPECT_LT(view().cursor_time(), 0.0);
}

TEST(WaveformWidget, SurvivesItsPageTornDownWhileTheCursorRuns) {
  test::ScriptedPrompts prompts;
  auto cue = std::make_shared<AudioCue>();
  cue->status = CueStatus::PLAYING;
  cue->_play_progress = 0.5;
  {
    auto page = std::make_unique<QWidget>();
    // Owned by the page, its Qt parent, and deleted along with it at the end of this block.
    auto* widget = new WaveformWidget(prompts, page.get());
    widget->load_file(QString::fromStdString(received("page.wav", 10.0)));
    widget->set_cue(cue);
    // Makes sure the cursor has really moved before the page goes, so the teardown happens with it
    // running.
    ASSERT_TRUE(pump_until([&] { return widget->view()->cursor_time() >= 0.0; }));
  }
  testing::pump_for(0.1);  // ticks that would have come find no widget

  // A cue that goes away while attached stops the cursor: the widget never keeps it.
  test::ScriptedPrompts more;
  WaveformWidget widget(more);
  widget.load_file(QString::fromStdString(received("page.wav", 10.0)));
  widget.set_cue(cue);
  ASSERT_TRUE(pump_until([&] { return widget.view()->cursor_time() >= 0.0; }));
  // Drops the last strong reference, so the cue is destroyed here while the widget still has it
  // attached.
  cue.reset();
  EXPECT_TRUE(pump_until([&] { return !widget.cursor_running(); }));
  EXPECT_LT(widget.view()->cursor_time(), 0.0);
}

}  // namespace
}  // namespace tvx::ui
