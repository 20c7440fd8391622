/*
 * Builds the request for a diagnostic archive and runs its export. The request starts from the
 * machine's description and the known secrets, and gets the screen list added. The export calls
 * back with an outcome, which is turned into a title, a text and an icon for the prompt, and the
 * caller's own continuation runs last.
 */
#include "ui/shell/diagnostic_command.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <spdlog/spdlog.h>

#include "core/settings.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {

std::optional<std::vector<diagnostics::ScreenInfo>> diagnostic_screens() {
  // The cast is null both without an application object and with a plain QCoreApplication, which
  // has no screens to ask for. The caller can thus tell "not available" from an empty list.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
  std::vector<diagnostics::ScreenInfo> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect geometry = screen->geometry();
    // Qt gives the geometry in device-independent pixels, hence the ratio beside it: a 3840 by
    // 2160 panel at ratio 2 is listed as 1920, 1080 and 2.0.
    screens.push_back({geometry.width(), geometry.height(), screen->devicePixelRatio()});
  }
  return screens;
}

void run_diagnostic_export(diagnostics::ExportRequest request, Prompts& prompts, QWidget* parent, QObject* context,
                           std::string support_email, std::function<void()> finished) {
  spdlog::info("[Diagnostic] création de l'archive de diagnostic");
  // The parent may be closed while the archive is being made; the message then gets a null parent
  // instead of a dangling one. The prompts are held by plain reference and must live as long as
  // the callback can run.
  QPointer<QWidget> over(parent);
  diagnostics::start_export(std::move(request), context,
                            [&prompts, over, email = std::move(support_email),
                             finished = std::move(finished)](const diagnostics::ExportOutcome& outcome) {
                              const diagnostics::DiagnosticMessage message = diagnostics::outcome_message(outcome, email);
                              const PromptIcon icon = message.icon == diagnostics::DiagnosticMessage::Icon::Warning
                                                          ? PromptIcon::Warning
                                                          : PromptIcon::Information;
                              prompts.message(over.data(), icon, message.title, message.text);
                              if (finished) finished();
                            });
}

diagnostics::ExportRequest program_diagnostic_request(const Settings& settings) {
  diagnostics::ExportRequest request = diagnostics::machine_export_request(diagnostics::known_secrets(settings));
  request.system.screens = diagnostic_screens();
  return request;
}

}  // namespace tvx::ui
