/*
 * Builds the settings page of an audio cue and ties its controls to that cue. AudioPage::build()
 * makes the groups from the stored values and calls connect_handlers() last, so that filling the
 * controls writes nothing back. After that the page's own writes to the cue go through change(),
 * and the markers, the waveform or the live rate follow only an accepted write. A value shown in
 * two places is written once, because the control that merely follows has its signals blocked.
 * register_media_pages() hands the page builders to the panel.
 */
#include "ui/inspector_media/media_rows.h"
#include "ui/inspector_media/audio_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/media_extensions.h"
#include "core/models/cue_media.h"
#include "core/models/json_values.h"
#include "i18n/i18n.h"
#include "playback/playback_engine.h"
#include "session/live_values.h"
#include "session/show_edits.h"
#include "session/show_session.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/effects_section.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector_media/file_check_line.h"
#include "ui/inspector_media/image_page.h"
#include "ui/inspector_media/input_pages.h"
#include "ui/inspector_media/sound_handlers.h"
#include "ui/inspector_media/trim_rows.h"
#include "ui/inspector_media/text_page.h"
#include "ui/inspector_media/video_pages.h"
#include "ui/inspector_media/waveform_interface.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {
namespace {

// The slider counts in hundredths of the rate: 1.25 stands at 125. Rounding comes before the cast,
// which would truncate: 1.15 * 100.0 falls just under 115 in binary and would land on 114.
int rate_position(double rate) { return static_cast<int>(round_half_even(rate * 100.0, 0)); }

// The page's handlers, bound to its cue; a child of the page's first group, so it
// goes with the page.
class AudioPage : public QObject {
 public:
  AudioPage(InspectorPanel& panel, std::shared_ptr<AudioCue> cue, QObject* parent)
      : QObject(parent), panel_(panel), cue_(std::move(cue)) {}

  void build(QVBoxLayout* layout);

 private:
  QGroupBox* build_file_group();
  QGroupBox* build_waveform_group();
  void connect_handlers();

  // Points at the engine's own shared pointer and takes no share in it; null without an engine or
  // without its audio part, so callers test it first.
  const std::shared_ptr<AudioEngineContract>* audio_engine() const {
    PlaybackEngine* engine = panel_.session().engine();
    return engine && engine->audio() ? &engine->audio() : nullptr;
  }
  // Through the open show's door: `write` runs once it accepts the edit.
  bool change(const std::function<void()>& write) { return panel_.change(write); }
  void move_markers() {
    if (waveform_) waveform_->set_markers(cue_->start_time, cue_->end_time);
  }

  void on_file_edited();
  void on_loop_toggled(bool checked);
  void on_rate_field(double rate);
  void on_rate_change();
  void on_wf_start(double t);
  void on_wf_end(double t);
  void on_wf_env(const EnvPoints& points);
  void do_browse();
  void on_audio_seek(double t);

