/*
 * Fetches one manifest over the network and emits update_available when it names a newer version
 * with an address for this platform. start() sends the request; on_ready_read gathers the body
 * under a size cap, and on_finished hands it to read_manifest, which compares versions through
 * _version_tuple keys. The finished reply, an oversized body, a refused redirect, the deadline,
 * stop() and the destructor all pass through end_request, which leaves reply_ null. started_ stays
 * set, so an ended check cannot be started again on the same object.
 */
#include "entry/update_checker.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSysInfo>

#include "core/models/json_values.h"
#include "core/version.h"

namespace tvx::entry {

namespace {

// A manifest is a few hundred bytes; anything far larger is not one.
constexpr qint64 MAX_BODY = 64 * 1024;
constexpr std::chrono::milliseconds OVERALL_LIMIT{20000};
constexpr int MAX_REDIRECTS = 5;

// False for an empty piece, so "1..2" gives the numbers 1, 0, 2.
bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Dropping the leading zeros is what lets Natural compare by length: "007" becomes "7", and "000"
// becomes "0" rather than an empty string.
Natural natural(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return Natural{first == std::string_view::npos ? std::string("0") : std::string(digits.substr(first))};
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// The version and the download address when the manifest announces a newer version
// for this platform. Throws on a document of the wrong shape.
std::optional<std::pair<QString, QString>> read_manifest(const QByteArray& body) {
  // A parse error, or a field of the wrong type further down, throws; on_finished catches it.
  const Json doc = Json::parse(body.begin(), body.end());
  if (!doc.is_object()) return std::nullopt;
  const QString version = QString::fromStdString(doc.value("version", std::string())).trimmed();
  if (version.isEmpty()) return std::nullopt;
  // The version decides before any look at the downloads.
  if (!_is_newer(version.toStdString(), VERSION)) return std::nullopt;

  // A missing platform entry falls back to an empty object, whose absent "url" leaves the address
  // empty, so nothing is announced.
  const Json files = doc.value("files", Json::object());
  const Json entry = files.value(_platform_key(), Json::object());
  std::string address;
  if (entry.is_object()) {
    address = entry.value("url", std::string());
  } else {
    // Any other value stands for the address itself; a false value announces nothing.
    const bool truthy = entry.is_string()  ? !entry.get_ref<const std::string&>().empty()
                        : entry.is_boolean() ? entry.get<bool>()
                        : entry.is_number()  ? entry.get<double>() != 0.0
                        : entry.is_array()   ? !entry.empty()
                                             : false;
    // dump() would keep the JSON quotes around a string, hence the separate get.
    if (truthy) address = entry.is_string() ? entry.get<std::string>() : entry.dump();
  }
  if (address.empty()) return std::nullopt;
  return std::make_pair(version, QString::fromStdString(address));
}

}  // namespace

std::strong_ordering Natural::operator<=>(const Natural& other) const {
  // Without leading zeros the longer number is the larger: "10" beats "9", which a plain text
  // comparison would reverse.
  if (digits.size() != other.digits.size()) return digits.size() <=> other.digits.size();
  return digits.compare(other.digits) <=> 0;
}

// "1.2-rc.1" gives the numbers 1, 2, 0, release -1 and the identifiers (1, 0, "rc"), (0, 1, "").
// With equal numbers the -1 ranks it below the release "1.2". Only the first hyphen splits; later
// ones stay in the pre-release part.
VersionKey _version_tuple(std::string_view v) {
  const std::size_t hyphen = v.find('-');
  const std::string_view main_part = v.substr(0, hyphen);
  const std::string_view pre_release = hyphen == std::string_view::npos ? std::string_view() : v.substr(hyphen + 1);

  VersionKey key;
  for (const std::string_view piece : split(main_part, '.')) {
    key.numbers.push_back(all_digits(piece) ? natural(piece) : Natural{"0"});
  }
  while (key.numbers.size() < 3) key.numbers.push_back(Natural{"0"});
  if (!pre_release.empty()) {
    key.release = -1;
    for (const std::string_view id : split(pre_release, '.')) {
      if (all_digits(id)) key.identifiers.push_back({0, natural(id), {}});
      else key.identifiers.push_back({1, Natural{"0"}, std::string(id)});
    }
  }
  return key;
}

bool _is_newer(std::string_view remote, std::string_view local) {
  try {
    return _version_tuple(remote) > _version_tuple(local);
  } catch (...) {
    return false;
  }
}

std::string _platform_key() {
#if defined(__x86_64__)
  return "linux_x86_64";
#elif defined(__aarch64__)
  return "linux_aarch64";
#else
  return "linux_" + QSysInfo::buildCpuArchitecture().toStdString();
#endif
}

UpdateChecker::UpdateChecker(QUrl manifest, QObject* parent)
    : QObject(parent), manifest_(std::move(manifest)), network_(new QNetworkAccessManager(this)) {
  deadline_.setSingleShot(true);
  deadline_.setInterval(OVERALL_LIMIT);
  connect(&deadline_, &QTimer::timeout, this, &UpdateChecker::end_request);
}

UpdateChecker::~UpdateChecker() { end_request(); }

void UpdateChecker::set_timeouts(std::chrono::milliseconds inactivity, std::chrono::milliseconds overall) {
  inactivity_ = inactivity;
  deadline_.setInterval(overall);
}

void UpdateChecker::start() {
  if (started_) return;
  started_ = true;

  QNetworkRequest request(manifest_);
  request.setRawHeader("User-Agent", QByteArray("Torvaline/") + QByteArray(VERSION.data(), qsizetype(VERSION.size())));
  // Restarts with each transfer of data, so a slow trickle could go on for long; deadline_ bounds
  // the whole request.
  request.setTransferTimeout(int(inactivity_.count()));
  // Each redirect is checked: only to HTTPS, a few at most.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setMaximumRedirectsAllowed(MAX_REDIRECTS);

  reply_ = network_->get(request);
  // One byte above the limit, so that a body that is too large can be told from one that fits
  // exactly.
  reply_->setReadBufferSize(MAX_BODY + 1);
  connect(reply_, &QNetworkReply::readyRead, this, &UpdateChecker::on_ready_read);
  connect(reply_, &QNetworkReply::finished, this, &UpdateChecker::on_finished);
  // Under the user-verified policy the reply waits for redirectAllowed before it follows the new
  // address.
  connect(reply_, &QNetworkReply::redirected, this, [this](const QUrl& target) {
    if (target.scheme() == QLatin1String("https")) emit reply_->redirectAllowed();
    else end_request();
  });
  deadline_.start();
}

void UpdateChecker::stop() { end_request(); }

void UpdateChecker::on_ready_read() {
  // body_ never grows past MAX_BODY + 1 bytes; reaching that size ends the request.
  body_ += reply_->read(MAX_BODY + 1 - body_.size());
  if (body_.size() > MAX_BODY) end_request();
}

void UpdateChecker::on_finished() {
  // A reply without an HTTP status gives 0 here and so counts as failed.
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const bool ok = reply_->error() == QNetworkReply::NoError && status >= 200 && status < 300;
  if (ok) body_ += reply_->read(MAX_BODY + 1 - body_.size());
  // Status and body are taken before end_request, which clears reply_. The signal goes out last,
  // when isRunning() is already false for its receivers.
  const QByteArray body = std::exchange(body_, {});
  end_request();
  if (!ok || body.size() > MAX_BODY) return;
  std::optional<std::pair<QString, QString>> found;
  try {
    found = read_manifest(body);
  } catch (...) {
    return;  // not a manifest: silent like every other failure
  }
  if (found) emit update_available(found->first, found->second);
}

void UpdateChecker::end_request() {
  deadline_.stop();
  if (!reply_) return;
  // Order matters: abort() can emit finished at once, so reply_ is cleared and the signals are
  // disconnected first, or on_finished would run on a null reply_. deleteLater is needed because
  // this may be running inside one of the reply's own signals.
  QNetworkReply* reply = std::exchange(reply_, nullptr);
  reply->disconnect(this);
  reply->abort();
  reply->deleteLater();
}

}  // namespace tvx::entry
