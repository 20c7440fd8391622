// The device pages of the inspector, offscreen over a show session:
// - BM_TcpUdpPageKeystroke/64k: one keystroke at the end of a TCP/UDP message of about
//   64 KiB in lines of 64 characters (kept just under the 65,507 bytes a message may
//   hold, so that each keystroke is accepted), typed and erased in turn, the page's
//   save and byte check included; target at most 2 ms;
// - BM_TcpUdpPageKeystroke/64k_one_line: the same message as one line, which the
//   editor lays out whole at each keystroke (the editor's own cost, for comparison);
// - BM_TcpUdpPageKeystroke/64k_save_only: the page's part of a keystroke alone, its
//   save with the byte check of the whole one-line message;
// - BM_DeviceReportPollIdle: one 500 ms tick of the last-send line with no new report;
//   target at most 0.05 ms.
#include <QLabel>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_app.h"

#include "core/models/cue_devices.h"
#include "core/settings.h"
#include "session/show_session.h"
#include "support/scripted_prompts.h"
// GCC's flow analysis sees an unset optional in the scripted answers at -O2; it is not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "support/scripted_show_prompts.h"
#pragma GCC diagnostic pop
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_control/device_report_poller.h"
#include "ui/inspector_control/network_pages.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

// An inspector over a show session, offscreen.
struct Inspector {
  Inspector() {
    set_theme("dark");
    Settings::get().autosave_enabled = false;
    Settings::get().osc_server_enabled = false;
    register_device_pages();
    session = std::make_unique<ShowSession>(SessionServices(show_prompts, Settings::get()));
    panel = std::make_unique<InspectorPanel>(*session, prompts);
  }
  ~Inspector() {
    panel.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  test::ScriptedShowPrompts show_prompts;
  test::ScriptedPrompts prompts;
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<InspectorPanel> panel;
};

// About 64 KiB, under the 65,507 bytes of one datagram so that every keystroke is kept.
constexpr std::size_t MESSAGE_BYTES = 64 * 1024 - 64;

enum class Keystroke { IN_LINES, ONE_LINE, SAVE_ONLY };

void BM_TcpUdpPageKeystroke(benchmark::State& state, Keystroke kind) {
  ensure_app();
  Inspector inspector;
  ShowSession* session = inspector.session.get();
  InspectorPanel* panel = inspector.panel.get();
  auto cue = std::make_shared<TcpUdpCue>();
  cue->host = "127.0.0.1";
  cue->message.assign(MESSAGE_BYTES, 'm');
  if (kind == Keystroke::IN_LINES)
    for (std::size_t i = 64; i < MESSAGE_BYTES; i += 65) cue->message[i] = '\n';
  session->cuelist()->add_cue(cue);
  panel->load_cue(cue->id);
  auto* editor = dynamic_cast<QPlainTextEdit*>(panel->page_widget("message"));
  if (!editor) {
    state.SkipWithError("no message field");
    return;
  }
  editor->moveCursor(QTextCursor::End);
  bool typed = false;
  for (auto _ : state) {
    if (kind == Keystroke::SAVE_ONLY) {
      emit editor->textChanged();
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, typed ? Qt::Key_Backspace : Qt::Key_X, Qt::NoModifier,
                    typed ? QString() : QStringLiteral("x"));
    QCoreApplication::sendEvent(editor, &press);
    typed = !typed;
  }
  if (cue->message.size() < MESSAGE_BYTES) state.SkipWithError("not written");
}
BENCHMARK_CAPTURE(BM_TcpUdpPageKeystroke, 64k, Keystroke::IN_LINES)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TcpUdpPageKeystroke, 64k_one_line, Keystroke::ONE_LINE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TcpUdpPageKeystroke, 64k_save_only, Keystroke::SAVE_ONLY)->Unit(benchmark::kMillisecond);

void BM_DeviceReportPollIdle(benchmark::State& state) {
  ensure_app();
  auto cue = std::make_shared<HttpCue>();
  cue->publish_report(std::string(300, 'r'), 1000.0);
  QLabel label;
  DeviceReportPoller poller(cue, &label, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(poller.poll());
}
BENCHMARK(BM_DeviceReportPollIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tvx::ui
