/*
 * Opens the help windows, the log folder and the support page for the main window. The four help
 * kinds share one path: a factory builds the window from a set of links, and it is then run until
 * it closes. The links are callbacks into this object and the main window, so one help window can
 * open another or reach the settings. Folders and pages go through a replaceable opener.
 */
#include "ui/shell/help_commands.h"

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>
#include <system_error>

#include <spdlog/spdlog.h>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/shell/main_window.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {

HelpCommands::HelpCommands(MainWindow& window, Prompts& prompts,
                           std::function<std::unique_ptr<HelpWindowInterface>(HelpWindowKind, ShowSession&,
                                                                              const HelpWindowLinks&)>
                               factory,
                           SupportContact support, std::filesystem::path assets, UrlOpener open_url)
    : window_(window),
      prompts_(prompts),
      factory_(std::move(factory)),
      support_(std::move(support)),
      assets_(std::move(assets)),
      open_url_(open_url ? std::move(open_url)
                         : UrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); })) {}

HelpCommands::~HelpCommands() = default;

// Strips every trailing slash before adding the suffix, so a base ending in "//" still gives a
// single slash. A base made of slashes alone ends up empty and counts as no page.
std::string HelpCommands::support_page() const {
  std::string base = support_.page_base;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base.empty() ? std::string() : base + "/support";
}

// The settings and support callbacks are left empty when there is nothing behind them, so a window
// can test them before offering the command. The callbacks capture this object and must not be
// called after it is gone.
HelpWindowLinks HelpCommands::links() {
  HelpWindowLinks links;
  links.parent = &window_;
  if (window_.has_settings_dialog()) {
    links.open_settings = [this](const std::string& jump_to) { window_._open_settings(jump_to); };
  }
  links.show_osc_help = [this] { _show_osc_help(); };
  links.show_help_dialog = [this] { _show_help_dialog(); };
  links.export_diagnostic = [this](QWidget* over, std::function<void()> finished) {
    window_.export_diagnostic(over, std::move(finished));
  };
  if (has_support_page()) links.open_support = [this] { _open_support(); };
  links.support_email = support_.email;
  links.assets = assets_;
  return links;
}

// The running flag protects the window being run: a link can call back here from inside run, and
// building the same kind again would destroy the window whose run is still on the stack. Another
// kind has its own slot and can open on top.
void HelpCommands::show(HelpWindowKind kind) {
  const std::size_t at = index(kind);
  if (!factory_ || running_[at]) return;
  // The window before stays until this one replaces it: its own button may be what
  // opened this one.
  windows_[at] = factory_(kind, window_.session(), links());
  if (!windows_[at]) return;
  // Set after the factory has delivered a window, so a null result leaves the kind free for the
  // next call.
  running_[at] = true;
  windows_[at]->run();
  running_[at] = false;
}

void HelpCommands::_show_logs() {
  const std::filesystem::path folder = get_log_dir();
  const QString path = QString::fromStdString(folder.string());
  std::error_code ec;
  // A folder that already exists is not an error here, so the usual case goes straight on to
  // opening it. A failed creation skips the opener and ends in the same message as an opener that
  // returns false.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    spdlog::warn("[MainWindow] dossier des journaux impossible à créer ({}) : {}", folder.string(), ec.message());
  } else if (open_url_(QUrl::fromLocalFile(path))) {
    return;
  } else {
    spdlog::warn("[MainWindow] aucun programme du système n'ouvre le dossier des journaux ({})", folder.string());
  }
  // The path is in the box's text, which can be selected and copied.
  prompts_.message(&window_, PromptIcon::Information, i18n::tr("Voir les journaux"),
                   i18n::tr("Le système n'a pas pu ouvrir le dossier des journaux. Il se trouve ici :") +
                       QStringLiteral("\n\n") + path);
}

void HelpCommands::_open_support() {
  const std::string page = support_page();
  if (!page.empty()) open_url_(QUrl(QString::fromStdString(page)));
}

}  // namespace tvx::ui
