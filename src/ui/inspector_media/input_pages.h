// The "Réglages" pages of live input cues: which configured input the cue plays, how
// long it is held, its mix, and for a video input its surface and placement, spherical
// media and picture effect. Each gesture writes only the fields it changed, through
// the panel's door (asked first, recorded once); a mix edit reaches the input's player whenever the engine
// holds one, paused included, so that a resumed input plays the new mix.
//
// GUI thread only.
#pragma once

#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "core/models/cue.h"

class QComboBox;
class QFormLayout;
class QObject;
class QVBoxLayout;

namespace tvx::ui {

class InspectorPanel;

// "(aucune)", then the configured inputs (id, name), the cue's input selected; an id no
// longer configured is kept as the extra item "(entrée supprimée)".
void fill_input_combo(QComboBox* combo, const std::vector<std::pair<std::string, std::string>>& inputs,
                      const std::string& current_id, const QString& none_configured);

// A page's input group, added to `layout` and made the parent of `page`: its form.
QFormLayout* add_input_group(QVBoxLayout* layout, QObject* page, const QString& title);
// The form's "Entrée:" row, filled as fill_input_combo does.
QComboBox* add_input_row(QFormLayout* form, const std::vector<std::pair<std::string, std::string>>& inputs,
                         const std::string& current_id, const QString& none_configured);

// Fill the panel's emptied settings layout for a live audio or video input cue, while
// the frame holds its updating flag, and keep the widgets others reach under their
// field names.
void _build_inaudio_ui(InspectorPanel& panel, const CuePtr& cue);
void _build_invideo_ui(InspectorPanel& panel, const CuePtr& cue);

}  // namespace tvx::ui
