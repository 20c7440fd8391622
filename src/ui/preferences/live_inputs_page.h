// The five rows of live audio inputs (the audio tab's "Entrées") and of live video
// inputs (the video tab's "Entrées"). Rows are written into the settings only by Apply;
// a row keeps the id it was built from or was first given at an Apply, so cues bound
// to it never dangle. The network source search runs off the GUI thread, so GO from
// OSC and MIDI, which passes through that thread, never waits for it.
//
// GUI thread only, except the search's own thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "core/owned_thread.h"
#include "ui/preferences/preferences_page.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace tvx {
struct AudioInputDef;
struct VideoInputDef;
}

namespace tvx::ui {

// Where the rows' lists come from; empty members take the machine's own.
struct InputListers {
  std::function<std::vector<std::pair<std::string, std::string>>()> sound_inputs;     // (name, name)
  std::function<std::vector<std::pair<std::string, std::string>>()> capture_devices;  // (id, description)
  // Any thread: the network sources found within the time-out, sorted; may block.
  std::function<std::vector<std::string>(double timeout)> ndi_sources;
};
InputListers system_input_listers(InputListers given = {});

// Runs the network source search on its own thread and hands the result to the GUI
// thread, queued; a result for a page that has gone is dropped.
class SourceSearch {
 public:
  SourceSearch(QWidget* receiver, std::function<std::vector<std::string>(double)> search);
  ~SourceSearch();
  SourceSearch(const SourceSearch&) = delete;
  SourceSearch& operator=(const SourceSearch&) = delete;

  static constexpr const char* THREAD_NAME = "tvx-ndi-search";
  // How long a new search waits for the thread of the last one, already past its result.
  static constexpr double PREVIOUS_SEARCH_WAIT_S = 1.0;

  // False while a search runs (the button shows it busy).
  bool start(std::function<void(std::vector<std::string>)> done);
  bool busy() const { return busy_; }

 private:
  struct Mailbox;
  std::shared_ptr<Mailbox> mailbox_;
  std::function<std::vector<std::string>(double)> search_;
  bool busy_ = false;
  OwnedThread thread_;  // the search under way or the last one; holds the mailbox
};

// What a row of either kind holds first: the name, the type list, the source list and
// the id the row keeps.
struct InputRow {
  QLineEdit* name_edit = nullptr;
  QComboBox* type_combo = nullptr;
  QComboBox* src_combo = nullptr;
  std::string existing_id;  // empty: built empty and never applied
};

// The audio tab's third subtab.
class AudioInputsSubtab {
 public:
  struct Row : InputRow {
    QSpinBox* ch_spin = nullptr;
  };

  AudioInputsSubtab(Settings& settings, InputListers listers);
  ~AudioInputsSubtab();
  QWidget* widget() const { return page_; }
  void save_audio_inputs();
  void _refresh();

  std::vector<Row> _ainput_rows;
  QPushButton* refresh_button = nullptr;

 private:
  void fill_sources(QComboBox* combo, const std::string& stype, const std::string& selected);

  Settings& settings_;
  InputListers listers_;
  QWidget* page_ = nullptr;
  std::vector<std::pair<std::string, std::string>> devices_;
  std::optional<std::vector<std::string>> ndi_sources_;
  // Definitions beyond the five rows, kept as they are.
  std::vector<std::shared_ptr<AudioInputDef>> beyond_rows_;
  std::unique_ptr<SourceSearch> search_;
};

// Pushes a live audio-video offset to the running inputs of that id.
using AvOffsetPush = std::function<void(const std::string& input_id, int offset_ms)>;
// The window's: through the open show's engine to the inputs playing; empty when the
// window gave no link.
AvOffsetPush live_av_offset(PreferencesContext& context);

// The live video inputs: the "Vidéo" tab's "Entrées" subtab. Alone (the tab without its
// outputs) it shows in a subtab of its own; `as_subtab`, its widget is the subtab, for
// the tab that holds it.
class VideoInputsPage final : public PreferencesPage {
 public:
  struct Row : InputRow {
    QComboBox* audio_combo = nullptr;
    QSpinBox* offset_spin = nullptr;
  };

  VideoInputsPage(PreferencesContext& context, InputListers listers, AvOffsetPush push, bool as_subtab = false);
  ~VideoInputsPage() override;

  QWidget* widget() override;
  QString title() const override;
  std::vector<Commit> commits() override;
  void closing() override;

  void save_video_inputs();
  void _refresh();

  QTabWidget* _subtabs = nullptr;
  std::vector<Row> _vinput_rows;
  QPushButton* refresh_button = nullptr;

 private:
  void fill_sources(QComboBox* combo, const std::string& stype, const std::string& selected);
  void fill_audio(QComboBox* combo, const std::string& stype, const std::string& selected);

  PreferencesContext context_;  // references to the window and its settings
  InputListers listers_;
  AvOffsetPush push_;
  QWidget* page_ = nullptr;
  std::vector<std::pair<std::string, std::string>> devices_;
  std::vector<std::pair<std::string, std::string>> audio_devices_;
  std::optional<std::vector<std::string>> ndi_sources_;
  std::vector<std::shared_ptr<VideoInputDef>> beyond_rows_;
  // Offsets pushed live, by input id, and the stored value Cancel brings back.
  std::map<std::string, int> pushed_;
  std::unique_ptr<SourceSearch> search_;
};

}  // namespace tvx::ui
