// The "Réglages" page of a text (surtitle) cue: the text, its surface, hold time and
// fades, then its style (font, size, emphasis, colours, vertical position). Each
// gesture writes only the fields it changed, keeps an automatic name following the
// first line of the text, all through the panel's door (asked first, recorded once),
// and redraws the text at once while it plays.
//
// GUI thread only.
#pragma once

#include <QPushButton>
#include <QString>

#include "core/models/cue.h"

namespace tvx::ui {

class InspectorPanel;

// A swatch button holding a colour text ("#rrggbb"), or the empty text for none.
class ColorButton : public QPushButton {
 public:
  explicit ColorButton(const QString& initial, QWidget* parent = nullptr);
  const QString& color() const { return _color; }
  void set_color(const QString& color);

 private:
  QString _color;
};

// The automatic name of a text: its first line without surrounding white space, at
// most 40 characters (37 and "..." when longer).
QString _auto(const QString& text);

// Fills the panel's emptied settings layout for a text cue, while the frame holds its
// updating flag, and keeps the widgets others reach under their field names.
void _build_text_ui(InspectorPanel& panel, const CuePtr& cue);

}  // namespace tvx::ui
