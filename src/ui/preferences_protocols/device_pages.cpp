/*
 * Describes five lists of patched devices as data and shows each one in the same kind of table
 * page. A kind function gives the columns and the callbacks that count, read and write the
 * settings' records; a SlotPage hands them to a SlotTable and passes the dialog's calls on to it.
 * The PJLink page adds a status query per row: the click reads the row on the GUI thread, a small
 * group of threads asks the projectors, and each answer is posted back to the GUI thread, where it
 * is matched by slot id and window generation.
 */
#include "ui/preferences_protocols/device_pages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>

#include <nlohmann/json.hpp>

#include "core/logging.h"
#include "core/owned_thread.h"
#include "core/settings.h"
#include "devices/pjlink_engine.h"
#include "i18n/i18n.h"
#include "platform/network_interfaces.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/prompts.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {
namespace {

// One replaceable function for the whole process, made on first use. It starts empty, which
// offered_interfaces() takes as "ask the platform".
InterfaceLister& lister() {
  static InterfaceLister instance;
  return instance;
}

std::string ss(const QVariant& value) { return value.toString().toStdString(); }

QString palette(std::string_view key) {
  const std::string_view colour = c(key);
  return QString::fromUtf8(colour.data(), static_cast<int>(colour.size()));
}

// The prefix is joined to the number as it stands, so it must carry its own space: "VP" with 3
// gives "VP3", "Caméra " with 3 gives "Caméra 3".
std::function<QString(int)> numbered(QString prefix) {
  return [prefix](int n) { return prefix + QString::number(n); };
}

SlotColumn text(std::string key, QString header, int width, QString placeholder = {}, bool trim = true) {
  SlotColumn column =
      slot_column(std::move(key), std::move(header), SlotColumn::Kind::Text, width, std::move(placeholder));
  column.trim = trim;
  return column;
}

SlotColumn secret(std::string key, QString header, int width, QString placeholder) {
  return slot_column(std::move(key), std::move(header), SlotColumn::Kind::Secret, width, std::move(placeholder));
}

// The maximum defaults to the highest port number; a column that is not a port passes its own, as
// the camera address does with 7.
SlotColumn spin(std::string key, QString header, int width, int zero_shows, int maximum = 65535) {
  SlotColumn column = slot_column(std::move(key), std::move(header), SlotColumn::Kind::Spin, width);
  column.zero_shows = zero_shows;
  column.maximum = maximum;
  return column;
}

// "Automatique (défaut)" then the machine's interfaces.
SlotColumn source_interface(int width) {
  SlotColumn column = slot_column("iface", i18n::tr("Interface source"), SlotColumn::Kind::Choice, width);
  column.keep_unavailable = true;
  column.choices.push_back({i18n::tr("Automatique (défaut)"), QString()});
  // The interfaces are read once, when the column is made: a lister set later does not change the
  // choices already collected. The text shown is also the value stored, whereas the automatic
  // choice stores an empty string.
  for (const std::string& address : offered_interfaces()) column.choices.push_back({qs(address), qs(address)});
  return column;
}

// Gives the shared record itself, so the write callbacks change the settings through the pointer
// without putting anything back in the list.
template <class R>
std::shared_ptr<R> slot_of(const RecordList<R>& list, int slot) {
  return list.at(static_cast<size_t>(slot));
}

}  // namespace

// An empty replacement brings back the platform's own list. Set it before the pages are built,
// since their columns collect the choices at that time.
void set_interface_lister(InterfaceLister replacement) { lister() = std::move(replacement); }

std::vector<std::string> offered_interfaces() {
  return lister() ? lister()() : platform::local_ipv4_addresses();
}

