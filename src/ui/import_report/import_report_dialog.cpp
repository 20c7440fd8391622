#include "ui/import_report/import_report_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "i18n/i18n.h"
#include "import/report.h"
#include "ui/toolkit/cue_colours.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

std::string translate(std::string_view french) { return i18n::tr(french).toStdString(); }

// The program's style sheet gives every table item one text colour, which hides an
// item's own: a status with a colour is drawn here, over the styled cell.
class StatusColourDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (!foreground.canConvert<QBrush>() || foreground.value<QBrush>().style() == Qt::NoBrush) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    // Where the style puts an item's text: its text rectangle less the focus margin.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
    painter->save();
    painter->setPen(foreground.value<QBrush>().color());
    painter->setFont(item.font);
    painter->drawText(area, static_cast<int>(item.displayAlignment),
                      item.fontMetrics.elidedText(text, item.textElideMode, area.width()));
    painter->restore();
  }
};

class ReportRun final : public ImportReportInterface {
 public:
  ReportRun(std::shared_ptr<const ResultatImport> resultat, QWidget* parent)
      : resultat_(std::move(resultat)), dialog_(new RapportImportDialog(*resultat_, parent)) {}
  ~ReportRun() override { delete dialog_.data(); }
  void run() override {
    if (dialog_) dialog_->exec();
  }

 private:
  std::shared_ptr<const ResultatImport> resultat_;
  QPointer<RapportImportDialog> dialog_;
};

}  // namespace

// The widest a workbook's name or version is shown in the summary: a word as long as
// the show allows would otherwise make the dialog wider than the screen.
constexpr int SHOWN_NAME_PIXELS = 560;

RapportImportDialog::RapportImportDialog(const ResultatImport& res, QWidget* parent) : QDialog(parent) {
  setWindowTitle(i18n::tr("Rapport d'import"));
  resize(900, 560);
  orange = QString::fromStdString(texte_lisible(c("orange")));
  red = QString::fromStdString(texte_lisible(c("red")));
  auto* layout = new QVBoxLayout(this);

  // The workbook's name and version are escaped: the markup is the dialog's alone.
  summary = new QLabel(this);
  summary->setTextFormat(Qt::RichText);
  summary->setWordWrap(true);
  const QString separator = QStringLiteral(" &nbsp;·&nbsp; ");
  const auto shown = [&](const std::string& text, const QFont& font) {
    return QFontMetrics(font).elidedText(qs(text), Qt::ElideMiddle, SHOWN_NAME_PIXELS).toHtmlEscaped();
  };
  QFont bold = summary->font();
  bold.setBold(true);
  summary->setText(QStringLiteral("<b>") + shown(res.nom_classeur, bold) + QStringLiteral("</b> (QLab ") +
                   shown(res.version, summary->font()) + QStringLiteral(")<br>") + i18n::tr("Importées :") +
                   QLatin1Char(' ') + QString::number(res.compte(IMPORTEE)) + separator + i18n::tr("Partielles :") +
                   QLatin1Char(' ') + QString::number(res.compte(PARTIELLE)) + separator +
                   i18n::tr("Non importées :") + QLatin1Char(' ') + QString::number(res.compte(NON_IMPORTEE)));
  layout->addWidget(summary);

  if (!res.medias_manquants.empty()) {
    missing = new QLabel(i18n::tr("Médias introuvables :") + QLatin1Char(' ') +
                             QString::number(res.medias_manquants.size()),
                         this);
    missing->setTextFormat(Qt::PlainText);
    missing->setStyleSheet(QStringLiteral("color: ") + orange + QLatin1Char(';'));
    layout->addWidget(missing);
  }

  explanation = new QLabel(i18n::tr("Une cue sans équivalent est gardée désarmée, avec son numéro et son nom : la "
                                    "conduite garde sa numérotation."),
                           this);
  explanation->setWordWrap(true);
  layout->addWidget(explanation);

  table = new QTableWidget(static_cast<int>(res.rapport.size()), static_cast<int>(COLONNES.size()), this);
  QStringList headers;
  for (std::string_view title : COLONNES) headers << (title == "#" ? QStringLiteral("#") : i18n::tr(title));
  table->setHorizontalHeaderLabels(headers);
  table->verticalHeader()->setVisible(false);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  const Translation traduire = translate;
  for (int row = 0; row < static_cast<int>(res.rapport.size()); ++row) {
    const LigneRapport& line = res.rapport[static_cast<std::size_t>(row)];
    const QString cells[] = {qs(line.numero), qs(line.nom), qs(line.type_qlab), i18n::tr(line.statut),
                             qs(line.detail(traduire))};
    for (int column = 0; column < 5; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);  // a table item never reads markup
      if (column == 3 && (line.statut == PARTIELLE || line.statut == NON_IMPORTEE))
        item->setForeground(QColor(line.statut == PARTIELLE ? orange : red));
      table->setItem(row, column, item);
    }
  }
  table->setItemDelegateForColumn(3, new StatusColourDelegate(table));
  table->setColumnWidth(0, 50);
  table->setColumnWidth(1, 260);
  table->setColumnWidth(2, 70);
  table->setColumnWidth(3, 100);
  table->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(table);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  fit_screen();
}

void RapportImportDialog::fit_screen() {
  // Within the screen it opens on, whatever the report holds: the table scrolls, and
  // the OK button stays in sight.
  const QScreen* on = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (on == nullptr) return;
  // The system's frame comes around the dialog: room is kept for its title bar.
  constexpr QSize FRAME(16, 48);
  const QSize room = on->availableGeometry().size() - FRAME;
  setMaximumSize(room);
  resize(size().boundedTo(room));
}

std::unique_ptr<ImportReportInterface> make_import_report(std::shared_ptr<const ResultatImport> resultat,
                                                          QWidget* parent) {
  return std::make_unique<ReportRun>(std::move(resultat), parent);
}

}  // namespace tvx::ui
