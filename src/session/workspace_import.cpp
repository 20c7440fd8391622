#include "session/workspace_import.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <exception>
#include <filesystem>

#include "core/models/json_values.h"
#include "core/owned_thread.h"
#include "i18n/i18n.h"
#include "import/converter_kinds.h"
#include "import/keyed_archive.h"
#include "import/workspace.h"
#include "session/show_prompts.h"

namespace tvx {

namespace {

// Every box of the command shows names and paths from the workspace: plain text only.
int ask_plain(ShowPrompts& prompts, ShowQuestion::Icon icon, const QString& title, const QString& text,
              std::vector<ShowQuestion::Button> buttons) {
  ShowQuestion question;
  question.title = title;
  question.text = text;
  question.buttons = std::move(buttons);
  question.icon = icon;
  question.plain_text = true;
  return prompts.ask(question);
}

std::string translate(std::string_view french) {
  return i18n::tr(french).toStdString();
}

}  // namespace

QString missing_media_text(const std::vector<std::string>& missing) {
  QString text = i18n::tr("Médias introuvables :") + QLatin1Char(' ') + QString::number(missing.size());
  text += QStringLiteral("\n");
  const std::size_t named = std::min<std::size_t>(missing.size(), MAX_NAMED_MISSING_MEDIA);
  for (std::size_t i = 0; i < named; ++i) text += QStringLiteral("\n") + QString::fromStdString(missing[i]);
  if (missing.size() > named)
    text += QStringLiteral("\n") + i18n::tr("... et {n} autres").replace(QStringLiteral("{n}"),
                                                                        QString::number(missing.size() - named));
  return text + QStringLiteral("\n\n") + i18n::tr("Indiquer le dossier où ils se trouvent ?");
}

QString workspace_list_name(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot > 0 ? name.left(dot) : name;
}

void run_beside_event_loop(const std::function<void()>& work) {
  if (QCoreApplication::instance() == nullptr || QThread::currentThread() != QCoreApplication::instance()->thread()) {
    work();
    return;
  }
  std::exception_ptr failure;
  QEventLoop loop;
  OwnedThread worker("tvx-import", [&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  // The work uses the caller's frame: joined however long it takes (a loop that an exit
  // of the application ended early waits here for the work's end).
  while (!worker.join_for(1.0)) {
  }
  if (failure) std::rethrow_exception(failure);
}

std::shared_ptr<const ResultatImport> import_workspace(const WorkspaceImportHooks& hooks, const QString& chosen,
                                                       const std::optional<QString>& given_folder) {
  ShowPrompts& prompts = *hooks.prompts;
  const QString title = i18n::tr("Importer une conduite...");
  const std::vector<ShowQuestion::Button> ok{{QStringLiteral("OK"), ShowQuestion::Role::Accept}};
  if (hooks.refused && hooks.refused()) {
    ask_plain(prompts, ShowQuestion::Icon::Information, title,
              i18n::tr("L'import d'une conduite n'est pas disponible pendant une session de coworking. Fermez la "
                       "session, importez, puis relancez-la."),
              ok);
    return nullptr;
  }
  QString path = chosen;
  if (path.isEmpty()) {
    path = prompts.open_file(title, QString(),
                             QStringLiteral("QLab 5 (*.qlab5 *.qlab5backup);;") + i18n::tr("Tous les fichiers") +
                                 QStringLiteral(" (*)"));
    if (path.isEmpty()) return nullptr;
  }
  const auto run = [&](const std::function<void()>& work) {
    if (hooks.busy) hooks.busy(true);
    try {
      hooks.run_off_gui ? hooks.run_off_gui(work) : work();
    } catch (...) {
      if (hooks.busy) hooks.busy(false);
      throw;
    }
    if (hooks.busy) hooks.busy(false);
  };

  Classeur classeur;
  try {
    run([&] { classeur = lire_fichier(std::filesystem::path(path.toStdString())); });
  } catch (const std::filesystem::filesystem_error& e) {
    ask_plain(prompts, ShowQuestion::Icon::Warning, title,
              i18n::tr("Ce fichier n'est pas une conduite QLab 5 lisible.") + QStringLiteral("\n\n") +
                  QString::fromUtf8(e.what()),
              ok);
    return nullptr;
  } catch (const ClasseurIllisible& e) {
    ask_plain(prompts, ShowQuestion::Icon::Warning, title,
              i18n::tr("Ce fichier n'est pas une conduite QLab 5 lisible.") + QStringLiteral("\n\n") +
                  QString::fromUtf8(e.what()),
              ok);
    return nullptr;
  }

  const std::string surface = hooks.surface_id ? hooks.surface_id() : std::string();
  const QString folder = QFileInfo(path).absolutePath();
  const std::string dossier = folder.toStdString();
  auto convert = [&](std::vector<std::string> media_folders) {
    auto res = std::make_shared<ResultatImport>();
    run([&] { *res = convertir_qlab(classeur, dossier, surface, {}, std::move(media_folders), translate); });
    return res;
  };
  std::shared_ptr<ResultatImport> res = convert({});

  std::optional<QString> media_folder = given_folder;
  if (!res->medias_manquants.empty() && !media_folder) {
    const int answer = ask_plain(prompts, ShowQuestion::Icon::Question, title, missing_media_text(res->medias_manquants),
                                 {{i18n::tr("Oui"), ShowQuestion::Role::Accept},
                                  {i18n::tr("Non"), ShowQuestion::Role::Reject}});
    if (answer == 0) media_folder = prompts.existing_folder(i18n::tr("Dossier des médias"), folder);
  }
  if (media_folder && !media_folder->isEmpty()) res = convert({media_folder->toStdString()});

  // Targets into other lists are placed before the lists are made: each list's record
  // carries its cues as they are shown.
  std::vector<std::string> list_ids;
  for (std::size_t i = 0; i < res->listes.size(); ++i) list_ids.push_back(new_uuid4());
  place_other_list_targets(*res, list_ids);
  std::string first;
  for (std::size_t i = 0; i < res->listes.size(); ++i) {
    const auto& [name, cues] = res->listes[i];
    const std::string list_name = name.empty() ? workspace_list_name(path).toStdString() : name;
    // A list refused is left out: its cues are dropped.
    if (!hooks.create_list(list_ids[i], list_name, cues)) continue;
    if (first.empty()) first = list_ids[i];
  }
  if (!first.empty() && hooks.show_list) hooks.show_list(first);
  if (hooks.report) hooks.report(res);
  return res;
}

}  // namespace tvx
