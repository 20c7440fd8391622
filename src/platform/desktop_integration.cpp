/*
 * Associates the show files with this executable by writing two files under the user's data
 * folder, a MIME package and a desktop entry, then refreshing the desktop's databases. The two
 * texts are linked by the MIME type they both name, so it has to change in both together. Each
 * text is compared with the file on disk first, so an unchanged installation writes nothing and
 * starts no command.
 */
#include "platform/desktop_integration.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "core/atomic_writer.h"

namespace tvx::platform {

namespace fs = std::filesystem;

namespace {

constexpr int COMMAND_LIMIT_MS = 10000;

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
QString user_data_dir() {
  const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
  return QDir::homePath() + "/.local/share";
}

fs::path to_path(const QString& text) { return fs::path(QFile::encodeName(text).toStdString()); }

// Escapes of a desktop entry's string values.
QString escape_value(const QString& text) {
  // One pass over the source text, so the backslashes added here are not escaped again.
  QString out;
  for (const QChar c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

// One argument of an Exec line, always quoted: inside the quotes '"', '`', '$' and '\'
// take a backslash, '%' is doubled so it is no field code, then the value escapes apply.
QString exec_argument(const QString& argument) {
  // Two layers: a$b becomes "a\$b" with its quotes, then "a\\$b" once the value escapes apply. A
  // single backslash in the path thus ends up as four, and 50% as "50%%".
  QString quoted = "\"";
  for (const QChar c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return escape_value(quoted);
}

// A file that is missing or cannot be opened counts as different, so it gets written.
bool same_content(const fs::path& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string current((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return current == text;
}

// Writes the file when its content differs; true when it was written.
bool update_file(const fs::path& path, const QString& text) {
  const std::string bytes = text.toStdString();
  if (same_content(path, bytes)) return false;
  // Throws when the folder cannot be made; register_file_type_in catches it.
  fs::create_directories(path.parent_path());
  write_atomically(path, bytes);
  return true;
}

}  // namespace

void run_bounded(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(program, arguments);
  if (!process.waitForStarted(COMMAND_LIMIT_MS)) return;  // tool not installed
  // The limit counts anew from here, apart from the wait for the start. After a kill, one more
  // second at most is spent collecting the process.
  if (!process.waitForFinished(COMMAND_LIMIT_MS)) {
    process.kill();
    process.waitForFinished(1000);
  }
}

bool file_type_registration_wanted() {
  // Being set is enough, even to an empty value, and it wins over both the build flag and the
  // variable below.
  if (qEnvironmentVariableIsSet("CI")) return false;
#ifdef TVX_REGISTER_FILE_TYPE
  return true;
#else
  return qEnvironmentVariable("TVX_REGISTER_FILE_TYPE") == "1";
#endif
}

QString mime_package_text() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"application/x-torvaline\">\n"
         "    <comment>Torvaline Project</comment>\n"
         "    <glob pattern=\"*.tvx\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

// The %f stays outside exec_argument, which would double its percent sign; the desktop replaces it
// with the opened file's path. The icon is no command line, so it takes the value escapes alone.
QString desktop_entry_text(const QString& program, const QString& ico_path) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Torvaline\n"
         "Exec=" + exec_argument(program) + " %f\n"
         "Icon=" + escape_value(ico_path) + "\n"
         "MimeType=application/x-torvaline;\n"
         "Terminal=false\n";
}

void register_file_type_in(const QString& data_dir, const QString& program, const QString& ico_path,
                           const ProcessRunner& run) {
  // Kept apart so that each database follows its own file: when only the executable has moved, the
  // entry's text differs and update-desktop-database runs alone.
  bool mime_changed = false;
  bool entry_changed = false;
  try {
    mime_changed = update_file(to_path(data_dir) / "mime" / "packages" / "torvaline.xml", mime_package_text());
    entry_changed = update_file(to_path(data_dir) / "applications" / "torvaline.desktop",
                                desktop_entry_text(program, ico_path));
  } catch (const std::exception& error) {
    std::cout << "[TVX] Association fichier .tvx : " << error.what() << std::endl;
    return;
  }
  // The databases are caches of these files: refreshed only when a file changed.
  if (mime_changed) run("update-mime-database", {data_dir + "/mime"});
  if (entry_changed) run("update-desktop-database", {data_dir + "/applications"});
}

// Does not consult file_type_registration_wanted, so that choice is the caller's. The application
// object must exist already, as applicationFilePath relies on it.
void _register_file_type(const QString& ico_path) {
  try {
    register_file_type_in(user_data_dir(), QCoreApplication::applicationFilePath(), ico_path, run_bounded);
  } catch (...) {
    // Registration never stops start-up.
  }
}

}  // namespace tvx::platform
