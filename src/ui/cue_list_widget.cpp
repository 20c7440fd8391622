/*
 * Holds the column table, the test for cue types a fade can target, and a table widget that keeps
 * one cue list and starts a repeating timer when it is built.
 */
#include "ui/cue_list_widget.h"

#include <QTimer>

namespace tvx::ui {

// The position in this array is the column number. COLUMN_COUNT fixes both the array size and the
// widget's column count, so change them together: a surplus entry fails to compile, but a missing
// one leaves a blank column without an error.
const ColumnSpec COLUMNS[COLUMN_COUNT] = {
    {"", 28, "Position du playhead"},
    {"#", 48, "Numéro de cue"},
    {"Type", 54, "Type"},
    {"Name", 220, "Nom"},
    {"Pre", 52, "Pre-wait (attente avant lancement)"},
    {"Dur", 52, "Durée"},
    {"Post", 52, "Post-wait (attente après fin)"},
    {"↪", 36, "Auto-follow (enchaîne à la fin de la cue)"},
    {"⏭", 36, "Auto-continue (enchaîne au lancement de la cue)"},
    {"Cible", 140, "Cible"},
    {"Notes", 160, "Notes"},
};

// A type not listed here is refused, so a new cue type is no fade target until it gets a case.
bool is_fade_target_type(CueType type) {
  switch (type) {
    case CueType::AUDIO: case CueType::VIDEO: case CueType::STREAM:
    case CueType::IMAGE: case CueType::IN_VIDEO: case CueType::IN_AUDIO:
      return true;
    default:
      return false;
  }
}

CueListWidget::CueListWidget(CueListPtr list, QWidget* parent)
    : QTableWidget(parent), cuelist(std::move(list)) {
  setColumnCount(COLUMN_COUNT);
  // Parented to the widget, so the timer is destroyed with it and needs no cleanup in the
  // destructor. It fires five times a second.
  _refresh_timer = new QTimer(this);
  connect(_refresh_timer, &QTimer::timeout, this, &CueListWidget::_refresh_status);
  _refresh_timer->start(200);
}

CueListWidget::~CueListWidget() = default;

void CueListWidget::show_cuelist(CueListPtr list) {
  cuelist = std::move(list);
  refresh();
}

void CueListWidget::refresh() {}
void CueListWidget::_appliquer_style_entete() {}
void CueListWidget::_refresh_status() {}
void CueListWidget::_update_playhead_indicator() {}
void CueListWidget::_set_row_color(int, const Cue&) {}
void CueListWidget::_build_virtual_rows() {}

std::optional<QString> CueListWidget::selected_cue_id() const { return std::nullopt; }
std::vector<std::string> CueListWidget::selected_cue_ids() const { return {}; }
void CueListWidget::select_cue_by_id(const QString&) {}
int CueListWidget::row_of_cue(const std::string&) const { return -1; }

void CueListWidget::_on_selection_changed() {}
void CueListWidget::_on_cell_clicked(int, int) {}
void CueListWidget::_on_double_click(int, int) {}

}  // namespace tvx::ui
