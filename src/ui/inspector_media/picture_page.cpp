#include "ui/inspector_media/picture_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "core/models/json_values.h"
#include "i18n/i18n.h"
#include "playback/playback_engine.h"
#include "session/show_session.h"
#include "ui/inspector/drag_spin_box.h"
#include "ui/inspector/effects_section.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector/sphere_section.h"
#include "ui/inspector/surface_choice.h"
#include "ui/inspector_media/sound_handlers.h"
#include "ui/toolkit/palette.h"
#include "video/player/video_engine.h"

namespace tvx::ui {
namespace {

constexpr const char* PREVIEW_SUFFIX = "_preview";

QString col(std::string_view name) {
  const std::string_view colour = c(name);
  return QString::fromUtf8(colour.data(), static_cast<qsizetype>(colour.size()));
}

std::string key(const char* prefix, const char* name) { return std::string(prefix) + name; }

QPushButton* reset_button(const QString& tip, QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("↻"), parent);
  button->setFixedSize(26, 22);
  button->setToolTip(tip);
  button->setStyleSheet(QStringLiteral("font-size:14px; padding:0; background:") + col("bg_border") +
                        QStringLiteral("; color:") + col("text_sec") + QStringLiteral("; border:1px solid ") +
                        col("bg_border2") + QStringLiteral("; border-radius:4px;"));
  return button;
}

DragDoubleSpinBox* decimal_field(double lo, double hi, int decimals, const QString& suffix, double value,
                                 double reset, QWidget* parent) {
  auto* field = new DragDoubleSpinBox(parent);
  field->setRange(lo, hi);
  field->setDecimals(decimals);
  field->setSuffix(suffix);
  field->setValue(value);
  field->set_reset_value(reset);
  return field;
}

DragSpinBox* position_field(int value, QWidget* parent) {
  auto* field = new DragSpinBox(parent);
  field->setRange(-4096, 4096);
  field->setSuffix(QStringLiteral(" px"));
  field->setValue(value);
  field->set_reset_value(0);
  return field;
}

// The cue's picture as its output window takes it.
PictureFields picture_of(const VideoCue& cue) {
  PictureFields f;
  f.fullscreen = cue.fullscreen;
  f.opacity = cue.opacity;
  f.scale_x = cue.scale_x;
  f.scale_y = cue.scale_y;
  f.pos_x = cue.pos_x;
  f.pos_y = cue.pos_y;
  f.rot_x = cue.rot_x;
  f.rot_y = cue.rot_y;
  f.rot_z = cue.rot_z;
  f.fx_enabled = cue.fx_enabled;
  f.fx_type = cue.fx_type;
  f.fx_params = cue.fx_params;
  return f;
}

}  // namespace

double linked_scale(double value, double ratio) {
  return std::clamp(round_half_even(value * ratio, 1), 1.0, 500.0);
}

PicturePage::PicturePage(InspectorPanel& panel, std::shared_ptr<VideoCue> cue, PicturePageNames names)
    : panel_(panel), cue_(std::move(cue)), names_(names) {
  ratio_ = cue_->scale_x != 0.0 ? cue_->scale_y / cue_->scale_x : 1.0;
}

VideoEngineContract* PicturePage::video() const {
  PlaybackEngine* engine = panel_.session().engine();
  return engine && engine->video() ? engine->video().get() : nullptr;
}

VideoEngine* PicturePage::video_engine() const { return dynamic_cast<VideoEngine*>(video()); }

void PicturePage::announce() { emit panel_.cue_changed(QString::fromStdString(cue_->id)); }

