/*
 * Builds the settings page of a video cue and turns gestures on its widgets into writes of the
 * cue. The widgets are filled from the cue first and connected last, so opening the page writes
 * nothing. An edit in a field goes through save with flags naming what changed, and after_write
 * copies just those widgets into the cue. The waveform and the browse dialog work the other way
 * round: they change the cue through the panel first and, if that is accepted, bring the widgets
 * into line.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/media_extensions.h"
#include "core/models/json_values.h"
#include "i18n/i18n.h"
#include "playback/playback_engine.h"
#include "session/show_session.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/surface_choice.h"
#include "ui/inspector_media/media_rows.h"
#include "ui/inspector_media/file_check_line.h"
#include "ui/inspector_media/picture_page.h"
#include "ui/inspector_media/trim_rows.h"
#include "ui/inspector_media/video_pages.h"
#include "ui/inspector_media/waveform_interface.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {
namespace {

// The slider counts hundredths of the rate, so 1.25 is position 125. Rounding matters: 1.15 *
// 100.0 comes out just under 115, and a bare cast would give 114.
int rate_position(double rate) { return static_cast<int>(round_half_even(rate * 100.0, 0)); }

class VideoPage : public PicturePage {
 public:
  VideoPage(InspectorPanel& panel, std::shared_ptr<VideoCue> cue)
      : PicturePage(panel, std::move(cue), {"_video_fs", "_vid", "_vid", "_vid", "_video"}) {}

  void build(QVBoxLayout* layout);

 protected:
  bool has_rate() const override { return true; }
  void after_write(PictureFieldSet fields) override;

 private:
  QGroupBox* build_file_group(QVBoxLayout* layout);
  QLayout* build_trims();
  QGroupBox* build_waveform_group(QVBoxLayout* layout);
  void connect_page();

  void on_file_edit_done();
  void on_loop_toggled(bool checked);
  void on_rate_field(double rate);
  void on_wf_start(double t);
  void on_wf_end(double t);
  void on_wf_env(const EnvPoints& points);
  void on_seek(double t);
  void do_browse();

  // Guarded pointers: the widgets belong to the page's layout, and each pointer turns null once
  // its widget is deleted.
  QPointer<QLineEdit> file_;
  QPointer<QPushButton> browse_;
  QPointer<FileCheckLine> file_check_;
  QPointer<RateSlider> rate_slider_;
  QPointer<DragDoubleSpinBox> rate_;
  QPointer<DragDoubleSpinBox> start_;
  QPointer<DragDoubleSpinBox> end_;
  QPointer<QCheckBox> loop_;
  QPointer<DragSpinBox> count_;
  // Null when no waveform factory is set, so the code that uses it after building tests it first.
  QPointer<WaveformInterface> waveform_;
};

QGroupBox* VideoPage::build_file_group(QVBoxLayout* layout) {
  auto* group = new QGroupBox(i18n::tr("Fichier Vidéo"), layout->parentWidget());
  layout->addWidget(group);
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const MediaFileRow file_row = add_media_file_row(form, group, panel_, cue_, cue_->file_path, "_video");
  file_ = file_row.file;
  browse_ = file_row.browse;
  file_check_ = file_row.check;
  surface_ = add_surface_row(form, group, panel_, cue_->surface_id, "_video");
  return group;
}

// The form comes back without a parent and build hands it on to build_sections; until then its
// controls belong to no window.
QLayout* VideoPage::build_trims() {
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const TrimControls trims = add_trim_rows(form, *cue_);
  start_ = trims.start;
  end_ = trims.end;
  loop_ = trims.loop;
  count_ = trims.count;
  panel_.keep_page_widget("_video_start", start_);
  panel_.keep_page_widget("_video_end", end_);
  panel_.keep_page_widget("_video_loop_chk", loop_);
  panel_.keep_page_widget("_video_loop_count", count_);
  return form;
}

QGroupBox* VideoPage::build_waveform_group(QVBoxLayout* page) {
  auto* group = new QGroupBox(i18n::tr("Forme d'onde"), page->parentWidget());
  page->addWidget(group, 1);
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(4, 4, 4, 4);
  // An empty factory tests false here, which leaves the group on the page with nothing in it.
  if (const WaveformFactory& make = waveform_factory()) {
    waveform_ = make(group);
    layout->addWidget(waveform_);
    panel_.keep_page_widget("_video_waveform", waveform_);
    // Loading runs in the background.
    if (!cue_->file_path.empty()) waveform_->load_file(qs(cue_->file_path), cue_->start_time, cue_->end_time);
    waveform_->set_cue(cue_);
    waveform_->set_envelope(cue_->volume_env.points_unsafe_gui());
  }
  return group;
}

// The order counts. The geometry group must exist before the rate row can join its form, and both
// connect calls come last, once every widget they use has been made and filled.
void VideoPage::build(QVBoxLayout* layout) {
  QGroupBox* file_group = build_file_group(layout);
  // The page lives as a child of its first group, so clearing the settings layout's widgets
  // deletes it and its connections too.
  setParent(file_group);

  thumb_ = add_thumbnail(layout, panel_, "_video_thumb", qs(cue_->file_path));

  QGroupBox* geometry = build_geometry_group(layout);
  auto* rate_row = new QHBoxLayout;
  rate_slider_ = new RateSlider(geometry);
  rate_slider_->setValue(rate_position(cue_->playback_rate));
  rate_slider_->setToolTip(i18n::tr("Glisser  |  Double-clic pour réinitialiser"));
  rate_ = new DragDoubleSpinBox(geometry);
  // The range comes before the value because the spin box clamps: a cue at 5.0 would show 4.00,
  // and would itself stay at 5.0 until the field is edited.
  rate_->setRange(0.25, 4.0);
  rate_->setDecimals(2);
  rate_->setSingleStep(0.05);
  rate_->setSuffix(QStringLiteral("x"));
  rate_->setValue(cue_->playback_rate);
  rate_->set_reset_value(1.0);
  rate_->setToolTip(i18n::tr("Vitesse de lecture (change aussi la hauteur, comme une bande à vitesse variable)"));
  rate_row->addWidget(rate_slider_, 1);
  rate_row->addWidget(rate_);
  // The cast is unchecked and relies on build_geometry_group giving its group a form layout.
  static_cast<QFormLayout*>(geometry->layout())->addRow(i18n::tr("Vitesse:"), rate_row);
  panel_.keep_page_widget("_vid_rate", rate_);
  panel_.keep_page_widget("_vid_rate_slider", rate_slider_);

  build_sections(layout, build_trims());
  build_waveform_group(layout);
  build_preview_row(layout);
  connect_geometry();
  connect_page();
}

void VideoPage::connect_page() {
  // The slider does not save by itself. Position 125 sets the field to 1.25, and the field's own
  // change signal then saves once.
  connect(rate_slider_, &QSlider::valueChanged, this, [this](int v) { rate_->setValue(v / 100.0); });
  connect(rate_, &QDoubleSpinBox::valueChanged, this, &VideoPage::on_rate_field);
  connect(file_, &QLineEdit::editingFinished, this, &VideoPage::on_file_edit_done);
  connect(start_, &QDoubleSpinBox::valueChanged, this, [this] { save(PF_START); });
  connect(end_, &QDoubleSpinBox::valueChanged, this, [this] { save(PF_END); });
  connect(loop_, &QCheckBox::toggled, this, &VideoPage::on_loop_toggled);
  connect(count_, &QSpinBox::valueChanged, this, [this] { save(PF_LOOP_COUNT); });
  if (waveform_) {
    connect(waveform_, &WaveformInterface::start_changed, this, &VideoPage::on_wf_start);
    connect(waveform_, &WaveformInterface::end_changed, this, &VideoPage::on_wf_end);
    connect(waveform_, &WaveformInterface::envelope_changed, this, &VideoPage::on_wf_env);
    connect(waveform_, &WaveformInterface::seek_requested, this, &VideoPage::on_seek);
  }
  connect(browse_, &QPushButton::clicked, this, &VideoPage::do_browse);
}

// Copies only the flagged widgets into the cue, so a widget must already show its new value when
// save is called. Flags may be combined.
void VideoPage::after_write(PictureFieldSet fields) {
  VideoCue& cue = *cue_;
  if (fields & PF_FILE) {
    cue.file_path = file_->text().toStdString();
    file_check_->show_verdict();
  }
  if (fields & PF_LOOP) cue.loop = loop_->isChecked();
  if (fields & PF_LOOP_COUNT) cue.loop_count = count_->value();
  if (fields & PF_RATE) cue.playback_rate = rate_->value();
  if (fields & PF_START) cue.start_time = start_->value();
  if (fields & PF_END) cue.end_time = end_->value();
  // The markers are set as a pair, so a change of either trim sends both. set_markers emits
  // nothing, so this does not come back as a drag.
  if ((fields & (PF_START | PF_END)) && waveform_) waveform_->set_markers(cue.start_time, cue.end_time);
}

// Editing finishes on Return and again when the field loses focus, so the same path can arrive
// twice; the comparison drops the repeat.
void VideoPage::on_file_edit_done() {
  const QString path = file_->text();
  // Leaving the field unchanged is no edit.
  if (path.toStdString() == cue_->file_path || !save(PF_FILE)) return;
  thumb_.show(path);  // an emptied or missing file shows no picture, not the previous one's
}

void VideoPage::on_loop_toggled(bool checked) {
  // The count is only hidden, never reset, so its value is still there when looping is switched on
  // again.
  count_->setVisible(checked);
  save(PF_LOOP);
}

void VideoPage::on_rate_field(double rate) {
  {
    // Without the blocker the slider would answer by setting the field again. The inner scope ends
    // the silence before the save.
    const QSignalBlocker quiet(rate_slider_);
    rate_slider_->setValue(rate_position(rate));
  }
  save(PF_RATE);
}

void VideoPage::on_wf_start(double t) {
  // A refused change leaves the field on the old time. After an accepted one the field is set
  // silently, since its signal would save a second time with the value rounded to three decimals:
  // 12.34567 would become 12.346 in the cue.
  if (!panel_.change([&] { cue_->start_time = t; })) return;
  const QSignalBlocker quiet(start_);
  start_->setValue(t);
}

void VideoPage::on_wf_end(double t) {
  if (!panel_.change([&] { cue_->end_time = t; })) return;
  const QSignalBlocker quiet(end_);
  end_->setValue(t);
}

void VideoPage::on_wf_env(const EnvPoints& points) {
  // Swapped whole: the soundtrack of a playing video reads it from the cue.
  panel_.change([&] { cue_->volume_env.set(points); });
}

void VideoPage::on_seek(double t) {
  // A forwarding function, when set, takes the seek instead of the local engine. With neither, the
  // click does nothing.
  if (const auto& forward = panel_.seek_forward()) {
    forward("video", cue_->id, t);
    return;
  }
  if (VideoEngineContract* engine = video()) engine->seek(cue_->id, t);
}

void VideoPage::do_browse() {
  // Asked before the dialog: a file the show would refuse is not offered.
  if (!panel_.may_change()) return;
  const QString path =
      panel_.prompts().open_file(&panel_, i18n::tr("Fichier Vidéo"), QString(), video_file_filter());
  // A cancelled dialog gives an empty path, and the change can still be refused after the dialog
  // has closed.
  if (path.isEmpty() || !panel_.change([&] { cue_->file_path = path.toStdString(); })) return;
  // Setting the text does not emit editingFinished, so the verdict, waveform and thumbnail are
  // refreshed by hand below.
  file_->setText(path);
  file_check_->show_verdict();
  if (waveform_) waveform_->load_file(path, cue_->start_time, cue_->end_time);
  thumb_.show(path);
}

}  // namespace

// Extensions ".mp4" and ".mov" would give the patterns "*.mp4 *.mov". Only a star is put in front,
// so each extension must bring its own dot.
QString video_file_filter() {
  QString patterns;
  for (const std::string_view ext : media::VIDEO_EXTENSIONS) {
    if (!patterns.isEmpty()) patterns += u' ';
    patterns += QStringLiteral("*") + QString::fromUtf8(ext.data(), static_cast<qsizetype>(ext.size()));
  }
  return i18n::tr("Vidéo") + QStringLiteral(" (") + patterns + QStringLiteral(");;") + all_files_filter();
}

// Does nothing for a null cue or another kind. The new page has no owner until build makes it a
// child of the file group.
void _build_video_ui(InspectorPanel& panel, const CuePtr& cue) {
  auto video = std::dynamic_pointer_cast<VideoCue>(cue);
  if (!video || cue->cue_type != CueType::VIDEO) return;
  auto* page = new VideoPage(panel, std::move(video));
  page->build(panel.type_layout());
}

}  // namespace tvx::ui
