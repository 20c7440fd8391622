#include "ui/inspector/effects_section.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "audio/effects/audio_effects.h"
#include "core/models/cue_fields.h"
#include "i18n/i18n.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/page_kit.h"
#include "video/render/video_effects.h"

namespace tvx::ui {

namespace {

QString qt_text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "25 Hz :" shows as "25 Hz" under its band.
QString band_text(std::string_view label) { return i18n::tr(label).remove(QStringLiteral(" :")).trimmed(); }

}  // namespace

const EffectDef* EffectCatalogue::find(std::string_view type) const {
  for (const EffectDef& def : defs)
    if (def.type == type) return &def;
  return nullptr;
}

const EffectCatalogue& audio_effect_catalogue() {
  static const EffectCatalogue catalogue{audio_effects::EFFECT_ORDER, audio_effects::EFFECT_DEFS,
                                         audio_effects::NONE, audio_effects::EQ16};
  return catalogue;
}

const EffectCatalogue& picture_effect_catalogue() {
  static const EffectCatalogue catalogue{video_effects::EFFECT_ORDER, video_effects::EFFECT_DEFS,
                                         video_effects::NONE, {}};
  return catalogue;
}

EffectValues EffectValues::sound_of(const AudioEffectFields& cue) {
  return {cue.afx_type, cue.afx_enabled, cue.afx_params};
}

EffectValues EffectValues::picture_of(const PictureEffectFields& cue) {
  return {cue.fx_type, cue.fx_enabled, cue.fx_params};
}

// ---- ParamWidgets -------------------------------------------------------------

const ParamWidgets::Entry* ParamWidgets::find(std::string_view key) const {
  for (const Entry& entry : entries_)
    if (entry.key == key) return &entry;
  return nullptr;
}

std::vector<std::string> ParamWidgets::keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const Entry& entry : entries_) keys.push_back(entry.key);
  return keys;
}

QWidget* ParamWidgets::widget(std::string_view key) const {
  const Entry* entry = find(key);
  return entry ? entry->widget.data() : nullptr;
}

double ParamWidgets::value(std::string_view key) const {
  QWidget* w = widget(key);
  if (auto* field = qobject_cast<QDoubleSpinBox*>(w)) return field->value();
  if (auto* band = qobject_cast<EQBandFader*>(w)) return band->value();
  return 0.0;
}

void ParamWidgets::set_value(std::string_view key, double value) {
  QWidget* w = widget(key);
  if (auto* field = qobject_cast<QDoubleSpinBox*>(w)) field->setValue(value);
  if (auto* band = qobject_cast<EQBandFader*>(w)) band->setValue(value);
}

OrderedMap<double> ParamWidgets::values() const {
  OrderedMap<double> values;
  for (const Entry& entry : entries_)
    if (entry.widget) values.set(entry.key, value(entry.key));
  return values;
}

void ParamWidgets::connect_value_changed(QObject* context, const std::function<void()>& handler) const {
  for (const Entry& entry : entries_) {
    QWidget* w = entry.widget.data();
    if (auto* field = qobject_cast<QDoubleSpinBox*>(w))
      QObject::connect(field, &QDoubleSpinBox::valueChanged, context, [handler](double) { handler(); });
    else if (auto* band = qobject_cast<EQBandFader*>(w))
      QObject::connect(band, &EQBandFader::valueChanged, context, [handler](double) { handler(); });
  }
}

// ---- EffectsSection -------------------------------------------------------------

EffectsSection::EffectsSection(const EffectCatalogue& catalogue, const EffectValues& cue, const QString& title,
                               QWidget* parent)
    : QGroupBox(title.isEmpty() ? i18n::tr("Effets") : title, parent), catalogue_(catalogue) {
  auto* layout = new QVBoxLayout(this);

  // Every control is made inside the section: one added afterwards is restyled on
  // the way in, and a list box then builds its popup at once.
  auto* header = new QHBoxLayout;
  combo_ = new FocusWheelComboBox(this);
  for (std::string_view type : catalogue_.order) {
    const EffectDef* def = catalogue_.find(type);
    combo_->addItem(def ? i18n::tr(def->label) : qt_text(type), qt_text(type));
  }
  enabled_chk_ = new QCheckBox(i18n::tr("Activé"), this);
  header->addWidget(combo_, 1);
  header->addWidget(enabled_chk_);
  layout->addLayout(header);

  params_form_ = new QFormLayout;
  layout->addLayout(params_form_);

  graphic_container_ = new QWidget(this);
  graphic_row_ = new QHBoxLayout(graphic_container_);
  graphic_row_->setContentsMargins(0, 0, 0, 0);
  graphic_row_->setSpacing(2);
  layout->addWidget(graphic_container_);

  // The list never offers the no-effect key: a cue without an effect shows the first.
  std::string_view current = cue.type;
  if (current == catalogue_.none && !catalogue_.order.empty()) current = catalogue_.order.front();
  if (!select_by_data(combo_, qt_text(current)) && combo_->count() > 0) combo_->setCurrentIndex(0);
  enabled_chk_->setChecked(cue.enabled);
  populate(current, cue.params);
}

EffectsSection::~EffectsSection() = default;

bool EffectsSection::is_graphic(std::string_view fx_type) const {
  return !catalogue_.graphic.empty() && fx_type == catalogue_.graphic;
}

std::string EffectsSection::current_type() const {
  if (combo_->currentIndex() < 0) return std::string(catalogue_.none);
  return combo_->currentData().toString().toStdString();
}

void EffectsSection::clear_controls() {
  while (params_form_->rowCount() > 0) params_form_->removeRow(0);
  while (QLayoutItem* item = graphic_row_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Deleted at the next pass of the event loop (a band may be emitting); cut off now
      // so that a control of the previous type never reaches the page's handler.
      w->disconnect();
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  params_.entries_.clear();
}

void EffectsSection::populate(std::string_view fx_type, const OrderedMap<double>& values) {
  clear_controls();
  const bool graphic = is_graphic(fx_type);
  graphic_container_->setVisible(graphic);
  const EffectDef* def = catalogue_.find(fx_type);
  if (!def) return;
  for (const EffectParamDef& row : def->params) {
    const double* stored = values.find(row.key);
    const double value = stored ? *stored : row.default_value;
    if (graphic) {
      auto* band =
          new EQBandFader(row.minimum, row.maximum, row.default_value, band_text(row.label), graphic_container_);
      band->setValue(value);
      params_.entries_.push_back({std::string(row.key), band});
      graphic_row_->addWidget(band);
    } else {
      auto* field = new DragDoubleSpinBox(this);
      field->setRange(row.minimum, row.maximum);
      field->setDecimals(row.decimals);
      field->setSuffix(qt_text(row.unit));
      field->setValue(value);
      field->set_reset_value(row.default_value);
      params_.entries_.push_back({std::string(row.key), field});
      params_form_->addRow(i18n::tr(row.label), field);
    }
  }
}

}  // namespace tvx::ui
