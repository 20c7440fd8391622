/*
 * Gives a ShowBundle its windows. A naming dialog asks for the two names, and the bundle's started
 * signal then builds a progress window. While the copy runs, the bundle's signals feed the bar and
 * the log directly, and its finished signal settles the text and the buttons before it is passed
 * on. The widget pointers are refilled each time a progress window is built, so an update applies
 * to the latest window. Cancelling goes straight to the bundle, which keeps the running state.
 */
#include "ui/shell/bundle_command.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "i18n/i18n.h"
#include "session/show_bundle.h"
#include "ui/shell/side_windows.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

// The view carries its own length, so the conversion passes the size and does not count on a
// terminating zero.
QString col(std::string_view key) {
  const std::string_view v = c(key);
  return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

}  // namespace

BundleCommand::BundleCommand(QWidget* window, ShowBundle& bundle) : window_(window), bundle_(bundle) {
  // The built-in dialog is the default behind a replaceable function; whoever assigns another one
  // takes over the whole question and answer.
  ask_names = [this](const Names& proposed) { return run_naming_dialog(proposed); };
  connect(&bundle_, &ShowBundle::started, this, [this](const QString& folder) { show_progress_window(folder); });
  connect(&bundle_, &ShowBundle::progressed, this, &BundleCommand::progressed);
  // The window is updated before the signal goes out, so a listener of finished already finds the
  // final text and button states.
  connect(&bundle_, &ShowBundle::finished, this, [this](bool ok, const QString& error) {
    on_finished(ok);
    emit finished(ok, error);
  });
}

// The progress window is a child of the main window, not of this object, so it has to be deleted
// here. If the main window went first and took it along, the QPointer reads null and nothing is
// deleted twice.
BundleCommand::~BundleCommand() {
  if (progress_) delete progress_.data();
}

bool BundleCommand::running() const { return bundle_.running(); }

void BundleCommand::cancel() { bundle_.cancel(); }

// Blocks in exec until the user answers. The dialog lives on the stack and is the parent of its
// fields and buttons, so they all go when the function returns; the texts are copied out before
// that.
std::optional<BundleCommand::Names> BundleCommand::run_naming_dialog(const Names& proposed) {
  QDialog dialog(window_);
  dialog.setWindowTitle(i18n::tr("Créer un bundle"));
  dialog.setFixedSize(420, 180);
  if (window_) dialog.setStyleSheet(window_->styleSheet());
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(20, 20, 20, 16);
  layout->setSpacing(10);
  layout->addWidget(new QLabel(i18n::tr("Nommer le bundle :"), &dialog));
  auto* form = new QFormLayout();
  form->setSpacing(8);
  auto* folder = new QLineEdit(proposed.folder, &dialog);
  auto* file = new QLineEdit(proposed.file, &dialog);
  form->addRow(i18n::tr("Nom du dossier :"), folder);
  form->addRow(i18n::tr("Nom du fichier .tvx :"), file);
  layout->addLayout(form);
  auto* row = new QHBoxLayout();
  row->addStretch();
  auto* cancel = new QPushButton(i18n::tr("Annuler"), &dialog);
  auto* create = new QPushButton(i18n::tr("Créer"), &dialog);
  create->setDefault(true);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(create, &QPushButton::clicked, &dialog, &QDialog::accept);
  row->addWidget(cancel);
  row->addWidget(create);
  layout->addLayout(row);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The names leave as typed, with no trimming or check here, so a caller has to be ready for an
  // empty one.
  return Names{folder->text(), file->text()};
}

// Starts each copy with a fresh window. Deleting the old one destroys its bar and log, which also
// ends their connections to the bundle, and the member pointers are then set to the new widgets.
void BundleCommand::show_progress_window(const QString& folder) {
  folder_ = folder;
  if (progress_) delete progress_.data();
  auto* dialog = new QDialog(window_);
  progress_ = dialog;
  // Closing the window just hides it: on_finished and the accessors still use its widgets
  // afterwards.
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  dialog->setWindowTitle(i18n::tr("Créer un bundle"));
  dialog->setFixedSize(500, 300);
  // The application's button rule colours every state alike: without a rule of their
  // own, "Annuler" once the copy is over and "Fermer" during it would look pressable.
  dialog->setStyleSheet((window_ ? window_->styleSheet() : QString()) +
                        QStringLiteral("QPushButton:disabled { background: transparent; color: %1; }")
                            .arg(col("text_muted")));
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(20, 20, 20, 16);
  layout->setSpacing(10);
  status_ = new QLabel(i18n::tr("Création :") + QStringLiteral("\n") + folder, dialog);
  status_->setWordWrap(true);
  status_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(col(("text_sec"))));
  layout->addWidget(status_);
  bar_ = new QProgressBar(dialog);
  bar_->setRange(0, 100);
  layout->addWidget(bar_);
  log_ = new QTextEdit(dialog);
  log_->setReadOnly(true);
  log_->setStyleSheet(QStringLiteral("background: %1; color: %2; font-size: 10px;")
                          .arg(col(("bg_surface")), col(("text_dim"))));
  layout->addWidget(log_, 1);
  auto* row = new QHBoxLayout();
  row->addStretch();
  cancel_btn_ = new QPushButton(i18n::tr("Annuler"), dialog);
  close_btn_ = new QPushButton(i18n::tr("Fermer"), dialog);
  // Close stays disabled until on_finished enables it, for a success and a failure alike.
  close_btn_->setEnabled(false);
  row->addWidget(cancel_btn_);
  row->addWidget(close_btn_);
  layout->addLayout(row);
  // One press is enough, so the button goes grey at once. The window itself stays open and waits
  // for the finished signal.
  connect(cancel_btn_, &QPushButton::clicked, this, [this] {
    cancel();
    cancel_btn_->setEnabled(false);
  });
  connect(close_btn_, &QPushButton::clicked, dialog, &QDialog::accept);
  connect(&bundle_, &ShowBundle::progressed, bar_, &QProgressBar::setValue);
  // The log widget is the connection's context: once it is destroyed the lambda is no longer
  // called, so it cannot append to a deleted log.
  connect(&bundle_, &ShowBundle::logged, log_, [this](const QString& line) { log_->append(line); });
  // Not modal: GO and Stop stay at hand while the media are copied.
  dialog->setModal(false);
  // Over a hidden main window the dialog is built and kept up to date but not shown, so its
  // accessors work all the same.
  if (window_ && window_->isVisible()) {
    place_side_window(dialog, window_);
    dialog->show();
  }
}

// Without a progress window built before, there is nothing to update. A success forces the bar to
// 100 whatever percentage came last; a failure leaves the bar and the text where they were and
// changes the text's colour.
void BundleCommand::on_finished(bool ok) {
  if (!status_) return;
  if (ok) {
    bar_->setValue(100);
    status_->setText(i18n::tr("Bundle créé :") + QStringLiteral("\n") + folder_);
    status_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(col(("green_bright"))));
  } else {
    status_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(col(("red_soft"))));
  }
  cancel_btn_->setEnabled(false);
  close_btn_->setEnabled(true);
}

}  // namespace tvx::ui
