// The host's "Collaborateurs" window: one row per connection of a joined machine and
// one per paired machine not connected now (with its last contact), each with its
// access level and a button that revokes the pairing once the operator confirms. The
// rows show what the window's collaboration hands to refresh(); a choice made in a row
// is only emitted, and the rows change when the confirmed state comes back. The window
// takes the height of its rows, up to the screen's; past it, the rows scroll.
//
// GUI thread only.
#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "ui/toolkit/frameless_dialog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tvx {
class ShowPrompts;
}

namespace tvx::ui {

struct CoworkPeerRow {
  quint64 connection = 0;  // 0: a pairing not connected now
  QString name;     // as the peer sent it
  QString machine;  // the machine's identifier, as the peer sent it
  QString level;    // "edit", "control" or "view"; empty: "view"
  QString key;      // its pairing's (the grant key of its token)
  QString address;  // where it comes from, or came from last
  // Not connected: when it was last seen, seconds since the epoch; none when unknown.
  std::optional<qint64> last_contact;
};

class CoworkPeersDialog final : public FramelessDialog {
  Q_OBJECT

 public:
  // `prompts` asks the operator before a revocation.
  explicit CoworkPeersDialog(ShowPrompts& prompts, QWidget* parent = nullptr);

  // Replaces every row with `rows`, ordered by name (code point, stable), and fits the
  // window to them. Machines shown under the same name are told apart by a short tag
  // of their pairing. Emits nothing.
  void refresh(const std::vector<CoworkPeerRow>& rows);

  struct Row {
    quint64 connection = 0;
    QString key;
    QLabel* name = nullptr;
    QLabel* detail = nullptr;  // connected or last contact, and the address
    QComboBox* level = nullptr;
    QPushButton* revoke = nullptr;
  };
  // The rows shown, top to bottom.
  const std::vector<Row>& rows() const { return rows_; }

  QScrollArea* _scroll = nullptr;
  QWidget* _list_container = nullptr;
  QVBoxLayout* _list_layout = nullptr;
  QLabel* _empty_lbl = nullptr;

 signals:
  // The operator chose another level in a row: its pairing's key.
  void level_changed(const QString& key, const QString& level);
  // The operator revoked the pairing of a row, and confirmed it.
  void revoke_requested(const QString& key);

 private:
  void _on_combo(const QString& key, QComboBox* combo);
  void _on_revoke(const QString& key, const QString& shown_name);
  void _fit_to_rows();

  ShowPrompts& prompts_;
  std::vector<Row> rows_;
  bool _updating = false;
};

}  // namespace tvx::ui
