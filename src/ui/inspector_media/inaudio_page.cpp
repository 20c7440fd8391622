/*
 * Builds the settings page of a live audio input cue and holds the input helpers that the video
 * input page uses too. build() gets its form from add_input_group(), which also gives the page its
 * owner, fills the input, hold and mixer controls from the cue, and connects the input and hold
 * signals at the end. Those two edits go through save() with one bit each, while mixer edits go
 * through SoundHandlers.
 */
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/models/cue_media.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "playback/playback_engine.h"
#include "session/show_session.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector/page_kit.h"
#include "ui/inspector_media/hold_field.h"
#include "ui/inspector_media/input_pages.h"
#include "ui/inspector_media/sound_handlers.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {
namespace {

// One bit per control, so that save() can tell which field an edit is for.
enum InputField : unsigned { IF_INPUT = 1u << 0, IF_HOLD = 1u << 1 };

class InAudioPage : public QObject {
 public:
  InAudioPage(InspectorPanel& panel, std::shared_ptr<InAudioCue> cue) : panel_(panel), cue_(std::move(cue)) {}

  void build(QVBoxLayout* layout);

 private:
  void save(unsigned fields);

  InspectorPanel& panel_;
  std::shared_ptr<InAudioCue> cue_;
  QPointer<QComboBox> input_;
  QPointer<DragDoubleSpinBox> hold_;
};

void InAudioPage::build(QVBoxLayout* layout) {
  QWidget* host = layout->parentWidget();
  QFormLayout* form = add_input_group(layout, this, i18n::tr("Entrée audio"));
  QWidget* group = form->parentWidget();
  std::vector<std::pair<std::string, std::string>> choices;
  for (const auto& def : Settings::get().audio_inputs) {
    if (def) choices.emplace_back(def->id, def->name);
  }
  input_ = add_input_row(form, choices, cue_->input_id,
                         i18n::tr("Aucune entrée configurée - voir Préférences > Audio > Entrées"));

  hold_ = hold_time_field(MAX_HOLD_SOUND_TEXT, cue_->hold_time, group);
  form->addRow(i18n::tr("Durée:"), hold_);
  panel_.keep_page_widget("_ina_input", input_);
  panel_.keep_page_widget("_ina_dur", hold_);

  // The engine ignores a cue it holds no player for; a paused one takes the mix too.
  auto handlers = std::make_shared<SoundHandlers>(panel_, cue_, engine_sound(panel_.session(), cue_));
  // The mixer's callbacks need the handlers and the handlers need the mixer, so the handlers are
  // made first and bind() joins the two afterwards. Both callbacks hold a share of the handlers,
  // which keeps them alive as long as the mixer keeps the callbacks.
  auto* mixer = new MixerSection(
      cue_->volume, cue_->faders, [handlers] { handlers->on_mixer_change(); }, false, cue_->fader_links,
      [handlers](int idx, bool checked) { handlers->on_link_toggle(idx, checked); }, host);
  layout->addWidget(mixer);
  handlers->bind(mixer, nullptr);
  panel_.keep_page_widget("_ina_mixer", mixer);
  panel_.keep_page_widget("_ina_audio_master_sl", mixer->master_sl());

  connect(input_, &QComboBox::currentIndexChanged, this, [this] { save(IF_INPUT); });
  connect(hold_, &QDoubleSpinBox::valueChanged, this, [this] { save(IF_HOLD); });
}

void InAudioPage::save(unsigned fields) {
  // Both tests sit inside the change, so a refused edit writes neither field. The hold time is
  // clamped only for its own bit: choosing another input leaves a stored value beyond the limit
  // alone.
  panel_.change([&] {
    if (fields & IF_INPUT) cue_->input_id = input_->currentData().toString().toStdString();
    if (fields & IF_HOLD) cue_->hold_time = hold_time_edited(*hold_, MAX_HOLD_SOUND_TEXT);
  });
}

}  // namespace

void fill_input_combo(QComboBox* combo, const std::vector<std::pair<std::string, std::string>>& inputs,
                      const std::string& current_id, const QString& none_configured) {
  // Carries an empty id, so choosing it clears the cue's input.
  combo->addItem(i18n::tr("(aucune)"), QString());
  for (const auto& [id, name] : inputs) combo->addItem(qs(name), qs(id));
  // An input removed from the settings stays the cue's until another is chosen.
  const int found = combo->findData(qs(current_id));
  if (found >= 0) {
    combo->setCurrentIndex(found);
  } else if (!current_id.empty()) {
    // The extra item carries the old id, so reading the combo back gives the same id. With inputs
    // a and b and a cue on c, it lands at index 3, after "(aucune)", a and b.
    combo->addItem(i18n::tr("(entrée supprimée)"), qs(current_id));
    combo->setCurrentIndex(combo->count() - 1);
  }
  if (inputs.empty()) combo->setToolTip(none_configured);
}

QFormLayout* add_input_group(QVBoxLayout* layout, QObject* page, const QString& title) {
  auto* group = new QGroupBox(title, layout->parentWidget());
  layout->addWidget(group);
  // The group now owns the page; callers reach the group as the form's parentWidget().
  page->setParent(group);
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight);
  return form;
}

QComboBox* add_input_row(QFormLayout* form, const std::vector<std::pair<std::string, std::string>>& inputs,
                         const std::string& current_id, const QString& none_configured) {
  auto* combo = new QComboBox(form->parentWidget());
  // Filled before the caller can connect to it, so selecting the cue's input is no edit.
  fill_input_combo(combo, inputs, current_id, none_configured);
  form->addRow(i18n::tr("Entrée:"), combo);
  return combo;
}

void _build_inaudio_ui(InspectorPanel& panel, const CuePtr& cue) {
  auto input = std::dynamic_pointer_cast<InAudioCue>(cue);
  if (!input) return;
  auto* page = new InAudioPage(panel, std::move(input));
  page->build(panel.type_layout());
}

}  // namespace tvx::ui
