/*
 * Builds the settings pages of TCP/UDP, MQTT and HTTP cues and writes the operator's edits back to
 * them. A page fills its widgets from the cue and registers them through keep(); from then on an
 * edit marks its field as touched and asks the panel to run write(), which copies touched fields
 * only. A value that a widget had to adjust for display is thus not stored unasked. A refused
 * message or topic shows its reason and leaves the cue's last accepted value in place. Each write
 * also compares the cue's name with the automatic one from before the edit, to decide whether it
 * follows. The HTTP page keeps real addresses and header values beside its widgets, which may show
 * masks.
 */
#include "ui/inspector_control/network_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <functional>
#include <initializer_list>

#include "core/credential_mask.h"
#include "core/models/cue_devices.h"
#include "core/models/json_values.h"
#include "core/models/text_caps.h"
#include "core/settings.h"
#include "devices/http_presets.h"
#include "devices/mqtt_engine.h"
#include "devices/tcp_udp_engine.h"
#include "i18n/i18n.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/page_kit.h"
#include "ui/inspector_control/device_page.h"
#include "ui/inspector_control/device_report_poller.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

// The length is passed along because a view need not end with a null character.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string s(const QString& text) { return text.toStdString(); }

QString error_style() { return QStringLiteral("color: ") + q(c("red")) + QStringLiteral("; font-size: 11px;"); }
QString report_style() {
  return QStringLiteral("color: ") + q(c("text_dim")) + QStringLiteral("; font-family: monospace; font-size: 11px;");
}

QFormLayout* page_form(QGroupBox* group) {
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight);
  // Where a language's texts make a row too wide for the panel, its field goes under it.
  form->setRowWrapPolicy(QFormLayout::WrapLongRows);
  return form;
}

QLabel* report_label() {
  auto* label = new QLabel(QStringLiteral("-"));
  label->setWordWrap(true);
  label->setStyleSheet(report_style());
  return label;
}

// Hidden until there is an error to show. The object name lets the label be found among the page's
// widgets.
QLabel* error_label(const char* object_name) {
  auto* label = new QLabel;
  label->setObjectName(QLatin1String(object_name));
  label->setWordWrap(true);
  label->setStyleSheet(error_style());
  label->setVisible(false);
  return label;
}

// What a multi-line field gives the cue: within its bound in bytes, as it will be sent.
std::string within(const QString& text, std::size_t max_bytes) {
  // The bound counts UTF-8 bytes, not characters: ten times "é" takes twenty bytes. What goes
  // beyond it is cut off, not refused.
  const QByteArray bytes = text.toUtf8();
  return std::string(utf8_byte_prefix(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), max_bytes));
}

QPlainTextEdit* text_editor(const std::string& text, int height) {
  auto* edit = new QPlainTextEdit;
  edit->setPlainText(q(text));
  edit->setFixedHeight(height);
  return edit;
}

void name_after(InspectorPanel& panel, Cue& cue, const std::string& old_auto, const std::string& fresh) {
  // `old_auto` must be computed before the edit. A cue named "TCP desk:23" becomes "TCP desk:24"
  // when its port changes, while one the operator named "Intro" keeps its name.
  if (cue.name.empty() || cue.name == old_auto) set_automatic_name(cue, fresh, panel.identity().name_edit());
}

// Runs `changed` at each change the operator makes to `w`'s value.
void on_change(QObject* context, QWidget* w, const std::function<void()>& changed) {
  // The first matching widget type decides which signal is used; a widget of another type gets no
  // connection. These signals also fire when code changes the value, so such code blocks them or
  // relies on the panel's updating state.
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QObject::connect(combo, &QComboBox::currentIndexChanged, context, changed);
  } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
    QObject::connect(line, &QLineEdit::textChanged, context, changed);
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
    QObject::connect(text, &QPlainTextEdit::textChanged, context, changed);
  } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
    QObject::connect(spin, &QSpinBox::valueChanged, context, changed);
  } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w)) {
    QObject::connect(dspin, &QDoubleSpinBox::valueChanged, context, changed);
  } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
    QObject::connect(box, &QCheckBox::toggled, context, changed);
  }
}

// A page's handlers, bound to its cue; a child of the page's group, so it goes with it.
class NetworkPage : public QObject {
 protected:
  NetworkPage(InspectorPanel& panel, CuePtr cue) : panel_(panel), cue_(std::move(cue)) {}

