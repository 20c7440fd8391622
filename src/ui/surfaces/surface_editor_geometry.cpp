// The geometry page: the surface's size, the outputs a multiscreen surface spans and the
// black around it. The page edits widgets only; save_surface writes them into the record.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

#include <spdlog/spdlog.h>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/surfaces/surface_editor.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/shown_names.h"
#include "ui/toolkit/themed.h"
#include "video/player/screens.h"
#include "video/player/surfaces.h"

namespace tvx::ui {
namespace {

// Takes a view with its length, so the text need not end in a null; the bytes are read as UTF-8.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The sheet is handed over as a function, not as a finished string, so the colour can be looked up
// again rather than frozen at the moment the line is built.
QFrame* separator() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  follow_theme_sheet(line, [] { return QStringLiteral("color: ") + qs(c("bg_border2")) + ';'; });
  return line;
}

// A linear search that lends a pointer owned by the settings' list: use it at once and don't keep
// it, since the entry may go. Null when no output carries the id, which callers treat as "nothing
// to measure".
const VideoOutput* output_with_id(const Settings& settings, const std::string& id) {
  for (const auto& out : settings.video_outputs) {
    if (out->id == id) return out.get();
  }
  return nullptr;
}

}  // namespace

// Builds the page's widgets and leaves the mask group empty; its layout is kept in a member so
// that the mask panel can be put in later. That makes this the step that must run before the mask
// controls are built. Needs _tabs to exist.
void SurfaceEditor::_build_geometry_tab() {
  auto* content = new QWidget;
  auto* form = new QFormLayout(content);
  form->setLabelAlignment(Qt::AlignRight);

  _geo_sw = new DragSpinBox;
  // The range comes before the value: a spin box starts with a maximum of 99 and would cut 1920
  // down to it. The minimum of 1 keeps the size usable as a divisor, and later computed sizes are
  // held to the same limits.
  _geo_sw->setRange(1, 7680);
  _geo_sw->setValue(1920);
  _geo_sh = new DragSpinBox;
  _geo_sh->setRange(1, 4320);
  _geo_sh->setValue(1080);
  auto* size_row = new QHBoxLayout;
  size_row->addWidget(new QLabel(QStringLiteral("W:")));
  size_row->addWidget(_geo_sw);
  size_row->addWidget(new QLabel(QStringLiteral("×")));
  size_row->addWidget(new QLabel(QStringLiteral("H:")));
  size_row->addWidget(_geo_sh);
  // Keeps each label beside its field: without it the row's spare width goes to the labels.
  size_row->addStretch();
  form->addRow(i18n::tr("Résolution:"), size_row);

  auto* apply = new QPushButton(i18n::tr("Appliquer résolution de la sortie"));
  connect(apply, &QPushButton::clicked, this, [this] { _apply_output_resolution(); });
  form->addRow(QString(), apply);
  form->addRow(separator());

  _geo_multiscreen = new QCheckBox(i18n::tr("Surface multiscreen (s'étend sur plusieurs sorties)"));
  // The signal also fires when code ticks the box, which is why loading a surface blocks it:
  // otherwise showing a multiscreen surface would replace its stored size with a computed one.
  connect(_geo_multiscreen, &QCheckBox::toggled, this, [this](bool on) { _on_multiscreen_toggled(on); });
  form->addRow(QString(), _geo_multiscreen);

  _geo_extra_outputs_widget = new QWidget;
  auto* extra = new QVBoxLayout(_geo_extra_outputs_widget);
  extra->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(i18n::tr("Sorties supplémentaires :"));
  follow_theme_sheet(caption,
                     [] { return QStringLiteral("color: ") + qs(c("text_sec")) + QStringLiteral("; font-size: 11px;"); });
  extra->addWidget(caption);
  _geo_extra_outputs_box = new QWidget;
  _geo_extra_outputs_layout = new QVBoxLayout(_geo_extra_outputs_box);
  _geo_extra_outputs_layout->setContentsMargins(0, 0, 0, 0);
  _geo_extra_outputs_layout->setSpacing(2);
  extra->addWidget(_geo_extra_outputs_box);
  auto* calc = new QPushButton(i18n::tr("Calculer dimensions depuis les sorties sélectionnées"));
  connect(calc, &QPushButton::clicked, this, [this] { _calc_multiscreen_dimensions(); });
  extra->addWidget(calc);
  form->addRow(_geo_extra_outputs_widget);
  // Hidden by hand because the box starts unticked and toggled only fires on a change.
  _geo_extra_outputs_widget->hide();
  form->addRow(separator());

  _geo_bg_black = new QCheckBox(i18n::tr("Noir en dehors de la zone projetée (masque le bureau)"));
  form->addRow(QString(), _geo_bg_black);

  _forme_grp = new QGroupBox(i18n::tr("Masque"));
  _forme_grp_layout = new QVBoxLayout(_forme_grp);
  form->addRow(_forme_grp);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  _tabs->addTab(scroll, i18n::tr("Géométrie / Masque"));
}

