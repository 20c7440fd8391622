/*
 * Builds five editing rows for the stored live audio inputs and five for the video ones, and turns
 * them back into definitions when saved. Both pages follow one path: list the machine's devices,
 * build the rows with start_row, set aside the definitions past the fifth, then let saved_rows
 * rebuild the whole settings list. A refresh re-lists the devices at once and starts SourceSearch,
 * whose own thread posts the NDI names back to the GUI thread, where the rows are filled again
 * around their current choices. Video offsets act before saving: they are pushed live and
 * remembered in pushed_ until saved or undone.
 */
#include "ui/preferences/live_inputs_page.h"

#include <algorithm>
#include <mutex>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/logging.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/themed.h"
#include "video/live_inputs/input_devices.h"
#include "video/live_inputs/ndi_receiver.h"

namespace tvx::ui {

namespace {

// Rows shown, not a limit on what is stored: definitions past these are carried through a save by
// beyond_the_rows.
constexpr int ROWS = 5;
constexpr double NDI_SEARCH_TIMEOUT = 2.0;

std::string data_of(const QComboBox* combo) { return combo->currentData().toString().toStdString(); }

QString row_text(int n) { return i18n::tr("Entrée") + " " + QString::number(n); }

QLabel* intro(const char* text) {
  auto* label = new QLabel(i18n::tr(text));
  label->setWordWrap(true);
  follow_theme_sheet(label, [] {
    return QStringLiteral("color: %1; font-size: 11px;").arg(QString::fromUtf8(c("text_sec").data()));
  });
  return label;
}

QComboBox* type_list(const std::string& stored) {
  auto* combo = new QComboBox;
  combo->addItem(i18n::tr("Périphérique"), QStringLiteral("device"));
  combo->addItem(QStringLiteral("NDI"), QStringLiteral("ndi"));
  // findData gives -1 for an unknown type, so such a row falls back to index 0, the device type.
  combo->setCurrentIndex(std::max(0, combo->findData(qs(stored))));
  return combo;
}

// Fills a source list: "(aucun)", the listed items, then a stored choice the machine
// lacks now, kept (an NDI source under its own name, a device as absent).
void fill_source_list(QComboBox* combo, const std::string& stype, const std::string& selected,
                      const std::vector<std::pair<std::string, std::string>>& devices,
                      const std::optional<std::vector<std::string>>& ndi) {
  // Clearing and refilling would otherwise announce passing selections as if the user had made
  // them.
  QSignalBlocker blocker(combo);
  combo->clear();
  combo->addItem(i18n::tr("(aucun)"), QString());
  if (stype == "ndi") {
    // No value means no search has reported yet; the list then offers only the kept name.
    for (const auto& name : ndi.value_or(std::vector<std::string>{})) combo->addItem(qs(name), qs(name));
    if (!selected.empty() && combo->findData(qs(selected)) < 0) combo->addItem(qs(selected), qs(selected));
  } else {
    for (const auto& [data, label] : devices) combo->addItem(qs(label), qs(data));
    if (!selected.empty() && combo->findData(qs(selected)) < 0) {
      combo->addItem(i18n::tr("(périphérique absent)"), qs(selected));
    }
  }
  combo->setCurrentIndex(std::max(0, combo->findData(qs(selected))));
}

template <class T>
std::vector<std::pair<std::string, std::string>> safe_list(const std::function<T()>& list) {
  try {
    return list ? list() : decltype(list()){};
  } catch (...) {
    return {};  // a failed listing offers the kept choices only
  }
}

// A tab of input rows on its widget: the intro over the rows' form, then (close) the
// refresh button under the rows.
struct RowsFrame {
  QVBoxLayout* layout = nullptr;
  QFormLayout* form = nullptr;