  InspectorPanel& panel_;
  std::shared_ptr<AudioCue> cue_;
  QPointer<QLineEdit> file_;
  QPointer<DragDoubleSpinBox> start_;
  QPointer<DragDoubleSpinBox> end_;
  QPointer<QCheckBox> loop_;
  QPointer<DragSpinBox> count_;
  QPointer<DragDoubleSpinBox> rate_;
  QPointer<RateSlider> rate_slider_;
  QPointer<QPushButton> browse_;
  QPointer<FileCheckLine> file_check_;
  // Null from the start when there is no waveform factory, so its uses outside
  // build_waveform_group() are tested.
  QPointer<WaveformInterface> waveform_;
};

QGroupBox* AudioPage::build_file_group() {
  auto* group = new QGroupBox(i18n::tr("Fichier Audio"));
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

  const MediaFileRow file_row = add_media_file_row(form, group, panel_, cue_, cue_->file_path, "_audio");
  file_ = file_row.file;
  browse_ = file_row.browse;
  file_check_ = file_row.check;

  const TrimControls trims = add_trim_rows(form, *cue_);
  start_ = trims.start;
  end_ = trims.end;
  loop_ = trims.loop;
  count_ = trims.count;

  auto* rate_row = new QHBoxLayout;
  rate_slider_ = new RateSlider;
  rate_slider_->setValue(rate_position(cue_->playback_rate));
  rate_slider_->setToolTip(i18n::tr("Glisser  |  Double-clic pour réinitialiser"));
  rate_ = new DragDoubleSpinBox;
  rate_->setRange(0.25, 4.0);
  rate_->setDecimals(2);
  rate_->setSingleStep(0.05);
  rate_->setSuffix(QStringLiteral("x"));
  rate_->set_reset_value(1.0);
  // Shown with two decimals, while the cue keeps its stored rate until an edit: 1.256 reads 1.26x
  // here.
  rate_->setValue(cue_->playback_rate);
  rate_->setToolTip(i18n::tr("Vitesse de lecture (change aussi la hauteur, comme une bande à vitesse variable)"));
  rate_row->addWidget(rate_slider_, 1);
  rate_row->addWidget(rate_);
  form->addRow(i18n::tr("Vitesse:"), rate_row);

  panel_.keep_page_widget("_audio_start", start_);
  panel_.keep_page_widget("_audio_end", end_);
  panel_.keep_page_widget("_audio_loop", loop_);
  panel_.keep_page_widget("_loop_count", count_);
  panel_.keep_page_widget("_audio_rate", rate_);
  panel_.keep_page_widget("_audio_rate_slider", rate_slider_);
  return group;
}

QGroupBox* AudioPage::build_waveform_group() {
  auto* group = new QGroupBox(i18n::tr("Forme d'onde"));
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(4, 4, 4, 4);
  // Without a view the place stays empty.
  if (const WaveformFactory& make = waveform_factory()) {
    waveform_ = make(group);
    layout->addWidget(waveform_);
    panel_.keep_page_widget("_waveform", waveform_);
    // Without a file the cue's stored trims are left out: the view gets 0.0 and -1.0 instead.
    waveform_->load_file(qs(cue_->file_path), cue_->file_path.empty() ? 0.0 : cue_->start_time,
                         cue_->file_path.empty() ? -1.0 : cue_->end_time);
    waveform_->set_cue(cue_);
    waveform_->set_envelope(cue_->volume_env.points_unsafe_gui());
  }
  return group;
}

void AudioPage::build(QVBoxLayout* layout) {
  if (!cue_->file_path.empty()) {
    if (const auto* audio = audio_engine()) (*audio)->preload(cue_->file_path);
  }
  QGroupBox* file_group = build_file_group();
  // The page was created without a parent; from here Qt deletes it with the group, and its
  // connections end with it.
  setParent(file_group);
  layout->addWidget(file_group);

  const SoundSections sound = build_sound_sections(panel_, cue_, AUDIO_PAGE_SOUND, engine_sound(panel_.session(), cue_),
                                                   layout->parentWidget());
  layout->addWidget(sound.mixer);
  layout->addWidget(sound.effects);
  layout->addWidget(build_waveform_group(), 1);
  // Last, since it needs the widgets in place and since filling them emits change signals that
  // must not reach the cue.
  connect_handlers();
}

void AudioPage::connect_handlers() {
  // One path for both controls: moving the slider to 125 sets the field to 1.25, whose signal runs
  // on_rate_field(), and that writes the cue. A field already at 1.25 emits nothing.
  connect(rate_slider_, &QSlider::valueChanged, this, [this](int v) { rate_->setValue(v / 100.0); });
  connect(rate_, &QDoubleSpinBox::valueChanged, this, &AudioPage::on_rate_field);
  connect(file_, &QLineEdit::editingFinished, this, &AudioPage::on_file_edited);
  connect(start_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (change([&] { cue_->start_time = v; })) move_markers();
  });
  connect(end_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (change([&] { cue_->end_time = v; })) move_markers();
  });
  connect(loop_, &QCheckBox::toggled, this, &AudioPage::on_loop_toggled);
  connect(count_, &QSpinBox::valueChanged, this, [this](int v) { change([&] { cue_->loop_count = v; }); });
  if (waveform_) {
    connect(waveform_, &WaveformInterface::start_changed, this, &AudioPage::on_wf_start);
    connect(waveform_, &WaveformInterface::end_changed, this, &AudioPage::on_wf_end);
    connect(waveform_, &WaveformInterface::envelope_changed, this, &AudioPage::on_wf_env);
    connect(waveform_, &WaveformInterface::seek_requested, this, &AudioPage::on_audio_seek);
  }
  connect(browse_, &QPushButton::clicked, this, &AudioPage::do_browse);
}

// Runs on Enter and when the field loses focus. The comparison comes first, so an unchanged path
// never asks the show. After an accepted write the waveform loads the new file with the trims the
// cue already has.
void AudioPage::on_file_edited() {
  const std::string path = file_->text().toStdString();
  // Leaving the field unchanged is no edit.
  if (path == cue_->file_path || !change([&] { cue_->file_path = path; })) return;
  file_check_->show_verdict();
  if (waveform_) waveform_->load_file(file_->text(), cue_->start_time, cue_->end_time);
}

void AudioPage::on_loop_toggled(bool checked) {
  // The count follows the box during a refresh too.
  count_->setVisible(checked);
  change([&] { cue_->loop = checked; });
}