// As in each kind below, the column keys tie the columns to the read and write callbacks: a key
// renamed in one place must be renamed in all three, or at() will not find it.
SlotKind midi_tcp_kind() {
  SlotKind kind;
  kind.intro = i18n::tr(
      "Consoles MIDI pilotables sur TCP : Allen & Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage via RCP), "
      "DiGiCo. Une cue MIDI peut cibler l'un de ces patches, ou saisir une IP et un port en direct.");
  kind.columns = {text("name", i18n::tr("Nom"), 180, i18n::tr("ex : SQ scène")),
                  text("dest", i18n::tr("Destination"), 140, "192.168.1.50"), spin("port", i18n::tr("Port"), 95, 51325)};
  kind.stretch_column = 2;
  // The number of slots is that of the records present. None of the callbacks adds or removes one,
  // so a slot is valid only below this count.
  kind.count = [](const Settings& s) { return static_cast<int>(s.midi_tcp_patches.size()); };
  kind.read = [](const Settings& s, int slot) {
    const auto p = slot_of(s.midi_tcp_patches, slot);
    return SlotValues{{"name", qs(p->name)}, {"dest", qs(p->destination)}, {"port", p->port}};
  };
  kind.write = [](Settings& s, int slot, const SlotValues& v) {
    const auto p = slot_of(s.midi_tcp_patches, slot);
    p->name = ss(v.at("name"));
    p->destination = ss(v.at("dest"));
    p->port = v.at("port").toInt();
  };
  return kind;
}

// The two cell makers come from the page, because their widgets act on it. Their columns, "status"
// and "query", hold no setting and so do not appear in read and write; PjlinkPage finds the cells
// again by these keys.
SlotKind pjlink_kind(std::function<QWidget*(int)> status_cell, std::function<QWidget*(int)> query_cell) {
  SlotKind kind;
  kind.intro = i18n::tr("Vidéoprojecteurs PJLink patchés. Une cue PJLink choisit l'un d'entre eux et une commande.");
  SlotColumn name = text("name", i18n::tr("Nom"), 100);
  name.empty_default = numbered("VP");
  SlotColumn status = slot_column("status", i18n::tr("Dernière interrogation"), SlotColumn::Kind::Cell, 150);
  status.make_cell = std::move(status_cell);
  SlotColumn button = slot_column("query", QString(), SlotColumn::Kind::Cell, 40);
  button.make_cell = std::move(query_cell);
  kind.columns = {name,
                  source_interface(150),
                  text("dest", i18n::tr("Destination"), 140, "192.168.1.50"),
                  spin("port", i18n::tr("Port"), 95, 4352),
                  secret("pass", i18n::tr("Mot de passe"), 100, i18n::tr("optionnel")),
                  status,
                  button};
  kind.stretch_column = 3;
  kind.count = [](const Settings& s) { return static_cast<int>(s.pjlink_targets.size()); };
  kind.read = [](const Settings& s, int slot) {
    const auto t = slot_of(s.pjlink_targets, slot);
    return SlotValues{{"name", qs(t->name)},        {"iface", qs(t->interface)}, {"dest", qs(t->destination)},
                      {"port", t->port},            {"pass", qs(t->password)}};
  };
  kind.write = [](Settings& s, int slot, const SlotValues& v) {
    const auto t = slot_of(s.pjlink_targets, slot);
    t->name = ss(v.at("name"));
    t->interface = ss(v.at("iface"));
    t->destination = ss(v.at("dest"));
    t->port = v.at("port").toInt();
    t->password = ss(v.at("pass"));
  };
  return kind;
}

