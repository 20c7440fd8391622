// The open show's questions asked with the interface's dialogs, over the window that
// holds the show.
//
// GUI thread only.
#pragma once

#include <functional>

#include "session/show_prompts.h"

class QWidget;

namespace tvx::ui {

class Prompts;

class WindowPrompts final : public ShowPrompts {
 public:
  WindowPrompts(Prompts& prompts, QWidget* parent) : prompts_(prompts), parent_(parent) {}

  // The window the dialogs belong to; null: none (no window draws the show).
  void set_parent(QWidget* parent) { parent_ = parent; }
  // The dialogs themselves, for a box over another window.
  Prompts& prompts() const { return prompts_; }

  // The bundle's naming dialog; empty: the proposed names as they are.
  std::function<std::optional<BundleNames>(const BundleNames& proposed)> ask_bundle_names;

  int ask(const ShowQuestion& question) override;
  void message(ShowQuestion::Icon icon, const QString& title, const QString& text) override;
  QString open_file(const QString& caption, const QString& folder, const QString& filter) override;
  QString save_file_with_suffix(const QString& caption, const QString& folder, const QString& filter,
                                const QString& default_suffix) override;
  QString existing_folder(const QString& caption, const QString& folder) override;
  std::optional<BundleNames> bundle_names(const BundleNames& proposed) override;

 private:
  Prompts& prompts_;
  QWidget* parent_;
};

}  // namespace tvx::ui