  // A widget the panel keeps under `name`: the cue's field it edits, or a name of the
  // page's own ("_report"). One that `saves` writes its field at each edit; the page
  // handles the others itself.
  struct Kept {
    // The handler made in keep() holds this view, not a copy, so the text must outlive the page;
    // the callers pass string literals.
    std::string_view name;
    QWidget* widget = nullptr;
    bool saves = true;
  };
  void keep(std::initializer_list<Kept> widgets) {
    for (const Kept& kept : widgets) {
      // Every widget is registered with the panel, but only those that save are connected here.
      // The starting values are already in place, so they mark nothing as touched.
      panel_.keep_page_widget(std::string(kept.name), kept.widget);
      if (kept.saves) on_change(this, kept.widget, [this, field = kept.name] { edited(field); });
    }
  }

  void edited(std::string_view field) {
    // Changes made while the panel fills its widgets are not the operator's and leave no mark.
    if (panel_.updating()) return;
    // Marked before saving, because write() looks at the marks. The mark stays after the save, so
    // later writes copy this field again from its widget.
    touched_.touch(field);
    save();
  }
  // Writes what the operator touched, through the open show's door.
  void save() {
    panel_.change([this] { write(); });
  }
  // Copies the touched widgets into the cue. Runs inside the panel's change, so an edit the panel
  // does not accept leaves the cue as it was.
  virtual void write() = 0;
  // Hands the page to its group, which deletes it in turn, starts the poller with the report label
  // and puts the group in the panel. Until this runs the page has no owner.
  void finish(QGroupBox* group, QLabel* report) {
    setParent(group);
    new DeviceReportPoller(cue_, report, this);
    panel_.type_layout()->addWidget(group);
  }

  InspectorPanel& panel_;
  CuePtr cue_;
  // Names of the fields edited since the page was built, not only those of the latest edit.
  TouchedFields touched_;
};

// ---- TCP/UDP ----

std::string tcp_udp_auto_name(const TcpUdpCue& cue) {
  // No host, no automatic name. Otherwise "tcp", "desk" and port 23 give "TCP desk:23".
  if (cue.host.empty()) return {};
  std::string protocol = cue.protocol;
  // The character goes through unsigned char because toupper is undefined for negative values.
  std::transform(protocol.begin(), protocol.end(), protocol.begin(), [](unsigned char ch) { return std::toupper(ch); });
  return protocol + " " + cue.host + ":" + std::to_string(cue.port);
}

QString refusal_text(const std::string& code) {
  if (code == "trop_long") {
    // The number is put in after translation, so each language can place it where its sentence
    // needs it.
    return i18n::tr("Message refusé : plus de {max} octets").replace(QStringLiteral("{max}"), QString::number(TAILLE_MAX));
  }
  if (code == "hex_caractere" || code == "hex_impair") {
    return i18n::tr("Message refusé : hexadécimal invalide (chiffres 0-9 et A-F, par paires, espaces permis)");
  }
  // Any other code still gets a message, only without a reason.
  return i18n::tr("Message refusé");
}

class TcpUdpPage : public NetworkPage {
 public:
  // The base is initialised first and copies the pointer; only then is it moved into tcp_. Both
  // point to the same cue.
  TcpUdpPage(InspectorPanel& panel, std::shared_ptr<TcpUdpCue> cue) : NetworkPage(panel, cue), tcp_(std::move(cue)) {}

