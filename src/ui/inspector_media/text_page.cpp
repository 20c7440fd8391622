/*
 * Builds the page of a text cue and keeps the cue in step with its controls. Each control's signal
 * carries the bit of the field it edits to save, which checks the text bounds, updates an
 * automatic name and calls write inside one panel change, then pushes the cue live. Only the
 * fields whose bits are set are written, so a control that shows a clamped or default value does
 * not alter what the cue stores. Controls are filled first and connected last, so that building
 * the page is not an edit.
 */
#include "ui/inspector_media/media_rows.h"
#include "ui/inspector_media/text_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

#include "core/models/cue_media.h"
#include "i18n/i18n.h"
#include "session/live_values.h"
#include "session/show_edits.h"
#include "session/show_session.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/page_kit.h"
#include "ui/inspector/surface_choice.h"
#include "ui/inspector_media/hold_field.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {
namespace {

// An empty colour gives a transparent swatch; the border is still drawn, so the button can be
// seen.
QString swatch_style(const QString& color) {
  return QStringLiteral("background-color: ") + (color.isEmpty() ? QStringLiteral("transparent") : color) +
         QStringLiteral("; border: 1px solid #666;");
}

DragDoubleSpinBox* fade_field(double value, QWidget* parent) {
  auto* field = new DragDoubleSpinBox(parent);
  // The range comes before the value because a spin box clamps to the range in force. A stored
  // fade of 75 s therefore shows as 60, while the cue keeps 75 until this field itself is edited.
  field->setRange(0.0, 60.0);
  field->setSuffix(QStringLiteral(" s"));
  field->setDecimals(2);
  field->setValue(value);
  return field;
}

// The cue fields a gesture writes, one bit each.
enum TextField : unsigned {
  TF_TEXT = 1u << 0,
  TF_SURFACE = 1u << 1,
  TF_HOLD = 1u << 2,
  TF_FADE_IN = 1u << 3,
  TF_FADE_OUT = 1u << 4,
  TF_FONT = 1u << 5,
  TF_SIZE = 1u << 6,
  TF_BOLD = 1u << 7,
  TF_ITALIC = 1u << 8,
  TF_UNDERLINE = 1u << 9,
  TF_COLOR = 1u << 10,
  // This bit and the next each cover two controls, a check box and its colour button, which
  // together make one stored colour.
  TF_HIGHLIGHT = 1u << 11,
  TF_BACKGROUND = 1u << 12,
  TF_VALIGN = 1u << 13,
};

class TextPage : public QObject {
 public:
  TextPage(InspectorPanel& panel, std::shared_ptr<TextCue> cue) : panel_(panel), cue_(std::move(cue)) {}

  void build(QVBoxLayout* layout);

 private:
  QGroupBox* build_text_group(QVBoxLayout* layout);
  QGroupBox* build_style_group(QVBoxLayout* layout);
  void connect_page();
  void pick_color(ColorButton* button, unsigned field);
  void save(unsigned fields);
  void write(unsigned fields);

  InspectorPanel& panel_;
  std::shared_ptr<TextCue> cue_;

  // The widgets belong to their group boxes. These pointers own nothing and turn null when Qt
  // deletes the widget.
  QPointer<QTextEdit> edit_;
  QPointer<QLabel> text_refused_;
  QPointer<QComboBox> surface_;
  QPointer<DragDoubleSpinBox> hold_;
  QPointer<DragDoubleSpinBox> fade_in_;
  QPointer<DragDoubleSpinBox> fade_out_;
  QPointer<QFontComboBox> font_;
  QPointer<DragSpinBox> size_;
  QPointer<QCheckBox> bold_;
  QPointer<QCheckBox> italic_;
  QPointer<QCheckBox> underline_;
  QPointer<ColorButton> color_;
  QPointer<QCheckBox> hl_check_;
  QPointer<ColorButton> hl_button_;
  QPointer<QCheckBox> bg_check_;
  QPointer<ColorButton> bg_button_;
  QPointer<QComboBox> valign_;
};

QGroupBox* TextPage::build_text_group(QVBoxLayout* layout) {
  auto* group = new QGroupBox(i18n::tr("Texte"), layout->parentWidget());
  layout->addWidget(group);
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight);

