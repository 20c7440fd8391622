// The "last send" line of the HTTP, TCP/UDP and MQTT pages: the cue's report, read
// every 500 ms and shown again only when its time changed, green for a success and
// red for a failure. The poller shares its cue's ownership and goes with its parent.
//
// GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

#include "core/models/cue.h"
#include "core/models/cue_fields.h"

class QLabel;
class QTimer;

namespace tvx::ui {

// The longest part of a report the line shows.
inline constexpr int REPORT_SHOWN_CHARS = 300;

class DeviceReportPoller : public QObject {
 public:
  static constexpr int INTERVAL_MS = 500;

  // `cue` must hold DeviceReportFields. A report already there is shown at once.
  DeviceReportPoller(CuePtr cue, QLabel* label, QObject* parent);

  // One tick: true when the report's time changed and the line was refreshed.
  bool poll();

 private:
  void show(const DeviceReport& report);

  CuePtr cue_;
  const DeviceReportFields* fields_ = nullptr;
  QPointer<QLabel> label_;
  QTimer* timer_ = nullptr;
  double last_seen_ = 0.0;
};

}  // namespace tvx::ui
