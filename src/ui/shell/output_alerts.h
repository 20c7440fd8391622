// The status-bar warning that names every audio output lost or not opening, with its
// device, until it is back. It polls the engine once a second, so an outage found on
// the device thread shows without the engine knowing any window. It sits among the
// permanent widgets, where the temporary messages of other features cannot hide it,
// and keeps the plain "ready" message from contradicting it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include "contract/engine_contract.h"

class QLabel;
class QStatusBar;
class QTimer;

namespace tvx::ui {

class OutputAlertBar : public QObject {
  Q_OBJECT

 public:
  using Probe = std::function<std::vector<OutputAlert>()>;

  static constexpr int POLL_MS = 1000;
  static constexpr int BACK_MESSAGE_MS = 5000;

  // GUI thread. Reads `probe` at once and then at every tick; the probe must never
  // wait (AudioEngineContract::output_alerts does not).
  OutputAlertBar(QStatusBar* bar, Probe probe, QObject* parent);

  // Reads the probe and updates the label; an output that left the alerts is
  // announced as back. GUI thread.
  void refresh();

  // The alerts the label shows now; empty while it is hidden.
  const std::vector<OutputAlert>& shown() const { return shown_; }
  QLabel* label() const;

  // What the label says of one output, and what the bar says once it is back.
  static QString alert_text(const OutputAlert& alert);
  static QString back_text(const OutputAlert& alert);

 private:
  void restyle();
  void on_message_changed(const QString& message);

  QPointer<QStatusBar> bar_;
  Probe probe_;
  QPointer<QLabel> label_;  // the status bar owns it
  QTimer* timer_ = nullptr;
  std::vector<OutputAlert> shown_;
  QString style_;
  // "Prêt" was cleared for an alert: it comes back once the outputs are and the
  // bar has no other message.
  bool owe_ready_ = false;
};

}  // namespace tvx::ui