SlotKind visca_kind() {
  SlotKind kind;
  kind.intro = i18n::tr(
      "Caméras PTZ patchées en VISCA-over-IP. Une cue VISCA choisit l'une d'entre elles et une commande "
      "(pan/tilt/zoom, presets).");
  SlotColumn name = text("name", i18n::tr("Nom"), 100);
  name.empty_default = numbered("Caméra ");
  // VISCA numbers its cameras from 1 to 7, hence the maximum of 7 instead of the port limit.
  SlotColumn address = spin("address", i18n::tr("Adresse caméra"), 95, 1, 7);
  kind.columns = {name, source_interface(150), text("dest", i18n::tr("Destination"), 140, "192.168.1.80"),
                  spin("port", i18n::tr("Port"), 95, 52381), address};
  kind.count = [](const Settings& s) { return static_cast<int>(s.visca_targets.size()); };
  kind.read = [](const Settings& s, int slot) {
    const auto t = slot_of(s.visca_targets, slot);
    return SlotValues{{"name", qs(t->name)},
                      {"iface", qs(t->interface)},
                      {"dest", qs(t->destination)},
                      {"port", t->port},
                      {"address", t->camera_address}};
  };
  kind.write = [](Settings& s, int slot, const SlotValues& v) {
    const auto t = slot_of(s.visca_targets, slot);
    t->name = ss(v.at("name"));
    t->interface = ss(v.at("iface"));
    t->destination = ss(v.at("dest"));
    t->port = v.at("port").toInt();
    t->camera_address = v.at("address").toInt();
  };
  return kind;
}

SlotKind onvif_kind() {
  SlotKind kind;
  kind.intro = i18n::tr(
      "Caméras PTZ patchées via le service ONVIF (SOAP/WS-Security). Une cue ONVIF choisit l'une d'entre elles "
      "et une commande.");
  SlotColumn name = text("name", i18n::tr("Nom"), 100);
  name.empty_default = numbered("Caméra ONVIF ");
  // Here and for the service path, the placeholder and empty_default carry the same text, so the
  // hint in an empty field agrees with the default. Change both together.
  SlotColumn profile = text("profile", i18n::tr("Profil"), 90, "Profile_1");
  profile.empty_default = [](int) { return QStringLiteral("Profile_1"); };
  SlotColumn path = text("path", i18n::tr("Chemin service"), 100, "/onvif/device_service");
  path.empty_default = [](int) { return QStringLiteral("/onvif/device_service"); };
  kind.columns = {name,
                  text("dest", i18n::tr("Destination"), 140, "192.168.1.90"),
                  spin("port", i18n::tr("Port"), 95, 80),
                  text("user", i18n::tr("Utilisateur"), 100),
                  secret("pass", i18n::tr("Mot de passe"), 100, i18n::tr("optionnel")),
                  profile,
                  path};
  kind.count = [](const Settings& s) { return static_cast<int>(s.onvif_targets.size()); };
  kind.read = [](const Settings& s, int slot) {
    const auto t = slot_of(s.onvif_targets, slot);
    return SlotValues{{"name", qs(t->name)},     {"dest", qs(t->destination)},      {"port", t->port},
                      {"user", qs(t->username)}, {"pass", qs(t->password)},         {"profile", qs(t->profile_token)},
                      {"path", qs(t->service_path)}};
  };
  kind.write = [](Settings& s, int slot, const SlotValues& v) {
    const auto t = slot_of(s.onvif_targets, slot);
    t->name = ss(v.at("name"));
    t->destination = ss(v.at("dest"));
    t->port = v.at("port").toInt();
    t->username = ss(v.at("user"));
    t->password = ss(v.at("pass"));
    t->profile_token = ss(v.at("profile"));
    t->service_path = ss(v.at("path"));
  };
  return kind;
}

