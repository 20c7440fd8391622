/*
 * Builds the settings pages of the control cues and writes each choice back into the cue. The
 * target pages go through _build_target_cue_ui, which finds the cue's fields and hands them to a
 * TargetPage; the wait page is a lone spin box. A new target goes straight to save, while a new
 * cue list first remakes the target box and then saves, so the two stored ids always come from
 * what the boxes show. Both pages write inside the panel's change call.
 */
#include "ui/inspector_control/target_page.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "core/models/cue_control.h"
#include "core/models/enum_values.h"
#include "i18n/i18n.h"
#include "session/show_session.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/page_kit.h"
#include "ui/inspector_control/target_list.h"

namespace tvx::ui {
namespace {

// The target fields of the four kinds, which share no base class.
struct TargetFields {
  std::string* cue_id = nullptr;
  std::string* cuelist_id = nullptr;  // null for go-to
};

// Points into the cue itself, so the result is good only while the cue lives. Any other kind gives
// a null cue_id, on which _build_target_cue_ui builds nothing.
TargetFields target_fields(Cue& cue) {
  if (auto* stop = dynamic_cast<StopCue*>(&cue)) return {&stop->target_cue_id, &stop->target_cuelist_id};
  if (auto* play = dynamic_cast<PlayCue*>(&cue)) return {&play->target_cue_id, &play->target_cuelist_id};
  if (auto* pause = dynamic_cast<PauseCue*>(&cue)) return {&pause->target_cue_id, &pause->target_cuelist_id};
  if (auto* go_to = dynamic_cast<GoToCue*>(&cue)) return {&go_to->target_cue_id, nullptr};
  return {};
}

// The page's handlers, bound to its cue; a child of the page's group, so it goes with
// the page.
class TargetPage : public QObject {
 public:
  TargetPage(InspectorPanel& panel, CuePtr cue, TargetFields fields, const TargetPageKind& kind)
      : panel_(panel), cue_(std::move(cue)), fields_(fields), kind_(kind) {}

  void build(QVBoxLayout* layout);

 private:
  const CueListMap* all_cuelists() const { return &panel_.session().project().cuelists; }
  // Resolved at each use: lists come and go while the page is shown.
  CueListPtr target_cuelist() const;
  void refresh_cue_combo();
  void save();
  void on_cuelist_changed();

