/*
 * Builds the shared groups of a video cue's page, reacts to their controls and carries each edit
 * to the cue and then to the engine. The build methods create the widgets and register them on the
 * panel; connect_geometry has to run after them, because it uses the geometry, effect and preview
 * widgets unchecked. Edits of geometry and picture effect end in save, which writes the chosen
 * fields inside the panel's change call and pushes them only if that succeeded. The sound controls
 * take another path, through a shared handler object. The scale, full-screen and reset handlers
 * share `ratio_`, the proportion that linked scales keep.
 */
#include "ui/inspector_media/picture_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "i18n/i18n.h"
#include "playback/playback_engine.h"
#include "session/live_values.h"
#include "session/show_edits.h"
#include "session/show_session.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/effects_section.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector/sphere_section.h"
#include "ui/inspector/surface_choice.h"
#include "ui/inspector_media/sound_handlers.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

QString col(std::string_view name) {
  const std::string_view colour = c(name);
  return QString::fromUtf8(colour.data(), static_cast<qsizetype>(colour.size()));
}

std::string key(const char* prefix, const char* name) { return std::string(prefix) + name; }

}  // namespace

PicturePage::PicturePage(InspectorPanel& panel, std::shared_ptr<VideoCue> cue, PicturePageNames names)
    : panel_(panel), cue_(std::move(cue)), names_(names) {
  // Y divided by X: scales of 200 and 100 give 0.5. A zero X scale falls back to 1 instead of
  // dividing by zero.
  ratio_ = cue_->scale_x != 0.0 ? cue_->scale_y / cue_->scale_x : 1.0;
}

PlaybackEngine* PicturePage::engine() const { return panel_.session().engine(); }

// Null when the session has no engine or the engine has no video part, so callers must check. The
// pointer is borrowed, not owned.
VideoEngineContract* PicturePage::video() const {
  PlaybackEngine* playback = engine();
  return playback && playback->video() ? playback->video().get() : nullptr;
}

QGroupBox* PicturePage::build_geometry_group(QVBoxLayout* layout) {
  // Made under its final parent, as every group of the page (see build_sections).
  auto* group = new QGroupBox(i18n::tr("Géométrie"), layout->parentWidget());
  layout->addWidget(group);
  const char* g = names_.geo;
  build_geometry_rows(group, *cue_, {Qt::AlignRight | Qt::AlignVCenter, true, true, true}, geo_);

  panel_.keep_page_widget(names_.fs, geo_.fs);
  panel_.keep_page_widget(key(g, "_opacity"), geo_.opacity);
  panel_.keep_page_widget(key(g, "_scale_x"), geo_.scale_x);
  panel_.keep_page_widget(key(g, "_scale_y"), geo_.scale_y);
  panel_.keep_page_widget(key(g, "_lock"), geo_.lock);
  panel_.keep_page_widget(key(g, "_pos_x"), geo_.pos_x);
  panel_.keep_page_widget(key(g, "_pos_y"), geo_.pos_y);
  panel_.keep_page_widget(key(g, "_rot_x"), geo_.rot_x);
  panel_.keep_page_widget(key(g, "_rot_y"), geo_.rot_y);
  panel_.keep_page_widget(key(g, "_rot_z"), geo_.rot_z);
  // These three exist because the look passed above asks for reset buttons.
  panel_.keep_page_widget(key(g, "_scale_reset"), geo_.scale_reset);
  panel_.keep_page_widget(key(g, "_pos_reset"), geo_.pos_reset);
  panel_.keep_page_widget(key(g, "_rot_reset"), geo_.rot_reset);
  return group;
}

