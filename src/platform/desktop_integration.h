// Show files (".tvx") opened by the desktop: a MIME type and a desktop entry for the
// current user, under the user's data folder.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace tvx::platform {

// Runs a program with an argument list (never through a shell) and waits a bounded
// time for it; a program that cannot be started is ignored.
using ProcessRunner = std::function<void(const QString& program, const QStringList& arguments)>;

// The runner of the program: QProcess, outputs discarded, at most 10 s per command.
void run_bounded(const QString& program, const QStringList& arguments);

// True for a build made with TVX_REGISTER_FILE_TYPE or when the environment variable
// TVX_REGISTER_FILE_TYPE is "1"; always false when CI is set.
bool file_type_registration_wanted();

// Associates ".tvx" with this executable and icon_path for the current user. Never
// fails toward its caller: a file that cannot be written gives one line
// "[TVX] Association fichier .tvx : <error>" on standard output. GUI thread, at start-up.
void _register_file_type(const QString& ico_path);

// The same with the data folder ($XDG_DATA_HOME or ~/.local/share), the executable's
// path and the process runner given. Files are rewritten, and their databases refreshed,
// only when their content changed.
void register_file_type_in(const QString& data_dir, const QString& program, const QString& ico_path,
                           const ProcessRunner& run);

// The texts written: the MIME package and the desktop entry.
QString mime_package_text();
QString desktop_entry_text(const QString& program, const QString& ico_path);

}  // namespace tvx::platform