  RowsFrame(QWidget* page, const char* text) : layout(new QVBoxLayout(page)), form(new QFormLayout) {
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(intro(text));
    form->setLabelAlignment(Qt::AlignRight);
  }
  QPushButton* close() const {
    // The form has no parent until this line; adding it to the layout ties its life to the page.
    // The stretch below keeps the rows at the top when the page is taller.
    layout->addLayout(form);
    auto* refresh = new QPushButton(i18n::tr("Actualiser les périphériques"));
    layout->addWidget(refresh, 0, Qt::AlignLeft);
    layout->addStretch();
    return refresh;
  }
};

// The definition row `i` is built from; null past the stored ones.
template <class Def>
const Def* stored_at(const RecordList<Def>& stored, int i) {
  return i < static_cast<int>(stored.size()) ? stored[static_cast<std::size_t>(i)].get() : nullptr;
}

// The definitions beyond the rows, kept as they are.
template <class Def>
RecordList<Def> beyond_the_rows(const RecordList<Def>& stored) {
  // With 7 stored this copies the last 2; with 3 the start is min(5, 3) = 3, which is the end, and
  // the result is empty. The pointers are shared, the definitions are not cloned.
  return {stored.begin() + std::min<std::size_t>(ROWS, stored.size()), stored.end()};
}

// The name, type and source of row `n` (from 1) as `stored` gives them (null: an empty
// device row), with the id it keeps; the source list is the caller's to fill. Returns
// the row's type.
template <class Def>
std::string start_row(InputRow& row, int n, const Def* stored) {
  const std::string stype = stored ? stored->source_type : "device";
  const QString text = row_text(n);
  row.name_edit = new QLineEdit(stored ? qs(stored->name) : QString());
  row.name_edit->setPlaceholderText(text);
  row.name_edit->setAccessibleName(text + " : " + i18n::tr("Nom"));
  row.type_combo = type_list(stype);
  row.type_combo->setAccessibleName(text + " : " + i18n::tr("Type"));
  row.src_combo = new QComboBox;
  row.src_combo->setAccessibleName(text + " : " + i18n::tr("Périphérique"));
  // Left empty for a new row; saved_rows then gives it an id at the first save that keeps the row.
  if (stored) row.existing_id = stored->id;
  return stype;
}

// The row's line: name, type and source, the caller's fields after them.
QHBoxLayout* row_line(const InputRow& row) {
  auto* line = new QHBoxLayout;
  line->addWidget(row.name_edit, 2);
  line->addWidget(row.type_combo, 1);
  line->addWidget(row.src_combo, 3);
  return line;
}

// The definitions the rows give, in their order, then those beyond the rows. A row with
// neither name nor source gives none. The others keep their id from the first Apply on
// (a cue may have been bound to it since), take the row's label for an empty name, and
// `fill(def, row, source)` writes the fields of their kind.
template <class Def, class Row, class Fill>
RecordList<Def> saved_rows(std::vector<Row>& rows, const RecordList<Def>& beyond, Fill fill) {
  // The list is built anew, so an emptied row disappears and those after it move up: with the
  // second of three rows emptied, the result holds the first and the third.
  RecordList<Def> saved;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    const std::string name = row.name_edit->text().trimmed().toStdString();
    std::string type = data_of(row.type_combo);
    if (type.empty()) type = "device";
    const std::string source = data_of(row.src_combo);
    if (name.empty() && source.empty()) continue;
    auto def = std::make_shared<Def>();
    // A new definition comes with its own id. The first save keeps that one in the row, so a
    // second save of the same row reuses it instead of taking the id of the newly made definition.
    if (row.existing_id.empty()) row.existing_id = def->id;
    def->id = row.existing_id;
    // The third row, unnamed but with a source, has i = 2 and is saved as the translated "Entrée"
    // followed by 3; the number is the row's, not its place in the saved list.
    def->name = name.empty() ? row_text(static_cast<int>(i) + 1).toStdString() : name;
    def->source_type = type;
    // source_type has to be set by now: both callers' `fill` choose the field for `source` by it.
    fill(*def, row, source);
    saved.push_back(std::move(def));
  }
  saved.insert(saved.end(), beyond.begin(), beyond.end());
  return saved;
}

// A video row's sound: "auto" while its list holds no choice.
std::string audio_choice(const QComboBox* combo) {
  const QVariant audio = combo->currentData();
  // Validity is tested rather than emptiness because "(aucun)" carries an empty string, a real
  // choice that must not turn into "auto".
  return audio.isValid() ? audio.toString().toStdString() : "auto";
}

}  // namespace

InputListers system_input_listers(InputListers given) {
  // Only the members left unset are replaced, so a caller can substitute one lister and keep the
  // machine's others.
  if (!given.sound_inputs) given.sound_inputs = [] { return list_audio_input_devices(); };
  if (!given.capture_devices) given.capture_devices = [] { return list_video_devices(); };
  if (!given.ndi_sources) given.ndi_sources = [](double timeout) { return list_ndi_sources(timeout); };
  return given;
}

// ---------------------------------------------------------------- the search

struct SourceSearch::Mailbox {
  // Held by the destructor while it clears `receiver` and by the search thread from its test to
  // its post, so the destructor cannot clear it between the two.
  std::mutex mutex;
  QPointer<QWidget> receiver;
};