void PicturePage::build_sections(QVBoxLayout* layout, QLayout* audio_top) {
  // A guarded pointer: once the page is destroyed it reads null and the callback does nothing.
  const auto self = QPointer<PicturePage>(this);
  groupe_sphere(panel_, cue_, names_.sphere, [self] {
    if (self) self->push_sphere();
  });

  // Each section is made under its final parent: a subtree moved under the shown panel
  // afterwards would have its style computed again, widget by widget.
  QWidget* host = layout->parentWidget();
  fx_ = new EffectsSection(picture_effect_catalogue(), EffectValues::picture_of(*cue_), {}, host);
  layout->addWidget(fx_);
  // The starting point for write_picture_effect. Without it, the first effect save would see every
  // parameter as changed and store the rounded values shown by the controls.
  shown_fx_params_ = fx_->param_widgets().values();
  panel_.keep_page_widget(key(names_.geo, "_fx"), fx_);
  panel_.keep_page_widget(key(names_.geo, "_fx_combo"), fx_->combo());
  panel_.keep_page_widget(key(names_.geo, "_fx_enabled"), fx_->enabled_check());

  auto* audio = new QGroupBox(QStringLiteral("Audio"), host);
  layout->addWidget(audio);
  auto* audio_layout = new QVBoxLayout(audio);
  if (audio_top) audio_layout->addLayout(audio_top);
  // The soundtrack's levels and effect when the engine holds a player for the cue; never
  // the preview's.
  auto handlers = std::make_shared<SoundHandlers>(panel_, cue_, engine_sound(panel_.session(), cue_));
  // Each callback holds a share of `handlers`, which keeps the object alive after this method
  // returns although the page itself does not store it.
  mixer_ = new MixerSection(
      cue_->volume, cue_->faders, [handlers] { handlers->on_mixer_change(); }, false, cue_->fader_links,
      [handlers](int idx, bool checked) { handlers->on_link_toggle(idx, checked); }, audio);
  audio_layout->addWidget(mixer_);
  afx_ = new EffectsSection(audio_effect_catalogue(), EffectValues::sound_of(*cue_), i18n::tr("Effets audio"), audio);
  audio_layout->addWidget(afx_);
  // The mixer's constructor needs the callbacks, so the handlers are created first and learn of
  // both sections only here.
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
  // The %1 stays open for each button's own text colour.
  const QString style = QStringLiteral("background:") + col("bg_border") + QStringLiteral("; color:%1; font-weight:bold;");
  preview_ = new QPushButton(QStringLiteral("▶  ") + i18n::tr("Preview"), host);
  preview_->setFixedHeight(30);
  preview_->setStyleSheet(style.arg(col("orange")));
  stop_preview_ = new QPushButton(QStringLiteral("■  ") + i18n::tr("Stop Preview"), host);
  stop_preview_->setFixedHeight(30);
  stop_preview_->setStyleSheet(style.arg(col("red_soft")));
  row->addWidget(preview_);
  row->addWidget(stop_preview_);
  layout->addLayout(row);
  panel_.keep_page_widget(key(names_.preview, "_preview"), preview_);
  panel_.keep_page_widget(key(names_.preview, "_stop_preview"), stop_preview_);
}

// Call it once the controls have been filled, so that showing the cue's values does not come back
// as edits.
void PicturePage::connect_geometry() {
  connect(geo_.fs, &QCheckBox::toggled, this, &PicturePage::on_fullscreen);
  connect_plain_fields(geo_, this, [this](PictureFieldSet field) { save(field); });
  connect(geo_.scale_x, &QDoubleSpinBox::valueChanged, this, &PicturePage::on_scale_x);
  connect(geo_.scale_y, &QDoubleSpinBox::valueChanged, this, &PicturePage::on_scale_y);
  connect(geo_.scale_reset, &QPushButton::clicked, this, &PicturePage::do_scale_reset);
  connect(geo_.pos_reset, &QPushButton::clicked, this, &PicturePage::do_pos_reset);
  connect(geo_.rot_reset, &QPushButton::clicked, this, &PicturePage::do_rot_reset);
  // `surface_` is the one optional widget here; a page without that row leaves it null.
  if (surface_) connect(surface_, &QComboBox::currentIndexChanged, this, [this] { save(PF_SURFACE); });
  connect(fx_->combo(), &QComboBox::currentIndexChanged, this, &PicturePage::on_fx_type_changed);
  connect(fx_->enabled_check(), &QCheckBox::toggled, this, &PicturePage::on_fx_edit);
  // This call is given `fx_` and not the page, so the lambda guards against a destroyed page
  // itself.
  fx_->param_widgets().connect_value_changed(fx_, [self = QPointer<PicturePage>(this)] {
    if (self) self->on_fx_edit();
  });
  connect(preview_, &QPushButton::clicked, this, &PicturePage::do_preview);
  connect(stop_preview_, &QPushButton::clicked, this, &PicturePage::do_stop_preview);
}

// Keeps the previous proportion when X is not positive, which also avoids a division by zero.
void PicturePage::take_ratio_from_fields() {
  if (geo_.scale_x->value() > 0.0) ratio_ = geo_.scale_y->value() / geo_.scale_x->value();
}

