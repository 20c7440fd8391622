/*
 * Turns two state probes into coloured dots with tooltips in the status bar. The constructor
 * builds both boxes, adds them to the bar and starts a one-second timer; each tick asks both
 * probes and passes the answers to show_state. No server state is stored between ticks: what was
 * last shown is read back from the widgets' own style sheet and tooltip.
 */
#include "ui/shell/server_indicators.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "i18n/i18n.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/themed.h"

namespace tvx::ui {

namespace {

// The colour is looked up at each call, so after a theme change the same key gives a different
// string and the comparison in show_state lets it through.
QString dot_style(std::string_view key) {
  return QStringLiteral("color:") + QString::fromUtf8(c(key).data(), static_cast<int>(c(key).size())) +
         QStringLiteral("; font-size:10px;");
}

}  // namespace

IndicatorWidget::IndicatorWidget(std::function<void()> on_click, QWidget* parent)
    : QWidget(parent), on_click_(std::move(on_click)) {}

// QWidget's own handler would ignore the press and let it travel on to the parent, so it is not
// called.
void IndicatorWidget::mousePressEvent(QMouseEvent* event) {
  // Every button opens the same tab; the press goes no further.
  if (on_click_) on_click_();
  (void)event;
}

ServerIndicators::ServerIndicators(QStatusBar* bar, std::function<ServerState()> osc,
                                   std::function<ServerState()> mcp,
                                   std::function<void(const std::string&)> open_settings, QObject* parent)
    : QObject(parent), osc_(std::move(osc)), mcp_(std::move(mcp)) {
  std::tie(_osc_indicator, _osc_indicator_dot) =
      _make(QStringLiteral("OSC"), [open_settings] { if (open_settings) open_settings("osc"); });
  std::tie(_mcp_indicator, _mcp_indicator_dot) =
      _make(QStringLiteral("MCP"), [open_settings] { if (open_settings) open_settings("mcp"); });
  bar->addPermanentWidget(_osc_indicator);
  bar->addPermanentWidget(_mcp_indicator);
  _server_indicator_timer = new QTimer(this);
  _server_indicator_timer->setInterval(1000);
  connect(_server_indicator_timer, &QTimer::timeout, this, &ServerIndicators::_refresh_server_indicators);
  _server_indicator_timer->start();
  // The timer first fires after 1000 ms; until then a running server would look stopped and have
  // no tooltip.
  _refresh_server_indicators();
  // The bar lives as long as its window: a theme chosen meanwhile shows at once, not at
  // the next tick.
  follow_theme(_osc_indicator, this, [this] { _refresh_server_indicators(); });
}

// The box is made without a parent: its layout adopts the dot and the label, and
// addPermanentWidget later gives the box to the bar.
std::pair<IndicatorWidget*, QLabel*> ServerIndicators::_make(const QString& label_text,
                                                             std::function<void()> on_click) {
  auto* box = new IndicatorWidget(std::move(on_click));
  box->setStyleSheet(QStringLiteral("background: transparent;"));
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 10, 0);
  layout->setSpacing(4);
  const QString style = dot_style("bg_border2");
  auto* dot = new QLabel(QStringLiteral("●"));
  dot->setStyleSheet(style);
  auto* label = new QLabel(label_text);
  label->setStyleSheet(style);
  // The text keeps this colour whether the server runs or not; the dot's depends on the state, so
  // a refresh restyles it instead.
  follow_theme(box, this, [label] { label->setStyleSheet(dot_style("bg_border2")); });
  layout->addWidget(dot);
  layout->addWidget(label);
  box->setCursor(Qt::PointingHandCursor);
  return {box, dot};
}

void ServerIndicators::show_state(IndicatorWidget* box, QLabel* dot, const ServerState& state,
                                  const char* running_text, const char* stopped_text) {
  // Each tick asks again; a style set anew restyles and repaints the bar even when unchanged.
  const QString style = dot_style(state.running ? "green_bright" : "bg_border2");
  if (dot->styleSheet() != style) dot->setStyleSheet(style);
  QString tip = i18n::tr(state.running ? running_text : stopped_text);
  if (state.running) {
    tip.replace(QStringLiteral("{host}"), QString::fromStdString(state.host));
    tip.replace(QStringLiteral("{port}"), QString::number(state.port));
  }
  if (box->toolTip() != tip) box->setToolTip(tip);
}

void ServerIndicators::_refresh_server_indicators() {
  // An empty probe shows as stopped, since a default ServerState has running false.
  show_state(_osc_indicator, _osc_indicator_dot, osc_ ? osc_() : ServerState{}, "OSC actif - {host}:{port}",
             "OSC désactivé");
  show_state(_mcp_indicator, _mcp_indicator_dot, mcp_ ? mcp_() : ServerState{}, "MCP actif - {host}:{port}",
             "MCP désactivé");
}

}  // namespace tvx::ui