SlotKind mqtt_kind() {
  SlotKind kind;
  kind.intro = i18n::tr(
      "Serveurs MQTT (brokers). Une cue MQTT choisit l'un d'entre eux et publie un message sur un sujet. "
      "Identifiant et mot de passe restent sur ce poste.");
  SlotColumn name = text("name", i18n::tr("Nom"), 120);
  name.empty_default = numbered("Serveur MQTT ");
  // The one tick column of these kinds: its value travels as a boolean, so write takes it with
  // toBool() and not as text.
  SlotColumn tls = slot_column("tls", "TLS", SlotColumn::Kind::Check, 50);
  kind.columns = {name,
                  text("host", i18n::tr("Hôte"), 150, "192.168.1.20"),
                  spin("port", i18n::tr("Port"), 95, 1883),
                  tls,
                  text("user", i18n::tr("Utilisateur"), 110, i18n::tr("optionnel")),
                  secret("pass", i18n::tr("Mot de passe"), 110, i18n::tr("optionnel"))};
  kind.count = [](const Settings& s) { return static_cast<int>(s.mqtt_brokers.size()); };
  kind.read = [](const Settings& s, int slot) {
    const auto b = slot_of(s.mqtt_brokers, slot);
    return SlotValues{{"name", qs(b->name)}, {"host", qs(b->host)},     {"port", b->port},
                      {"tls", b->tls},       {"user", qs(b->username)}, {"pass", qs(b->password)}};
  };
  kind.write = [](Settings& s, int slot, const SlotValues& v) {
    const auto b = slot_of(s.mqtt_brokers, slot);
    b->name = ss(v.at("name"));
    b->host = ss(v.at("host"));
    b->port = v.at("port").toInt();
    b->tls = v.at("tls").toBool();
    b->username = ss(v.at("user"));
    b->password = ss(v.at("pass"));
  };
  return kind;
}

// For a kind that needs nothing from a derived page: the table exists as soon as the constructor
// ends.
SlotPage::SlotPage(PreferencesContext& context, QString title, ApplyStep step, SlotKind kind, bool reloads)
    : context_(context), title_(std::move(title)), step_(step), reloads_(reloads) {
  build(std::move(kind));
}

// For a derived page whose kind calls back into it. table_ and wrapper_ stay null until that page
// calls build() from its own constructor body, when its members exist; no other method may be
// called before that.
SlotPage::SlotPage(PreferencesContext& context, QString title, ApplyStep step)
    : context_(context), title_(std::move(title)), step_(step), reloads_(true) {}

// The table must come first: the scrollable wrapper is made around the table's page.
void SlotPage::build(SlotKind kind) {
  table_ = std::make_unique<SlotTable>(std::move(kind), context_.settings);
  wrapper_ = SettingsDialog::_scrollable(table_->page());
}

QWidget* SlotPage::widget() { return wrapper_; }

void SlotPage::reload() {
  // A page made with reloads false keeps its rows as they are, on reload as on refresh.
  if (reloads_) table_->populate();
}

void SlotPage::refresh() {
  // Unlike reload(), which fills the table afresh, this passes the dialog's record of peer changes
  // and the tab's title to the table.
  if (reloads_) table_->follow_settings(&context_.dialog.peer_changes(), title_);
}

std::vector<PreferencesPage::Commit> SlotPage::commits() {
  // The write to the settings waits until the dialog runs this step; step_ tells it which step of
  // the apply the write belongs to.
  return {{step_, [this] { table_->commit(); }}};
}