SourceSearch::SourceSearch(QWidget* receiver, std::function<std::vector<std::string>(double)> search)
    : mailbox_(std::make_shared<Mailbox>()), search_(std::move(search)) {
  mailbox_->receiver = receiver;
}

SourceSearch::~SourceSearch() {
  {
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->receiver = nullptr;
  }
  // Closing the window never waits for the network: the search holds what it uses.
  if (!thread_.join_for(0.0)) {
    spdlog::info("[Preferences] recherche des sources NDI toujours en cours : laissée finir seule");
  }
}

bool SourceSearch::start(std::function<void(std::vector<std::string>)> done) {
  if (busy_) return false;
  busy_ = true;
  // Runs on the receiver's thread, as start() does, which is why busy_ needs no lock. busy_ falls
  // before `done` is called, so `done` may start another search.
  auto finish = [this, done = std::move(done)](std::vector<std::string> found) {
    busy_ = false;
    done(std::move(found));
  };
  // The last search has handed its result over: at most its very end is waited for.
  thread_.join_for(PREVIOUS_SEARCH_WAIT_S);
  // The mailbox drops a result that comes once the page has gone.
  thread_ = OwnedThread(THREAD_NAME, [mailbox = mailbox_, search = search_, finish = std::move(finish)]() mutable {
    // This body runs on the search thread and works on its own copies of the mailbox and the
    // search function. `finish` holds `this`, so here it is only moved on, never called.
    std::vector<std::string> found;
    try {
      if (search) found = search(NDI_SEARCH_TIMEOUT);
    } catch (...) {
      // A failed search still goes on to the post, with no names, so busy_ falls and the caller's
      // button comes back.
      found.clear();
    }
    std::lock_guard lock(mailbox->mutex);
    if (!mailbox->receiver) return;
    QMetaObject::invokeMethod(
        mailbox->receiver.data(),
        [finish = std::move(finish), found = std::move(found)]() mutable { finish(std::move(found)); },
        Qt::QueuedConnection);
  });
  return true;
}

// ---------------------------------------------------------------- audio inputs

AudioInputsSubtab::AudioInputsSubtab(Settings& settings, InputListers listers)
    : settings_(settings), listers_(std::move(listers)) {
  page_ = new QWidget;
  const RowsFrame frame(page_,
                        "Entrées audio en direct (carte son, Dante, source NDI), utilisées par les cues In Audio.");
  // Listed before the loop, because fill_sources reads devices_ while each row is built.
  devices_ = safe_list(listers_.sound_inputs);
  for (int i = 0; i < ROWS; ++i) {
    const AudioInputDef* stored = stored_at(settings_.audio_inputs, i);
    Row row;
    const std::string stype = start_row(row, i + 1, stored);
    fill_sources(row.src_combo, stype, stored ? (stype == "ndi" ? stored->ndi_source : stored->device_name) : "");
    row.ch_spin = new QSpinBox;
    row.ch_spin->setRange(1, 32);
    row.ch_spin->setValue(stored ? stored->channels : 2);
    row.ch_spin->setToolTip(i18n::tr("Nombre de canaux capturés (les N premiers du périphérique)"));
    row.ch_spin->setEnabled(stype == "device");
    QHBoxLayout* line = row_line(row);
    line->addWidget(row.ch_spin, 1);
    frame.form->addRow(QString::number(i + 1) + ".", line);
    // Connected once the type is set, so building a row does not trigger it. The handler copies
    // the widget pointers, as `row` is a local that is gone after this pass. Passing an empty
    // selection drops the source of the former type, which would mean nothing in the new list.
    QObject::connect(row.type_combo, &QComboBox::currentIndexChanged, row.type_combo,
                     [this, tc = row.type_combo, sc = row.src_combo, cs = row.ch_spin](int) {
                       fill_sources(sc, data_of(tc), "");
                       cs->setEnabled(data_of(tc) == "device");
                     });
    _ainput_rows.push_back(row);
  }
  beyond_rows_ = beyond_the_rows(settings_.audio_inputs);
  refresh_button = frame.close();
  search_ = std::make_unique<SourceSearch>(page_, listers_.ndi_sources);
  QObject::connect(refresh_button, &QPushButton::clicked, refresh_button, [this] { _refresh(); });
}

AudioInputsSubtab::~AudioInputsSubtab() = default;

