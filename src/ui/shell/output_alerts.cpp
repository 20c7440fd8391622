/*
 * Polls the probe for audio outputs in alert and rewrites one status-bar label when the list
 * differs from the last one. Outputs that left the list are announced in a temporary message.
 * refresh() and on_message_changed() share shown_ and owe_ready_: together they take the ready
 * message away during an alert and put it back once the alerts are over and the bar is empty.
 */
#include "ui/shell/output_alerts.h"

#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include "i18n/i18n.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {

namespace {

const QString SEPARATOR = QStringLiteral("  ·  ");

// One pass over the template, so that a name holding "{device}" stays as typed.
QString fill(const QString& pattern, const OutputAlert& alert) {
  static const QRegularExpression placeholder(QStringLiteral("\\{(output|device)\\}"));
  QString out;
  qsizetype from = 0;
  for (auto it = placeholder.globalMatch(pattern); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // With "Sortie ({device}) de retour" and the device "USB", this adds "Sortie (", the next line
    // "USB", and the return adds ") de retour".
    out += pattern.mid(from, m.capturedStart() - from);
    out += m.captured(1) == QLatin1String("output") ? qs(alert.output) : qs(alert.device);
    from = m.capturedEnd();
  }
  return out + pattern.mid(from);
}

// The device label may change while an output stays in alert (known only once
// opened): an output is followed by its names, an unnamed one by its device.
bool same_output(const OutputAlert& a, const OutputAlert& b) {
  if (a.channels != b.channels || a.output != b.output) return false;
  return !a.output.empty() || a.device == b.device;
}

// Elides rather than widening the status bar past the window: every output stays
// in the tooltip.
class AlertLabel final : public QLabel {
 public:
  using QLabel::QLabel;

  QSize minimumSizeHint() const override {
    QSize size = QLabel::minimumSizeHint();
    // A QLabel without word wrap asks for the width of its whole text; the cap lets the bar shrink
    // it to 160 pixels or less.
    size.setWidth(std::min(size.width(), 160));
    return size;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const QRect room = contentsRect();
    // Text that fits is left to QLabel. Otherwise only the painted string is shortened: text()
    // keeps the full line.
    if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    // QLabel's own painting is skipped on this path, so the frame is drawn here.
    drawFrame(&painter);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
  }
};

}  // namespace

OutputAlertBar::OutputAlertBar(QStatusBar* bar, Probe probe, QObject* parent)
    : QObject(parent), bar_(bar), probe_(std::move(probe)) {
  label_ = new AlertLabel;
  label_->setObjectName(QStringLiteral("output_alert"));
  label_->setAccessibleName(i18n::tr("Alerte des sorties audio"));
  // Output and device names go into the text, and a name holding tags must not be read as rich
  // text.
  label_->setTextFormat(Qt::PlainText);
  label_->setContentsMargins(8, 0, 8, 0);
  // Hidden before it joins the bar, which would show it otherwise.
  label_->hide();
  restyle();
  bar->addPermanentWidget(label_);
  connect(bar, &QStatusBar::messageChanged, this, &OutputAlertBar::on_message_changed);
  timer_ = new QTimer(this);
  timer_->setInterval(POLL_MS);
  connect(timer_, &QTimer::timeout, this, &OutputAlertBar::refresh);
  timer_->start();
  refresh();
}

QLabel* OutputAlertBar::label() const { return label_; }

QString OutputAlertBar::alert_text(const OutputAlert& alert) {
  const bool named = !alert.output.empty();
  if (alert.lost) {
    return fill(named ? i18n::tr("Sortie « {output} » ({device}) perdue : son coupé jusqu'à son retour")
                      : i18n::tr("Sortie ({device}) perdue : son coupé jusqu'à son retour"),
                alert);
  }
  return fill(named ? i18n::tr("Sortie « {output} » ({device}) : ouverture impossible")
                    : i18n::tr("Sortie ({device}) : ouverture impossible"),
              alert);
}

QString OutputAlertBar::back_text(const OutputAlert& alert) {
  return fill(alert.output.empty() ? i18n::tr("Sortie ({device}) de retour")
                                   : i18n::tr("Sortie « {output} » de retour"),
              alert);
}

void OutputAlertBar::restyle() {
  if (!label_) return;
  // Read at each tick, so that a theme change shows without telling the bar.
  const QString style = QStringLiteral("color: %1; font-size: 11px; font-weight: bold; background: transparent;")
                            .arg(QString::fromStdString(lisible(c("red"))));
  // Called at each tick, while setting a style sheet makes Qt style the label again: only a
  // changed colour goes through.
  if (style == style_) return;
  style_ = style;
  label_->setStyleSheet(style);
}

void OutputAlertBar::refresh() {
  // The bar owns the label and may delete it before this object goes; the QPointer is then null.
  if (!label_) return;
  restyle();
  std::vector<OutputAlert> now = probe_ ? probe_() : std::vector<OutputAlert>{};
  if (now == shown_) return;
  QStringList back;
  for (const OutputAlert& was : shown_) {
    // Compared with same_output(), not ==: when the device of the named output "Salle" goes from
    // "" to "USB" on the same channels, the label is rewritten but nothing is announced as back.
    if (std::none_of(now.begin(), now.end(), [&](const OutputAlert& a) { return same_output(a, was); }))
      back << back_text(was);
  }
  // Set before any message is shown or cleared: the bar emits messageChanged during those calls,
  // and on_message_changed() reads shown_.
  shown_ = std::move(now);
  if (shown_.empty()) {
    label_->hide();
    label_->clear();
    label_->setToolTip({});
    label_->setAccessibleDescription({});
  } else {
    QStringList parts;
    QStringList details;
    for (const OutputAlert& alert : shown_) {
      parts << alert_text(alert);
      details << (alert.reason.empty() ? parts.back() : parts.back() + QStringLiteral(" — ") + qs(alert.reason));
    }
    label_->setText(QStringLiteral("⚠ ") + parts.join(SEPARATOR));
    label_->setToolTip(details.join(QLatin1Char('\n')));
    label_->setAccessibleDescription(details.join(QLatin1Char('\n')));
    label_->show();
  }
  if (!bar_) return;
  if (!back.isEmpty()) bar_->showMessage(back.join(SEPARATOR), BACK_MESSAGE_MS);
  // Covers a ready message already on the bar when the alert begins; one that comes later is
  // caught by on_message_changed(). The flag is set before clearMessage(), which calls that slot
  // at once.
  if (!shown_.empty() && bar_->currentMessage() == i18n::tr("Prêt")) {
    owe_ready_ = true;
    bar_->clearMessage();
  }
}

void OutputAlertBar::on_message_changed(const QString& message) {
  if (!bar_) return;
  if (message.isEmpty()) {
    // The "back" message, or another one, has run out.
    if (owe_ready_ && shown_.empty()) {
      // Lowered first, since showMessage() enters this slot again. When the last output returns,
      // its message runs for 5000 ms, the bar then reports an empty text, and the ready message
      // comes back here.
      owe_ready_ = false;
      bar_->showMessage(i18n::tr("Prêt"));
    }
    return;
  }
  if (!shown_.empty() && message == i18n::tr("Prêt")) {
    owe_ready_ = true;
    // Enters this slot again with an empty text, which returns above because shown_ still holds an
    // alert.
    bar_->clearMessage();
  }
}

}  // namespace tvx::ui