  edit_ = new QTextEdit(group);
  // Pasted text loses its formatting on entry, so the field shows nothing that toPlainText would
  // drop when the cue is written.
  edit_->setAcceptRichText(false);
  edit_->setMaximumHeight(90);
  edit_->setPlainText(qs(cue_->text));
  form->addRow(i18n::tr("Texte:"), edit_);
  // A text past the bounds is refused as it is typed or pasted: the cue keeps its last
  // text within them, and the operator sees why.
  text_refused_ = new QLabel(i18n::tr("Texte refusé : plus de {octets} octets ou de {lignes} lignes")
                                 .replace(QStringLiteral("{octets}"), QString::number(TEXT_MAX_BYTES))
                                 .replace(QStringLiteral("{lignes}"), QString::number(TEXT_MAX_LINES)),
                             group);
  text_refused_->setWordWrap(true);
  const std::string_view red = c("red");
  text_refused_->setStyleSheet(QStringLiteral("color: ") + QString::fromUtf8(red.data(), qsizetype(red.size())) +
                               QStringLiteral(";"));
  // Hidden until save finds a text past the bounds.
  text_refused_->setVisible(false);
  form->addRow(QString(), text_refused_);

  surface_ = add_surface_row(form, group, panel_, cue_->surface_id, "_txt");

  // write passes the same limit to hold_time_edited when it reads this field back; keep the two in
  // agreement.
  hold_ = hold_time_field(MAX_HOLD_SOUND_TEXT, cue_->hold_time, group);
  form->addRow(i18n::tr("Durée:"), hold_);

  auto* fades = new QHBoxLayout;
  fade_in_ = fade_field(cue_->fade_in, group);
  fade_out_ = fade_field(cue_->fade_out, group);
  fades->addWidget(new QLabel(i18n::tr("In"), group));
  fades->addWidget(fade_in_);
  fades->addWidget(new QLabel(i18n::tr("Out"), group));
  fades->addWidget(fade_out_);
  form->addRow(i18n::tr("Fondus:"), fades);
  return group;
}

QGroupBox* TextPage::build_style_group(QVBoxLayout* layout) {
  auto* group = new QGroupBox(i18n::tr("Style"), layout->parentWidget());
  layout->addWidget(group);
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight);

  auto* font_row = new QHBoxLayout;
  font_ = new QFontComboBox(group);
  // With no stored family the box keeps its own default font. The cue's family stays empty until
  // the operator picks one.
  if (!cue_->font_family.empty()) font_->setCurrentFont(QFont(qs(cue_->font_family)));
  size_ = new DragSpinBox(group);
  // Set before the value, which is clamped to it: a stored size of 500 shows as 400 and stays 500
  // in the cue until the size is edited.
  size_->setRange(6, 400);
  size_->setSuffix(QStringLiteral(" px"));
  size_->setValue(cue_->font_size);
  font_row->addWidget(font_, 3);
  font_row->addWidget(size_, 1);
  form->addRow(i18n::tr("Police:"), font_row);

  auto* emphasis = new QHBoxLayout;
  bold_ = new QCheckBox(i18n::tr("Gras"), group);
  italic_ = new QCheckBox(i18n::tr("Italique"), group);
  underline_ = new QCheckBox(i18n::tr("Souligné"), group);
  bold_->setChecked(cue_->bold);
  italic_->setChecked(cue_->italic);
  underline_->setChecked(cue_->underline);
  emphasis->addWidget(bold_);
  emphasis->addWidget(italic_);
  emphasis->addWidget(underline_);
  emphasis->addStretch();
  form->addRow(QString(), emphasis);

  color_ = new ColorButton(qs(cue_->text_color), group);
  form->addRow(i18n::tr("Couleur du texte:"), color_);

  const auto swatch_row = [&](QCheckBox* check, ColorButton* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(check);
    row->addWidget(button);
    row->addStretch();
    return row;
  };
  // Black is only what the button shows when the cue has no colour. The cue's colour stays empty
  // until the box is ticked, and ticking it without picking a colour stores "#000000".
  const QString black = QStringLiteral("#000000");
  hl_check_ = new QCheckBox(group);
  // The cue has no separate on/off flag for the highlight: an empty colour means off. The
  // background below works the same way.
  hl_check_->setChecked(!cue_->highlight_color.empty());
  hl_button_ = new ColorButton(cue_->highlight_color.empty() ? black : qs(cue_->highlight_color), group);
  form->addRow(i18n::tr("Surlignage:"), swatch_row(hl_check_, hl_button_));
  bg_check_ = new QCheckBox(i18n::tr("(transparent si décoché)"), group);
  bg_check_->setChecked(!cue_->bg_color.empty());
  bg_button_ = new ColorButton(cue_->bg_color.empty() ? black : qs(cue_->bg_color), group);
  form->addRow(i18n::tr("Fond:"), swatch_row(bg_check_, bg_button_));

  valign_ = new QComboBox(group);
  valign_->addItem(i18n::tr("Bas"), QStringLiteral("bottom"));
  valign_->addItem(i18n::tr("Centre"), QStringLiteral("center"));
  valign_->addItem(i18n::tr("Haut"), QStringLiteral("top"));
  // An unknown stored alignment shows the first entry, bottom, which is also what write falls back
  // on. The cue itself is not corrected here.
  if (!select_by_data(valign_, qs(cue_->valign))) valign_->setCurrentIndex(0);
  form->addRow(i18n::tr("Position:"), valign_);
  return group;
}

