// Names for screen readers over the layouts the windows use: tables, form rows, grid
// rows, boxes, boxes inside form rows, and the fallbacks, on real widgets offscreen.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "i18n/i18n.h"
#include "ui/toolkit/accessible_names.h"

namespace tvx::ui::accessibility {
namespace {

TEST(AccessibleNames, VisibleTextIsCleanedAsAnnounced) {
  // Outer white space goes, including no-break and em spaces, and so do all ampersands, so a
  // doubled one leaves nothing behind. One trailing run of colons is dropped: "Nom ::" loses both,
  // while "Heure : :" keeps the colon before the space.
  const std::vector<std::pair<QString, QString>> cases = {
      {QString::fromUtf8("Port d'écoute :"), QString::fromUtf8("Port d'écoute")},
      {"&Fichier", "Fichier"},
      {"R&&D", "RD"},
      {QString::fromUtf8("\u00a0 Nom ::\u2003"), "Nom"},
      {"Heure : :", "Heure :"},
      {" : ", ""},
      {"", ""},
  };
  for (const auto& [text, cleaned] : cases) EXPECT_EQ(_propre(text), cleaned) << text.toStdString();
}

// Column 0 is left without a header item and no row gets a vertical one, so cases can test both
// gaps. The root's layout owns the table's placement, and the root its lifetime.
QTableWidget* table_with_port_column(QWidget& root, int rows) {
  auto* table = new QTableWidget(rows, 2, &root);
  table->setHorizontalHeaderItem(1, new QTableWidgetItem("Port :"));
  (new QVBoxLayout(&root))->addWidget(table);
  return table;
}

// One window per case: `build` lays widgets out in `root` and returns the field whose
// name is checked after one naming pass over the window.
struct Case {
  std::string what;
  // Called twice per case with a fresh root, so it must build everything anew. The returned field
  // has to end up inside `root`, which deletes it.
  std::function<QWidget*(QWidget& root)> build;
  // An empty string means the field must stay unnamed.
  QString expected;
};

std::vector<Case> layout_cases() {
  return {
      {"a hand-set name is kept",
       [](QWidget& root) {
         auto* form = new QFormLayout(&root);
         auto* edit = new QLineEdit;
         // Without this name the row label would give "Adresse".
         edit->setAccessibleName("Manuel");
         form->addRow(new QLabel("Adresse :"), edit);
         return edit;
       },
       "Manuel"},
      {"a button with a caption is not renamed",
       [](QWidget& root) {
         auto* form = new QFormLayout(&root);
         auto* button = new QPushButton("&Tester");
         // Both the tooltip and the row label could supply a name here; the empty result shows
         // that the caption rules out both.
         button->setToolTip("Envoyer un test");
         form->addRow(new QLabel("Connexion :"), button);
         return button;
       },
       ""},
      {"an icon-only tool button gets its trimmed tooltip",
       [](QWidget& root) {
         auto* button = new QToolButton;
         button->setToolTip("  Lecture\n");
         (new QHBoxLayout(&root))->addWidget(button);
         return button;
       },
       "Lecture"},
      {"a line edit without label: placeholder before tooltip",
       [](QWidget& root) {
         auto* edit = new QLineEdit;
         edit->setPlaceholderText(" Rechercher ");
         // Filled in as well so that the order of the two fallbacks shows: taking the tooltip
         // first would give "Filtre".
         edit->setToolTip("Filtre");
         (new QHBoxLayout(&root))->addWidget(edit);
         return edit;
       },
       "Rechercher"},
      {"a combo box without label: tooltip, placeholders are for line edits",
       [](QWidget& root) {
         auto* combo = new QComboBox;
         // If placeholders were read for combo boxes too, the result would be "Choisir".
         combo->setPlaceholderText("Choisir");
         combo->setToolTip("Sortie audio");
         (new QHBoxLayout(&root))->addWidget(combo);
         return combo;
       },
       "Sortie audio"},
      {"a text area is not an input field",
       [](QWidget& root) {
         auto* form = new QFormLayout(&root);
         // The row label is in reach, so the empty name comes from the widget's type and not from
         // a lack of sources.
         auto* text = new QTextEdit;
         form->addRow(new QLabel("Notes :"), text);
         return text;
       },
       ""},
      {"table cell under a header, no vertical header item: the row number",
       [](QWidget& root) {
         auto* table = table_with_port_column(root, 4);
         auto* spin = new QSpinBox;
         // Rows are counted from 0 in the table but from 1 in the name, so row 2 is read as 3,
         // after the cleaned column header "Port".
         table->setCellWidget(2, 1, spin);
         return spin;
       },
       "Port 3"},
      {"table cell with a vertical header item",
       [](QWidget& root) {
         auto* table = table_with_port_column(root, 4);
         // The header text takes the place of the row number, which would have been 3.
         table->setVerticalHeaderItem(2, new QTableWidgetItem("Sortie A"));
         auto* spin = new QSpinBox;
         table->setCellWidget(2, 1, spin);
         return spin;
       },
       "Port Sortie A"},
      {"table cell whose vertical header item cleans to nothing",
       [](QWidget& root) {
         auto* table = table_with_port_column(root, 4);
         // The item exists but its text is empty once the ampersand and spaces go, so the name
         // falls back to the number, 0 + 1.
         table->setVerticalHeaderItem(0, new QTableWidgetItem(" & "));
         auto* edit = new QLineEdit;
         table->setCellWidget(0, 1, edit);
         return edit;
       },
       "Port 1"},
      {"field inside a container set as the cell widget",
       [](QWidget& root) {
         auto* table = table_with_port_column(root, 3);
         auto* cell = new QWidget;
         auto* box = new QHBoxLayout(cell);
         auto* check = new QCheckBox;
         box->addWidget(check);
         // The table knows `cell`, not the check box, so the cell has to be found through the
         // field's ancestors.
         table->setCellWidget(1, 1, cell);
         return check;
       },
       "Port 2"},
      {"table column without header item: the next sources",
       [](QWidget& root) {
         auto* table = table_with_port_column(root, 3);
         auto* combo = new QComboBox;
         combo->setToolTip("Protocole");
         // Column 0 has no header item. The header of column 1 is not borrowed, and the tooltip is
         // used.
         table->setCellWidget(1, 0, combo);
         return combo;
       },
       "Protocole"},
      {"form row label",
       [](QWidget& root) {
         auto* form = new QFormLayout(&root);
         auto* spin = new QDoubleSpinBox;
         form->addRow(new QLabel(QString::fromUtf8("Port d'écoute :")), spin);
         return spin;
       },
       QString::fromUtf8("Port d'écoute")},
      {"form row label with a mnemonic, a slider",
       [](QWidget& root) {
         auto* form = new QFormLayout(&root);
         auto* slider = new QSlider(Qt::Horizontal);
         // The ampersand marks the shortcut letter and must not be read out.
         form->addRow(new QLabel("&Volume"), slider);
         return slider;
       },
       "Volume"},
      {"grid row: label, line edit, combo box names the combo box past the line edit",
       [](QWidget& root) {
         auto* grid = new QGridLayout(&root);
         grid->addWidget(new QLabel("Destination :"), 0, 0);
         // The search runs left along the row, from column 2 over this line edit to the label in
         // column 0. A horizontal box with the same three widgets behaves differently, as a case
         // below shows.
         grid->addWidget(new QLineEdit, 0, 1);
         auto* combo = new QComboBox;
         grid->addWidget(combo, 0, 2);
         return combo;
       },
       "Destination"},
      {"grid: labels of other rows are never consulted",
       [](QWidget& root) {
         auto* grid = new QGridLayout(&root);
         grid->addWidget(new QLabel("Hôte :"), 0, 0);
         auto* dial = new QDial;
         // Column 0 of row 1 is empty and the label sits one row up. With no tooltip either, the
         // dial stays unnamed.
         grid->addWidget(dial, 1, 1);
         return dial;
       },
       ""},
      {"grid: empty label passed over for the one before",
       [](QWidget& root) {
         auto* grid = new QGridLayout(&root);
         grid->addWidget(new QLabel("Gain"), 0, 0);
         // Column 1 holds no item at all, so the search from column 3 has to get over both an
         // empty label and a gap before it reaches "Gain".
         grid->addWidget(new QLabel(""), 0, 2);
         auto* check = new QCheckBox;
         grid->addWidget(check, 0, 3);
         return check;
       },
       "Gain"},
      {"horizontal box: label, line edit, combo box stops at the line edit",
       [](QWidget& root) {
         auto* box = new QHBoxLayout(&root);
         auto* combo = new QComboBox;
         // The tooltip makes the stop visible: a walk that went on past the line edit would return
         // "Destination".
         combo->setToolTip("Format");
         box->addWidget(new QLabel("Destination :"));
         box->addWidget(new QLineEdit);
         box->addWidget(combo);
         return combo;
       },
       "Format"},
      {"box: spacers, frames and nested layouts passed over",
       [](QWidget& root) {
         auto* box = new QHBoxLayout(&root);
         box->addWidget(new QLabel("Délai :"));
         box->addStretch();
         box->addWidget(new QFrame);
         auto* nested = new QVBoxLayout;
         // A field directly in the box would end the walk back to the label; this one sits in a
         // nested layout, whose contents are not looked at.
         nested->addWidget(new QLineEdit);
         box->addLayout(nested);
         auto* spin = new QSpinBox;
         box->addWidget(spin);
         return spin;
       },
       QString::fromUtf8("Délai")},
      {"vertical box: the label above",
       [](QWidget& root) {
         auto* box = new QVBoxLayout(&root);
         // The walk goes to earlier items whatever the box's direction, so in a vertical box it
         // goes up.
         box->addWidget(new QLabel("Nom du fichier :"));
         auto* edit = new QLineEdit;
         box->addWidget(edit);
         return edit;
       },
       "Nom du fichier"},
      {"box layout in a form row: the row label",
       [](QWidget& root) {
         auto* form = new QFormLayout(&root);
         auto* box = new QHBoxLayout;
         // The line edit ends the walk inside the box, and the search then moves out to the form
         // row that holds the box.
         box->addWidget(new QLineEdit);
         auto* port = new QSpinBox;
         box->addWidget(port);
         form->addRow(new QLabel("Adresse :"), box);
         return port;
       },
       "Adresse"},
      {"box stopped by a field, in a form row given as a widget",
       [](QWidget& root) {
         auto* outer = new QVBoxLayout(&root);
         auto* form = new QFormLayout;
         outer->addLayout(form);
         // Here the box belongs to a widget of its own, so moving outwards crosses a parent
         // widget, and the form itself is nested in another layout. "IP" is not used because the
         // line edit stands between it and the combo box.
         auto* row = new QWidget;
         auto* box = new QHBoxLayout(row);
         box->addWidget(new QLabel("IP"));
         box->addWidget(new QLineEdit);
         auto* combo = new QComboBox;
         box->addWidget(combo);
         // Given a string, QFormLayout creates the label itself; it is found like one passed in.
         form->addRow("Adresse :", row);
         return combo;
       },
       "Adresse"},
      {"box in a form row: a label inside the box comes first",
       [](QWidget& root) {
         auto* form = new QFormLayout(&root);
         auto* box = new QHBoxLayout;
         // The nearest label wins, so the row label is not reached.
         box->addWidget(new QLabel("Port"));
         auto* spin = new QSpinBox;
         box->addWidget(spin);
         form->addRow(new QLabel("Adresse :"), box);
         return spin;
       },
       "Port"},
      {"box in a form row labelled with digits and punctuation only",
       [](QWidget& root) {
         auto* form = new QFormLayout(&root);
         auto* box = new QHBoxLayout;
         auto* edit = new QLineEdit;
         box->addWidget(edit);
         // A row label reached from inside a box needs at least one letter; "1 - 2" has none and
         // is dropped. The next case shows that the rule does not hold for a field placed straight
         // in the row.
         form->addRow(new QLabel("1 - 2 :"), box);
         return edit;
       },
       ""},
      {"a field directly in a form row keeps a label without letters",
       [](QWidget& root) {
         auto* form = new QFormLayout(&root);
         auto* edit = new QLineEdit;
         form->addRow(new QLabel("1/2 :"), edit);
         return edit;
       },
       "1/2"},
  };
}

// The window pass and the one-field path of the focus hook give the same names.
TEST(AccessibleNames, FieldsAreNamedFromWhatIsReadNextToThem) {
  for (const Case& c : layout_cases()) {
    SCOPED_TRACE(c.what);
    // Declared inside the loop so that each case's widgets are deleted before the next one is
    // built.
    QWidget window;
    QWidget* field = c.build(window);
    nommer_champs(&window);
    EXPECT_EQ(field->accessibleName(), c.expected);

    QWidget alone;
    // A second tree is needed because the first field already has its name, which would be kept
    // and would hide what nommer() does.
    QWidget* focused = c.build(alone);
    nommer(focused);
    EXPECT_EQ(focused->accessibleName(), c.expected);
  }
}

TEST(AccessibleNames, EditorsInsideComboAndSpinBoxesAreNotNamed) {
  QWidget root;
  auto* form = new QFormLayout(&root);
  auto* combo = new QComboBox;
  // A combo box has a line edit only once it is editable; lineEdit() is null before that.
  combo->setEditable(true);
  auto* spin = new QSpinBox;
  form->addRow(new QLabel("Canal :"), combo);
  form->addRow(new QLabel("Valeur :"), spin);
  // QSpinBox keeps its editor to itself, so it is looked up as a child.
  auto* spin_editor = spin->findChild<QLineEdit*>();
  ASSERT_NE(combo->lineEdit(), nullptr);
  ASSERT_NE(spin_editor, nullptr);
  // The tooltips are bait: an editor treated as an ordinary line edit would be named "Interne".
  combo->lineEdit()->setToolTip("Interne");
  spin_editor->setToolTip("Interne");

  nommer_champs(&root);
  EXPECT_EQ(combo->accessibleName(), "Canal");
  EXPECT_EQ(spin->accessibleName(), "Valeur");
  EXPECT_EQ(combo->lineEdit()->accessibleName(), "");
  EXPECT_EQ(spin_editor->accessibleName(), "");
}

TEST(AccessibleNames, ClearButtonIsNamedAfterItsFieldInTheInterfaceLanguage) {
  i18n::set_language("de");
  QWidget root;
  auto* form = new QFormLayout(&root);
  auto* port = new QLineEdit;
  port->setClearButtonEnabled(true);
  form->addRow(new QLabel("Port :"), port);
  auto* bare = new QLineEdit;
  bare->setClearButtonEnabled(true);
  // Added without a label, so the field has no name and its button gets the bare word with no
  // colon or field name after it.
  form->addRow(bare);
  // setClearButtonEnabled() creates the button as a child of the line edit, so it must be called
  // before this lookup.
  auto* port_clear = port->findChild<QAbstractButton*>();
  auto* bare_clear = bare->findChild<QAbstractButton*>();
  ASSERT_NE(port_clear, nullptr);
  ASSERT_NE(bare_clear, nullptr);

  nommer_champs(&root);
  // Switched after the pass: the stored names stay German, which shows that they are fixed when
  // given, while the name derived below is French.
  i18n::set_language("fr");
  EXPECT_EQ(port_clear->accessibleName(), QString::fromUtf8("Löschen : Port"));
  EXPECT_EQ(bare_clear->accessibleName(), QString::fromUtf8("Löschen"));
  // A hand-set field name is the one the button uses.
  port->setAccessibleName(" Port distant ");
  // nom_derive() works the name out afresh although the button already has one, and trims the
  // hand-set field name.
  EXPECT_EQ(nom_derive(port_clear), QString::fromUtf8("Effacer : Port distant"));
}

TEST(AccessibleNames, EachPassNamesOnlyFieldsAddedSinceAndNeverTheRoot) {
  auto* root = new QLineEdit;
  // The root is itself a line edit with a usable tooltip, so its empty name shows that a pass
  // covers what lies below the root and not the root.
  root->setToolTip("Racine");
  auto* box = new QVBoxLayout(root);
  auto* label = new QLabel("Hôte :");
  auto* host = new QLineEdit;
  box->addWidget(label);
  box->addWidget(host);
  nommer_champs(root);
  EXPECT_EQ(host->accessibleName(), QString::fromUtf8("Hôte"));
  EXPECT_EQ(root->accessibleName(), "");

  // A derived name is fixed; a field added later is named by the next pass.
  label->setText("Serveur :");
  auto* added = new QSpinBox;
  // Needed as a source, since the walk up the box meets `host` before it meets the label.
  added->setToolTip("Port");
  box->addWidget(added);
  nommer_champs(root);
  // The name from the first pass now counts as already set, so the new label text "Serveur" is not
  // picked up.
  EXPECT_EQ(host->accessibleName(), QString::fromUtf8("Hôte"));
  EXPECT_EQ(added->accessibleName(), "Port");
  delete root;
}

// QObject::receivers is protected; a member pointer taken through a subclass calls it
// on any object.
struct ReceiverCount : QObject {
  static int of(QObject* object, const char* signal) {
    // The member pointer has type pointer to member of QObject, because that is where receivers()
    // is declared, so it applies to `object` without a cast.
    return (object->*(&ReceiverCount::receivers))(signal);
  }
};

TEST(AccessibleNames, FocusHookIsConnectedOnceAndNamesTheFieldTakingFocus) {
  // Other code may listen to this signal too, so the test compares counts instead of expecting
  // exactly 1. It must be read before the first installer() call in the process, or no increase
  // would show.
  const int before = ReceiverCount::of(qApp, SIGNAL(focusChanged(QWidget*, QWidget*)));
  installer();
  installer();
  EXPECT_EQ(ReceiverCount::of(qApp, SIGNAL(focusChanged(QWidget*, QWidget*))), before + 1);

  QWidget window;
  auto* form = new QFormLayout(&window);
  auto* first = new QLineEdit;
  form->addRow(new QLabel("Premier :"), first);
  window.show();
  // Qt gives a widget the focus only in the active window, so without this setFocus() would emit
  // no focusChanged.
  QApplication::setActiveWindow(&window);
  // Added after the window was shown, named when it takes the focus.
  auto* added = new QComboBox;
  form->addRow(new QLabel("Ajouté :"), added);
  added->setFocus();
  QApplication::processEvents();
  // Checked first, so that a focus that did not move is not mistaken for a hook that did not name.
  // No naming pass runs in this test, so the name below can come only from the hook.
  ASSERT_EQ(QApplication::focusWidget(), added);
  EXPECT_EQ(added->accessibleName(), QString::fromUtf8("Ajouté"));

  // Focus leaving the application names nothing and does not fail.
  emit qApp->focusChanged(added, nullptr);
}

}  // namespace
}  // namespace tvx::ui::accessibility
