// The two permanent dots at the right end of the status bar that show whether the
// incoming OSC server and the assistant server run. They poll once a second, so every
// path that starts or stops a server (start-up, preferences, collaboration, shut-down)
// shows without telling them.
#pragma once

#include <QObject>
#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QStatusBar;
class QTimer;

namespace tvx::ui {

// A container that runs its action on any press of any button. GUI thread.
class IndicatorWidget : public QWidget {
 public:
  explicit IndicatorWidget(std::function<void()> on_click, QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::function<void()> on_click_;
};

struct ServerState {
  bool running = false;
  std::string host;
  int port = 0;
};

class ServerIndicators : public QObject {
  Q_OBJECT

 public:
  // GUI thread. The probes read each server's state at every tick; a click opens the
  // preferences on that server's tab ("osc" or "mcp").
  ServerIndicators(QStatusBar* bar, std::function<ServerState()> osc, std::function<ServerState()> mcp,
                   std::function<void(const std::string&)> open_settings, QObject* parent);

  void _refresh_server_indicators();

  IndicatorWidget* _osc_indicator = nullptr;
  QLabel* _osc_indicator_dot = nullptr;
  IndicatorWidget* _mcp_indicator = nullptr;
  QLabel* _mcp_indicator_dot = nullptr;
  QTimer* _server_indicator_timer = nullptr;

 private:
  std::pair<IndicatorWidget*, QLabel*> _make(const QString& label_text, std::function<void()> on_click);
  static void show_state(IndicatorWidget* box, QLabel* dot, const ServerState& state, const char* running_text,
                         const char* stopped_text);

  std::function<ServerState()> osc_;
  std::function<ServerState()> mcp_;
};

}  // namespace tvx::ui
