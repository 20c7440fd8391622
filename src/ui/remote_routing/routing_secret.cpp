/*
 * Makes the empty password fields and, when a row is saved, moves a typed secret out of its field
 * into the outgoing record.
 */
#include "ui/remote_routing/routing_secret.h"

#include <QLineEdit>

#include <string>

#include "i18n/i18n.h"

namespace tvx::ui {

namespace {

QString placeholder(bool defini) { return defini ? i18n::tr("Défini, masqué") : i18n::tr("Aucun"); }

}  // namespace

QLineEdit* _champ_secret(bool defini, const QString& nom_accessible) {
  auto* field = new QLineEdit;
  field->setFrame(false);
  field->setEchoMode(QLineEdit::Password);
  field->setPlaceholderText(placeholder(defini));
  field->setToolTip(
      i18n::tr("Saisir une nouvelle valeur pour remplacer celle de l'hôte. Elle est envoyée chiffrée à l'hôte et "
               "n'est pas conservée sur cette machine. Laissé vide, la valeur de l'hôte est conservée. Elle ne "
               "s'efface que sur la machine hôte."));
  field->setAccessibleName(nom_accessible);
  return field;
}

void _joindre_secret(Json& cible, std::string_view cle, QLineEdit* champ) {
  // A null field counts as an empty one. In both cases the key stays absent from `cible`, instead
  // of being present with an empty value.
  if (!champ || champ->text().isEmpty()) return;
  cible[std::string(cle)] = champ->text().toStdString();
  // setText drops the undo history with the text: nothing typed can be brought back.
  champ->setText(QString());
  // The placeholder switches at once, without waiting for the host to answer the record being
  // built.
  champ->setPlaceholderText(placeholder(true));
}

}  // namespace tvx::ui
