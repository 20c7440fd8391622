/*
 * Builds the about box from top to bottom in its constructor: logo, version and rights lines, a
 * scrolling area with the licence texts, then the close row. The text functions are free functions
 * that take their inputs as arguments, so their output does not depend on a window. Small helpers
 * make the labels with the theme colours written into their style sheets, which means a later
 * theme change does not reach a box already built. The widgets start without a parent and are
 * adopted when their layout or scroll area takes them.
 */
#include "ui/help/about_dialog.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "core/version.h"
#include "i18n/i18n.h"
#include "ui/help/close_row.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/themed.h"

namespace tvx::ui {

namespace {

QString colour(std::string_view key) {
  const std::string_view value = c(key);
  return QString::fromUtf8(value.data(), static_cast<int>(value.size()));
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The line takes its colour from the style sheet's "color", which a plain QFrame line is drawn
// with.
QFrame* separator() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("color:") + colour("bg_surface") + QLatin1Char(';'));
  return line;
}

QLabel* section_title(const QString& text) {
  auto* label = new QLabel(text);
  label->setStyleSheet(QStringLiteral("font-size:11px; font-weight:bold; color:") + colour("text_sec") +
                       QLatin1Char(';'));
  return label;
}

// Plain text keeps characters such as "<" or "&" in a library or holder name from being read as
// markup. The text can be selected with the mouse for copying.
QLabel* body(const QString& text) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setStyleSheet(QStringLiteral("font-size:10px; color:") + colour("text_dim") +
                       QStringLiteral("; line-height:150%;"));
  return label;
}

QLabel* centred(const QString& text, const QString& style) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignHCenter);
  label->setStyleSheet(style);
  return label;
}

}  // namespace

QString about_version_line() {
  return QStringLiteral("Version ") + QString::fromUtf8(VERSION.data(), static_cast<int>(VERSION.size())) +
         QStringLiteral("  -  Show Control Software");
}

QString about_rights_line(int year) {
  return QStringLiteral("© %1 Kestrovane. Tous droits réservés.").arg(year);
}

QString about_licence_statement() {
  return QStringLiteral(
      "Torvaline est un logiciel de Kestrovane, utilisé selon les conditions de sa licence d'utilisation. "
      "Les bibliothèques tierces ci-dessous restent chacune sous sa propre licence.");
}

// Keeps the order of the list it is given. Two libraries with ndi set give four lines, as the
// notice takes two; no library and no notice give an empty string. Lines are joined, so there is
// no trailing newline.
QString third_party_text(const std::vector<diagnostics::LinkedLibrary>& libraries, bool ndi) {
  QStringList lines;
  for (const diagnostics::LinkedLibrary& library : libraries) {
    lines << qs(library.name) + QStringLiteral(" - ") + qs(library.licence) + QStringLiteral("  (") +
                 qs(library.holder) + QLatin1Char(')');
  }
  if (ndi) {
    lines << QStringLiteral("NDI® is a registered trademark of Vizrt NDI AB")
          << QStringLiteral("(runtime NDI distribué selon la licence du SDK NDI)");
  }
  return lines.join(QLatin1Char('\n'));
}

AboutDialog::AboutDialog(const HelpWindowLinks& links, QDate today,
                         const std::vector<diagnostics::LinkedLibrary>& libraries, bool ndi)
    : FramelessDialog(links.parent) {
  const QString title = i18n::tr("À propos de Torvaline");
  init_frameless(title);
  setWindowTitle(title);
  setFixedSize(WIDTH, HEIGHT);
  // A style sheet is copied from the parent at this moment; without a parent the box keeps its
  // own.
  if (links.parent) setStyleSheet(links.parent->styleSheet());

  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(24, 24, 24, 20);
  layout->setSpacing(12);

  const std::filesystem::path file = links.assets / "logo-transparent.png";
  std::error_code ec;
  // The error_code overload makes a failed check count as "no logo" instead of throwing out of the
  // constructor.
  if (!links.assets.empty() && std::filesystem::exists(file, ec)) {
    const QImage image(QString::fromStdString(file.string()));
    logo = new QLabel;
    logo->setAlignment(Qt::AlignHCenter);
    // A file that exists but cannot be decoded leaves an empty label in place, so a non-null logo
    // does not prove that a picture is shown.
    if (!image.isNull()) {
      // The wordmark is light for the dark themes; the day theme draws it dark.
      const QImage scaled = image.scaledToWidth(LOGO_WIDTH, Qt::SmoothTransformation);
      logo->setPixmap(QPixmap::fromImage(readable_wordmark(scaled, c("bg_base"))));
    }
    layout->addWidget(logo);
  }

  version_line = centred(about_version_line(),
                         QStringLiteral("color:") + colour("text_dim") + QStringLiteral("; font-size:11px;"));
  rights_line = centred(about_rights_line(today.year()),
                        QStringLiteral("color:") + colour("text_muted") + QStringLiteral("; font-size:10px;"));
  layout->addWidget(version_line);
  layout->addWidget(rights_line);

  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  // The inner widget follows the viewport's width, so the long texts wrap and grow downwards; this
  // is what lets the horizontal bar stay off.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget;
  auto* sections = new QVBoxLayout(inner);
  sections->setSpacing(10);
  sections->setContentsMargins(0, 8, 0, 0);
  licence_body = body(about_licence_statement());
  libraries_body = body(third_party_text(libraries, ndi));
  sections->addWidget(separator());
  sections->addWidget(section_title(i18n::tr("LICENCE")));
  sections->addWidget(licence_body);
  sections->addWidget(separator());
  sections->addWidget(section_title(i18n::tr("LICENCES TIERCES")));
  sections->addWidget(libraries_body);
  // Takes up spare height below short texts, which would otherwise be spread between the sections.
  sections->addStretch(1);
  scroll->setWidget(inner);
  // The stretch factor gives the scroll area the height left in the fixed-size window, which keeps
  // the close row at the bottom.
  layout->addWidget(scroll, 1);

  close_button = add_close_row(*this, *layout);
}

}  // namespace tvx::ui