void AudioInputsSubtab::fill_sources(QComboBox* combo, const std::string& stype, const std::string& selected) {
  fill_source_list(combo, stype, selected, devices_, ndi_sources_);
}

void AudioInputsSubtab::_refresh() {
  devices_ = safe_list(listers_.sound_inputs);
  // The current choices are read into strings before fill_sources clears the list, so a choice
  // survives, even one whose device has gone.
  for (const Row& row : _ainput_rows) fill_sources(row.src_combo, data_of(row.type_combo), data_of(row.src_combo));
  refresh_button->setEnabled(false);
  search_->start([this](std::vector<std::string> found) {
    ndi_sources_ = std::move(found);
    refresh_button->setEnabled(true);
    // Filled a second time for the NDI rows; type and source are read again, so edits made during
    // the search are kept.
    for (const Row& row : _ainput_rows) fill_sources(row.src_combo, data_of(row.type_combo), data_of(row.src_combo));
  });
}

void AudioInputsSubtab::save_audio_inputs() {
  settings_.audio_inputs =
      saved_rows(_ainput_rows, beyond_rows_, [](AudioInputDef& def, const Row& row, const std::string& source) {
        // The conditional after this yields the member itself, so the source goes into one field
        // and the other keeps the default of a new definition.
        def.channels = row.ch_spin->value();
        (def.source_type == "ndi" ? def.ndi_source : def.device_name) = source;
      });
}

// ---------------------------------------------------------------- video inputs

AvOffsetPush live_av_offset(PreferencesContext& context) { return context.dialog.links().av_offset; }

VideoInputsPage::VideoInputsPage(PreferencesContext& context, InputListers listers, AvOffsetPush push,
                                 bool as_subtab)
    : context_(context), listers_(std::move(listers)), push_(std::move(push)) {
  const Settings& s = context_.settings;
  auto* inputs = new QWidget;
  const RowsFrame frame(
      inputs, "Entrées vidéo en direct (webcam, carte d'acquisition, source NDI), utilisées par les cues In Video.");
  devices_ = safe_list(listers_.capture_devices);
  audio_devices_ = safe_list(listers_.sound_inputs);
  for (int i = 0; i < ROWS; ++i) {
    const VideoInputDef* stored = stored_at(s.video_inputs, i);
    Row row;
    const std::string stype = start_row(row, i + 1, stored);
    fill_sources(row.src_combo, stype, stored ? (stype == "ndi" ? stored->ndi_source : stored->device_id) : "");
    row.audio_combo = new QComboBox;
    row.audio_combo->setAccessibleName(row_text(i + 1) + " : " + i18n::tr("Audio"));
    fill_audio(row.audio_combo, stype, stored ? stored->audio_device : "auto");
    row.offset_spin = new QSpinBox;
    row.offset_spin->setRange(-5000, 5000);
    row.offset_spin->setSingleStep(50);
    row.offset_spin->setSuffix(QStringLiteral(" ms"));
    row.offset_spin->setValue(stored ? stored->av_offset_ms : 0);
    row.offset_spin->setToolTip(i18n::tr(
        "Synchro A/V : négatif = retarder l'image (source dont le son arrive après l'image, ex. app NDI de "
        "téléphone), positif = retarder le son. Retarder l'image consomme de la mémoire."));
    QHBoxLayout* line = row_line(row);
    line->addWidget(row.audio_combo, 2);
    line->addWidget(row.offset_spin, 1);
    frame.form->addRow(QString::number(i + 1) + ".", line);
    // Only a row built from a stored definition pushes live: a row built empty starts without an
    // id for a push to name.
    if (stored) {
      QObject::connect(row.offset_spin, &QSpinBox::valueChanged, row.offset_spin,
                       [this, id = stored->id](int v) {
                         if (!push_) return;
                         // What Cancel brings back: the value the last Apply stored.
                         int kept = 0;
                         for (const auto& def : context_.settings.video_inputs) {
                           if (def && def->id == id) kept = def->av_offset_ms;
                         }
                         // try_emplace keeps the first entry. With 100 stored, moving to 150 and
                         // then 200 leaves 100 here, and closing() pushes 100 back. Had 200 been
                         // saved, pushed_ would have been cleared, and a later move to 250 would
                         // record 200.
                         pushed_.try_emplace(id, kept);
                         push_(id, v);
                       });
    }
    // A new type invalidates both lists, so the source goes back to "(aucun)" and the sound to
    // "auto".
    QObject::connect(row.type_combo, &QComboBox::currentIndexChanged, row.type_combo,
                     [this, tc = row.type_combo, sc = row.src_combo, ac = row.audio_combo](int) {
                       fill_sources(sc, data_of(tc), "");
                       fill_audio(ac, data_of(tc), "auto");
                     });
    _vinput_rows.push_back(row);
  }
  beyond_rows_ = beyond_the_rows(s.video_inputs);
  refresh_button = frame.close();

  if (as_subtab) {
    page_ = inputs;
  } else {
    page_ = new QWidget;
    auto* outer = new QVBoxLayout(page_);
    outer->setContentsMargins(0, 4, 0, 0);
    _subtabs = new QTabWidget;
    _subtabs->addTab(inputs, i18n::tr("Entrées"));
    outer->addWidget(_subtabs);
  }
  // Made after page_ is settled, as page_ is the receiver that results are posted to.
  search_ = std::make_unique<SourceSearch>(page_, listers_.ndi_sources);
  QObject::connect(refresh_button, &QPushButton::clicked, refresh_button, [this] { _refresh(); });
}

