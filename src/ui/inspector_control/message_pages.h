// The "Réglages" pages of MIDI and OSC cues. The MIDI page: where the messages go (a
// local port, a console slot or an address typed by hand), a console bank command with
// its parameters, and the raw message list with its editor. The OSC page: the patch,
// its bank command with a live preview of the message, or a manual address with typed
// arguments. Each edit writes only the fields the operator changed, through the
// panel's door (the open show asks first, then records it); the pages send nothing.
//
// GUI thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "core/models/cue.h"

namespace tvx::ui {

class InspectorPanel;

void _build_midi_ui(InspectorPanel& panel, const CuePtr& cue);
void _build_osc_ui(InspectorPanel& panel, const CuePtr& cue);

// Registers both pages with the inspector frame.
void register_message_pages();

// True when a command choice may rename the cue: its name is empty or still the
// previous command's label, translated or in the French of a show made in French.
bool name_follows_label(const std::string& name, const std::string& french_label);

// A decimal typed with a point or, as a French keyboard gives it, a comma.
std::optional<double> read_decimal_field(std::string_view text);

// A stored choice the list does not offer, shown so that it stays chosen.
QString absent_item_text(const QString& value);

}  // namespace tvx::ui