  void build() {
    auto* group = new QGroupBox(QStringLiteral("TCP / UDP"));
    form_ = page_form(group);
    proto_ = new QComboBox;
    proto_->setAccessibleName(i18n::tr("Protocole"));
    proto_->addItem(QStringLiteral("TCP"), QStringLiteral("tcp"));
    proto_->addItem(QStringLiteral("UDP"), QStringLiteral("udp"));
    select_by_data(proto_, q(tcp_->protocol));
    form_->addRow(i18n::tr("Protocole :"), proto_);

    host_ = new QLineEdit(q(tcp_->host));
    host_->setMaxLength(int(MAX_HOST_CHARS));
    host_->setAccessibleName(i18n::tr("Hôte"));
    host_->setPlaceholderText(QStringLiteral("192.168.1.50"));
    form_->addRow(i18n::tr("Hôte :"), host_);

    port_ = new DragSpinBox;
    port_->setAccessibleName(i18n::tr("Port"));
    port_->setRange(PORT_MIN, PORT_MAX);
    port_->setValue(tcp_->port);
    form_->addRow(i18n::tr("Port :"), port_);

    format_ = new QComboBox;
    format_->setAccessibleName(i18n::tr("Format du message"));
    format_->addItem(i18n::tr("Texte (UTF-8)"), QStringLiteral("text"));
    format_->addItem(i18n::tr("Hexadécimal"), QStringLiteral("hex"));
    select_by_data(format_, q(tcp_->message_format));
    form_->addRow(i18n::tr("Format :"), format_);

    message_ = text_editor(tcp_->message, 80);
    message_->setAccessibleName(i18n::tr("Message"));
    form_->addRow(i18n::tr("Message :"), message_);

    ending_ = new QComboBox;
    ending_->setAccessibleName(i18n::tr("Fin de ligne ajoutée"));
    ending_->addItem(i18n::tr("Aucune (message seul)"), QStringLiteral("none"));
    ending_->addItem(QStringLiteral("CR"), QStringLiteral("cr"));
    ending_->addItem(QStringLiteral("LF"), QStringLiteral("lf"));
    ending_->addItem(QStringLiteral("CR+LF"), QStringLiteral("crlf"));
    select_by_data(ending_, q(tcp_->line_ending));
    form_->addRow(i18n::tr("Fin de ligne :"), ending_);

    timeout_ = new DragDoubleSpinBox;
    timeout_->setAccessibleName(i18n::tr("Délai de connexion"));
    timeout_->setRange(DELAI_MIN, DELAI_MAX);
    timeout_->setSingleStep(0.5);
    timeout_->setSuffix(QStringLiteral(" s"));
    timeout_->setValue(borner_delai(Json(tcp_->timeout)));
    form_->addRow(i18n::tr("Délai de connexion :"), timeout_);

    error_ = error_label("tcp_udp_erreur");
    form_->addRow(QString(), error_);
    auto* report = report_label();
    form_->addRow(i18n::tr("Dernier envoi :"), report);

    // The protocol and the format are kept without saving, since their handlers below do more than
    // mark a field; saving here too would write each change twice.
    keep({{"protocol", proto_, false},
          {"host", host_},
          {"port", port_},
          {"message_format", format_, false},
          {"message", message_},
          {"line_ending", ending_},
          {"timeout", timeout_},
          {"_tcp_udp_error", error_, false},
          {"_report", report, false}});
    finish(group, report);
    // Sets the row's first state from the stored protocol without marking an edit.
    show_timeout_row();

    connect(proto_, &QComboBox::currentIndexChanged, this, [this] {
      show_timeout_row();
      edited("protocol");
    });
    connect(format_, &QComboBox::currentIndexChanged, this, [this] {
      // Raised only around this save, so check_message can tell a refusal caused by the new format
      // from one caused by the text.
      format_changed_ = true;
      edited("message_format");
      format_changed_ = false;
    });
  }

 private:
  // Hides the field together with its label. The delay bounds the making of a connection, which
  // UDP does not have.
  void show_timeout_row() { form_->setRowVisible(timeout_, proto_->currentData().toString() == u"tcp"); }

  void write() override {
    TcpUdpCue& cue = *tcp_;
    // Taken before any field changes, else a name that followed the old host or port would look
    // like one typed by hand.
    const std::string old_auto = tcp_udp_auto_name(cue);
    if (touched_.touched("protocol")) {
      const std::string protocol = s(proto_->currentData().toString());
      cue.protocol = protocol.empty() ? "tcp" : protocol;
    }
    if (touched_.touched("host")) cue.host = s(host_->text().trimmed());
    if (touched_.touched("port")) cue.port = port_->value();
    if (touched_.touched("timeout")) cue.timeout = timeout_->value();
    // The three are checked together because they are valid only as a set: "4G" is fine as text
    // but refused as hexadecimal.
    if (touched_.touched("message") || touched_.touched("message_format") || touched_.touched("line_ending")) {
      check_message();
    }
    name_after(panel_, cue, old_auto, tcp_udp_auto_name(cue));
  }

  void check_message() {
    TcpUdpCue& cue = *tcp_;
    const std::string message = s(message_->toPlainText());
    std::string format = s(format_->currentData().toString());
    if (format.empty()) format = "text";
    std::string ending = s(ending_->currentData().toString());
    if (ending.empty()) ending = "none";
    try {
      // Built only to learn whether it is refused; the bytes are not used here.
      construire_octets(message, format, ending);
    } catch (const MessageRefuse& refused) {
      error_->setText(refusal_text(refused.code));
      error_->setVisible(true);
      // The list goes back to the format the cue keeps.
      if (format_changed_) {
        // Putting the list back is not an edit; unblocked, it would call the handler again from
        // within this write.
        const QSignalBlocker quiet(format_);
        select_by_data(format_, q(cue.message_format));
        // The list shows the cue's own format again, so there is no format edit left to write.
        touched_.forget("message_format");
      }
      // Nothing of the three is stored. The refused text stays in the editor under its error, for
      // the operator to correct.
      return;
    }
    error_->setVisible(false);
    // The mark of an earlier refused text is still set: "4G" typed under hexadecimal is stored
    // here as soon as the operator switches to text, together with the new format.
    if (touched_.touched("message")) cue.message = message;
    if (touched_.touched("message_format")) cue.message_format = format;
    if (touched_.touched("line_ending")) cue.line_ending = ending;
  }

