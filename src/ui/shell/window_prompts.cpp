/*
 * Passes the show's questions on to the interface's Prompts, adding the current parent window to
 * each call. Icons and button roles are first translated from the session's own enums to those of
 * the dialogs, so the session side needs no widget types. The naming of a bundle goes through a
 * replaceable function instead of Prompts.
 */
#include "ui/shell/window_prompts.h"

#include "ui/toolkit/prompts.h"

namespace tvx::ui {

namespace {

// None leaves the switch and shares the final return, which also covers a value outside the enum.
PromptIcon icon_of(ShowQuestion::Icon icon) {
  switch (icon) {
    case ShowQuestion::Icon::Information:
      return PromptIcon::Information;
    case ShowQuestion::Icon::Warning:
      return PromptIcon::Warning;
    case ShowQuestion::Icon::Critical:
      return PromptIcon::Critical;
    case ShowQuestion::Icon::Question:
      return PromptIcon::Question;
    case ShowQuestion::Icon::None:
      break;
  }
  return PromptIcon::None;
}

// Accept is the fallback: whatever is neither Destructive nor Reject becomes AcceptRole.
QMessageBox::ButtonRole role_of(ShowQuestion::Role role) {
  switch (role) {
    case ShowQuestion::Role::Destructive:
      return QMessageBox::DestructiveRole;
    case ShowQuestion::Role::Reject:
      return QMessageBox::RejectRole;
    case ShowQuestion::Role::Accept:
      break;
  }
  return QMessageBox::AcceptRole;
}

}  // namespace

int WindowPrompts::ask(const ShowQuestion& question) {
  Question q;
  q.title = question.title;
  q.text = question.text;
  // Buttons are copied one for one and in order, so default_button and the returned int pass
  // through without conversion.
  for (const ShowQuestion::Button& button : question.buttons) q.buttons.push_back({button.text, role_of(button.role)});
  q.default_button = question.default_button;
  q.icon = icon_of(question.icon);
  q.plain_text = question.plain_text;
  return prompts_.ask(parent_, q);
}

void WindowPrompts::message(ShowQuestion::Icon icon, const QString& title, const QString& text) {
  prompts_.message(parent_, icon_of(icon), title, text);
}

QString WindowPrompts::open_file(const QString& caption, const QString& folder, const QString& filter) {
  return prompts_.open_file(parent_, caption, folder, filter);
}

QString WindowPrompts::save_file_with_suffix(const QString& caption, const QString& folder, const QString& filter,
                                             const QString& default_suffix) {
  return prompts_.save_file_with_suffix(parent_, caption, folder, filter, default_suffix);
}

QString WindowPrompts::existing_folder(const QString& caption, const QString& folder) {
  return prompts_.existing_folder(parent_, caption, folder);
}

// Without a naming function the proposal is accepted unchanged, so the result then holds a value.
// With one, its answer is returned as it is, empty included.
std::optional<BundleNames> WindowPrompts::bundle_names(const BundleNames& proposed) {
  return ask_bundle_names ? ask_bundle_names(proposed) : std::optional<BundleNames>(proposed);
}

}  // namespace tvx::ui