  InspectorPanel& panel_;
  // Held for the page's life, since fields_ points inside this cue.
  CuePtr cue_;
  TargetFields fields_;
  // A copy, because the callers pass a temporary; its texts are string literals there.
  TargetPageKind kind_;
  // Null on a page without a cue list row; the methods test it to tell the two layouts apart.
  QPointer<QComboBox> cuelist_combo_;
  QPointer<CueChoiceBox> cue_combo_;
};

void TargetPage::build(QVBoxLayout* layout) {
  auto* group = new QGroupBox(QString::fromUtf8(kind_.title));
  // The page is created without a parent, so this is what ties its deletion to the group's.
  setParent(group);
  auto* form = new QFormLayout(group);
  // A go-to only ever reaches the list it plays in.
  const bool cross_list = kind_.allow_cross_list && fields_.cuelist_id;
  if (cross_list) {
    cuelist_combo_ = fit_to_row(new QComboBox);
    fill_choices(cuelist_combo_, cuelist_choices(all_cuelists(), panel_.cuelist().get()));
    select_by_data(cuelist_combo_, QString::fromStdString(*fields_.cuelist_id));
    form->addRow(i18n::tr("Cue list :"), cuelist_combo_);
    panel_.keep_page_widget(target_field::CUELIST, cuelist_combo_);
  }
  cue_combo_ = new CueChoiceBox;
  fit_to_row(cue_combo_);
  // Needs the cue list box filled and selected, as target_cuelist reads its current id. The
  // signals are connected only afterwards, so building the page writes nothing to the cue.
  refresh_cue_combo();
  connect(cue_combo_, &QComboBox::currentIndexChanged, this, [this] { save(); });
  if (cuelist_combo_) connect(cuelist_combo_, &QComboBox::currentIndexChanged, this, [this] { on_cuelist_changed(); });
  form->addRow(QString::fromUtf8(kind_.label), cue_combo_);
  panel_.keep_page_widget(target_field::TARGET, cue_combo_);
  layout->addWidget(group);
}

CueListPtr TargetPage::target_cuelist() const {
  const std::string id = cuelist_combo_ ? cuelist_combo_->currentData().toString().toStdString() : std::string();
  return resolve_target_list(all_cuelists(), id, panel_.cuelist());
}

void TargetPage::refresh_cue_combo() {
  // Covers both the offer and the selection below, so remaking the box never reaches save.
  const QSignalBlocker quiet(cue_combo_);
  const CueListPtr list = target_cuelist();
  // The field decides here, not allow_cross_list: a go-to has no cuelist_id and so gets top-level
  // cues only.
  const TargetFilter filter = fields_.cuelist_id ? CONTROL_TARGETS : GOTO_TARGETS;
  if (list) {
    // The lines are made from the list as it stands when the box is opened, while the chosen line
    // is made now.
    cue_combo_->offer([list, filter] { return target_choices(*list, filter); },
                      target_choice(*list, filter, *fields_.cue_id));
  } else {
    // With no function to run, the box counts as filled and keeps its single "(aucune)" line.
    cue_combo_->offer(nullptr, std::nullopt);
  }
  select_by_data(cue_combo_, QString::fromStdString(*fields_.cue_id));
}

void TargetPage::save() {
  panel_.change([this] {
    *fields_.cue_id = cue_combo_->currentData().toString().toStdString();
    if (cuelist_combo_) *fields_.cuelist_id = cuelist_combo_->currentData().toString().toStdString();
    // Only an unnamed cue with a target takes an automatic name: the target's name or, when that
    // is empty too, its kind's stored value. A target not found in the list leaves the name alone.
    if (cue_->name.empty() && !fields_.cue_id->empty()) {
      const CueListPtr list = target_cuelist();
      if (const CuePtr target = list ? list->get_by_id(*fields_.cue_id) : nullptr) {
        const std::string name = target->name.empty() ? std::string(to_value(target->cue_type)) : target->name;
        set_automatic_name(*cue_, name, panel_.identity().name_edit());
      }
    }
  });
}

// The order matters: saving first would store the old target's id beside the new list's, and the
// silent refresh after it could leave the box showing something other than the field.
void TargetPage::on_cuelist_changed() {
  refresh_cue_combo();
  save();
}

}  // namespace

void _build_target_cue_ui(InspectorPanel& panel, const CuePtr& cue, const TargetPageKind& kind) {
  const TargetFields fields = target_fields(*cue);
  if (!fields.cue_id) return;
  auto* page = new TargetPage(panel, cue, fields, kind);
  page->build(panel.type_layout());
}

void _build_stop_ui(InspectorPanel& panel, const CuePtr& cue) {
  _build_target_cue_ui(panel, cue, {"Stop Cue", "Cue a stopper (vide = stop all):", true});
}

void _build_play_ui(InspectorPanel& panel, const CuePtr& cue) {
  _build_target_cue_ui(panel, cue, {"Play Cue", "Cue a lancer:", true});
}

void _build_pause_ui(InspectorPanel& panel, const CuePtr& cue) {
  _build_target_cue_ui(panel, cue, {"Pause Cue", "Cue a mettre en pause (vide = pause all):", true});
}

void _build_goto_ui(InspectorPanel& panel, const CuePtr& cue) {
  _build_target_cue_ui(panel, cue, {"Go To", "Cue cible:", false});
}

void _build_wait_ui(InspectorPanel& panel, const CuePtr& cue) {
  auto wait = std::dynamic_pointer_cast<WaitCue>(cue);
  if (!wait) return;
  auto* group = new QGroupBox(QStringLiteral("Attente"));
  auto* form = new QFormLayout(group);
  // A plain spin box: each value typed or stepped is written.
  auto* duration = new QDoubleSpinBox;
  // Set before the value, as a spin box clamps to its range: with the default maximum of 99.99, a
  // wait of 120 would show as 99.99.
  duration->setRange(0.0, 3600.0);
  duration->setDecimals(2);
  duration->setSuffix(QStringLiteral(" s"));
  duration->setValue(wait->wait_duration);
  InspectorPanel* owner = &panel;
  // Connected after setValue, so a stored 1.234 shows as 1.23 but is not rewritten until the
  // operator edits it. The captured pointer keeps the cue alive as long as the connection, which
  // ends with the group.
  QObject::connect(duration, &QDoubleSpinBox::valueChanged, group, [owner, wait](double value) {
    owner->change([&] { wait->wait_duration = value; });
  });
  form->addRow(QStringLiteral("Duree:"), duration);
  panel.keep_page_widget(target_field::WAIT, duration);
  panel.type_layout()->addWidget(group);
}

}  // namespace tvx::ui