  std::shared_ptr<TcpUdpCue> tcp_;
  QFormLayout* form_ = nullptr;
  QComboBox* proto_ = nullptr;
  QLineEdit* host_ = nullptr;
  DragSpinBox* port_ = nullptr;
  QComboBox* format_ = nullptr;
  QPlainTextEdit* message_ = nullptr;
  QComboBox* ending_ = nullptr;
  DragDoubleSpinBox* timeout_ = nullptr;
  QLabel* error_ = nullptr;
  // True only while a change of format is being saved.
  bool format_changed_ = false;
};

// ---- MQTT ----

std::string mqtt_auto_name(const std::string& topic) { return topic.empty() ? std::string() : "MQTT " + topic; }

// Why valider_sujet refused a topic, in the interface's words.
QString topic_refusal(const std::string& topic) {
  // Finds the reason by examining the topic again, in a fixed order: the wildcards, which MQTT
  // keeps for subscriptions, then a null character. What is left is taken to be the length.
  if (topic.find_first_of("+#") != std::string::npos) {
    return i18n::tr("Sujet refusé : ni + ni # dans un sujet de publication");
  }
  if (topic.find('\0') != std::string::npos) return i18n::tr("Sujet refusé : caractère nul");
  return i18n::tr("Sujet refusé : plus de {max} octets").replace(QStringLiteral("{max}"),
                                                                 QString::number(TAILLE_MAX_SUJET));
}

class MqttPage : public NetworkPage {
 public:
  MqttPage(InspectorPanel& panel, std::shared_ptr<MqttCue> cue) : NetworkPage(panel, cue), mqtt_(std::move(cue)) {}

  void build() {
    auto* group = new QGroupBox(QStringLiteral("MQTT"));
    auto* form = page_form(group);
    broker_ = new QComboBox;
    broker_->setAccessibleName(i18n::tr("Serveur MQTT"));
    broker_->addItem(i18n::tr("(aucun)"), QString());
    for (const DeviceSlot& b : mqtt_broker_slots()) broker_->addItem(slot_text(b), q(b.id));
    // A broker this machine does not offer stays the cue's, shown as an item of its own.
    select_keeping_value(broker_, q(mqtt_->mqtt_broker_id));
    form->addRow(i18n::tr("Serveur MQTT :"), broker_);

    topic_ = new QLineEdit(q(mqtt_->topic));
    topic_->setAccessibleName(i18n::tr("Sujet"));
    topic_->setPlaceholderText(QStringLiteral("theatre/salle1/scene"));
    form->addRow(i18n::tr("Sujet :"), topic_);

    message_ = text_editor(mqtt_->message, 80);
    message_->setAccessibleName(i18n::tr("Message"));
    form->addRow(i18n::tr("Message :"), message_);

    qos_ = new QComboBox;
    qos_->setAccessibleName(QStringLiteral("QoS"));
    qos_->addItem(i18n::tr("0 : au plus une fois"), 0);
    qos_->addItem(i18n::tr("1 : au moins une fois (accusé de réception)"), 1);
    // findData gives -1 for a level the list lacks, and the first item shows instead; the cue
    // keeps its own level until this list is edited.
    qos_->setCurrentIndex(std::max(0, qos_->findData(mqtt_->qos)));
    form->addRow(i18n::tr("QoS :"), qos_);

    retain_ = new QCheckBox(i18n::tr("Conserver sur le serveur (retain)"));
    retain_->setChecked(mqtt_->retain);
    form->addRow(QString(), retain_);

    error_ = error_label("mqtt_erreur");
    form->addRow(QString(), error_);
    auto* report = report_label();
    form->addRow(i18n::tr("Dernier envoi :"), report);

    keep({{"mqtt_broker_id", broker_},
          {"topic", topic_},
          {"message", message_},
          {"qos", qos_},
          {"retain", retain_},
          {"_mqtt_error", error_, false},
          {"_report", report, false}});
    finish(group, report);
  }

