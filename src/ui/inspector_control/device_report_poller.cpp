/*
 * Shows the latest device response of a cue in a label and refreshes it on a timer. The
 * constructor shows what the report already holds and starts the timer; each timeout runs poll,
 * which calls show when the response time differs from last_seen_.
 */
#include "ui/inspector_control/device_report_poller.h"

#include <QLabel>
#include <QTimer>

namespace tvx::ui {

DeviceReportPoller::DeviceReportPoller(CuePtr cue, QLabel* label, QObject* parent)
    : QObject(parent), cue_(std::move(cue)), fields_(dynamic_cast<const DeviceReportFields*>(cue_.get())),
      label_(label) {
  // Without fields no timer is made, and poll returns false.
  if (!fields_) return;
  const DeviceReport report = fields_->report();
  last_seen_ = report.last_response_at;
  if (!report.last_response.empty()) show(report);
  timer_ = new QTimer(this);
  timer_->setInterval(INTERVAL_MS);
  connect(timer_, &QTimer::timeout, this, [this] { poll(); });
  timer_->start();
}

bool DeviceReportPoller::poll() {
  if (!fields_ || !label_) return false;
  const DeviceReport report = fields_->report();
  if (report.last_response_at == last_seen_) return false;
  last_seen_ = report.last_response_at;
  show(report);
  return true;
}

void DeviceReportPoller::show(const DeviceReport& report) {
  const QString text = QString::fromStdString(report.last_response).left(REPORT_SHOWN_CHARS);
  label_->setText(text.isEmpty() ? QStringLiteral("-") : text);
  // A result equal to neither true nor false leaves the label's colour as it was.
  if (report.last_response_ok == true) {
    label_->setStyleSheet(QStringLiteral("color: #4ade80; font-family: monospace; font-size: 11px;"));
  } else if (report.last_response_ok == false) {
    label_->setStyleSheet(QStringLiteral("color: #ff6666; font-family: monospace; font-size: 11px;"));
  }
}

}  // namespace tvx::ui