void TextPage::build(QVBoxLayout* layout) {
  QGroupBox* text_group = build_text_group(layout);
  build_style_group(layout);
  // The page object now lives as long as the text group. It is also the context of the connections
  // in connect_page, so they end with it.
  setParent(text_group);

  panel_.keep_page_widget("_txt_edit", edit_);
  panel_.keep_page_widget("_txt_refused", text_refused_);
  panel_.keep_page_widget("_txt_dur", hold_);
  panel_.keep_page_widget("_txt_fade_in", fade_in_);
  panel_.keep_page_widget("_txt_fade_out", fade_out_);
  panel_.keep_page_widget("_txt_font", font_);
  panel_.keep_page_widget("_txt_size", size_);
  panel_.keep_page_widget("_txt_bold", bold_);
  panel_.keep_page_widget("_txt_italic", italic_);
  panel_.keep_page_widget("_txt_under", underline_);
  panel_.keep_page_widget("_txt_color_btn", color_);
  panel_.keep_page_widget("_txt_hl_chk", hl_check_);
  panel_.keep_page_widget("_txt_hl_btn", hl_button_);
  panel_.keep_page_widget("_txt_bg_chk", bg_check_);
  panel_.keep_page_widget("_txt_bg_btn", bg_button_);
  panel_.keep_page_widget("_txt_valign", valign_);
  // Must stay last: a signal raised while the controls were being filled would otherwise reach
  // save.
  connect_page();
}

void TextPage::connect_page() {
  // A click on a colour button changes nothing by itself, so it goes to pick_color, which calls
  // save only once a colour has been chosen.
  connect(color_, &QPushButton::clicked, this, [this] { pick_color(color_, TF_COLOR); });
  connect(hl_button_, &QPushButton::clicked, this, [this] { pick_color(hl_button_, TF_HIGHLIGHT); });
  connect(bg_button_, &QPushButton::clicked, this, [this] { pick_color(bg_button_, TF_BACKGROUND); });

  // Works for any sender and signal. The signal's arguments are dropped, since write reads the
  // controls themselves, and the bits are captured by value because the lambda outlives this
  // function.
  const auto on = [this](auto* sender, auto signal, unsigned fields) {
    connect(sender, signal, this, [this, fields] { save(fields); });
  };
  // data() is needed because auto* cannot be deduced from a QPointer.
  on(edit_.data(), &QTextEdit::textChanged, TF_TEXT);
  on(surface_.data(), &QComboBox::currentIndexChanged, TF_SURFACE);
  on(hold_.data(), &QDoubleSpinBox::valueChanged, TF_HOLD);
  on(fade_in_.data(), &QDoubleSpinBox::valueChanged, TF_FADE_IN);
  on(fade_out_.data(), &QDoubleSpinBox::valueChanged, TF_FADE_OUT);
  on(font_.data(), &QFontComboBox::currentFontChanged, TF_FONT);
  on(size_.data(), &QSpinBox::valueChanged, TF_SIZE);
  on(bold_.data(), &QCheckBox::toggled, TF_BOLD);
  on(italic_.data(), &QCheckBox::toggled, TF_ITALIC);
  on(underline_.data(), &QCheckBox::toggled, TF_UNDERLINE);
  on(hl_check_.data(), &QCheckBox::toggled, TF_HIGHLIGHT);
  on(bg_check_.data(), &QCheckBox::toggled, TF_BACKGROUND);
  on(valign_.data(), &QComboBox::currentIndexChanged, TF_VALIGN);
}

void TextPage::pick_color(ColorButton* button, unsigned field) {
  // Asked before the dialog: a colour the show would refuse is not offered.
  if (!button || !panel_.may_change()) return;
  // The dialog needs a real colour to start from, so an empty one opens it on white.
  const QColor start(button->color().isEmpty() ? QStringLiteral("#ffffff") : button->color());
  const QColor chosen = panel_.prompts().choose_color(&panel_, start, i18n::tr("Couleur personnalisée"));
  // A cancelled dialog returns an invalid colour; the button and the cue then stay as they were.
  if (!chosen.isValid()) return;
  // Must precede save, because write takes the colour from the button.
  button->set_color(chosen.name());
  save(field);
}

