// The secret fields of the remote routing window (an OSC patch's passcode, a PJLink
// projector's password). The host never publishes a secret, only whether it holds
// one; a field is always empty and its placeholder says which. What the user types
// leaves in the next operation of its row and nowhere else: the field is emptied as
// it is added, so the text is not shown, kept, or sent again by a later save.
//
// GUI thread only.
#pragma once

#include <QString>

#include <string_view>

#include "core/models/json_values.h"

class QLineEdit;

namespace tvx::ui {

// A new frameless password field, empty, whose placeholder says whether the host holds
// a secret (`defini`: the record's "passcode_set" or "password_set").
QLineEdit* _champ_secret(bool defini, const QString& nom_accessible);

// When `champ` holds text, puts it as typed (blanks included) into `cible` under `cle`,
// then empties the field, its undo history with it, and shows the placeholder of a
// secret the host holds. An empty field adds nothing: the host keeps its secret.
void _joindre_secret(Json& cible, std::string_view cle, QLineEdit* champ);

}  // namespace tvx::ui