void AudioPage::on_rate_field(double rate) {
  {
    // Blocked so that the slider only follows; its signal would set the field again from a whole
    // position. The block ends with this scope, before the cue is written.
    const QSignalBlocker quiet(rate_slider_);
    rate_slider_->setValue(rate_position(rate));
  }
  on_rate_change();
}

void AudioPage::on_rate_change() {
  if (change([&] { cue_->playback_rate = rate_->value(); })) panel_.session().edits().push_live(cue_, LIVE_RATE);
}

// The view reports a start it already shows, so the markers are not moved again. The cue takes `t`
// in full; the field then shows it with signals blocked, because its signal would write the cue a
// second time with `t` rounded to the field's decimals.
void AudioPage::on_wf_start(double t) {
  if (!change([&] { cue_->start_time = t; })) return;
  const QSignalBlocker quiet(start_);
  start_->setValue(t);
}

void AudioPage::on_wf_end(double t) {
  if (!change([&] { cue_->end_time = t; })) return;
  const QSignalBlocker quiet(end_);
  end_->setValue(t);
}

void AudioPage::on_wf_env(const EnvPoints& points) {
  // A new list swapped whole: a playing cue's player reads it from the cue.
  change([&] { cue_->volume_env.set(points); });
}

void AudioPage::do_browse() {
  // Asked before the dialog: a file the show would refuse is not offered.
  if (!panel_.may_change()) return;
  const QString path = panel_.prompts().open_file(&panel_, i18n::tr("Fichier Audio"), QString(), audio_file_filter());
  // Empty when the dialog was cancelled. The show is asked again here, since it may have changed
  // while the dialog was open.
  if (path.isEmpty() || !change([&] { cue_->file_path = path.toStdString(); })) return;
  // setText() does not emit editingFinished, so no second edit follows; when the field later loses
  // focus, on_file_edited() finds the same path and returns.
  file_->setText(path);
  file_check_->show_verdict();
  if (waveform_) waveform_->load_file(path, cue_->start_time, cue_->end_time);
  if (const auto* audio = audio_engine()) (*audio)->preload(cue_->file_path);
}

// A click counts only while the cue plays. A seek forwarder, if the panel has one, takes the
// request in place of the local engine.
void AudioPage::on_audio_seek(double t) {
  if (cue_->status.load() != CueStatus::PLAYING) return;
  if (const auto& forward = panel_.seek_forward()) {
    forward("audio", cue_->id, t);
    return;
  }
  if (const auto* audio = audio_engine()) (*audio)->seek(cue_->id, t);
}

}  // namespace

// Each extension gets only a star in front, so the list's entries bring their own dot: ".wav" and
// ".mp3" give "*.wav *.mp3" between the brackets. The ";;" separates this filter from the one for
// all files.
QString audio_file_filter() {
  QString patterns;
  for (const std::string_view ext : media::AUDIO_EXTENSIONS) {
    if (!patterns.isEmpty()) patterns += u' ';
    patterns += QStringLiteral("*") + QString::fromUtf8(ext.data(), static_cast<qsizetype>(ext.size()));
  }
  return i18n::tr("Audio") + QStringLiteral(" (") + patterns + QStringLiteral(");;") + all_files_filter();
}

void _build_audio_ui(InspectorPanel& panel, const CuePtr& cue) {
  auto audio = std::dynamic_pointer_cast<AudioCue>(cue);
  if (!audio) return;
  // Without an owner until build() gives the page to its first group.
  auto* page = new AudioPage(panel, std::move(audio), nullptr);
  page->build(panel.type_layout());
}

void register_media_pages() {
  InspectorPanel::register_page(CueType::AUDIO, &_build_audio_ui);
  InspectorPanel::register_page(CueType::VIDEO, &_build_video_ui);
  InspectorPanel::register_page(CueType::STREAM, &_build_stream_ui);
  InspectorPanel::register_page(CueType::IMAGE, &_build_image_ui);
  InspectorPanel::register_page(CueType::IN_AUDIO, &_build_inaudio_ui);
  InspectorPanel::register_page(CueType::IN_VIDEO, &_build_invideo_ui);
  InspectorPanel::register_page(CueType::TEXT, &_build_text_ui);
  // The frame hands over the waveform as a plain QWidget; a null pointer or another kind of widget
  // fails the cast and is ignored.
  InspectorPanel::set_marker_mover([](QWidget* waveform, double start, double end) {
    if (auto* shown = dynamic_cast<WaveformInterface*>(waveform)) shown->set_markers(start, end);
  });
}

}  // namespace tvx::ui