// Runs inside the panel change that save opens. Each field is read from its control at that
// moment, and a field whose bit is not set is left exactly as stored.
void TextPage::write(unsigned fields) {
  TextCue& cue = *cue_;
  if (fields & TF_TEXT) cue.text = edit_->toPlainText().toStdString();
  if (fields & TF_SURFACE) cue.surface_id = surface_->currentData().toString().toStdString();
  if (fields & TF_HOLD) cue.hold_time = hold_time_edited(*hold_, MAX_HOLD_SOUND_TEXT);
  if (fields & TF_FADE_IN) cue.fade_in = fade_in_->value();
  if (fields & TF_FADE_OUT) cue.fade_out = fade_out_->value();
  if (fields & TF_FONT) cue.font_family = font_->currentFont().family().toStdString();
  if (fields & TF_SIZE) cue.font_size = size_->value();
  if (fields & TF_BOLD) cue.bold = bold_->isChecked();
  if (fields & TF_ITALIC) cue.italic = italic_->isChecked();
  if (fields & TF_UNDERLINE) cue.underline = underline_->isChecked();
  // The text always has a colour: an empty one is stored as white, whereas for the highlight and
  // background empty means none.
  if (fields & TF_COLOR) cue.text_color = color_->color().isEmpty() ? "#ffffff" : color_->color().toStdString();
  // The box decides. Unticked, an empty colour is stored whatever the button shows; the button
  // keeps its colour, so ticking the box again brings it back.
  if (fields & TF_HIGHLIGHT) cue.highlight_color = hl_check_->isChecked() ? hl_button_->color().toStdString() : "";
  if (fields & TF_BACKGROUND) cue.bg_color = bg_check_->isChecked() ? bg_button_->color().toStdString() : "";
  if (fields & TF_VALIGN) {
    const QString valign = valign_->currentData().toString();
    cue.valign = valign.isEmpty() ? "bottom" : valign.toStdString();
  }
}

void TextPage::save(unsigned fields) {
  // A refresh sets the controls from the cue, which raises the same signals as the operator's
  // gestures; they stop here.
  if (panel_.updating()) return;
  const QString new_text = edit_->toPlainText();
  if (fields & TF_TEXT) {
    const bool fits = text_within_bounds(new_text.toStdString());
    // Set both ways, so the message goes away as soon as the text fits again.
    text_refused_->setVisible(!fits);
    if (!fits) return;
  }
  const bool done = panel_.change([&] {
    // The name follows the first line for as long as it is the automatic one; the rule
    // runs at every gesture, whichever field it changed.
    const QString name = qs(cue_->name);
    // This must run before write, while the cue still holds the old text. With text and name both
    // "Bonjour", typing "Bonjour !" finds the name equal to the old automatic one and renames the
    // cue "Bonjour !". A name such as "Intro" does not match and is kept. After write, the old
    // text would be gone and a followed name would look like one typed by hand.
    if (name.isEmpty() || name == _auto(qs(cue_->text))) {
      const QString automatic = _auto(new_text);
      cue_->name = automatic.toStdString();
      if (QLineEdit* name_field = panel_.identity().name_edit()) {
        // Held while the name field is set, so that its signals count as filling and not as an
        // edit of the name.
        const auto fill = panel_.filling();
        name_field->setText(automatic);
      }
    }
    write(fields);
  });
  // Pushed only once the change has gone through, so a refused edit does not reach the output.
  if (done) panel_.session().edits().push_live(cue_, LIVE_TEXT);
}

}  // namespace

ColorButton::ColorButton(const QString& initial, QWidget* parent) : QPushButton(parent) {
  setFixedSize(46, 22);
  set_color(initial);
}

// The string is kept as given, empty included, because pick_color and write both test for an empty
// colour.
void ColorButton::set_color(const QString& color) {
  _color = color;
  setStyleSheet(swatch_style(color));
}

// Derives the automatic name from the first line. An empty result is possible, for example when
// the text begins with a line break, even if later lines hold words.
QString _auto(const QString& text) {
  if (text.isEmpty()) return {};
  const QString line = text.section(QLatin1Char('\n'), 0, 0).trimmed();
  // Length is counted in code points, not UTF-16 units, so the cut cannot split a surrogate pair
  // such as an emoji.
  const QList<uint> points = line.toUcs4();
  // A line of 40 code points is kept whole. One of 41 is cut to 37 plus three dots, which makes 40
  // again.
  if (points.size() <= 40) return line;
  // The cast only changes the element type: both are unsigned 32-bit values. The length is passed
  // because the data is not cut at a terminator.
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), 37) + QStringLiteral("...");
}

void _build_text_ui(InspectorPanel& panel, const CuePtr& cue) {
  auto text = std::dynamic_pointer_cast<TextCue>(cue);
  if (!text) return;
  // Nothing owns the page until build places it under its text group, so the two calls belong
  // together.
  auto* page = new TextPage(panel, std::move(text));
  page->build(panel.type_layout());
}

}  // namespace tvx::ui