 private:
  void write() override {
    MqttCue& cue = *mqtt_;
    const std::string old_auto = mqtt_auto_name(cue.topic);
    if (touched_.touched("mqtt_broker_id")) cue.mqtt_broker_id = s(broker_->currentData().toString());
    // Without a current item there is no data, and the level falls back to 0.
    if (touched_.touched("qos")) cue.qos = qos_->currentData().isValid() ? qos_->currentData().toInt() : 0;
    if (touched_.touched("retain")) cue.retain = retain_->isChecked();
    // Collected rather than shown one by one, so that a bad topic and a message that is too long
    // can both be reported, one per line.
    QStringList errors;
    if (touched_.touched("topic")) {
      const std::string topic = s(topic_->text().trimmed());
      if (topic.empty()) {
        // An empty topic is stored without validation, so the field can be cleared.
        cue.topic.clear();
      } else {
        try {
          // Stores what the check returns. When it throws, the assignment does not happen and the
          // cue keeps its last accepted topic.
          cue.topic = valider_sujet(topic);
        } catch (const MqttErreur&) {
          errors << topic_refusal(topic);
        }
      }
    }
    if (touched_.touched("message")) {
      const std::string message = s(message_->toPlainText());
      // Compared after conversion to UTF-8, so accented letters count for more than one byte.
      // Unlike the HTTP body, a message that is too long is refused whole, not cut.
      if (message.size() > TAILLE_MAX_MESSAGE) {
        errors << i18n::tr("Message refusé : plus de {max} octets")
                      .replace(QStringLiteral("{max}"), QString::number(TAILLE_MAX_MESSAGE));
      } else {
        cue.message = message;
      }
    }
    // Rebuilt at each write. Because marks persist, a refused topic is checked again and stays
    // reported while the operator edits another field; the label hides once nothing is refused.
    error_->setText(errors.join(u'\n'));
    error_->setVisible(!errors.isEmpty());
    // Uses the topic the cue holds, so a refused one does not rename it.
    name_after(panel_, cue, old_auto, mqtt_auto_name(cue.topic));
  }

  std::shared_ptr<MqttCue> mqtt_;
  QComboBox* broker_ = nullptr;
  QLineEdit* topic_ = nullptr;
  QPlainTextEdit* message_ = nullptr;
  QComboBox* qos_ = nullptr;
  QCheckBox* retain_ = nullptr;
  QLabel* error_ = nullptr;
};

// ---- HTTP ----

const QStringList& http_methods() {
  // The method list on the page is filled from this one in the same order, so an index here is an
  // index there.
  static const QStringList methods{"GET", "POST", "PUT", "PATCH", "DELETE"};
  return methods;
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return out;
}

using Headers = std::vector<HttpHeader>;

// The address and header fields may show masks in place of secrets, so their text alone is not
// what the cue should store. The page keeps the real address in url_real_ and the real header
// values in shown_headers_, and write() works from those.
class HttpPage : public NetworkPage {
 public:
  HttpPage(InspectorPanel& panel, std::shared_ptr<HttpCue> cue) : NetworkPage(panel, cue), http_(std::move(cue)) {}

