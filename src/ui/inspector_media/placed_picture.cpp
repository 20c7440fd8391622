#include "ui/inspector_media/placed_picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "i18n/i18n.h"
#include "ui/inspector/effects_section.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/sphere_section.h"

namespace tvx::ui {
namespace {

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

}  // namespace

PlacedPicturePage::PlacedPicturePage(InspectorPanel& panel, CuePtr cue, PlacementFields& place,
                                     PictureEffectFields& fx, PlacedPictureNames names)
    : panel_(panel), cue_(std::move(cue)), place_(place), fx_fields_(fx), names_(names) {
  ratio_ = place_.scale_x != 0.0 ? place_.scale_y / place_.scale_x : 1.0;
}

QGroupBox* PlacedPicturePage::build_geometry_group(QVBoxLayout* layout) {
  auto* group = new QGroupBox(i18n::tr("Géométrie"), layout->parentWidget());
  layout->addWidget(group);
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight);

  fs_ = new QCheckBox(i18n::tr("Plein écran"), group);
  fs_->setChecked(place_.fullscreen);
  form->addRow(QString(), fs_);

  opacity_ = decimal_field(0.0, 1.0, 2, QString(), place_.opacity, 1.0, group);
  opacity_->setSingleStep(0.05);
  form->addRow(i18n::tr("Opacité:"), opacity_);

  auto* scale_row = new QHBoxLayout;
  scale_x_ = decimal_field(1.0, 500.0, 1, QStringLiteral(" %"), place_.scale_x, 100.0, group);
  scale_y_ = decimal_field(1.0, 500.0, 1, QStringLiteral(" %"), place_.scale_y, 100.0, group);
  scale_row->addWidget(scale_x_);
  scale_row->addWidget(new QLabel(QStringLiteral("×"), group));
  scale_row->addWidget(scale_y_);
  form->addRow(QStringLiteral("Scale W×H:"), scale_row);

  lock_ = new QCheckBox(i18n::tr("Proportions liées"), group);
  lock_->setChecked(place_.lock_aspect);
  if (names_.lock_tip) lock_->setToolTip(i18n::tr("Conserver les proportions X/Y"));
  form->addRow(QString(), lock_);

  auto* pos_row = new QHBoxLayout;
  pos_x_ = position_field(place_.pos_x, group);
  pos_y_ = position_field(place_.pos_y, group);
  pos_row->addWidget(new QLabel(QStringLiteral("X"), group));
  pos_row->addWidget(pos_x_);
  pos_row->addWidget(new QLabel(QStringLiteral("Y"), group));
  pos_row->addWidget(pos_y_);
  form->addRow(i18n::tr("Position:"), pos_row);

  auto* rot_row = new QHBoxLayout;
  rot_x_ = decimal_field(-180.0, 180.0, 1, QStringLiteral("°"), place_.rot_x, 0.0, group);
  rot_y_ = decimal_field(-180.0, 180.0, 1, QStringLiteral("°"), place_.rot_y, 0.0, group);
  rot_z_ = decimal_field(-180.0, 180.0, 1, QStringLiteral("°"), place_.rot_z, 0.0, group);
  rot_row->addWidget(new QLabel(QStringLiteral("X"), group));
  rot_row->addWidget(rot_x_);
  rot_row->addWidget(new QLabel(QStringLiteral("Y"), group));
  rot_row->addWidget(rot_y_);
  rot_row->addWidget(new QLabel(QStringLiteral("Z"), group));
  rot_row->addWidget(rot_z_);
  form->addRow(i18n::tr("Rotation:"), rot_row);

  panel_.keep_page_widget(names_.fs, fs_);
  panel_.keep_page_widget(names_.opacity, opacity_);
  panel_.keep_page_widget(names_.scale_x, scale_x_);
  panel_.keep_page_widget(names_.scale_y, scale_y_);
  panel_.keep_page_widget(names_.lock, lock_);
  panel_.keep_page_widget(names_.pos_x, pos_x_);
  panel_.keep_page_widget(names_.pos_y, pos_y_);
  panel_.keep_page_widget(names_.rot_x, rot_x_);
  panel_.keep_page_widget(names_.rot_y, rot_y_);
  panel_.keep_page_widget(names_.rot_z, rot_z_);
  return group;
}

void PlacedPicturePage::build_sections(QVBoxLayout* layout) {
  const auto self = QPointer<PlacedPicturePage>(this);
  // The section writes its own fields; the page announces and pushes them.
  groupe_sphere(panel_, cue_, names_.prefix, [self] {
    if (!self) return;
    emit self->panel_.cue_changed(QString::fromStdString(self->cue_->id));
    self->push(PF_PICTURE);
  });
  fx_ = new EffectsSection(picture_effect_catalogue(), EffectValues::picture_of(fx_fields_), {}, layout->parentWidget());
  layout->addWidget(fx_);
  shown_fx_params_ = fx_->param_widgets().values();
  const std::string prefix = names_.prefix;
  panel_.keep_page_widget(prefix + "_fx", fx_);
  panel_.keep_page_widget(prefix + "_fx_combo", fx_->combo());
  panel_.keep_page_widget(prefix + "_fx_enabled", fx_->enabled_check());
}

