#include "ui/toolkit/prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QDateTime>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeDatabase>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <utility>

#include "i18n/i18n.h"

namespace tvx::ui {
namespace {

// The file system model's column of the modification dates (after name, size and type).
constexpr int DATE_COLUMN = 3;

QMessageBox::Icon box_icon(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Critical: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The description of the file type `mime` in `language`, as the shared MIME database
// writes it (its `<type>/<subtype>.xml` holds every translation); empty when none is
// there. The comments Qt gives follow the default locale, English for the numbers.
QString mime_comment(const QString& mime, const QString& language) {
  const QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                              QStringLiteral("mime/") + mime + QStringLiteral(".xml"));
  QFile source(file);
  if (file.isEmpty() || !source.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&source);
  while (xml.readNextStartElement()) {
    if (xml.name() != QLatin1String("mime-type")) return {};
    while (xml.readNextStartElement()) {
      if (xml.name() == QLatin1String("comment") &&
          xml.attributes().value(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("lang")) ==
              language) {
        return xml.readElementText();
      }
      xml.skipCurrentElement();
    }
  }
  return {};
}

// The MIME database's name of an interface language: Chinese is the simplified one, as
// the interface's own tables are ("pt" there is already Portugal's).
QString mime_language(const std::string& code) {
  if (code == "zh") return QStringLiteral("zh_CN");
  return QString::fromStdString(code);
}

// Qt's file model writes sizes and dates in the system's locale and file types in the
// default one, whatever the interface's language: the chooser's list gives them in the
// language's own format and words. GUI thread.
class LanguageFileTexts final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files && role == Qt::DisplayRole && index.column() >= 1 && index.column() <= DATE_COLUMN) {
      const QModelIndex source = mapToSource(index);
      const std::string language = i18n::get_language();
      const QLocale locale(QString::fromStdString(language));
      if (index.column() == 1 && !files->isDir(source)) return locale.formattedDataSize(files->size(source));
      if (index.column() == 2 && language != "en" && !files->isDir(source) && !files->fileInfo(source).isSymLink()) {
        const QString comment = type_in(files->fileInfo(source), mime_language(language));
        if (!comment.isEmpty()) return comment;
      }
      const QDateTime when = files->lastModified(source);
      if (index.column() == DATE_COLUMN && when.isValid()) return locale.toString(when, QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
  }

 private:
  // Each file's type is found once (the list is drawn often, and a file without a
  // known extension is read to find it), each type's comment once per language.
  QString type_in(const QFileInfo& file, const QString& language) const {
    auto known = types_.find(file.absoluteFilePath());
    if (known == types_.end())
      known = types_.emplace(file.absoluteFilePath(), QMimeDatabase().mimeTypeForFile(file).name()).first;
    auto key = std::make_pair(known->second, language);
    const auto found = comments_.find(key);
    if (found != comments_.end()) return found->second;
    return comments_.emplace(std::move(key), mime_comment(known->second, language)).first->second;
  }

  mutable std::map<QString, QString> types_;
  mutable std::map<std::pair<QString, QString>, QString> comments_;
};

// Qt's box ignores Escape and its close button when no button has a cancelling role,
// which would leave the operator stuck; here those close it with no button clicked.
class QuestionBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    QMessageBox::keyPressEvent(event);
    if (event->matches(QKeySequence::Cancel) && isVisible()) reject();
  }
  void closeEvent(QCloseEvent* event) override {
    QMessageBox::closeEvent(event);
    if (!event->isAccepted()) {
      event->accept();
      reject();
    }
  }
};

// The name field's completions are a popup that holds the keyboard while it shows: left
// open as the dialog closes (a name typed, then Return), it would take the key pressed
// right after (Space: GO) and lose it with itself. It closes first.
class FileDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void done(int result) override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QFileDialog::done(result);
  }
};

// A modal box gives the keyboard back to the window it was opened over when it goes.
// Without a window manager nobody else does: a file dialog accepted on a typed name
// leaves the X focus on the root window, and Space (GO) then reaches the button the
// operator last clicked, or nothing, until the window is clicked.
class KeyboardBack {
 public:
  explicit KeyboardBack(QWidget* over)
      : window_(over ? over->window() : QApplication::activeWindow()) {}
  ~KeyboardBack() {
    if (window_ && window_->isVisible()) window_->activateWindow();
  }
  KeyboardBack(const KeyboardBack&) = delete;
  KeyboardBack& operator=(const KeyboardBack&) = delete;

 private:
  QPointer<QWidget> window_;
};

}  // namespace