  void build() {
    auto* group = new QGroupBox(QStringLiteral("HTTP"));
    auto* form = page_form(group);
    // The product and action lists only help to fill the other fields; the choice itself is not
    // stored in the cue.
    product_ = fit_to_row(new QComboBox);
    product_->addItem(i18n::tr("Produit (facultatif)..."), QString());
    for (const HttpPresetService& service : HTTP_TEMPLATES()) product_->addItem(q(service.label), q(service.key));
    form->addRow(i18n::tr("Produit :"), product_);
    action_ = fit_to_row(new QComboBox);
    action_->addItem(i18n::tr("Action..."), QString());
    form->addRow(i18n::tr("Action :"), action_);

    method_ = new QComboBox;
    method_->addItems(http_methods());
    // An empty method shows as GET, and so does one missing from the list, whose index of -1 is
    // raised to 0.
    method_->setCurrentIndex(std::max(0, static_cast<int>(http_methods().indexOf(
                                             http_->method.empty() ? QStringLiteral("GET") : q(http_->method)))));
    form->addRow(i18n::tr("Méthode :"), method_);

    url_ = new QLineEdit;
    url_->setMaxLength(int(MAX_URL_CHARS));
    url_->setPlaceholderText(QStringLiteral("http://192.168.1.20:8088/api/?Function=Cut&Input=1"));
    // Set before show_url, which derives the displayed text from it.
    url_real_ = q(http_->url);
    show_url();
    // The filter sees the field gain and lose focus, which is when the address switches between
    // real and masked.
    url_->installEventFilter(this);
    form->addRow(i18n::tr("URL :"), url_);

    auto* headers_box = new QWidget;
    auto* headers_layout = new QVBoxLayout(headers_box);
    headers_layout->setContentsMargins(0, 0, 0, 0);
    headers_ = new QPlainTextEdit;
    headers_->setPlaceholderText(i18n::tr("Une par ligne : Clé: Valeur\nex. Authorization: Bearer xxxxx"));
    headers_->setFixedHeight(70);
    show_headers(http_->headers);
    headers_->installEventFilter(this);
    reveal_ = new QCheckBox(i18n::tr("Afficher les valeurs secrètes"));
    auto* hint = new QLabel(i18n::tr("Les en-têtes sont enregistrés en clair dans le fichier du spectacle."));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: ") + q(c("text_dim")) + QStringLiteral("; font-size: 11px;"));
    headers_layout->addWidget(headers_);
    headers_layout->addWidget(reveal_);
    headers_layout->addWidget(hint);
    form->addRow(i18n::tr("Headers :"), headers_box);

    body_ = text_editor(http_->body, 90);
    body_->setPlaceholderText(QStringLiteral(R"({"on": true, "bri": 255})"));
    form->addRow(i18n::tr("Body :"), body_);

    timeout_ = new DragDoubleSpinBox;
    timeout_->setRange(0.5, 60.0);
    timeout_->setSingleStep(0.5);
    timeout_->setSuffix(QStringLiteral(" s"));
    // A stored zero or negative delay shows as 5 seconds; the cue changes only if the operator
    // edits the field. The retry delay below works the same way.
    timeout_->setValue(http_->timeout > 0.0 ? http_->timeout : 5.0);
    form->addRow(i18n::tr("Timeout :"), timeout_);

    auto* retry_row = new QHBoxLayout;
    retry_row->setContentsMargins(0, 0, 0, 0);
    retry_ = new QCheckBox(i18n::tr("Réessayer automatiquement après"));
    retry_->setChecked(http_->retry_enabled);
    retry_delay_ = new DragDoubleSpinBox;
    retry_delay_->setRange(1.0, 300.0);
    retry_delay_->setSingleStep(1.0);
    retry_delay_->setSuffix(QStringLiteral(" s"));
    retry_delay_->setValue(http_->retry_delay > 0.0 ? http_->retry_delay : 5.0);
    retry_delay_->setEnabled(http_->retry_enabled);
    retry_row->addWidget(retry_);
    retry_row->addWidget(retry_delay_);
    form->addRow(QString(), retry_row);

    auto* report = report_label();
    form->addRow(i18n::tr("Dernière réponse :"), report);

    // The address and the retry box are kept without saving because their handlers below have a
    // step to do first.
    keep({{"_http_product", product_, false},
          {"_http_action", action_, false},
          {"method", method_},
          {"url", url_, false},
          {"headers", headers_},
          {"_http_reveal", reveal_, false},
          {"_http_hint", hint, false},
          {"body", body_},
          {"timeout", timeout_},
          {"retry_enabled", retry_, false},
          {"retry_delay", retry_delay_},
          {"_report", report, false}});
    finish(group, report);

    connect(url_, &QLineEdit::textChanged, this, [this](const QString& text) {
      // Updated before the save, as write() reads this value and not the field. Only typed text
      // arrives here: show_url blocks the signal when it puts in a mask.
      url_real_ = text;
      edited("url");
    });
    connect(retry_, &QCheckBox::toggled, this, [this](bool on) {
      // The delay can be edited only while retrying is on; its value is kept when retrying is
      // turned off.
      retry_delay_->setEnabled(on);
      edited("retry_enabled");
    });
    // Choosing a product only lists its actions; the request fields change when an action is
    // chosen.
    connect(product_, &QComboBox::currentIndexChanged, this, [this] { refresh_actions(); });
    connect(action_, &QComboBox::currentIndexChanged, this, [this] { apply_template(); });
    // Showing the secrets is no edit.
    connect(reveal_, &QCheckBox::toggled, this, [this] { show_headers(headers_now()); });
  }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == url_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
      // Set before show_url, which uses it to choose between the real and the masked text.
      url_editing_ = event->type() == QEvent::FocusIn;
      show_url();
    }
    // A value typed in shows while it is being typed only, as the address's password.
    if (watched == headers_ && event->type() == QEvent::FocusOut) show_headers(headers_now());
    // The event is passed on, so the field still handles its own focus change.
    return QObject::eventFilter(watched, event);
  }

  // The real address while the field is being edited, its password masked otherwise.
  void show_url() {
    const QString shown = url_editing_ ? url_real_ : url_with_masked_password(url_real_);
    // Setting the same text again would still move the cursor to the end and clear the undo
    // history.
    if (url_->text() == shown) return;
    // Without this, the masked text would reach the textChanged handler, become url_real_ and be
    // saved over the password.
    const QSignalBlocker quiet(url_);
    url_->setText(shown);
  }

  // Once the operator has edited the headers, the cue holds the latest ones with their masks
  // resolved; before that, the last pairs shown are the right ones.
  Headers headers_now() const { return touched_.touched("headers") ? http_->headers : shown_headers_; }

  // Shows `pairs`, the values of credentials masked unless the operator reveals them;
  // a masked value left as it is reads back as the value it hides.
  void show_headers(const Headers& pairs) {
    // Kept with their real values, in the order shown, for unmasked() to look up.
    shown_headers_ = pairs;
    QStringList lines;
    for (const auto& [name, value] : pairs) {
      // The null test is needed because build() shows the headers before it creates the box. Only
      // credential values are masked; other headers read as they are.
      const bool masked = !(reveal_ && reveal_->isChecked()) && is_credential_header(name);
      lines << q(name) + QStringLiteral(": ") + (masked ? q(SECRET_MASK) : q(value));
    }
    // Rewriting the text is no edit; unblocked, it would mark the headers as touched and save
    // them.
    const QSignalBlocker quiet(headers_);
    headers_->setPlainText(lines.join(u'\n'));
  }

  // Puts the real value back where a credential still shows its mask. shown_headers_ does not
  // change while the operator types, so each keystroke resolves its masks from the same pairs.
  Headers unmasked(Headers pairs) const {
    // Each shown pair serves once, so two masked lines of the same name get their two values in
    // order, not the first one twice.
    std::vector<bool> used(shown_headers_.size(), false);
    for (auto& [name, value] : pairs) {
      // A newly typed value, or any value of an ordinary header, is kept as it stands.
      if (value != SECRET_MASK || !is_credential_header(name)) continue;
      for (std::size_t i = 0; i < shown_headers_.size(); ++i) {
        // Header names are compared without regard to case, as HTTP does, so retyping a name in
        // capitals keeps its value.
        if (!used[i] && lower(shown_headers_[i].first) == lower(name)) {
          used[i] = true;
          value = shown_headers_[i].second;
          break;
        }
      }
    }
    return pairs;
  }

  // No address, no name. The password is masked here too, since the cue's name is shown in plain
  // view.
  static std::string auto_name(const HttpCue& cue) {
    if (cue.url.empty()) return {};
    return cue.method + " " + s(url_with_masked_password(q(cue.url)));
  }

  void write() override {
    HttpCue& cue = *http_;
    const std::string old_auto = auto_name(cue);
    if (touched_.touched("method")) cue.method = s(method_->currentText());
    if (touched_.touched("url")) cue.url = s(url_real_.trimmed());
    // Parsed from the editor and then unmasked; without the second step the mask itself would be
    // stored as the credential.
    if (touched_.touched("headers")) cue.headers = unmasked(_parse_headers(headers_->toPlainText()));
    // A body over the limit is cut to it without an error, while the editor keeps the full text.
    if (touched_.touched("body")) cue.body = within(body_->toPlainText(), MAX_MESSAGE_BYTES);
    if (touched_.touched("timeout")) cue.timeout = timeout_->value();
    if (touched_.touched("retry_enabled")) cue.retry_enabled = retry_->isChecked();
    if (touched_.touched("retry_delay")) cue.retry_delay = retry_delay_->value();
    name_after(panel_, cue, old_auto, auto_name(cue));
  }

  void refresh_actions() {
    const QSignalBlocker quiet(action_);
    action_->clear();
    // The first entry has an empty key, so after a change of product no action is chosen and no
    // field changes.
    action_->addItem(i18n::tr("Action..."), QString());
    const std::string key = s(product_->currentData().toString());
    if (key.empty()) return;
    for (const HttpPresetService& service : HTTP_TEMPLATES()) {
      if (service.key != key) continue;
      for (const HttpPresetAction& action : service.actions) action_->addItem(i18n::tr(action.label), q(action.key));
    }
  }

  void apply_template() {
    const std::string product = s(product_->currentData().toString());
    const std::string key = s(action_->currentData().toString());
    // Also ends the call that comes back when the action list is reset to its first entry further
    // down.
    if (product.empty() || key.empty()) return;
    const HttpPresetAction* preset = nullptr;
    for (const HttpPresetService& service : HTTP_TEMPLATES())
      if (service.key == product)
        for (const HttpPresetAction& action : service.actions)
          if (action.key == key) preset = &action;
    if (!preset) return;
    method_->setCurrentIndex(std::max(0, static_cast<int>(http_methods().indexOf(q(preset->method)))));
    url_real_ = q(preset->url);
    show_url();
    // show_url changes the field with its signal blocked, so the edit has to be declared by hand.
    edited("url");
    Headers pairs;
    for (const auto& [name, value] : preset->headers) pairs.emplace_back(name, value);
    show_headers(pairs);
    // show_headers is silent too, hence the mark. It comes after the new pairs are shown: a write
    // in between would find nothing half-replaced to store, and those that follow read the
    // preset's headers.
    touched_.touch("headers");
    body_->setPlainText(q(preset->body));
    // Back to the prompt, so that the same action can be chosen again; an unchanged index would
    // not signal.
    action_->setCurrentIndex(0);
    // Saves once more at the end. The method list signals only if its index moved, so without this
    // call a preset with the same method would leave that field unmarked.
    edited("method");
  }

  std::shared_ptr<HttpCue> http_;
  QComboBox* product_ = nullptr;
  QComboBox* action_ = nullptr;
  QComboBox* method_ = nullptr;
  QLineEdit* url_ = nullptr;
  // The address without its mask, whether or not the field has the focus.
  QString url_real_;
  bool url_editing_ = false;
  QPlainTextEdit* headers_ = nullptr;
  QCheckBox* reveal_ = nullptr;
  // The pairs last put in the editor, with real values; the reference for resolving masks.
  Headers shown_headers_;
  QPlainTextEdit* body_ = nullptr;
  DragDoubleSpinBox* timeout_ = nullptr;
  QCheckBox* retry_ = nullptr;
  DragDoubleSpinBox* retry_delay_ = nullptr;
};

}  // namespace

