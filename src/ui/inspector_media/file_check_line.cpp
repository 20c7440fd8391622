/*
 * Shows the verdict on one cue's file in a label and refreshes it through a subscription to the
 * session's file checks.
 */
#include "ui/inspector_media/file_check_line.h"

#include "core/models/cue_media.h"
#include "session/show_session.h"
#include "ui/toolkit/file_check_text.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

FileCheckLine::FileCheckLine(ShowSession& session, CuePtr cue, QWidget* parent)
    : QLabel(parent), cue_(std::move(cue)) {
  setWordWrap(true);
  setStyleSheet(QStringLiteral("color: ") + QString::fromStdString(lisible("#e05555")) + QStringLiteral(";"));
  show_verdict();
  // Subscribed before the check is requested, so that its verdict finds a listener; `checks_`
  // keeps the subscription as long as the label.
  checks_ = session.on_media_lengths([this] { show_verdict(); });
  session.check_media_files({cue_});
}

void FileCheckLine::show_verdict() {
  const QString reason = file_check_text(current_file_check(*cue_));
  setText(reason);
  setVisible(!reason.isEmpty());
}

}  // namespace tvx::ui
