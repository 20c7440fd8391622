#include "ui/help/help_windows.h"

#include <QDialog>
#include <QPointer>

#include "session/show_session.h"
#include "ui/help/about_dialog.h"
#include "ui/help/help_dialog.h"
#include "ui/help/osc_commands_dialog.h"
#include "ui/help/shortcut_help_dialog.h"

namespace tvx::ui {

namespace {

class ModalHelpWindow final : public HelpWindowInterface {
 public:
  explicit ModalHelpWindow(QDialog* dialog) : dialog_(dialog) {}
  ~ModalHelpWindow() override { delete dialog_.data(); }
  QWidget* widget() override { return dialog_.data(); }
  void run() override {
    if (dialog_) dialog_->exec();
  }

 private:
  QPointer<QDialog> dialog_;
};

QDialog* build(HelpWindowKind kind, ShowSession& session, const HelpWindowLinks& links) {
  switch (kind) {
    case HelpWindowKind::Shortcuts:
      return new RaccourcisDialog(session.settings(), links);
    case HelpWindowKind::OscCommands:
      return new OscDialog(osc_list_state(session.settings(), &session.osc_server()), links);
    case HelpWindowKind::Help:
      return new HelpDialog(links);
    case HelpWindowKind::About:
      return new AboutDialog(links);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<HelpWindowInterface> make_help_window(HelpWindowKind kind, ShowSession& session,
                                                      const HelpWindowLinks& links) {
  QDialog* dialog = build(kind, session, links);
  if (!dialog) return nullptr;
  return std::make_unique<ModalHelpWindow>(dialog);
}

}  // namespace tvx::ui
