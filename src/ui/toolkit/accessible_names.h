// Names for screen readers, derived from what a sighted user reads next to each input
// field: the table's column header and row, the label before it in its layout, else
// its placeholder or tooltip. A name set by hand is never replaced, and a derived name
// is written once and then counts as set by hand.
//
// Everything here runs on the GUI thread and touches only the widgets it is given.
#pragma once

#include <QString>

class QWidget;

namespace tvx::ui::accessibility {

// Names every field at the moment it takes the keyboard focus, so that fields added
// after a window was shown get named too. Connects once per process; does nothing
// (and may be called again later) while there is no QApplication. GUI thread.
void installer();

// Names every unnamed input field among the descendants of `racine` (not `racine`
// itself). Fields named by an earlier pass are skipped. GUI thread.
void nommer_champs(QWidget* racine);

// Names `w` when it is an input field without a name and a name can be derived.
// GUI thread.
void nommer(QWidget* w);

// The name `w` would be given, empty when nothing suits; ignores the name it has.
// GUI thread.
QString nom_derive(QWidget* w);

// A visible text as it is announced: mnemonic markers dropped, spaces (non-breaking
// ones too) and trailing colons trimmed ("&Port d'écoute :" gives "Port d'écoute").
QString _propre(const QString& texte);

}  // namespace tvx::ui::accessibility
