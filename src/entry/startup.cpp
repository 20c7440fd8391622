#include "entry/startup.h"

#include <exception>
#include <type_traits>
#include <utility>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLocale>
#include <QMetaObject>
#include <QSplashScreen>

#include "app/assistant_server.h"
#include "app/default_engines.h"
#include "app/machine_inventory.h"
#include "audio/backends/alsa_messages.h"
#include "core/gui_thread.h"
#include "core/logging.h"
#include "core/project.h"
#include "core/settings.h"
#include "core/version.h"
#include "cowork/routing_ops.h"
#include "cowork/usage.h"
#include "session/show_read_ahead.h"
#include "entry/application.h"
#include "entry/assets.h"
#include "entry/process_setup.h"
#include "entry/run_log.h"
#include "entry/splash.h"
#include "entry/update_checker.h"
#include "i18n/i18n.h"
#include "jack/jack_link.h"
#include "midi/midi_input_hub.h"
#include "platform/desktop_integration.h"
#include "platform/secret_store_linux.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/console/mixer_console.h"
#include "ui/shell/main_window.h"
#include "ui/shell/open_show.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/help/help_windows.h"
#include "ui/import_report/import_report_dialog.h"
#include "ui/library/library_panels.h"
#include "ui/timeline/timeline_panel.h"
#include "ui/inspector_control/control_pages.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/inspector_media/media_thumbnail.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/preferences_protocols/protocol_pages.h"
#include "ui/preview_monitor/preview_side_window.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "ui/preferences/video_preferences_page.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/prompts.h"
#include "ui/toolkit/stylesheet.h"
#include "ui/waveform/waveform_widget.h"
#include "usage/families.h"
#include "usage/service.h"
#include "ui/shell/welcome_dialog.h"
#include "video/player/black_background.h"
#include "video/player/video_thumb.h"

