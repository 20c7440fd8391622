#include "ui/preferences/live_inputs_page.h"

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
  combo->setCurrentIndex(std::max(0, combo->findData(qs(stored))));
  return combo;
}

// Fills a source list: "(aucun)", the listed items, then a stored choice the machine
// lacks now, kept (an NDI source under its own name, a device as absent).
void fill_source_list(QComboBox* combo, const std::string& stype, const std::string& selected,
                      const std::vector<std::pair<std::string, std::string>>& devices,
                      const std::optional<std::vector<std::string>>& ndi) {
  QSignalBlocker blocker(combo);
  combo->clear();
  combo->addItem(i18n::tr("(aucun)"), QString());
  if (stype == "ndi") {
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

}  // namespace

InputListers system_input_listers(InputListers given) {
  if (!given.sound_inputs) given.sound_inputs = [] { return list_audio_input_devices(); };
  if (!given.capture_devices) given.capture_devices = [] { return list_video_devices(); };
  if (!given.ndi_sources) given.ndi_sources = [](double timeout) { return list_ndi_sources(timeout); };
  return given;
}

// ---------------------------------------------------------------- the search

struct SourceSearch::Mailbox {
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
  auto finish = [this, done = std::move(done)](std::vector<std::string> found) {
    busy_ = false;
    done(std::move(found));
  };
  // The last search has handed its result over: at most its very end is waited for.
  thread_.join_for(PREVIOUS_SEARCH_WAIT_S);
  // The mailbox drops a result that comes once the page has gone.
  thread_ = OwnedThread(THREAD_NAME, [mailbox = mailbox_, search = search_, finish = std::move(finish)]() mutable {
    std::vector<std::string> found;
    try {
      if (search) found = search(NDI_SEARCH_TIMEOUT);
    } catch (...) {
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
  auto* layout = new QVBoxLayout(page_);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(intro("Entrées audio en direct (carte son, Dante, source NDI), utilisées par les cues In Audio."));
  devices_ = safe_list(listers_.sound_inputs);
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  for (int i = 0; i < ROWS; ++i) {
    const AudioInputDef* stored =
        i < static_cast<int>(settings_.audio_inputs.size()) ? settings_.audio_inputs[static_cast<std::size_t>(i)].get()
                                                            : nullptr;
    const std::string stype = stored ? stored->source_type : "device";
    Row row;
    const QString text = row_text(i + 1);
    row.name_edit = new QLineEdit(stored ? qs(stored->name) : QString());
    row.name_edit->setPlaceholderText(text);
    row.name_edit->setAccessibleName(text + " : " + i18n::tr("Nom"));
    row.type_combo = type_list(stype);
    row.type_combo->setAccessibleName(text + " : " + i18n::tr("Type"));
    row.src_combo = new QComboBox;
    row.src_combo->setAccessibleName(text + " : " + i18n::tr("Périphérique"));
    fill_sources(row.src_combo, stype, stored ? (stype == "ndi" ? stored->ndi_source : stored->device_name) : "");
    row.ch_spin = new QSpinBox;
    row.ch_spin->setRange(1, 32);
    row.ch_spin->setValue(stored ? stored->channels : 2);
    row.ch_spin->setToolTip(i18n::tr("Nombre de canaux capturés (les N premiers du périphérique)"));
    row.ch_spin->setEnabled(stype == "device");
    if (stored) row.existing_id = stored->id;
    auto* line = new QHBoxLayout;
    line->addWidget(row.name_edit, 2);
    line->addWidget(row.type_combo, 1);
    line->addWidget(row.src_combo, 3);
    line->addWidget(row.ch_spin, 1);
    form->addRow(QString::number(i + 1) + ".", line);
    QObject::connect(row.type_combo, &QComboBox::currentIndexChanged, row.type_combo,
                     [this, tc = row.type_combo, sc = row.src_combo, cs = row.ch_spin](int) {
                       fill_sources(sc, data_of(tc), "");
                       cs->setEnabled(data_of(tc) == "device");
                     });
    _ainput_rows.push_back(row);
  }
  for (std::size_t i = ROWS; i < settings_.audio_inputs.size(); ++i) beyond_rows_.push_back(settings_.audio_inputs[i]);
  layout->addLayout(form);
  refresh_button = new QPushButton(i18n::tr("Actualiser les périphériques"));
  layout->addWidget(refresh_button, 0, Qt::AlignLeft);
  layout->addStretch();
  search_ = std::make_unique<SourceSearch>(page_, listers_.ndi_sources);
  QObject::connect(refresh_button, &QPushButton::clicked, refresh_button, [this] { _refresh(); });
}

AudioInputsSubtab::~AudioInputsSubtab() = default;

void AudioInputsSubtab::fill_sources(QComboBox* combo, const std::string& stype, const std::string& selected) {
  fill_source_list(combo, stype, selected, devices_, ndi_sources_);
}

void AudioInputsSubtab::_refresh() {
  devices_ = safe_list(listers_.sound_inputs);
  for (const Row& row : _ainput_rows) fill_sources(row.src_combo, data_of(row.type_combo), data_of(row.src_combo));
  refresh_button->setEnabled(false);
  search_->start([this](std::vector<std::string> found) {
    ndi_sources_ = std::move(found);
    refresh_button->setEnabled(true);
    for (const Row& row : _ainput_rows) fill_sources(row.src_combo, data_of(row.type_combo), data_of(row.src_combo));
  });
}

void AudioInputsSubtab::save_audio_inputs() {
  RecordList<AudioInputDef> saved;
  for (std::size_t i = 0; i < _ainput_rows.size(); ++i) {
    Row& row = _ainput_rows[i];
    const std::string name = row.name_edit->text().trimmed().toStdString();
    std::string type = data_of(row.type_combo);
    if (type.empty()) type = "device";
    const std::string source = data_of(row.src_combo);
    if (name.empty() && source.empty()) continue;
    auto def = std::make_shared<AudioInputDef>();
    // The id a cue may have been bound to since the first Apply: kept for good.
    if (row.existing_id.empty()) row.existing_id = def->id;
    def->id = row.existing_id;
    def->name = name.empty() ? row_text(static_cast<int>(i) + 1).toStdString() : name;
    def->source_type = type;
    def->channels = row.ch_spin->value();
    (type == "ndi" ? def->ndi_source : def->device_name) = source;
    saved.push_back(std::move(def));
  }
  saved.insert(saved.end(), beyond_rows_.begin(), beyond_rows_.end());
  settings_.audio_inputs = std::move(saved);
}

// ---------------------------------------------------------------- video inputs

AvOffsetPush live_av_offset(PreferencesContext& context) { return context.dialog.links().av_offset; }

VideoInputsPage::VideoInputsPage(PreferencesContext& context, InputListers listers, AvOffsetPush push,
                                 bool as_subtab)
    : context_(context), listers_(std::move(listers)), push_(std::move(push)) {
  const Settings& s = context_.settings;
  auto* inputs = new QWidget;
  auto* layout = new QVBoxLayout(inputs);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(intro(
      "Entrées vidéo en direct (webcam, carte d'acquisition, source NDI), utilisées par les cues In Video."));
  devices_ = safe_list(listers_.capture_devices);
  audio_devices_ = safe_list(listers_.sound_inputs);
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  for (int i = 0; i < ROWS; ++i) {
    const VideoInputDef* stored =
        i < static_cast<int>(s.video_inputs.size()) ? s.video_inputs[static_cast<std::size_t>(i)].get() : nullptr;
    const std::string stype = stored ? stored->source_type : "device";
    Row row;
    const QString text = row_text(i + 1);
    row.name_edit = new QLineEdit(stored ? qs(stored->name) : QString());
    row.name_edit->setPlaceholderText(text);
    row.name_edit->setAccessibleName(text + " : " + i18n::tr("Nom"));
    row.type_combo = type_list(stype);
    row.type_combo->setAccessibleName(text + " : " + i18n::tr("Type"));
    row.src_combo = new QComboBox;
    row.src_combo->setAccessibleName(text + " : " + i18n::tr("Périphérique"));
    fill_sources(row.src_combo, stype, stored ? (stype == "ndi" ? stored->ndi_source : stored->device_id) : "");
    row.audio_combo = new QComboBox;
    row.audio_combo->setAccessibleName(text + " : " + i18n::tr("Audio"));
    fill_audio(row.audio_combo, stype, stored ? stored->audio_device : "auto");
    row.offset_spin = new QSpinBox;
    row.offset_spin->setRange(-5000, 5000);
    row.offset_spin->setSingleStep(50);
    row.offset_spin->setSuffix(QStringLiteral(" ms"));
    row.offset_spin->setValue(stored ? stored->av_offset_ms : 0);
    row.offset_spin->setToolTip(i18n::tr(
        "Synchro A/V : négatif = retarder l'image (source dont le son arrive après l'image, ex. app NDI de "
        "téléphone), positif = retarder le son. Retarder l'image consomme de la mémoire."));
    auto* line = new QHBoxLayout;
    line->addWidget(row.name_edit, 2);
    line->addWidget(row.type_combo, 1);
    line->addWidget(row.src_combo, 3);
    line->addWidget(row.audio_combo, 2);
    line->addWidget(row.offset_spin, 1);
    form->addRow(QString::number(i + 1) + ".", line);
    if (stored) {
      row.existing_id = stored->id;
      QObject::connect(row.offset_spin, &QSpinBox::valueChanged, row.offset_spin,
                       [this, id = stored->id](int v) {
                         if (!push_) return;
                         // What Cancel brings back: the value the last Apply stored.
                         int kept = 0;
                         for (const auto& def : context_.settings.video_inputs) {
                           if (def && def->id == id) kept = def->av_offset_ms;
                         }
                         pushed_.try_emplace(id, kept);
                         push_(id, v);
                       });
    }
    QObject::connect(row.type_combo, &QComboBox::currentIndexChanged, row.type_combo,
                     [this, tc = row.type_combo, sc = row.src_combo, ac = row.audio_combo](int) {
                       fill_sources(sc, data_of(tc), "");
                       fill_audio(ac, data_of(tc), "auto");
                     });
    _vinput_rows.push_back(row);
  }
  for (std::size_t i = ROWS; i < s.video_inputs.size(); ++i) beyond_rows_.push_back(s.video_inputs[i]);
  layout->addLayout(form);
  refresh_button = new QPushButton(i18n::tr("Actualiser les périphériques"));
  layout->addWidget(refresh_button, 0, Qt::AlignLeft);
  layout->addStretch();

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
  search_ = std::make_unique<SourceSearch>(page_, listers_.ndi_sources);
  QObject::connect(refresh_button, &QPushButton::clicked, refresh_button, [this] { _refresh(); });
}

VideoInputsPage::~VideoInputsPage() = default;

QWidget* VideoInputsPage::widget() { return page_; }

QString VideoInputsPage::title() const { return i18n::tr("Vidéo"); }

std::vector<PreferencesPage::Commit> VideoInputsPage::commits() {
  return {{ApplyStep::VideoInputs, [this](const ApplyContext&) { save_video_inputs(); }}};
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
  combo->setCurrentIndex(std::max(0, combo->findData(qs(selected))));
}

void VideoInputsPage::_refresh() {
  devices_ = safe_list(listers_.capture_devices);
  audio_devices_ = safe_list(listers_.sound_inputs);
  auto refill = [this] {
    for (const Row& row : _vinput_rows) {
      fill_sources(row.src_combo, data_of(row.type_combo), data_of(row.src_combo));
      const QVariant audio = row.audio_combo->currentData();
      fill_audio(row.audio_combo, data_of(row.type_combo), audio.isValid() ? audio.toString().toStdString() : "auto");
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
  RecordList<VideoInputDef> saved;
  for (std::size_t i = 0; i < _vinput_rows.size(); ++i) {
    Row& row = _vinput_rows[i];
    const std::string name = row.name_edit->text().trimmed().toStdString();
    std::string type = data_of(row.type_combo);
    if (type.empty()) type = "device";
    const std::string source = data_of(row.src_combo);
    if (name.empty() && source.empty()) continue;
    auto def = std::make_shared<VideoInputDef>();
    if (row.existing_id.empty()) row.existing_id = def->id;
    def->id = row.existing_id;
    def->name = name.empty() ? row_text(static_cast<int>(i) + 1).toStdString() : name;
    def->source_type = type;
    def->av_offset_ms = row.offset_spin->value();
    if (type == "ndi") {
      def->ndi_source = source;
    } else {
      def->device_id = source;
      const QVariant audio = row.audio_combo->currentData();
      def->audio_device = audio.isValid() ? audio.toString().toStdString() : "auto";
    }
    saved.push_back(std::move(def));
  }
  saved.insert(saved.end(), beyond_rows_.begin(), beyond_rows_.end());
  context_.settings.video_inputs = std::move(saved);
  // The offsets applied now are the stored ones: Cancel no longer takes them back.
  pushed_.clear();
}

}  // namespace tvx::ui
