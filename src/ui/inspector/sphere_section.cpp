/*
 * Builds the group of spherical settings for a cue and keeps it in step with the cue in both
 * directions. An operator's edit goes from the control's signal to changed(), which writes through
 * the page's door, then refreshes the visible rows and calls the notifier. Values from a
 * collaborator come in through sphere_valeurs_distantes, which finds the controls under the names
 * groupe_sphere registered and fills them with the guard raised. The format box decides which rows
 * show, so visibilite must run after each change of format, whichever way it came.
 */
#include "ui/inspector/sphere_section.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/models/cue.h"
#include "i18n/i18n.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/inspector_panel.h"

namespace tvx::ui {

namespace {

// `text` is what the operator reads, `data` what the cue stores; the box carries both, so
// translation never reaches the cue.
struct FormatEntry {
  std::string_view text;  // French, translated where shown
  std::string_view data;
};
// The first entry is what select_format falls back to, so its place matters. visibilite compares
// the data strings literally: a renamed or added format must be handled there too.
constexpr std::array<FormatEntry, 4> FORMAT_ENTRIES{{{"Normale", "normale"},
                                                     {"Domemaster", "domemaster"},
                                                     {"Équirectangulaire", "equirect"},
                                                     {"Double fisheye", "dual_fisheye"}}};

// The size is passed along because a string_view need not end in a null character.
QString qt_text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A format the list does not know shows as the first entry, "Normale"; only the display falls
// back, the cue is not written here.
void select_format(QComboBox* box, const std::string& format) {
  const int at = box->findData(QString::fromStdString(format));
  box->setCurrentIndex(at >= 0 ? at : 0);
}

// The range must be set before the value: a spin box limits what it is given to its current range,
// which starts at 0, so -45 set first would become 0. One decimal is kept: 12.34 is held as 12.3.
DragDoubleSpinBox* angle(double valeur, double mini, double maxi, std::string_view info, QWidget* parent) {
  auto* field = new DragDoubleSpinBox(parent);
  field->setRange(mini, maxi);
  field->setSuffix(QStringLiteral("°"));
  field->setDecimals(1);
  field->setValue(valeur);
  field->set_reset_value(0.0);
  field->setToolTip(i18n::tr(info));
  return field;
}

// Joins the page's prefix, "_sph_" and the key: "_a" and "fov" give "_a_sph_fov". Registration and
// remote filling both go through here, so the two names cannot drift apart.
std::string field_name(std::string_view prefixe, std::string_view key) {
  std::string name(prefixe);
  name += "_sph_";
  name += key;
  return name;
}

// With a focus given, `control` must not be null: it is dereferenced for the ancestor test. The
// caller checks its controls first.
bool holds_focus(const QWidget* control, const QWidget* focus) {
  return focus && (control == focus || control->isAncestorOf(focus));
}

}  // namespace

// Shares ownership of the cue's fields, so they outlive a removal of the cue from its list while
// the section exists. The controls are filled first and connected last.
SphereSection::SphereSection(std::shared_ptr<SphereFields> cue, PageDoor door, std::function<void()> notifier,
                             QWidget* parent)
    : QGroupBox(i18n::tr("Média sphérique"), parent),
      cue_(std::move(cue)),
      door_(std::move(door)),
      notifier_(std::move(notifier)) {
  auto* form = new QFormLayout(this);

  // Every control is made inside the section, itself made inside the page: one added
  // afterwards is restyled on the way in, and a list box then builds its popup at once.
  format_ = new FocusWheelComboBox(this);
  for (const FormatEntry& entry : FORMAT_ENTRIES) format_->addItem(i18n::tr(entry.text), qt_text(entry.data));
  select_format(format_, cue_->sphere_format);
  format_->setToolTip(
      i18n::tr("Format du média. Un média sphérique n'est plaqué que sur une surface réglée en boule ; ailleurs il "
               "passe tel quel par le warp."));
  form->addRow(i18n::tr("Format :"), format_);

  miroir_ = new QCheckBox(i18n::tr("Miroir"), this);
  miroir_->setChecked(cue_->sphere_miroir);
  miroir_->setToolTip(
      i18n::tr("Retourner gauche-droite : une vidéo 360 ou un domemaster sont faits pour être vus de l'intérieur, et "
               "sortent inversés sur l'extérieur d'une boule."));
  form->addRow(QString(), miroir_);

  lacet_ = angle(cue_->sphere_lacet, -180.0, 180.0, "Quelle partie de la vidéo fait face au public (gauche-droite)",
                 this);
  tangage_ = angle(cue_->sphere_tangage, -90.0, 90.0, "Monter ou descendre le contenu sur la boule", this);
  roulis_ = angle(cue_->sphere_roulis, -180.0, 180.0, "Faire tourner l'image autour de l'axe du projecteur", this);
  auto* row = new QHBoxLayout;
  const std::array<std::pair<const char*, DragDoubleSpinBox*>, 3> angles{
      {{"↔", lacet_}, {"↕", tangage_}, {"⟳", roulis_}}};
  for (const auto& [letter, field] : angles) {
    auto* label = new QLabel(QString::fromUtf8(letter), this);
    // Kept because the letters sit in a nested row, and visibilite hides them one by one along
    // with their fields.
    lettres_.push_back(label);
    row->addWidget(label);
    row->addWidget(field);
  }
  // Made by hand rather than by addRow from a text, so that a pointer remains for hiding the label
  // with its row.
  orientation_label_ = new QLabel(i18n::tr("Orientation :"), this);
  form->addRow(orientation_label_, row);

  fov_ = new DragDoubleSpinBox(this);
  // Range before value here too: set first, 180 would be cut to the default maximum of 99.99.
  fov_->setRange(90.0, 250.0);
  fov_->setSuffix(QStringLiteral("°"));
  fov_->setDecimals(0);
  fov_->setValue(cue_->sphere_fov);
  fov_->set_reset_value(180.0);
  fov_->setToolTip(i18n::tr(
      "Champ de l'objectif fisheye : 180° pour un domemaster, souvent 190 à 200° pour une caméra 360"));
  lens_label_ = new QLabel(i18n::tr("Objectif :"), this);
  form->addRow(lens_label_, fov_);

  // Connected only now that the controls hold the cue's values, so the filling above sends nothing
  // to the door.
  connect(format_, &QComboBox::currentIndexChanged, this, [this](int) {
    changed([this](SphereFields& c) {
      const QString data = format_->currentData().toString();
      // With no item selected the data is empty, and the first known format is stored instead of
      // an empty text.
      c.sphere_format = data.isEmpty() ? std::string(SPHERE_FORMATS[0]) : data.toStdString();
    });
  });
  connect(miroir_, &QCheckBox::toggled, this, [this](bool on) {
    changed([on](SphereFields& c) { c.sphere_miroir = on; });
  });
  // Pairs each field with the member it edits, so one handler serves all four. The member pointer
  // is captured by value because the loop variable is gone when the signal comes.
  const std::array<std::pair<DragDoubleSpinBox*, double SphereFields::*>, 4> fields{
      {{lacet_, &SphereFields::sphere_lacet},
       {tangage_, &SphereFields::sphere_tangage},
       {roulis_, &SphereFields::sphere_roulis},
       {fov_, &SphereFields::sphere_fov}}};
  for (const auto& [field, member] : fields) {
    connect(field, &QDoubleSpinBox::valueChanged, this, [this, member](double v) {
      changed([member, v](SphereFields& c) { c.*member = v; });
    });
  }
  // No signal has run it yet, so the rows are matched to the initial format here.
  visibilite();
}

SphereSection::~SphereSection() = default;

template <class Write>
void SphereSection::changed(Write write) {
  // A false answer means nothing was written: the rows stay as they are and the notifier is not
  // called. The door also answers so while the page fills, which is why remote filling calls
  // visibilite itself.
  if (!door_.change([&] { write(*cue_); })) return;
  visibilite();
  if (notifier_) notifier_();
}

// Goes by the box, not by the cue, so the rows match what is displayed. "normale" leaves only the
// format row, "equirect" adds the mirror and the three angles, and the two fisheye formats add the
// lens as well.
void SphereSection::visibilite() {
  const QString f = format_->currentData().toString();
  const bool sph = f != QLatin1String("normale");
  const bool fisheye = f == QLatin1String("domemaster") || f == QLatin1String("dual_fisheye");
  for (QWidget* w : std::initializer_list<QWidget*>{miroir_, orientation_label_, lacet_, tangage_, roulis_})
    w->setVisible(sph);
  for (QLabel* letter : lettres_) letter->setVisible(sph);
  lens_label_->setVisible(fisheye);
  fov_->setVisible(fisheye);
}

// Gives null, and adds nothing to the page, for a cue without spherical fields. The section
// belongs to its parent widget, so the returned pointer is not the caller's to delete.
SphereSection* groupe_sphere(InspectorPanel& panel, const std::shared_ptr<Cue>& cue, std::string_view prefixe,
                             std::function<void()> notifier) {
  auto sphere = std::dynamic_pointer_cast<SphereFields>(cue);
  if (!sphere) return nullptr;
  auto* section =
      new SphereSection(std::move(sphere), panel.door(), std::move(notifier), panel.type_layout()->parentWidget());
  panel.type_layout()->addWidget(section);
  // These keys are the ones sphere_valeurs_distantes looks up; a key changed on one side alone
  // makes that function skip the whole group.
  const std::array<std::pair<std::string_view, QWidget*>, 6> controls{{{"format", section->format_box()},
                                                                       {"miroir", section->mirror_box()},
                                                                       {"lacet", section->yaw_field()},
                                                                       {"tangage", section->pitch_field()},
                                                                       {"roulis", section->roll_field()},
                                                                       {"fov", section->lens_field()}}};
  for (const auto& [key, control] : controls) panel.keep_page_widget(field_name(prefixe, key), control);
  return section;
}

void sphere_valeurs_distantes(InspectorPanel& panel, const Cue& cue, const QWidget* focus) {
  const auto* values = dynamic_cast<const SphereFields*>(&cue);
  if (!values) return;
  // apply_remote_values has already raised the guard; scopes nest, so leaving this one keeps it up
  // for the caller's remaining writes.
  const UpdatingGuard::Scope filling = panel.filling();
  for (std::string_view prefixe : SPHERE_PREFIXES) {
    auto* format = qobject_cast<QComboBox*>(panel.page_widget(field_name(prefixe, "format")));
    auto* miroir = qobject_cast<QCheckBox*>(panel.page_widget(field_name(prefixe, "miroir")));
    const std::array<std::pair<QDoubleSpinBox*, double>, 4> angles{
        {{qobject_cast<QDoubleSpinBox*>(panel.page_widget(field_name(prefixe, "lacet"))), values->sphere_lacet},
         {qobject_cast<QDoubleSpinBox*>(panel.page_widget(field_name(prefixe, "tangage"))), values->sphere_tangage},
         {qobject_cast<QDoubleSpinBox*>(panel.page_widget(field_name(prefixe, "roulis"))), values->sphere_roulis},
         {qobject_cast<QDoubleSpinBox*>(panel.page_widget(field_name(prefixe, "fov"))), values->sphere_fov}}};
    // Never built, or torn down with its page: nothing to copy into.
    if (!format || !miroir) continue;
    // One missing field skips the whole prefix, since the focus test and setValue below would
    // dereference the null.
    if (std::any_of(angles.begin(), angles.end(), [](const auto& a) { return a.first == nullptr; })) continue;

    if (!holds_focus(format, focus)) select_format(format, values->sphere_format);
    // Each spin box limits and rounds what it receives: a lens of 300 lands at 250, and 187.6 at
    // 188.
    for (const auto& [field, value] : angles)
      if (!holds_focus(field, focus)) field->setValue(value);
    if (!holds_focus(miroir, focus)) miroir->setChecked(values->sphere_miroir);
    // The rows follow the received format at once.
    for (QObject* up = format->parent(); up; up = up->parent()) {
      if (auto* section = qobject_cast<SphereSection*>(up)) {
        // Called directly because the door writes nothing during filling, so changed() stops
        // before its own call. If the format box was spared for its focus, the rows follow the
        // choice it still shows.
        section->visibilite();
        break;
      }
    }
  }
}

}  // namespace tvx::ui
