// The window that holds the chosen show until the main window exists: it opens the
// show file and lists its cue lists and cues, and says plainly that it is not the main
// window yet (nothing plays and nothing is edited here).
#pragma once

#include <memory>

#include <QWidget>

#include "core/project.h"
#include "ui/project_window.h"

class QLabel;
class QTreeWidget;

namespace tvx::ui {
class Prompts;
}

namespace tvx::entry {

// GUI thread only. Deletes itself when closed.
class InterimWindow final : public QWidget, public ui::ProjectWindow {
 public:
  explicit InterimWindow(ui::Prompts& prompts, QWidget* parent = nullptr);
  ~InterimWindow() override;

  QWidget* window_widget() override { return this; }
  void _load_project(const QString& path) override;
  void _shutdown_cleanup() override;

  const Project& project() const { return *project_; }
  const QString& project_path() const { return project_path_; }

 private:
  void show_project();

  ui::Prompts& prompts_;
  std::unique_ptr<Project> project_;
  QString project_path_;
  QLabel* heading_ = nullptr;
  QTreeWidget* cues_ = nullptr;
  bool cleaned_up_ = false;
};

}  // namespace tvx::entry
