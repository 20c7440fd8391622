#include "session/workspace_import.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <new>

#include <spdlog/spdlog.h>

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
  // A path is shown by its start: a workspace may name a file with a text of any length.
  for (std::size_t i = 0; i < named; ++i) {
    const std::string_view shown = utf8_prefix(missing[i], MAX_SHOWN_PATH_CHARS);
    text += QStringLiteral("\n") + QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())) +
            (shown.size() < missing[i].size() ? QStringLiteral("…") : QString());
  }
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

  // A failure is told with its reason after the command's own sentence, and the show
  // stays as it was; nothing escapes to the event loop.
  const auto failed = [&](const QString& sentence, const std::exception* e) {
    const QString why = !e                                         ? i18n::tr("Erreur inconnue.")
                        : dynamic_cast<const std::bad_alloc*>(e) ? i18n::tr("mémoire insuffisante")
                                                                 : QString::fromUtf8(e->what());
    spdlog::warn("[Import] {} {}", sentence.toStdString(), why.toStdString());
    ask_plain(prompts, ShowQuestion::Icon::Warning, title, sentence + QStringLiteral("\n\n") + why, ok);
  };
  Classeur classeur;
  // What the show weighs now: the import makes no more than its file can still hold.
  Json document = hooks.show_document ? hooks.show_document() : Json();
  ShowWeight weight;
  try {
    run([&] {
      classeur = lire_fichier(std::filesystem::path(path.toStdString()));
      if (!document.is_null()) weight = document_weight(document);
      document = Json();
    });
  } catch (const std::exception& e) {
    failed(i18n::tr("Ce fichier n'est pas une conduite QLab 5 lisible."), &e);
    return nullptr;
  } catch (...) {
    failed(i18n::tr("Ce fichier n'est pas une conduite QLab 5 lisible."), nullptr);
    return nullptr;
  }

  const std::string surface = hooks.surface_id ? hooks.surface_id() : std::string();
  const QString folder = QFileInfo(path).absolutePath();
  const std::string dossier = folder.toStdString();
  // The room the show has left: what it could not save is never made.
  const ImportRoom room = ImportRoom::left_by(hooks.cues_in_show ? hooks.cues_in_show() : 0, weight);
  auto convert = [&](std::vector<std::string> media_folders) -> std::shared_ptr<ResultatImport> {
    auto res = std::make_shared<ResultatImport>();
    try {
      run([&] {
        *res = convertir_qlab(classeur, dossier, surface, {}, std::move(media_folders), translate, {}, room);
      });
    } catch (const std::exception& e) {
      failed(i18n::tr("La conduite n'a pas pu être convertie."), &e);
      return nullptr;
    } catch (...) {
      failed(i18n::tr("La conduite n'a pas pu être convertie."), nullptr);
      return nullptr;
    }
    return res;
  };
  std::shared_ptr<ResultatImport> res = convert({});
  if (!res) return nullptr;

  std::optional<QString> media_folder = given_folder;
  if (!res->medias_manquants.empty() && !media_folder) {
    const int answer = ask_plain(prompts, ShowQuestion::Icon::Question, title, missing_media_text(res->medias_manquants),
                                 {{i18n::tr("Oui"), ShowQuestion::Role::Accept},
                                  {i18n::tr("Non"), ShowQuestion::Role::Reject}});
    if (answer == 0) media_folder = prompts.existing_folder(i18n::tr("Dossier des médias"), folder);
  }
  if (media_folder && !media_folder->isEmpty()) {
    res = convert({media_folder->toStdString()});
    if (!res) return nullptr;
  }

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