QGroupBox* PicturePage::build_geometry_group(QVBoxLayout* layout) {
  // Made under its final parent, as every group of the page (see build_sections).
  auto* group = new QGroupBox(i18n::tr("Géométrie"), layout->parentWidget());
  layout->addWidget(group);
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const char* g = names_.geo;

  fs_ = new QCheckBox(i18n::tr("Plein écran"), group);
  fs_->setChecked(cue_->fullscreen);
  form->addRow(QString(), fs_);

  opacity_ = decimal_field(0.0, 1.0, 2, QString(), cue_->opacity, 1.0, group);
  opacity_->setSingleStep(0.05);
  form->addRow(i18n::tr("Opacité:"), opacity_);

  auto* scale_row = new QHBoxLayout;
  scale_x_ = decimal_field(1.0, 500.0, 1, QStringLiteral(" %"), cue_->scale_x, 100.0, group);
  scale_y_ = decimal_field(1.0, 500.0, 1, QStringLiteral(" %"), cue_->scale_y, 100.0, group);
  scale_reset_ = reset_button(i18n::tr("Réinitialiser l'échelle (100% × 100%)"), group);
  scale_row->addWidget(scale_x_);
  scale_row->addWidget(new QLabel(QStringLiteral("×"), group));
  scale_row->addWidget(scale_y_);
  scale_row->addWidget(scale_reset_);
  form->addRow(QStringLiteral("Scale W×H:"), scale_row);

  lock_ = new QCheckBox(i18n::tr("Proportions liées"), group);
  lock_->setChecked(cue_->lock_aspect);
  lock_->setToolTip(i18n::tr("Conserver les proportions X/Y"));
  form->addRow(QString(), lock_);

  auto* pos_row = new QHBoxLayout;
  pos_x_ = position_field(cue_->pos_x, group);
  pos_y_ = position_field(cue_->pos_y, group);
  pos_reset_ = reset_button(i18n::tr("Réinitialiser la position (0, 0)"), group);
  pos_row->addWidget(new QLabel(QStringLiteral("X"), group));
  pos_row->addWidget(pos_x_);
  pos_row->addWidget(new QLabel(QStringLiteral("Y"), group));
  pos_row->addWidget(pos_y_);
  pos_row->addWidget(pos_reset_);
  form->addRow(i18n::tr("Position:"), pos_row);

  auto* rot_row = new QHBoxLayout;
  rot_x_ = decimal_field(-180.0, 180.0, 1, QStringLiteral("°"), cue_->rot_x, 0.0, group);
  rot_y_ = decimal_field(-180.0, 180.0, 1, QStringLiteral("°"), cue_->rot_y, 0.0, group);
  rot_z_ = decimal_field(-180.0, 180.0, 1, QStringLiteral("°"), cue_->rot_z, 0.0, group);
  rot_x_->setToolTip(i18n::tr("Rotation axe X"));
  rot_y_->setToolTip(i18n::tr("Rotation axe Y"));
  rot_z_->setToolTip(i18n::tr("Rotation axe Z"));
  rot_reset_ = reset_button(i18n::tr("Réinitialiser les rotations (0°)"), group);
  rot_row->addWidget(new QLabel(QStringLiteral("X"), group));
  rot_row->addWidget(rot_x_);
  rot_row->addWidget(new QLabel(QStringLiteral("Y"), group));
  rot_row->addWidget(rot_y_);
  rot_row->addWidget(new QLabel(QStringLiteral("Z"), group));
  rot_row->addWidget(rot_z_);
  rot_row->addWidget(rot_reset_);
  form->addRow(i18n::tr("Rotation:"), rot_row);

  panel_.keep_page_widget(names_.fs, fs_);
  panel_.keep_page_widget(key(g, "_opacity"), opacity_);
  panel_.keep_page_widget(key(g, "_scale_x"), scale_x_);
  panel_.keep_page_widget(key(g, "_scale_y"), scale_y_);
  panel_.keep_page_widget(key(g, "_lock"), lock_);
  panel_.keep_page_widget(key(g, "_pos_x"), pos_x_);
  panel_.keep_page_widget(key(g, "_pos_y"), pos_y_);
  panel_.keep_page_widget(key(g, "_rot_x"), rot_x_);
  panel_.keep_page_widget(key(g, "_rot_y"), rot_y_);
  panel_.keep_page_widget(key(g, "_rot_z"), rot_z_);
  panel_.keep_page_widget(key(g, "_scale_reset"), scale_reset_);
  panel_.keep_page_widget(key(g, "_pos_reset"), pos_reset_);
  panel_.keep_page_widget(key(g, "_rot_reset"), rot_reset_);
  return group;
}