// Ticking the box proposes a size from the screens straight away. Unticking only hides the list,
// and the size fields keep their last values.
void SurfaceEditor::_on_multiscreen_toggled(bool on) {
  _geo_extra_outputs_widget->setVisible(on);
  if (!on || !_surface) return;
  // The list is rebuilt before the size is computed, because the primary output may have changed
  // since it was last filled and the computation reads these boxes.
  _refresh_extra_outputs_list();
  _calc_multiscreen_dimensions();
}

// Makes one box for each output other than the primary. The ticks come from the record's ids, not
// from the boxes being replaced.
void SurfaceEditor::_refresh_extra_outputs_list() {
  // takeAt gives up the layout item only; the widget still belongs to its parent and has to be
  // deleted separately. It goes through deleteLater, so a box is not destroyed in the middle of
  // its own signal.
  while (QLayoutItem* item = _geo_extra_outputs_layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  // Dropped together with the boxes, so that no later pass reads a pointer to a widget awaiting
  // deletion.
  _extra_output_checks.clear();
  const std::string primary = _output_combo->currentData().toString().toStdString();
  const std::vector<std::string> ticked = _surface ? _surface->extra_output_ids : std::vector<std::string>{};
  for (const auto& out : services_.settings.video_outputs) {
    if (out->id == primary) continue;
    auto* box = new QCheckBox(record_name(out->name));
    box->setChecked(std::find(ticked.begin(), ticked.end(), out->id) != ticked.end());
    // Connected after the tick, so that building the list never computes a size.
    connect(box, &QCheckBox::toggled, this, [this](bool) { _calc_multiscreen_dimensions(); });
    _geo_extra_outputs_layout->addWidget(box);
    _extra_output_checks.emplace_back(out->id, box);
  }
}

// Fills the size fields from the primary output and the ticked extras, leaving the record alone.
// For example, 1920×1080 at (0, 0) and 1280×1024 at (1920, 0) give 3200×1080.
void SurfaceEditor::_calc_multiscreen_dimensions() {
  if (!_surface) return;
  try {
    // Holding the shared pointer here keeps the screens alive for the whole computation.
    const std::shared_ptr<const Screens> screens = services_.screens ? services_.screens : app_screens();
    const auto screen_of = [&](const std::string& id) -> std::optional<QRect> {
      // An id without an output, as when "(aucune)" is chosen, gives no rectangle instead of an
      // error, so the remaining outputs still count.
      const VideoOutput* out = output_with_id(services_.settings, id);
      if (!out) return std::nullopt;
      return clamped_screen_geometry(*screens, out->screen_index);
    };
    // The bounding rectangle, as the output window of the surface covers: a screen met
    // twice counts once, and an offset between screens is part of it.
    std::optional<QRect> combined = screen_of(_output_combo->currentData().toString().toStdString());
    for (const auto& [id, box] : _extra_output_checks) {
      if (!box->isChecked()) continue;
      // Without a primary rectangle, the first ticked output starts the union. An empty QRect is
      // not used as the start; the optional tells "none yet" apart.
      if (const std::optional<QRect> geo = screen_of(id)) combined = combined ? combined->united(*geo) : *geo;
    }
    // Nothing could be measured, so the fields keep what they show.
    if (!combined) return;
    _geo_sw->setValue(combined->width());
    _geo_sh->setValue(combined->height());
  } catch (const std::exception& error) {
    // Caught here so that a failed screen reading does not leave a Qt signal handler as an
    // exception; it happens before either field is set.
    spdlog::warn("[SurfaceEditor] calc_multiscreen: {}", error.what());
  }
}

// Uses the primary output's screen alone, whatever extras are ticked. With no surface or no chosen
// output it changes nothing.
void SurfaceEditor::_apply_output_resolution() {
  if (!_surface) return;
  const VideoOutput* out =
      output_with_id(services_.settings, _output_combo->currentData().toString().toStdString());
  if (!out) return;
  try {
    const std::shared_ptr<const Screens> screens = services_.screens ? services_.screens : app_screens();
    const QRect geo = clamped_screen_geometry(*screens, out->screen_index);
    _geo_sw->setValue(geo.width());
    _geo_sh->setValue(geo.height());
  } catch (const std::exception&) {
    // No screen to read: the fields keep their values.
  }
}

std::vector<std::string> SurfaceEditor::_extra_outputs_to_save() const {
  // After a change of output the list may still tick the new primary output.
  const std::string primary = _output_combo->currentData().toString().toStdString();
  // Follows the order of the boxes, which is that of the settings' outputs, not the order of
  // ticking.
  std::vector<std::string> ids;
  for (const auto& [id, box] : _extra_output_checks) {
    if (box->isChecked() && id != primary) ids.push_back(id);
  }
  return ids;
}

}  // namespace tvx::ui
