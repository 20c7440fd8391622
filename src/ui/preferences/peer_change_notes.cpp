/*
 * Keeps notes of the fields a collaborator changed while the user was editing them, and shows them
 * in three places: an orange dot on the field, the field's tooltip and one summary line. say()
 * adds or updates a note and rebuilds the tooltip; both drop() forms and clear() remove notes and
 * unmark a field that has none left. The field itself carries the marking: the dot is a child
 * found by name, and the tooltip it had before is kept in a dynamic property. Calls that change
 * the notes end in show_line().
 */
#include "ui/preferences/peer_change_notes.h"

#include <QEvent>
#include <QLabel>
#include <QVariant>

#include <algorithm>

#include "i18n/i18n.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

constexpr const char* MARK_NAME = "tvx_peer_mark";
constexpr const char* OWN_TIP = "tvx_peer_own_tooltip";
constexpr int MARK_SIZE = 9;

QString orange() {
  const std::string_view colour = c("orange");
  return QString::fromUtf8(colour.data(), static_cast<qsizetype>(colour.size()));
}

// The dot in the field's top right corner, kept there as the field is resized.
class PeerMark final : public QLabel {
 public:
  explicit PeerMark(QWidget* field) : QLabel(field) {
    setObjectName(QLatin1String(MARK_NAME));
    setFixedSize(MARK_SIZE, MARK_SIZE);
    setStyleSheet(QStringLiteral("background:%1; border-radius:%2px;").arg(orange()).arg(MARK_SIZE / 2));
    field->installEventFilter(this);
    place();
    show();
    raise();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Resize) place();
    return false;
  }

 private:
  void place() {
    const auto* field = parentWidget();
    // A field 200 wide puts the dot at x = 200 - 9 - 2 = 189; one narrower than 11 puts it at 0.
    move(std::max(0, field->width() - MARK_SIZE - 2), 2);
  }
};

QString note_text(const QString& what, const QString& value) {
  return i18n::tr("{champ} : un collaborateur a mis « {valeur} »")
      .replace(QStringLiteral("{champ}"), what)
      .replace(QStringLiteral("{valeur}"), value);
}

void unmark(QWidget* field) {
  if (!field) return;
  // Deleted at once, not later, so marked() is already false if say() follows.
  if (auto* mark = field->findChild<QLabel*>(QLatin1String(MARK_NAME), Qt::FindDirectChildrenOnly)) delete mark;
  const QVariant own = field->property(OWN_TIP);
  // An empty own tooltip is still a valid value and is restored; an invalid one means the field
  // was not marked. Clearing the property lets the next marking save the tooltip afresh.
  if (own.isValid()) {
    field->setToolTip(own.toString());
    field->setProperty(OWN_TIP, QVariant());
  }
}

}  // namespace

PeerChangeNotes::PeerChangeNotes(QLabel* line) : line_(line) {
  line_->setWordWrap(true);
  line_->setTextFormat(Qt::PlainText);  // names and values may come from a peer
  line_->setStyleSheet(QStringLiteral("color:%1; font-size:12px;").arg(orange()));
  line_->hide();
}

void PeerChangeNotes::say(QWidget* field, const QString& what, const QString& value) {
  if (!field) return;
  // One note per field and name: a table's cells share their table's mark.
  auto it = std::find_if(notes_.begin(), notes_.end(),
                         [&](const Note& n) { return n.field == field && n.what == what; });
  if (it == notes_.end()) {
    notes_.push_back({field, what, value});
  } else {
    it->value = value;
  }
  if (!marked(field)) {
    // Saved only at the first marking, before the tooltip is replaced below; later it would take
    // the notes for the field's own text.
    field->setProperty(OWN_TIP, field->toolTip());
    new PeerMark(field);
  }
  const QString own = field->property(OWN_TIP).toString();
  QStringList lines;
  for (const Note& note : notes_) {
    if (note.field == field) lines << note_text(note.what, note.value);
  }
  const QString tip = lines.join(QLatin1Char('\n')) + QLatin1Char('\n') +
                      i18n::tr("Votre saisie est gardée : Appliquer l'enregistre, Annuler reprend la sienne.");
  field->setToolTip(own.isEmpty() ? tip : own + QLatin1Char('\n') + tip);
  if (QWidget* mark = field->findChild<QLabel*>(QLatin1String(MARK_NAME), Qt::FindDirectChildrenOnly)) {
    mark->setToolTip(tip);
  }
  show_line();
}

void PeerChangeNotes::drop(QWidget* field) {
  if (std::erase_if(notes_, [field](const Note& n) { return n.field == field; }) == 0) return;
  unmark(field);
  show_line();
}

void PeerChangeNotes::drop(QWidget* field, const QString& what) {
  if (std::erase_if(notes_, [&](const Note& n) { return n.field == field && n.what == what; }) == 0) return;
  // With notes on two cells of one table, dropping one leaves the dot and dropping the second
  // removes it.
  if (std::none_of(notes_.begin(), notes_.end(), [field](const Note& n) { return n.field == field; })) unmark(field);
  show_line();
}

void PeerChangeNotes::clear() {
  // A field with two notes is unmarked twice; the second time finds neither dot nor property and
  // does nothing, as does a field already gone.
  for (Note& note : notes_) unmark(note.field);
  notes_.clear();
  show_line();
}

std::size_t PeerChangeNotes::count() const {
  // Fields gone since the last show_line() still have entries, so they are left out here.
  return static_cast<std::size_t>(
      std::count_if(notes_.begin(), notes_.end(), [](const Note& n) { return !n.field.isNull(); }));
}

bool PeerChangeNotes::marked(const QWidget* field) {
  return field && field->findChild<QLabel*>(QLatin1String(MARK_NAME), Qt::FindDirectChildrenOnly) != nullptr;
}

void PeerChangeNotes::show_line() {
  // A field gone with its rebuilt row says nothing more.
  std::erase_if(notes_, [](const Note& n) { return n.field.isNull(); });
  if (notes_.empty()) {
    line_->clear();
    line_->hide();
    return;
  }
  QStringList said;
  for (const Note& note : notes_) said << note_text(note.what, note.value);
  line_->setText(i18n::tr("Un collaborateur a changé aussi des champs que vous modifiez ; vos valeurs, marquées d'un "
                          "point orange, sont gardées : Appliquer les enregistre, Annuler reprend les siennes.") +
                 QLatin1Char('\n') + said.join(QStringLiteral(" ; ")));
  line_->show();
}

}  // namespace tvx::ui