int WidgetPrompts::ask(QWidget* parent, const Question& question) {
  QuestionBox box(parent);
  box.setIcon(box_icon(question.icon));
  box.setWindowTitle(question.title);
  if (question.plain_text) box.setTextFormat(Qt::PlainText);
  box.setText(question.text);
  std::vector<QAbstractButton*> buttons;
  for (const PromptButton& button : question.buttons) buttons.push_back(box.addButton(button.text, button.role));
  if (question.default_button >= 0 && question.default_button < static_cast<int>(buttons.size()))
    box.setDefaultButton(static_cast<QPushButton*>(buttons[static_cast<std::size_t>(question.default_button)]));
  {
    const KeyboardBack back(parent);
    box.exec();
  }
  QAbstractButton* clicked = box.clickedButton();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] == clicked) return static_cast<int>(i);
  return -1;
}

void WidgetPrompts::message(QWidget* parent, PromptIcon icon, const QString& title, const QString& text) {
  QMessageBox box(box_icon(icon), title, text, QMessageBox::Ok, parent);
  // A path or an error in it can be copied from the box.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  const KeyboardBack back(parent);
  box.exec();
}

QString all_files_filter() { return i18n::tr("Tous les fichiers") + QStringLiteral(" (*)"); }

std::unique_ptr<QFileDialog> WidgetPrompts::make_file_dialog(QWidget* parent, const QString& caption,
                                                             const QString& folder, const QString& filter) {
  auto dialog = std::make_unique<FileDialog>(parent, caption, folder, filter);
  dialog->setLocale(QLocale(QString::fromStdString(i18n::get_language())));
  dialog->setProxyModel(new LanguageFileTexts(dialog.get()));
  // Qt sizes the detail list's columns for an American date and English titles: each
  // as wide as its title, the date as one in the interface's own format.
  if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = list->header();
    const QString widest_date =
        dialog->locale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 59)), QLocale::ShortFormat);
    for (int column = 0; column < header->count(); ++column) {
      int wanted = header->sectionSizeHint(column);
      if (column == DATE_COLUMN) wanted = std::max(wanted, list->fontMetrics().horizontalAdvance(widest_date + "  "));
      if (header->sectionSize(column) < wanted) header->resizeSection(column, wanted);
    }
  }
  // Qt's own first size leaves no room for them all; this one does, within the screen
  // the chooser opens on.
  QSize size = FILE_DIALOG_SIZE;
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableSize());
  dialog->resize(size.expandedTo(dialog->minimumSizeHint()));
  return dialog;
}

namespace {

// The files chosen in `dialog`, run modally; none when it was cancelled.
QStringList chosen(QFileDialog& dialog) {
  const KeyboardBack back(dialog.parentWidget());
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

QString first(const QStringList& paths) { return paths.isEmpty() ? QString() : paths.constFirst(); }

}  // namespace

QString WidgetPrompts::open_file(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) {
  const auto dialog = make_file_dialog(parent, caption, folder, filter);
  dialog->setFileMode(QFileDialog::ExistingFile);
  return first(chosen(*dialog));
}

QStringList Prompts::open_files(QWidget* parent, const QString& caption, const QString& folder,
                                const QString& filter) {
  const QString path = open_file(parent, caption, folder, filter);
  return path.isEmpty() ? QStringList() : QStringList{path};
}

QStringList WidgetPrompts::open_files(QWidget* parent, const QString& caption, const QString& folder,
                                      const QString& filter) {
  const auto dialog = make_file_dialog(parent, caption, folder, filter);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  return chosen(*dialog);
}

QString WidgetPrompts::save_file(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) {
  const auto dialog = make_file_dialog(parent, caption, folder, filter);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  return first(chosen(*dialog));
}

QColor WidgetPrompts::choose_color(QWidget* parent, const QColor& initial, const QString& title) {
  return QColorDialog::getColor(initial, parent, title);
}

QString WidgetPrompts::existing_folder(QWidget* parent, const QString& caption, const QString& folder) {
  const auto dialog = make_file_dialog(parent, caption, folder, QString());
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  return first(chosen(*dialog));
}

QString Prompts::save_file_with_suffix(QWidget* parent, const QString& caption, const QString& folder,
                                      const QString& filter, const QString& default_suffix) {
  QString path = save_file(parent, caption, folder, filter);
  if (!path.isEmpty() && !default_suffix.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
    path += QLatin1Char('.') + default_suffix;
  }
  return path;
}

std::unique_ptr<QFileDialog> WidgetPrompts::make_save_dialog(QWidget* parent, const QString& caption,
                                                             const QString& folder, const QString& filter,
                                                             const QString& default_suffix) {
  auto dialog = make_file_dialog(parent, caption, folder, filter);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDefaultSuffix(default_suffix);
  return dialog;
}

QString WidgetPrompts::save_file_with_suffix(QWidget* parent, const QString& caption, const QString& folder,
                                             const QString& filter, const QString& default_suffix) {
  const auto dialog = make_save_dialog(parent, caption, folder, filter, default_suffix);
  const KeyboardBack back(parent);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return dialog->selectedFiles().constFirst();
}

}  // namespace tvx::ui
