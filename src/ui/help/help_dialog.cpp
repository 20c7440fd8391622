/*
 * Builds a fixed-size help window whose contents depend on the links it receives: the introduction
 * needs a support address and the online button needs a callback, while the export button is
 * present either way but disabled without one. The actions themselves are the caller's functions,
 * copied into the button handlers.
 */
#include "ui/help/help_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "i18n/i18n.h"
#include "ui/help/close_row.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

// The address the catalogue's sentence names; the build's own takes its place.
constexpr const char* CATALOGUE_EMAIL = "support@torvaline.org";

QString colour(std::string_view key) {
  const std::string_view value = c(key);
  return QString::fromUtf8(value.data(), static_cast<int>(value.size()));
}

}  // namespace

// Translation comes first, because the whole French sentence is the lookup key; the address is
// swapped in the result. A translation that does not contain the catalogue address comes back
// unchanged.
QString help_intro_text(const std::string& email) {
  if (email.empty()) return {};
  return i18n::tr(
             "Un problème avec Torvaline ? Générez un fichier de diagnostic à joindre à votre message pour "
             "support@torvaline.org, ou consultez l'aide en ligne.")
      .replace(QLatin1String(CATALOGUE_EMAIL), QString::fromStdString(email));
}

HelpDialog::HelpDialog(const HelpWindowLinks& links) : FramelessDialog(links.parent) {
  const QString title = i18n::tr("Aide");
  init_frameless(title);
  setWindowTitle(title);
  setFixedSize(WIDTH, HEIGHT);
  if (links.parent) setStyleSheet(links.parent->styleSheet());

  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(24, 24, 24, 20);
  layout->setSpacing(14);

  if (const QString text = help_intro_text(links.support_email); !text.isEmpty()) {
    intro = new QLabel(text);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    intro->setStyleSheet(QStringLiteral("font-size:11px; color:") + colour("text_dim") +
                         QStringLiteral("; line-height:150%;"));
    layout->addWidget(intro);
  }
  layout->addStretch(1);

  export_button = new QPushButton(i18n::tr("Générer un fichier de diagnostic..."));
  export_button->setFixedHeight(34);
  export_button->setEnabled(static_cast<bool>(links.export_diagnostic));
  // The archive is made in the background and its message shows over this dialog,
  // which stays open; one archive at a time.
  connect(export_button, &QPushButton::clicked, this, [this, run = links.export_diagnostic] {
    if (!run) return;
    // Disabled before the run starts, so that a completion called at once still leaves the button
    // enabled.
    export_button->setEnabled(false);
    // The dialog may be destroyed before the archive is done; the QPointer then reads null and the
    // late completion does nothing.
    QPointer<QPushButton> button(export_button);
    run(this, [button] {
      if (button) button->setEnabled(true);
    });
  });
  layout->addWidget(export_button);

  if (links.open_support) {
    online_button = new QPushButton(i18n::tr("Aide en ligne"));
    online_button->setFixedHeight(34);
    // The function is captured by copy, since links is a reference that may not outlive the
    // constructor.
    connect(online_button, &QPushButton::clicked, this, [open = links.open_support] { open(); });
    layout->addWidget(online_button);
  }
  layout->addStretch(1);

  close_button = add_close_row(*this, *layout);
}

}  // namespace tvx::ui
