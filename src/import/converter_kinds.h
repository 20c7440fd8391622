// The conversion of each workspace cue kind into new cues, the import of a whole
// workbook, and the entry the import command calls. MIDI values are brought within
// what the wire carries and reported; targets in other lists are kept for the caller,
// which alone knows the new lists' ids.
//
// Threads: the conversion runs on the import's worker thread and builds fresh cues
// that no show holds yet; place_other_list_targets runs on the GUI thread once the lists exist.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/models/cue_messages.h"
#include "import/converter_common.h"

namespace tvx {

// Workspace "groupMode" values: a group dissolved into its parent, a simultaneous one.
inline constexpr int GROUPE_ENTRER = 1;
inline constexpr int GROUPE_ENSEMBLE = 3;

// Workspace MIDI "command" codes the import translates.
inline constexpr std::array<std::pair<int, MidiMessageType>, 5> COMMANDES_MIDI{{
    {1, MidiMessageType::NOTE_ON},
    {2, MidiMessageType::NOTE_OFF},
    {3, MidiMessageType::PROGRAM_CHANGE},
    {4, MidiMessageType::CONTROL_CHANGE},
    {7, MidiMessageType::PITCHBEND},
}};

// Bounds of the imported MIDI values; a pitch bend is one 14-bit value.
inline constexpr int MIDI_CHANNEL_MIN = 1;
inline constexpr int MIDI_CHANNEL_MAX = 16;
inline constexpr int MIDI_DATA_MAX = 127;
inline constexpr int MIDI_PITCHBEND_MAX = 16383;

// The message type of a stored "command", nullopt for a code outside COMMANDES_MIDI.
std::optional<MidiMessageType> midi_command(const DecodedValue* command);

// Builds a fresh converter and runs it once. Empty `existe` tests the file system,
// empty `traduire` keeps the French. The workbook is not changed, so a second call
// with an operator's media folder may follow; its cues have new ids. What is made fits
// `room` (the room the show has left: its cues, and what its file may still weigh),
// none deeper than MAX_CUE_DEPTH levels.
ResultatImport convertir_qlab(const Classeur& classeur, const std::string& dossier_classeur,
                              const std::string& surface_id = {}, ExistsTest existe = {},
                              std::vector<std::string> dossiers_medias = {}, Translation traduire = {},
                              FolderLister lister = {}, ImportRoom room = {});

// GUI thread, once the new lists exist: `list_ids` holds their ids in the order of
// res.listes ("" for a list that could not be made). Gives every cue of
// res.other_list_targets its target's list; a cue whose target's list is missing
// loses its target and its line turns partial with MSG_CIBLE.
void place_other_list_targets(ResultatImport& res, const std::vector<std::string>& list_ids);

}  // namespace tvx