void PicturePage::on_scale_x(double value) {
  // Values filled in by the panel update the proportion but are not saved. When 100 × 100 becomes
  // 200 × 200 one field at a time, X first, the ratio passes through 0.5 and ends at 1 with the
  // second signal.
  if (panel_.updating()) {
    take_ratio_from_fields();
    return;
  }
  // The last argument lets an unlinked edit redefine the proportion: with the lock off, 100 × 50
  // makes it 0.5 for the next linked edit.
  save(scale_edited(geo_, true, value, ratio_, true));
}

void PicturePage::on_scale_y(double value) {
  if (panel_.updating()) {
    take_ratio_from_fields();
    return;
  }
  save(scale_edited(geo_, false, value, ratio_, true));
}

void PicturePage::on_fullscreen(bool checked) {
  if (panel_.updating()) return;
  const PictureFieldSet fields = fullscreen_edited(geo_, checked);
  // Both scales are now 100, but their signals were blocked, so the scale handlers could not
  // update the ratio.
  if (checked) ratio_ = 1.0;
  save(fields);
}

void PicturePage::do_scale_reset() {
  {
    // Unblocked, the first setValue could move the linked field, untick full screen and save
    // halfway through the reset. The reset leaves the full-screen box as it is.
    const QSignalBlocker qx(geo_.scale_x), qy(geo_.scale_y);
    geo_.scale_x->setValue(100.0);
    geo_.scale_y->setValue(100.0);
  }
  ratio_ = 1.0;
  save(PF_SCALE_X | PF_SCALE_Y);
}

void PicturePage::do_pos_reset() {
  {
    // Blocked so that both coordinates go into one save instead of two.
    const QSignalBlocker px(geo_.pos_x), py(geo_.pos_y);
    geo_.pos_x->setValue(0);
    geo_.pos_y->setValue(0);
  }
  save(PF_POS_X | PF_POS_Y);
}

void PicturePage::do_rot_reset() {
  {
    // The three angles are likewise saved as one edit.
    const QSignalBlocker rx(geo_.rot_x), ry(geo_.rot_y), rz(geo_.rot_z);
    geo_.rot_x->setValue(0.0);
    geo_.rot_y->setValue(0.0);
    geo_.rot_z->setValue(0.0);
  }
  save(PF_ROT_X | PF_ROT_Y | PF_ROT_Z);
}

void PicturePage::on_fx_type_changed() {
  // A type shown by the panel itself must not go on to repopulate the parameters with an empty set
  // and save them.
  if (panel_.updating()) return;
  fx_->populate(fx_->current_type(), {});
  // Connected again after populate, for the controls of the newly chosen type.
  fx_->param_widgets().connect_value_changed(fx_, [self = QPointer<PicturePage>(this)] {
    if (self) self->on_fx_edit();
  });
  save(PF_FX);
}

void PicturePage::on_fx_edit() { save(PF_FX); }

bool PicturePage::save(PictureFieldSet fields) {
  VideoCue& cue = *cue_;
  const bool done = panel_.change([&] {
    // The id comes from the item's data, not from the text the user sees.
    if ((fields & PF_SURFACE) && surface_) cue.surface_id = surface_->currentData().toString().toStdString();
    write_placement(cue, geo_, fields);
    if (fields & PF_FX) write_picture_effect(cue, *fx_, shown_fx_params_);
    after_write(fields);
  });
  // The push passes the cue and flags, not the values, so the cue has to be written first.
  if (done) push(fields);
  return done;
}

// Reduces field bits to the parts the engine is told about. Opacity gives LIVE_PICTURE; the lock
// or the surface alone gives no part, so nothing is sent.
void PicturePage::push(PictureFieldSet fields) {
  // The engine ignores an id it holds no player for; the preview's key is never given a rate.
  LiveParts parts = 0;
  if (fields & PF_PICTURE) parts |= LIVE_PICTURE;
  if ((fields & PF_RATE) && has_rate()) parts |= LIVE_RATE;
  if (parts) panel_.session().edits().push_live(cue_, parts);
}

void PicturePage::push_sphere() {
  // The section wrote its field; its window reads the sphere settings from the cue.
  panel_.session().edits().push_live(cue_, LIVE_GEOMETRY);
}

void PicturePage::do_preview() {
  if (!may_preview()) return;
  if (PlaybackEngine* playback = engine()) playback->preview(cue_);
}

// Has no may_preview check, so a running preview can still be stopped after the cue's file path
// has been emptied.
void PicturePage::do_stop_preview() {
  if (PlaybackEngine* playback = engine()) playback->stop_preview(*cue_);
}

}  // namespace tvx::ui