QString pjlink_status_text(const Json& r) {
  // A missing key or a value that is not a string gives the replacement text, so a partial answer
  // still makes a full report. contains() must come first: reading an absent key of a const JSON
  // object with [] is undefined.
  const auto field = [&r](const char* key, const char* none = "-") {
    return r.contains(key) && r[key].is_string() ? qs(r[key].get<std::string>()) : QString(none);
  };
  const auto line = [](const char* label, const QString& value) { return i18n::tr(label) + " : " + value; };
  QStringList lines{line("Nom", field("name")),
                    line("Fabricant", field("manufacturer")),
                    line("Modèle", field("model")),
                    line("Classe PJLink", field("pjlink_class", "?")),
                    line("Alimentation", i18n::tr(field("power").toStdString())),
                    line("Entrée active", field("input")),
                    line("Shutter/mute", i18n::tr(field("avmt").toStdString()))};
  QStringList lamps;
  if (r.contains("lamps") && r["lamps"].is_array()) {
    for (const auto& lamp : r["lamps"]) {
      // A lamp is a pair of strings, hours then state: ["1200", "on"] gives "1200h (" plus the
      // translated state and ")". Other shapes are skipped, and when no lamp is left the line is
      // omitted.
      if (!lamp.is_array() || lamp.size() != 2 || !lamp[0].is_string() || !lamp[1].is_string()) continue;
      lamps << qs(lamp[0].get<std::string>()) + "h (" + i18n::tr(lamp[1].get<std::string>()) + ")";
    }
  }
  if (!lamps.isEmpty()) lines << line("Lampe(s)", lamps.join(", "));
  // An absent or empty object gives no error line, while one whose entries are all "OK" gives
  // "aucune". With {"fan": "OK", "lamp": "Warning"} only the lamp is listed; a level that is not a
  // string counts as "?" and is listed too.
  if (r.contains("errors") && r["errors"].is_object() && !r["errors"].empty()) {
    QStringList errors;
    for (const auto& [label, level] : r["errors"].items()) {
      const std::string text = level.is_string() ? level.get<std::string>() : std::string("?");
      if (text != "OK") errors << i18n::tr(label) + " : " + i18n::tr(text);
    }
    lines << line("Erreurs", errors.isEmpty() ? i18n::tr("aucune") : errors.join(", "));
  }
  return lines.join('\n');
}

namespace {

// The projector status queries: at most four projectors asked at once, the others
// wait their turn, each on a thread of the group. Made on first use as a child of the
// application object, never with a page, so closing never waits on a projector that
// does not answer; the application's quit gives the queries under way STOP_WAIT_S.
class PjlinkQueries final : public QObject {
 public:
  static constexpr std::size_t AT_ONCE = 4;
  static constexpr double STOP_WAIT_S = 2.0;

  explicit PjlinkQueries(QCoreApplication* app) : QObject(app), state_(std::make_shared<State>()) {
    if (app) QObject::connect(app, &QCoreApplication::aboutToQuit, this, [this] { stop(); });
  }

  // GUI thread: `query` runs on a thread of the group, now or once one is free.
  void ask(std::function<void()> query) {
    {
      std::lock_guard lock(state_->mutex);
      // Queued before the count is tested, under one lock: a thread still counted must take this
      // lock again before it ends, so it will find the query. With five calls in a row, four start
      // a thread and the fifth waits for the first one free.
      state_->waiting.push_back(std::move(query));
      if (state_->running >= AT_ONCE) return;
      // The place is taken before the thread starts, so another call cannot count it as free.
      ++state_->running;
    }
    // The thread holds its own reference to the state, so the mutex and the queue live as long as
    // it does, even past this object.
    if (!threads_.start("pjlink", [state = state_](std::stop_token stop) { drain(*state, stop); })) {
      std::lock_guard lock(state_->mutex);  // quitting: nothing more is asked
      state_->waiting.clear();
      --state_->running;
    }
  }

  // Any thread: waits up to `wait_ms` until no query runs or waits.
  bool wait_done(int wait_ms) {
    std::unique_lock lock(state_->mutex);
    // Testing `running` is enough, because ask() queues a query and counts its thread under the
    // same lock. A negative wait becomes 0, a plain look at the present state; false means the
    // time ran out.
    return state_->idle.wait_for(lock, std::chrono::milliseconds(std::max(wait_ms, 0)),
                                 [this] { return state_->running == 0; });
  }

  // GUI thread: drops the queries waiting and joins those under way within the bound.
  void stop() {
    {
      // The queue is emptied first, so a thread that ends its query finds nothing more to take.
      // The lock is released before the join, since those threads need it to leave.
      std::lock_guard lock(state_->mutex);
      state_->waiting.clear();
    }
    if (const std::size_t left = threads_.stop_and_join(STOP_WAIT_S)) {
      spdlog::warn("[PJLink] {} interrogation(s) d'état toujours en cours à l'arrêt : laissée(s) finir seule(s)",
                   left);
    }
  }