VideoInputsPage::~VideoInputsPage() = default;

QWidget* VideoInputsPage::widget() { return page_; }

QString VideoInputsPage::title() const { return i18n::tr("Vidéo"); }

std::vector<PreferencesPage::Commit> VideoInputsPage::commits() {
  return {{ApplyStep::VideoInputs, [this] { save_video_inputs(); }}};
}

void VideoInputsPage::closing() {
  // Apply stored the offsets pushed before it; the others go back to the stored value.
  if (!push_) return;
  for (const auto& [id, kept] : pushed_) push_(id, kept);
  pushed_.clear();
}

void VideoInputsPage::fill_sources(QComboBox* combo, const std::string& stype, const std::string& selected) {
  fill_source_list(combo, stype, selected, devices_, ndi_sources_);
}

void VideoInputsPage::fill_audio(QComboBox* combo, const std::string& stype, const std::string& selected) {
  QSignalBlocker blocker(combo);
  combo->clear();
  if (stype == "ndi") {
    // The sound comes with the NDI stream, so the list holds this one fixed entry and `selected`
    // is ignored.
    combo->addItem(i18n::tr("(audio du flux NDI)"), QStringLiteral("auto"));
    combo->setEnabled(false);
    return;
  }
  combo->setEnabled(true);
  combo->addItem(i18n::tr("(auto)"), QStringLiteral("auto"));
  combo->addItem(i18n::tr("(aucun)"), QString());
  for (const auto& [name, label] : audio_devices_) combo->addItem(qs(label), qs(name));
  if (!selected.empty() && selected != "auto" && combo->findData(qs(selected)) < 0) {
    combo->addItem(i18n::tr("(périphérique absent)"), qs(selected));
  }
  // Here "(aucun)" stands at index 1, so an empty selection has to be found by its data; index 0
  // is "(auto)".
  combo->setCurrentIndex(std::max(0, combo->findData(qs(selected))));
}

void VideoInputsPage::_refresh() {
  devices_ = safe_list(listers_.capture_devices);
  audio_devices_ = safe_list(listers_.sound_inputs);
  // Run twice, now for the local devices and again when the search reports, each time from the
  // rows' choices at that moment. The callback gets its own copy, since this local is gone by
  // then.
  auto refill = [this] {
    for (const Row& row : _vinput_rows) {
      fill_sources(row.src_combo, data_of(row.type_combo), data_of(row.src_combo));
      fill_audio(row.audio_combo, data_of(row.type_combo), audio_choice(row.audio_combo));
    }
  };
  refill();
  refresh_button->setEnabled(false);
  search_->start([this, refill](std::vector<std::string> found) {
    ndi_sources_ = std::move(found);
    refresh_button->setEnabled(true);
    refill();
  });
}

void VideoInputsPage::save_video_inputs() {
  context_.settings.video_inputs =
      saved_rows(_vinput_rows, beyond_rows_, [](VideoInputDef& def, const Row& row, const std::string& source) {
        def.av_offset_ms = row.offset_spin->value();
        // An NDI definition keeps the defaults for device_id and audio_device: `def` is new, so a
        // former device choice is not carried over.
        if (def.source_type == "ndi") {
          def.ndi_source = source;
        } else {
          def.device_id = source;
          def.audio_device = audio_choice(row.audio_combo);
        }
      });
  // The offsets applied now are the stored ones: Cancel no longer takes them back.
  pushed_.clear();
}

}  // namespace tvx::ui