void PlacedPicturePage::connect_geometry() {
  connect(fs_, &QCheckBox::toggled, this, &PlacedPicturePage::on_fs);
  connect(opacity_, &QDoubleSpinBox::valueChanged, this, [this] { save(PF_OPACITY); });
  connect(scale_x_, &QDoubleSpinBox::valueChanged, this, &PlacedPicturePage::on_sx);
  connect(scale_y_, &QDoubleSpinBox::valueChanged, this, &PlacedPicturePage::on_sy);
  connect(lock_, &QCheckBox::toggled, this, [this] { save(PF_LOCK); });
  connect(pos_x_, &QSpinBox::valueChanged, this, [this] { save(PF_POS_X); });
  connect(pos_y_, &QSpinBox::valueChanged, this, [this] { save(PF_POS_Y); });
  connect(rot_x_, &QDoubleSpinBox::valueChanged, this, [this] { save(PF_ROT_X); });
  connect(rot_y_, &QDoubleSpinBox::valueChanged, this, [this] { save(PF_ROT_Y); });
  connect(rot_z_, &QDoubleSpinBox::valueChanged, this, [this] { save(PF_ROT_Z); });
  connect(fx_->combo(), &QComboBox::currentIndexChanged, this, &PlacedPicturePage::on_fx_type_changed);
  connect(fx_->enabled_check(), &QCheckBox::toggled, this, [this] { save(PF_FX); });
  fx_->param_widgets().connect_value_changed(fx_, [self = QPointer<PlacedPicturePage>(this)] {
    if (self) self->save(PF_FX);
  });
}

void PlacedPicturePage::on_fs(bool checked) {
  if (panel_.updating()) return;
  PictureFieldSet fields = PF_FULLSCREEN;
  if (checked) {
    // The ratio stays the one the page was built with.
    const QSignalBlocker qx(scale_x_), qy(scale_y_), px(pos_x_), py(pos_y_);
    scale_x_->setValue(100.0);
    scale_y_->setValue(100.0);
    pos_x_->setValue(0);
    pos_y_->setValue(0);
    fields |= PF_SCALE_X | PF_SCALE_Y | PF_POS_X | PF_POS_Y;
  }
  save(fields);
}

void PlacedPicturePage::on_sx(double value) {
  if (panel_.updating()) {
    // A collaborator's scales: the locked proportion follows them.
    if (scale_x_->value() > 0.0) ratio_ = scale_y_->value() / scale_x_->value();
    return;
  }
  PictureFieldSet fields = PF_SCALE_X;
  if (lock_->isChecked()) {
    const QSignalBlocker quiet(scale_y_);
    scale_y_->setValue(linked_scale(value, ratio_));
    fields |= PF_SCALE_Y;
  }
  if (fs_->isChecked()) {
    const QSignalBlocker quiet(fs_);
    fs_->setChecked(false);
    fields |= PF_FULLSCREEN;
  }
  save(fields);
}

void PlacedPicturePage::on_sy(double value) {
  if (panel_.updating()) {
    if (scale_x_->value() > 0.0) ratio_ = scale_y_->value() / scale_x_->value();
    return;
  }
  PictureFieldSet fields = PF_SCALE_Y;
  if (lock_->isChecked()) {
    const double inverse = ratio_ != 0.0 ? 1.0 / ratio_ : 1.0;
    const QSignalBlocker quiet(scale_x_);
    scale_x_->setValue(linked_scale(value, inverse));
    fields |= PF_SCALE_X;
  }
  if (fs_->isChecked()) {
    const QSignalBlocker quiet(fs_);
    fs_->setChecked(false);
    fields |= PF_FULLSCREEN;
  }
  save(fields);
}

void PlacedPicturePage::on_fx_type_changed() {
  if (panel_.updating()) return;
  fx_->populate(fx_->current_type(), {});
  fx_->param_widgets().connect_value_changed(fx_, [self = QPointer<PlacedPicturePage>(this)] {
    if (self) self->save(PF_FX);
  });
  save(PF_FX);
}

void PlacedPicturePage::write_fx() {
  const OrderedMap<double> shown = fx_->param_widgets().values();
  fx_fields_.fx_enabled = fx_->enabled_check()->isChecked();
  const std::string type = fx_->current_type();
  const std::string stored_type = type.empty() ? std::string("none") : type;
  if (stored_type != fx_fields_.fx_type) {
    fx_fields_.fx_type = stored_type;
    fx_fields_.fx_params = shown;
  } else {
    // A control shows a stored value rounded to its decimals: it stays until that control changes.
    for (const auto& [param, value] : shown) {
      const double* before = shown_fx_params_.find(param);
      if (!fx_fields_.fx_params.contains(param) || !before || *before != value) fx_fields_.fx_params.set(param, value);
    }
  }
  shown_fx_params_ = shown;
}

void PlacedPicturePage::save(PictureFieldSet fields) {
  if (panel_.updating()) return;
  PlacementFields& p = place_;
  if (fields & PF_FULLSCREEN) p.fullscreen = fs_->isChecked();
  if (fields & PF_OPACITY) p.opacity = opacity_->value();
  if (fields & PF_SCALE_X) p.scale_x = scale_x_->value();
  if (fields & PF_SCALE_Y) p.scale_y = scale_y_->value();
  if (fields & PF_LOCK) p.lock_aspect = lock_->isChecked();
  if (fields & PF_POS_X) p.pos_x = pos_x_->value();
  if (fields & PF_POS_Y) p.pos_y = pos_y_->value();
  if (fields & PF_ROT_X) p.rot_x = rot_x_->value();
  if (fields & PF_ROT_Y) p.rot_y = rot_y_->value();
  if (fields & PF_ROT_Z) p.rot_z = rot_z_->value();
  if (fields & PF_FX) write_fx();
  write_own(fields);
  emit panel_.cue_changed(QString::fromStdString(cue_->id));
  push(fields);
}

}  // namespace tvx::ui