 private:
  struct State {
    std::mutex mutex;  // guards what follows, never held while a projector is asked
    std::condition_variable idle;
    std::deque<std::function<void()>> waiting;
    std::size_t running = 0;  // threads taking queries from `waiting`
  };

  // A thread of the group: asks the waiting projectors one after another until none
  // waits or the group stops. Holds the shared state: the group may go first.
  static void drain(State& state, const std::stop_token& stop) {
    for (;;) {
      std::function<void()> query;
      {
        std::lock_guard lock(state.mutex);
        // The test and the decrement share one lock. Otherwise ask() could queue a query and count
        // on this thread just after it found the queue empty, and the query would wait for nobody.
        if (stop.stop_requested() || state.waiting.empty()) {
          --state.running;
          state.idle.notify_all();
          return;
        }
        query = std::move(state.waiting.front());
        state.waiting.pop_front();
      }
      // An exception stops here, so one failed query does not keep the thread from the next ones
      // or from giving its place back.
      try {
        query();
      } catch (const std::exception& e) {
        spdlog::warn("[PJLink] interrogation d'état : {}", e.what());
      }
    }
  }

  const std::shared_ptr<State> state_;
  // Last: its end leaves the queries under way to end alone.
  ThreadGroup threads_{"[PJLink] ", 0, "tvx-pjlink-ask"};
};

// The QPointer turns null when the application object deletes its child, so a later application
// object gets a new group instead of a dangling pointer.
PjlinkQueries& pjlink_queries() {
  static QPointer<PjlinkQueries> slot;
  if (!slot) slot = new PjlinkQueries(QCoreApplication::instance());
  return *slot;
}

}  // namespace

// build() is called in the body, not through the base constructor: the cell makers call this page,
// whose members must exist by then.
PjlinkPage::PjlinkPage(PreferencesContext& context) : SlotPage(context, "PJLink", ApplyStep::PJLinkTargets) {
  build(pjlink_kind([this](int row) { return make_status(row); }, [this](int row) { return make_button(row); }));
}

PjlinkPage::~PjlinkPage() = default;

// show_result() casts the cell itself to QLabel, so the label must be returned bare, not inside a
// holder.
QWidget* PjlinkPage::make_status(int) {
  auto* label = new QLabel("-");
  label->setStyleSheet("color:" + palette("text_sec") + "; font-size:11px;");
  return label;
}

// The button sits in a holder that centres it, so those who need it look it up with findChild() in
// the cell.
QWidget* PjlinkPage::make_button(int row) {
  auto* holder = new QWidget;
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* button = new QPushButton("?");
  button->setObjectName("pjlink_query");
  button->setToolTip(i18n::tr("Interroger"));
  button->setFixedSize(26, 26);
  layout->addWidget(button, 0, Qt::AlignCenter);
  QObject::connect(button, &QPushButton::clicked, this, [this, row] { query(row); });
  return holder;
}

// Queries are tracked by the record's id, so the answer holds for the slot even if its row has
// moved since the click.
bool PjlinkPage::querying(int row) const {
  const auto target = context_.settings.pjlink_targets.at(static_cast<size_t>(row));
  return running_.count(target->id) > 0;
}

