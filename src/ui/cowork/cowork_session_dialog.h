// The way into a collaboration session: host one from this machine, join one found on
// the network or typed by address, or, while one runs, read off what pairing needs
// (the session code, the fingerprints) and close it. The dialog keeps no session state:
// it calls the window's collaboration and shows what that reports.
//
// GUI thread only. Discovery runs only while the start/join view is shown: it stops
// when the dialog ends (any accept or reject, Escape, the close box) and when hosting
// switches it to the running session's view; no session found reaches it afterwards.
#pragma once

#include <QString>

#include <map>
#include <utility>

#include "core/subscription.h"
#include "ui/cowork/peer_text.h"
#include "ui/toolkit/frameless_dialog.h"

class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace tvx {
class CoworkBrowser;
}

namespace tvx::ui {

class CoworkSessionActions;

class CoworkSessionDialog final : public FramelessDialog {
  Q_OBJECT

 public:
  CoworkSessionDialog(CoworkSessionActions& actions, QWidget* parent = nullptr);
  ~CoworkSessionDialog() override;

  void done(int result) override;

  // The browser of the start/join view, stopped once discovery ended; null when the
  // dialog opened on a running session.
  CoworkBrowser* browser() const { return _browser; }
  // True while the running session's view is shown.
  bool active_view() const { return active_page_ != nullptr; }

  // Start/join view (null in the running session's view).
  QLineEdit* _name_edit = nullptr;
  QComboBox* _address_combo = nullptr;
  QSpinBox* _host_port_spin = nullptr;
  QPushButton* _host_button = nullptr;
  QListWidget* _list = nullptr;
  QLabel* _empty_hint = nullptr;
  QLineEdit* _ip_edit = nullptr;
  QSpinBox* _port_spin = nullptr;
  QLineEdit* _code_edit = nullptr;
  QPushButton* _join_button = nullptr;
  // Running session's view (null in the start/join view).
  QLabel* _host_state_label = nullptr;   // hosting: the code's caption, or why nothing is hosted
  QLabel* _code_label = nullptr;         // hosting
  QLabel* _listen_label = nullptr;       // hosting: the port listened on
  QWidget* _retry_row = nullptr;         // hosting, shown when the server could not listen
  QSpinBox* _retry_port_spin = nullptr;
  QPushButton* _retry_button = nullptr;
  QPushButton* _renew_button = nullptr;  // hosting
  QLabel* _joined_label = nullptr;       // joined
  QLabel* _fingerprint_label = nullptr;
  QPushButton* _stop_button = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct CodePointLess {
    bool operator()(const QString& a, const QString& b) const { return code_point_less(a, b); }
  };

  void build_start_view();
  void _build_active_view();
  void refresh_active_view();
  void stop_discovery();

  void _start_host();
  void _retry_host();
  void _join_manual();
  void _join_selected();
  void _do_join(const QString& ip, int port);
  void _on_found(const QString& name, const QString& ip, int port);
  void _on_lost(const QString& name);
  void _rebuild_list();
  void _on_list_selection(QListWidgetItem* current);

  CoworkSessionActions& _mw;
  QVBoxLayout* layout_ = nullptr;
  QWidget* start_page_ = nullptr;
  QWidget* active_page_ = nullptr;
  CoworkBrowser* _browser = nullptr;
  // Found sessions by the browser's key: (address, port).
  std::map<QString, std::pair<QString, int>, CodePointLess> _found;
  Subscription changes_;
};

}  // namespace tvx::ui