std::vector<std::pair<std::string, std::string>> _parse_headers(const QString& text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  // The two-character ending comes first in the pattern, so that it counts as one break and not
  // two.
  for (const QString& raw : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
    const QString line = raw.trimmed();
    // Splits at the first colon only: "Time: 12:30" gives the name "Time" and the value "12:30".
    const qsizetype colon = line.indexOf(u':');
    // Blank lines and lines without a colon are skipped, so a name still being typed gives no
    // header yet.
    if (line.isEmpty() || colon < 0) continue;
    // Within what a cue holds: so many headers, each so long.
    if (pairs.size() == MAX_HEADERS) break;
    // Trimmed before it is cut, so blanks around the name or the value do not use up its
    // allowance.
    pairs.emplace_back(s(line.left(colon).trimmed().left(int(MAX_HEADER_CHARS))),
                       s(line.mid(colon + 1).trimmed().left(int(MAX_HEADER_CHARS))));
  }
  return pairs;
}

bool is_credential_header(std::string_view name) { return is_sensitive_header(name); }

// Masks only a password written before the host. For "u:p@h/x" the host part ends at index 5, the
// "@" is at 3 and the colon at 1, so the result is "u:", the mask, then "@h/x". The rest of the
// address, its query included, is left as it is.
QString url_with_masked_password(const QString& url) {
  const qsizetype scheme = url.indexOf(QStringLiteral("://"));
  // An address typed without a scheme is searched from its beginning.
  const qsizetype start = scheme < 0 ? 0 : scheme + 3;
  qsizetype end = url.size();
  // The user and host part ends at the first of these, so an "@" further on, in a path or a query,
  // is not taken for the one before the host.
  for (const QChar stop : {u'/', u'?', u'#'}) {
    const qsizetype at = url.indexOf(stop, start);
    if (at >= 0) end = std::min(end, at);
  }
  // The last "@" of that part is the separator, so a password that itself holds an "@" is masked
  // whole.
  const qsizetype at = url.lastIndexOf(u'@', end - 1);
  if (at < start) return url;
  const qsizetype colon = url.indexOf(u':', start);
  // A colon after the "@" belongs to the port. A user without a password, or with an empty one,
  // leaves nothing to mask.
  if (colon < 0 || colon > at || colon + 1 == at) return url;
  return url.left(colon + 1) + q(SECRET_MASK) + url.mid(at);
}

