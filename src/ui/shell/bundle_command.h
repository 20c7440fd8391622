// The bundle command's windows over the open show's bundle copy: the naming dialog,
// and a progress window (the log, the bar, cancel and close) that follows the copy.
// Not modal: the transport keeps working while the media are copied.
//
// GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include "session/show_prompts.h"

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QWidget;

namespace tvx {
class ShowBundle;
}

namespace tvx::ui {

class BundleCommand final : public QObject {
  Q_OBJECT

 public:
  using Names = BundleNames;

  BundleCommand(QWidget* window, ShowBundle& bundle);
  ~BundleCommand() override;

  // The naming dialog, given the proposed names; none when it was not accepted.
  // The real dialog unless a test sets it.
  std::function<std::optional<Names>(const Names& proposed)> ask_names;

  bool running() const;
  void cancel();
  QDialog* progress_window() const { return progress_; }
  QLabel* status_label() const { return status_; }
  QProgressBar* progress_bar() const { return bar_; }
  QTextEdit* log_view() const { return log_; }
  QPushButton* close_button() const { return close_btn_; }
  QPushButton* cancel_button() const { return cancel_btn_; }

 signals:
  // The copy's own, relayed.
  void progressed(int percent);
  void finished(bool ok, const QString& error);

 private:
  std::optional<Names> run_naming_dialog(const Names& proposed);
  void show_progress_window(const QString& folder);
  void on_finished(bool ok);

  QWidget* window_;
  ShowBundle& bundle_;
  QString folder_;
  QPointer<QDialog> progress_;
  QLabel* status_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QTextEdit* log_ = nullptr;
  QPushButton* close_btn_ = nullptr;
  QPushButton* cancel_btn_ = nullptr;
};

}  // namespace tvx::ui
