/*
 * Builds the settings page of a live video input cue: the input, surface and hold rows, then the
 * picture groups that PlacedPicturePage supplies, then a mixer. Signals are connected at the end
 * of build(), once the controls hold the cue's values. Input, surface and hold edits pass one PF_
 * bit each to save(), and write_own() copies just the marked controls to the cue; mixer edits take
 * their own way through SoundHandlers.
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
#include "session/live_values.h"
#include "session/show_edits.h"
#include "session/show_session.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector/surface_choice.h"
#include "ui/inspector_media/media_rows.h"
#include "ui/inspector_media/hold_field.h"
#include "ui/inspector_media/input_pages.h"
#include "ui/inspector_media/placed_picture.h"
#include "ui/inspector_media/sound_handlers.h"

namespace tvx::ui {
namespace {

// Filled by position, so the order of the strings must follow the struct's members.
constexpr PlacedPictureNames INPUT_NAMES{"_inv_fs", "_inv_opacity", "_inv_sx", "_inv_sy", "_inv_lock", "_inv_px",
                                         "_inv_py", "_inv_rx",      "_inv_ry", "_inv_rz", "_inv",     false};

class InVideoPage : public PlacedPicturePage {
 public:
  InVideoPage(InspectorPanel& panel, const std::shared_ptr<InVideoCue>& cue)
      : PlacedPicturePage(panel, cue, *cue, *cue, INPUT_NAMES), input_cue_(cue) {}

  void build(QVBoxLayout* layout);

 protected:
  void write_own(PictureFieldSet fields) override;
  void push(PictureFieldSet fields) override;

 private:
  // The cue the base holds as `cue_`, under the type that has the input fields.
  std::shared_ptr<InVideoCue> input_cue_;
  QPointer<QComboBox> input_;
  QPointer<QComboBox> surface_;
  QPointer<DragDoubleSpinBox> hold_;
};

void InVideoPage::build(QVBoxLayout* layout) {
  QWidget* host = layout->parentWidget();
  // Also makes the new group the parent of this page, which is then deleted with it.
  QFormLayout* form = add_input_group(layout, this, i18n::tr("Entrée vidéo"));
  QWidget* group = form->parentWidget();
  std::vector<std::pair<std::string, std::string>> choices;
  for (const auto& def : Settings::get().video_inputs) {
    // Id first, name second: the combo shows the name and keeps the id as item data. Null
    // definitions are passed over.
    if (def) choices.emplace_back(def->id, def->name);
  }
  input_ = add_input_row(form, choices, input_cue_->input_id,
                         i18n::tr("Aucune entrée configurée - voir Préférences > Vidéo > Entrées"));
  surface_ = add_surface_row(form, group, panel_, input_cue_->surface_id, "_inv");
  hold_ = hold_time_field(MAX_HOLD_PICTURE, input_cue_->hold_time, group);
  form->addRow(i18n::tr("Durée:"), hold_);
  panel_.keep_page_widget("_inv_input", input_);
  panel_.keep_page_widget("_inv_dur", hold_);

  build_geometry_group(layout);
  build_sections(layout);

  // The engine ignores a cue it holds no player for; a paused one takes the mix too.
  auto handlers = std::make_shared<SoundHandlers>(panel_, cue_, engine_sound(panel_.session(), cue_));
  // Its callbacks share ownership of the handlers, which is how these outlive build(). bind()
  // comes after, because the mixer cannot exist before the callbacks it is given.
  auto* mixer = new MixerSection(
      input_cue_->volume, input_cue_->faders, [handlers] { handlers->on_mixer_change(); }, false,
      input_cue_->fader_links, [handlers](int idx, bool checked) { handlers->on_link_toggle(idx, checked); }, host);
  layout->addWidget(mixer);
  handlers->bind(mixer, nullptr);
  panel_.keep_page_widget("_inv_mixer", mixer);
  panel_.keep_page_widget("_inv_audio_master_sl", mixer->master_sl());

  connect_geometry();
  connect(input_, &QComboBox::currentIndexChanged, this, [this] { save(PF_INPUT); });
  connect(surface_, &QComboBox::currentIndexChanged, this, [this] { save(PF_SURFACE); });
  connect(hold_, &QDoubleSpinBox::valueChanged, this, [this] { save(PF_HOLD); });
}

// Copies only the controls whose bits are set. With PF_SURFACE alone, the input id and a stored
// hold time beyond MAX_HOLD_PICTURE stay as they are; PF_HOLD is what brings the latter within the
// limit.
void InVideoPage::write_own(PictureFieldSet fields) {
  InVideoCue& cue = *input_cue_;
  if (fields & PF_INPUT) cue.input_id = input_->currentData().toString().toStdString();
  if (fields & PF_SURFACE) cue.surface_id = surface_->currentData().toString().toStdString();
  if (fields & PF_HOLD) cue.hold_time = hold_time_edited(*hold_, MAX_HOLD_PICTURE);
}

void InVideoPage::push(PictureFieldSet) {
  // The running input's window takes the placement, sphere and effect again, whatever
  // the cue's status; a new input or surface shows at the next GO.
  panel_.session().edits().push_live(cue_, LIVE_GEOMETRY);
}

}  // namespace

void _build_invideo_ui(InspectorPanel& panel, const CuePtr& cue) {
  // Null for a cue of another type, for which nothing is built.
  auto input = std::dynamic_pointer_cast<InVideoCue>(cue);
  if (!input) return;
  auto* page = new InVideoPage(panel, input);
  page->build(panel.type_layout());
}

}  // namespace tvx::ui