void PicturePage::build_sections(QVBoxLayout* layout, QLayout* audio_top) {
  const auto self = QPointer<PicturePage>(this);
  groupe_sphere(panel_, cue_, names_.sphere, [self] {
    if (self) self->push_sphere();
  });

  // Each section is made under its final parent: a subtree moved under the shown panel
  // afterwards would have its style computed again, widget by widget.
  QWidget* host = layout->parentWidget();
  fx_ = new EffectsSection(picture_effect_catalogue(), EffectValues::picture_of(*cue_), {}, host);
  layout->addWidget(fx_);
  shown_fx_params_ = fx_->param_widgets().values();
  panel_.keep_page_widget(key(names_.geo, "_fx"), fx_);
  panel_.keep_page_widget(key(names_.geo, "_fx_combo"), fx_->combo());
  panel_.keep_page_widget(key(names_.geo, "_fx_enabled"), fx_->enabled_check());

  auto* audio = new QGroupBox(QStringLiteral("Audio"), host);
  layout->addWidget(audio);
  auto* audio_layout = new QVBoxLayout(audio);
  if (audio_top) audio_layout->addLayout(audio_top);
  LiveSound live;
  // The soundtrack's levels when the engine holds a player for the cue; never the preview's.
  live.update_faders = [&session = panel_.session()](const std::string& id, double master,
                                                     const OrderedMap<double>& faders) {
    if (PlaybackEngine* engine = session.engine(); engine && engine->video()) {
      engine->video()->update_video_faders(id, master, faders);
    }
  };
  auto handlers = std::make_shared<SoundHandlers>(panel_, cue_, std::move(live));
  mixer_ = new MixerSection(
      cue_->volume, cue_->faders, [handlers] { handlers->on_mixer_change(); }, false, cue_->fader_links,
      [handlers](int idx, bool checked) { handlers->on_link_toggle(idx, checked); }, audio);
  audio_layout->addWidget(mixer_);
  afx_ = new EffectsSection(audio_effect_catalogue(), EffectValues::sound_of(*cue_), i18n::tr("Effets audio"), audio);
  audio_layout->addWidget(afx_);
  handlers->bind(mixer_, afx_);
  connect(afx_->combo(), &QComboBox::currentIndexChanged, afx_,
          [handlers](int index) { handlers->on_afx_type_changed(index); });
  connect(afx_->enabled_check(), &QCheckBox::toggled, afx_, [handlers] { handlers->on_afx_change(); });
  afx_->param_widgets().connect_value_changed(afx_, [handlers] { handlers->on_afx_change(); });

  panel_.keep_page_widget(key(names_.sound, "_mixer"), mixer_);
  panel_.keep_page_widget(key(names_.sound, "_audio_master_sl"), mixer_->master_sl());
  panel_.keep_page_widget(key(names_.sound, "_afx"), afx_);
  panel_.keep_page_widget(key(names_.sound, "_afx_combo"), afx_->combo());
  panel_.keep_page_widget(key(names_.sound, "_afx_enabled"), afx_->enabled_check());
}

void PicturePage::build_preview_row(QVBoxLayout* layout) {
  QWidget* host = layout->parentWidget();
  auto* row = new QHBoxLayout;
  const QString style = QStringLiteral("background:") + col("bg_border") + QStringLiteral("; color:%1; font-weight:bold;");
  preview_ = new QPushButton(QStringLiteral("▶  Preview"), host);
  preview_->setFixedHeight(30);
  preview_->setStyleSheet(style.arg(col("orange")));
  stop_preview_ = new QPushButton(QStringLiteral("■  Stop Preview"), host);
  stop_preview_->setFixedHeight(30);
  stop_preview_->setStyleSheet(style.arg(col("red_soft")));
  row->addWidget(preview_);
  row->addWidget(stop_preview_);
  layout->addLayout(row);
  panel_.keep_page_widget(key(names_.preview, "_preview"), preview_);
  panel_.keep_page_widget(key(names_.preview, "_stop_preview"), stop_preview_);
}