// True means that the query is queued, not that the projector has answered. False means an empty
// destination, which is reported to the operator, or a query already under way for this slot,
// which is not.
bool PjlinkPage::query(int row) {
  // The values come from the table, so a destination or password can be tried before it is
  // applied; only the slot's id comes from the settings.
  const SlotValues values = table_->shown(row);
  const std::string host = values.at("dest").toString().trimmed().toStdString();
  if (host.empty()) {
    context_.prompts.message(table_->page(), PromptIcon::Warning, "PJLink",
                             i18n::tr("Aucune destination saisie pour cette ligne."));
    return false;
  }
  const std::string id = context_.settings.pjlink_targets.at(static_cast<size_t>(row))->id;
  // insert() both tests and marks: a second query for the same id is refused until show_result()
  // erases it.
  if (!running_.insert(id).second) return false;
  if (auto* button = table_->cell(row, "query")->findChild<QPushButton*>()) {
    button->setEnabled(false);
    button->setText(QString::fromUtf8("…"));
  }
  const int port = values.at("port").toInt();
  const std::string password = values.at("pass").toString().toStdString();
  const std::string source = values.at("iface").toString().toStdString();
  // Copied here with the other values, so the worker reads no field of the page.
  const double timeout = timeout_seconds;
  const unsigned generation = generation_;
  QPointer<PjlinkPage> self(this);
  // The worker only carries the page's guard back; it is read on the GUI thread.
  pjlink_queries().ask([self = std::move(self), id, host, port, password, source, timeout, generation]() mutable {
    Json result = query_pjlink_status(host, port, password, source, timeout);
    // The application object receives the call because the page may be gone by then. The worker
    // does not wait for it, and the GUI thread runs it from its event loop.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self = std::move(self), id, result = std::move(result), generation] {
          if (self) self->show_result(id, result, generation);
        },
        Qt::QueuedConnection);
  });
  return true;
}

void PjlinkPage::show_result(const std::string& slot_id, const Json& result, unsigned generation) {
  // Erased before any return, so the slot can be asked again even when its row is gone or its
  // window was closed.
  running_.erase(slot_id);
  // Matched by slot, not by row position; a result for a closed window is dropped.
  int row = -1;
  for (size_t i = 0; i < context_.settings.pjlink_targets.size(); ++i) {
    if (context_.settings.pjlink_targets[i]->id == slot_id) row = static_cast<int>(i);
  }
  // The record may have been removed during the query, or the table may show fewer rows than the
  // settings hold; there is then no cell to update.
  if (row < 0 || row >= table_->rows()) return;
  if (auto* button = table_->cell(row, "query")->findChild<QPushButton*>()) {
    button->setEnabled(true);
    button->setText("?");
  }
  // Tested after the button is restored, so the row can be used again when the window reopens. A
  // query sent at generation 3 and answered after closing() made it 4 frees its button but changes
  // no label and opens no message.
  if (generation != generation_) return;
  const QString now = QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm:ss");
  auto* label = qobject_cast<QLabel*>(table_->cell(row, "status"));
  const QString stamp = "\n\n" + i18n::tr("Dernière interrogation") + " : " + now;
  // An answer without "ok" counts as a failure. The label then shows the time in red, and the
  // message gives the error, or "?" when there is none in text form.
  if (!result.value("ok", false)) {
    label->setText(now);
    label->setStyleSheet("color:#ff6666; font-size:11px;");
    const QString error = result.contains("error") && result["error"].is_string()
                              ? qs(result["error"].get<std::string>())
                              : QStringLiteral("?");
    const QString text = i18n::tr("Vidéoprojecteur injoignable :") + "\n" + error + stamp;
    // The callback gets the row and the full text before the message opens, here and for a
    // success.
    if (on_result_shown) on_result_shown(row, text);
    context_.prompts.message(table_->page(), PromptIcon::Warning, "PJLink", text);
    return;
  }
  label->setText(now);
  label->setStyleSheet("color:" + palette("text_sec") + "; font-size:11px;");
  const QString text = pjlink_status_text(result) + stamp;
  if (on_result_shown) on_result_shown(row, text);
  context_.prompts.message(table_->page(), PromptIcon::Information, i18n::tr("État du vidéoprojecteur"), text);
}

// True says that the threads are done, not that the results are shown: those are posted to the GUI
// thread and still need its event loop.
bool pjlink_queries_finished(int wait_ms) { return pjlink_queries().wait_done(wait_ms); }

// Nothing is cancelled: queries under way run on, and the raised counter makes show_result()
// ignore their content. Their ids stay marked, so reopening the window does not allow a second
// query to the same slot before the first returns.
void PjlinkPage::closing() { ++generation_; }

}  // namespace tvx::ui