// Builds nothing for a cue of another type. The page is not kept here: finish() gives it to its
// group. The two builders below work the same way.
void _build_tcp_udp_ui(InspectorPanel& panel, const CuePtr& cue) {
  if (auto tcp = std::dynamic_pointer_cast<TcpUdpCue>(cue)) (new TcpUdpPage(panel, std::move(tcp)))->build();
}
void _build_mqtt_ui(InspectorPanel& panel, const CuePtr& cue) {
  if (auto mqtt = std::dynamic_pointer_cast<MqttCue>(cue)) (new MqttPage(panel, std::move(mqtt)))->build();
}
void _build_http_ui(InspectorPanel& panel, const CuePtr& cue) {
  if (auto http = std::dynamic_pointer_cast<HttpCue>(cue)) (new HttpPage(panel, std::move(http)))->build();
}

// Ties each device cue type to the function that builds its page; a new type needs its own line
// here.
void register_device_pages() {
  InspectorPanel::register_page(CueType::PJLINK, &_build_pjlink_ui);
  InspectorPanel::register_page(CueType::VISCA, &_build_visca_ui);
  InspectorPanel::register_page(CueType::ONVIF, &_build_onvif_ui);
  InspectorPanel::register_page(CueType::TCP_UDP, &_build_tcp_udp_ui);
  InspectorPanel::register_page(CueType::MQTT, &_build_mqtt_ui);
  InspectorPanel::register_page(CueType::HTTP, &_build_http_ui);
}

}  // namespace tvx::ui