void PicturePage::connect_geometry() {
  connect(fs_, &QCheckBox::toggled, this, &PicturePage::on_fullscreen);
  connect(opacity_, &QDoubleSpinBox::valueChanged, this, [this] { save(PF_OPACITY); });
  connect(scale_x_, &QDoubleSpinBox::valueChanged, this, &PicturePage::on_scale_x);
  connect(scale_y_, &QDoubleSpinBox::valueChanged, this, &PicturePage::on_scale_y);
  connect(lock_, &QCheckBox::toggled, this, [this] { save(PF_LOCK); });
  connect(pos_x_, &QSpinBox::valueChanged, this, [this] { save(PF_POS_X); });
  connect(pos_y_, &QSpinBox::valueChanged, this, [this] { save(PF_POS_Y); });
  connect(rot_x_, &QDoubleSpinBox::valueChanged, this, [this] { save(PF_ROT_X); });
  connect(rot_y_, &QDoubleSpinBox::valueChanged, this, [this] { save(PF_ROT_Y); });
  connect(rot_z_, &QDoubleSpinBox::valueChanged, this, [this] { save(PF_ROT_Z); });
  connect(scale_reset_, &QPushButton::clicked, this, &PicturePage::do_scale_reset);
  connect(pos_reset_, &QPushButton::clicked, this, &PicturePage::do_pos_reset);
  connect(rot_reset_, &QPushButton::clicked, this, &PicturePage::do_rot_reset);
  if (surface_) connect(surface_, &QComboBox::currentIndexChanged, this, [this] { save(PF_SURFACE); });
  connect(fx_->combo(), &QComboBox::currentIndexChanged, this, &PicturePage::on_fx_type_changed);
  connect(fx_->enabled_check(), &QCheckBox::toggled, this, &PicturePage::on_fx_edit);
  fx_->param_widgets().connect_value_changed(fx_, [self = QPointer<PicturePage>(this)] {
    if (self) self->on_fx_edit();
  });
  connect(preview_, &QPushButton::clicked, this, &PicturePage::do_preview);
  connect(stop_preview_, &QPushButton::clicked, this, &PicturePage::do_stop_preview);
}

void PicturePage::take_ratio_from_fields() {
  if (scale_x_->value() > 0.0) ratio_ = scale_y_->value() / scale_x_->value();
}

void PicturePage::on_scale_x(double value) {
  if (panel_.updating()) {
    take_ratio_from_fields();
    return;
  }
  PictureFieldSet fields = PF_SCALE_X;
  if (lock_->isChecked()) {
    const QSignalBlocker quiet(scale_y_);
    scale_y_->setValue(linked_scale(value, ratio_));
    fields |= PF_SCALE_Y;
  } else {
    take_ratio_from_fields();
  }
  if (fs_->isChecked()) {
    const QSignalBlocker quiet(fs_);
    fs_->setChecked(false);
    fields |= PF_FULLSCREEN;
  }
  save(fields);
}

void PicturePage::on_scale_y(double value) {
  if (panel_.updating()) {
    take_ratio_from_fields();
    return;
  }
  PictureFieldSet fields = PF_SCALE_Y;
  if (lock_->isChecked()) {
    const double r = ratio_ != 0.0 ? 1.0 / ratio_ : 1.0;
    const QSignalBlocker quiet(scale_x_);
    scale_x_->setValue(linked_scale(value, r));
    fields |= PF_SCALE_X;
  } else {
    take_ratio_from_fields();
  }
  if (fs_->isChecked()) {
    const QSignalBlocker quiet(fs_);
    fs_->setChecked(false);
    fields |= PF_FULLSCREEN;
  }
  save(fields);
}

void PicturePage::on_fullscreen(bool checked) {
  if (panel_.updating()) return;
  PictureFieldSet fields = PF_FULLSCREEN;
  if (checked) {
    const QSignalBlocker qx(scale_x_), qy(scale_y_), px(pos_x_), py(pos_y_);
    scale_x_->setValue(100.0);
    scale_y_->setValue(100.0);
    pos_x_->setValue(0);
    pos_y_->setValue(0);
    ratio_ = 1.0;
    fields |= PF_SCALE_X | PF_SCALE_Y | PF_POS_X | PF_POS_Y;
  }
  save(fields);
}

void PicturePage::do_scale_reset() {
  {
    const QSignalBlocker qx(scale_x_), qy(scale_y_);
    scale_x_->setValue(100.0);
    scale_y_->setValue(100.0);
  }
  ratio_ = 1.0;
  save(PF_SCALE_X | PF_SCALE_Y);
}

