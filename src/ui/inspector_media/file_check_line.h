// The line under a media page's file field that says why the cue's file cannot be
// played (missing, unreadable, of a format the program does not play), hidden while
// nothing is known against it. It follows the session's background check of the file,
// as the cue table's mark does.
//
// GUI thread only.
#pragma once

#include <QLabel>

#include "core/models/cue.h"
#include "core/subscription.h"

namespace tvx {
class ShowSession;
}

namespace tvx::ui {

class FileCheckLine : public QLabel {
 public:
  // Shows the verdict on the file `cue` names now and asks the session to read that
  // file again (it may have come back, or gone, since it was last read); shows each
  // new verdict the session reports.
  FileCheckLine(ShowSession& session, CuePtr cue, QWidget* parent);

  // After the page changed the cue's file: hidden until the new file is read.
  void show_verdict();

 private:
  CuePtr cue_;
  Subscription checks_;
};

}  // namespace tvx::ui