namespace tvx::entry {
namespace {

constexpr int UPDATE_WAIT_AT_QUIT_MS = 2000;

// Logged with the error's text; the start goes on.
template <class Start>
auto start_guarded(const Start& start, const char* logger, const char* what) {
  using Result = decltype(start());
  try {
    if (start) return start();
  } catch (const std::exception& error) {
    spdlog::warn("[{}] {} : {}", logger, what, error.what());
  } catch (...) {
    spdlog::warn("[{}] {}", logger, what);
  }
  if constexpr (!std::is_void_v<Result>) return Result{};
}

void register_fonts(const QString& assets) {
  for (const char* file : {"Inter-Regular.ttf", "Inter-Medium.ttf", "Inter-SemiBold.ttf"}) {
    const QString path = QDir(assets).filePath(QStringLiteral("fonts/") + QLatin1String(file));
    if (QFileInfo::exists(path)) QFontDatabase::addApplicationFont(path);
  }
  const bool inter = QFontDatabase::families().contains(QStringLiteral("Inter"));
  QApplication::setFont(QFont(inter ? QStringLiteral("Inter") : QStringLiteral("Segoe UI"), 11));
}

}  // namespace

UsageNotes connect_usage_notes() {
  UsageNotes notes;
  notes.shows = set_usage_hook([](const Project& project) { usage::noter_projet(project); });
  notes.sessions = set_coworking_usage_hook([](std::string_view family) { usage::noter_famille(family); });
  return notes;
}

BackgroundServices program_services() {
  BackgroundServices services;
  services.usage_signal = [] { return usage::demarrer(usage::process_context()); };
  services.black_background = [] {
    fond_noir::demarrer([]() -> const SettingsValues& { return Settings::get(); });
  };
  return services;
}

QString command_line_file(const QStringList& arguments) {
  if (arguments.size() < 2) return {};
  const QFileInfo file(arguments.at(1));
  return file.exists() && file.isFile() ? arguments.at(1) : QString();
}

QString cowork_mode(const QString& value) { return value.trimmed().toLower(); }

Startup::Startup(ui::WelcomeDialog& shell, ui::ProjectWindowFactory make_window, QObject* parent)
    : QObject(parent), shell_(shell), make_window_(std::move(make_window)) {
  connect(&shell_, &ui::WelcomeDialog::quit_requested, this, &Startup::quit);
  connect(&shell_, &ui::WelcomeDialog::project_selected, this, &Startup::_open_project);
}

Startup::~Startup() {
  _stop_background_threads();
  // A window still open goes before the show it draws (the show deletes it first).
  held_ = nullptr;
  held_window_ = nullptr;
  std::unique_ptr<ui::OpenShow> show = std::move(held_show_);
  show.reset();
  retired_shows_.clear();
}

void Startup::quit() {
  // An open show changed since it was saved is offered for saving first.
  if (ui::ProjectWindow* open = window(); open && !open->confirm_close()) return;
  // exit(0) and not quit(): quit() would ask every window to close first, and the start
  // window answers a close request with the quit question again.
  QCoreApplication::exit(0);
}

void Startup::open_first_window(const QStringList& arguments, const QString& cowork) {
  const QString cli_file = command_line_file(arguments);
  const QString mode = cowork_mode(cowork);
  if (!cli_file.isEmpty()) {
    _open_project(QStringLiteral("open"), cli_file);
  } else if (mode == QLatin1String("host") || mode == QLatin1String("client")) {
    _open_project(QStringLiteral("new"), QString());
  } else {
    shell_.show();
  }
}

void Startup::start_update_check(std::unique_ptr<UpdateChecker> checker) {
  if (_checker || !checker) return;
  _checker = std::move(checker);
  connect(_checker.get(), &UpdateChecker::update_available, this, &Startup::_on_update_available);
  _checker->start();
}

std::unique_ptr<usage::UsageService> Startup::start_services(const BackgroundServices& services) {
  std::unique_ptr<usage::UsageService> usage_signal =
      start_guarded(services.usage_signal, "torvaline.usage", "statistiques d'usage indisponibles");
  start_guarded(services.black_background, "torvaline.fond_noir", "fond noir permanent indisponible");
  return usage_signal;
}

void Startup::keep_usage_signal(std::unique_ptr<usage::UsageService> service) { _usage_signal = std::move(service); }

void Startup::_open_project(const QString& action, const QString& path) {
  if (!_window || !_window->isVisible()) {
    ui::MadeWindow made = make_window_();
    ui::ProjectWindow* created = made.window;
    QWidget* widget = created->window_widget();
    _window = widget;
    held_ = widget;
    held_window_ = created;
    // An earlier window still on its way out (closed, not yet deleted) goes with its show.
    held_show_ = std::move(made.show);
    connect(widget, &QObject::destroyed, this, [this, widget] { _on_window_closed(widget); });
  }
  _window->show();
  _window->activateWindow();
  _window->raise();
  if ((action == QLatin1String("open") || action == QLatin1String("recent")) && !path.isEmpty()) {
    held_window_->_load_project(path);
  }
  shell_.refresh_recent(Settings::get().recent_projects);
}

void Startup::_on_window_closed(QWidget* window) {
  shell_.refresh_recent(Settings::get().recent_projects);
  // A window closed after another took the slot leaves the slot and the screen alone.
  if (window != held_) return;
  held_ = nullptr;
  held_window_ = nullptr;
  _window.clear();
  // Its show goes once the window's destruction has ended: its panels listen to it until then.
  if (held_show_) {
    retired_shows_.push_back(std::move(held_show_));
    QMetaObject::invokeMethod(this, [this] { retired_shows_.clear(); }, Qt::QueuedConnection);
  }
  shell_.show();
  shell_.activateWindow();
}

void Startup::_on_update_available(const QString& version, const QString&) {
  // The banner always leads to the public page, never to the manifest's address.
  shell_.show_update_available(version, public_download_page_url());
}

void Startup::_stop_background_threads() {
  if (_checker && _checker->isRunning()) _checker->stop();
  // Its exchange, if any, is aborted; it ends within the bound.
  if (_usage_signal) _usage_signal->stop(usage::STOP_BOUND_S);
}

ui::ProjectWindow* Startup::window() const { return _window ? held_window_ : nullptr; }

int run(int argc, char** argv) {
  prepare_process();
  init_logging();
  _setup_logging();
  route_alsa_messages();
  _neutraliser_sslkeylogfile();
  int status = 1;
  try {
    Application app(argc, argv);
    record_gui_thread(GuiThreadViolation::Log);
    // Before any show is read: the one named on the command line is read ahead.
    const UsageNotes usage_notes = connect_usage_notes();
    // A show named on the command line is read while the rest starts.
    if (const QString file = command_line_file(QApplication::arguments()); !file.isEmpty()) {
      read_show_ahead(file.toStdString());
    }
    const QString assets = assets_dir();
    register_fonts(assets);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::setApplicationName(QStringLiteral("Torvaline"));
    QApplication::setOrganizationName(QStringLiteral("Kestrovane"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    const QString ico = QDir(assets).filePath(QStringLiteral("icon.ico"));
    if (QFileInfo::exists(ico)) QApplication::setWindowIcon(QIcon(ico));

    const auto drawn = draw_splash_messages();
    platform::install_secret_store();
    // The screens and sound devices a collaborator sees of this machine; uninstalled
    // before the application object goes.
    MachineInventory inventory;
    Settings& settings = Settings::get();
    i18n::set_language(settings.language);
    std::array<QString, 4> messages;
    for (std::size_t i = 0; i < drawn.size(); ++i) messages[i] = i18n::tr(drawn[i]);

    const QString version = QString::fromUtf8(VERSION.data(), static_cast<int>(VERSION.size()));
    auto [splash, base_px] = _create_splash(assets, version);
    splash->show();
    _splash_progress(*splash, base_px, 0.1, messages[0]);
    QApplication::processEvents();
    _splash_progress(*splash, base_px, 0.6, messages[1]);
    QApplication::processEvents();

    if (platform::file_type_registration_wanted()) platform::_register_file_type(ico);
    QApplication::setQuitOnLastWindowClosed(false);
    ui::set_theme(settings.theme);
    app.setStyleSheet(ui::get_stylesheet(settings.theme));
    _splash_progress(*splash, base_px, 0.85, messages[2]);
    QApplication::processEvents();

    ui::register_control_pages();
    ui::register_media_pages();
    ui::register_preferences_pages();
    ui::register_protocol_pages();
    ui::register_surfaces_pages();
    ui::WidgetPrompts prompts;
    ui::set_waveform_factory([&prompts](QWidget* parent) { return new ui::WaveformWidget(prompts, parent); });
    ui::set_thumbnail_factory(ui::thumbnail_of<VideoThumb>());
    ui::WelcomeDialog shell(settings.recent_projects, prompts);
    _splash_progress(*splash, base_px, 1.0, messages[3]);
    QApplication::processEvents();

    Startup startup(shell, [&prompts, &settings, &assets] {
      auto show = std::make_unique<ui::OpenShow>(prompts, settings);
      show->session_services.make_engines = [] { return make_default_engines(); };
      show->session_services.make_assistant_server = [](ShowSession& session) { return make_assistant_server(session); };
      show->session_services.assets = assets.toStdString();
      ui::MainWindowServices services(show->prompts(), settings);
      services.assets = assets.toStdString();
      services.midi_hub = &HUB();
      services.panels.inspector = [&prompts](ShowSession& session) {
        return ui::make_inspector_panel(session, prompts);
      };
      services.panels.timeline = [](ShowSession& session) { return ui::make_timeline_panel(session); };
      services.panels.cuelist_library = [&prompts](ShowSession& session) {
        return ui::make_cuelist_library_panel(session, prompts);
      };
      services.panels.active_media = [](ShowSession& session) { return ui::make_active_media_panel(session); };
      services.panels.mixer_console = [](ShowSession& session, QWidget* parent) {
        return ui::make_mixer_console(session, parent, HUB());
      };
      // One memory of the last source per main window: each window gets its services anew.
      services.panels.preview_monitor = ui::preview_monitor_factory();
      services.panels.cowork = [](ShowSession& session, CoworkWindowInterface& window) {
        return ui::make_cowork_controller(session, window);
      };
      services.panels.import_report = ui::make_import_report;
      services.panels.help = ui::make_help_window;
      services.support = SupportContact{TVX_SUPPORT_EMAIL, TVX_SUPPORT_PAGE_BASE};
      services.panels.settings_dialog = [&prompts, &settings](QWidget* parent, const SettingsDialogLinks& links) {
        ui::PreferencesServices preferences(prompts, settings);
        preferences.links = links;
        preferences.test_patterns = ui::app_test_patterns().get();
        // A Cancel keeps what a collaborator changed: the operation goes to the snapshot too.
        preferences.apply_routing_op = [](Settings& target, const Json& op) {
          return apply_routing_op(target, op).applied;
        };
        return ui::run_settings_dialog(std::move(preferences), parent);
      };
      ui::MainWindow* window = show->open(std::move(services));
      return ui::MadeWindow(window, std::move(show));
    });
    startup.open_first_window(QApplication::arguments(), qEnvironmentVariable("TVX_COWORK"));
    drop_show_read_ahead();  // one the window did not take ends here, not at exit
    // The splash gives way to the first window as it appears. QSplashScreen::finish
    // would wait up to a second for the start window, which is not shown yet at that
    // point (and never is when a show opens first).
    splash->close();
    startup.start_update_check(std::make_unique<UpdateChecker>());
    startup.keep_usage_signal(Startup::start_services(program_services()));
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &startup, &Startup::_stop_background_threads);

    status = QApplication::exec();
    // Whatever is still open goes before the application object, so no window or
    // service outlives what it uses.
    if (QWidget* open = startup.window() ? startup.window()->window_widget() : nullptr) delete open;
    // Hand-overs still queued (a cue window's deferred release) run now. Left to the
    // application's teardown, they would be destroyed under Qt's own lock of the event
    // list, and a window released there locks it again: the program would hang on quit.
    for (int pass = 0; pass < 3; ++pass) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  } catch (...) {
    _excepthook(std::current_exception());
  }
  // The JACK link's thread logs until it stops: it goes before the log does.
  jack::Link::instance().stop(1.0);
  close_log();
  return status;
}

}  // namespace tvx::entry