void PicturePage::do_pos_reset() {
  {
    const QSignalBlocker px(pos_x_), py(pos_y_);
    pos_x_->setValue(0);
    pos_y_->setValue(0);
  }
  save(PF_POS_X | PF_POS_Y);
}

void PicturePage::do_rot_reset() {
  {
    const QSignalBlocker rx(rot_x_), ry(rot_y_), rz(rot_z_);
    rot_x_->setValue(0.0);
    rot_y_->setValue(0.0);
    rot_z_->setValue(0.0);
  }
  save(PF_ROT_X | PF_ROT_Y | PF_ROT_Z);
}

void PicturePage::on_fx_type_changed() {
  if (panel_.updating()) return;
  fx_->populate(fx_->current_type(), {});
  fx_->param_widgets().connect_value_changed(fx_, [self = QPointer<PicturePage>(this)] {
    if (self) self->on_fx_edit();
  });
  save(PF_FX);
}

void PicturePage::on_fx_edit() { save(PF_FX); }

void PicturePage::write_fx() {
  const OrderedMap<double> shown = fx_->param_widgets().values();
  cue_->fx_enabled = fx_->enabled_check()->isChecked();
  const std::string type = fx_->current_type();
  const std::string stored_type = type.empty() ? std::string("none") : type;
  if (stored_type != cue_->fx_type) {
    cue_->fx_type = stored_type;
    cue_->fx_params = shown;
  } else {
    // A control shows a stored value rounded to its decimals: it stays until that control changes.
    for (const auto& [param, value] : shown) {
      const double* before = shown_fx_params_.find(param);
      if (!cue_->fx_params.contains(param) || !before || *before != value) cue_->fx_params.set(param, value);
    }
  }
  shown_fx_params_ = shown;
}

void PicturePage::save(PictureFieldSet fields) {
  if (panel_.updating()) return;
  VideoCue& cue = *cue_;
  if ((fields & PF_SURFACE) && surface_) cue.surface_id = surface_->currentData().toString().toStdString();
  if (fields & PF_FULLSCREEN) cue.fullscreen = fs_->isChecked();
  if (fields & PF_OPACITY) cue.opacity = opacity_->value();
  if (fields & PF_SCALE_X) cue.scale_x = scale_x_->value();
  if (fields & PF_SCALE_Y) cue.scale_y = scale_y_->value();
  if (fields & PF_LOCK) cue.lock_aspect = lock_->isChecked();
  if (fields & PF_POS_X) cue.pos_x = pos_x_->value();
  if (fields & PF_POS_Y) cue.pos_y = pos_y_->value();
  if (fields & PF_ROT_X) cue.rot_x = rot_x_->value();
  if (fields & PF_ROT_Y) cue.rot_y = rot_y_->value();
  if (fields & PF_ROT_Z) cue.rot_z = rot_z_->value();
  if (fields & PF_FX) write_fx();
  after_write(fields);
  announce();
  push(fields);
}

void PicturePage::push(PictureFieldSet fields) {
  VideoEngineContract* engine = video();
  if (!engine) return;
  if (fields & PF_PICTURE) {
    // Through the pictures' own targets, as fades reach them: the cue's and its preview's.
    const PictureFields picture = picture_of(*cue_);
    if (auto target = engine->picture_target(cue_->id)) target->set_picture(picture);
    if (auto target = engine->picture_target(cue_->id + PREVIEW_SUFFIX)) {
      PictureFields preview = picture;
      preview.fullscreen = false;  // a preview is never full screen
      target->set_picture(preview);
    }
  }
  // The engine ignores an id it holds no player for; the preview's key is never given.
  if ((fields & PF_RATE) && has_rate()) engine->update_playback_rate(cue_->id, cue_->playback_rate);
}

void PicturePage::push_sphere() {
  // The section wrote its field; its window reads the sphere settings from the cue.
  announce();
  if (VideoEngine* engine = video_engine()) engine->update_geometry(cue_);
}

void PicturePage::do_preview() {
  if (!may_preview()) return;
  if (VideoEngine* engine = video_engine()) engine->preview(cue_);
}

void PicturePage::do_stop_preview() {
  if (VideoEngine* engine = video_engine()) engine->stop_preview(cue_->id);
}

}  // namespace tvx::ui
