/*
 * Turns received asset messages into a waveform or a picture, refusing whatever breaks the
 * expected form. Both readers clear `why` first; a refusal that leaves it empty means the message
 * lacked something basic, such as a path, while a malformed one gets a text. The thumbnail checks
 * run from cheap to costly, so pixels are decoded only after the text length, alphabet, JPEG
 * markers and announced size have passed.
 */
#include "cowork/assets/received_asset.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cctype>
#include <cmath>

#include "cowork/assets/first_frame.h"
#include "media_info/peaks.h"

namespace tvx {

namespace {

// A missing field and one of another type both read as empty, so callers test only for emptiness.
std::string text_field(const Json& asset, const char* key) {
  const auto it = asset.find(key);
  return it != asset.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Strict standard Base64 with "=" padding: the length a multiple of 4, alphabet only.
bool strict_base64(const std::string& text) {
  // Checked here because Qt's default decoding skips invalid characters instead of failing. Empty
  // text passes.
  if (text.size() % 4 != 0) return false;
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '=') {
      ++padding;
      continue;
    }
    if (padding > 0) return false;  // "=" only at the end
    if (!std::isalnum(c) && c != '+' && c != '/') return false;
  }
  // "QQ==" passes with two signs; "Q===" has a valid length but three, and is refused here.
  return padding <= 2;
}

}  // namespace

std::optional<ReceivedWaveform> read_waveform_asset(const Json& asset, std::string& why) {
  why.clear();
  if (!asset.is_object()) {
    why = "message illisible";
    return std::nullopt;
  }
  ReceivedWaveform out;
  out.path = text_field(asset, "path");
  if (out.path.empty()) return std::nullopt;
  const auto peaks = asset.find("peaks");
  if (peaks != asset.end() && !peaks->is_null()) {
    if (!peaks->is_array()) {
      why = "pics qui ne sont pas une liste";
      return std::nullopt;
    }
    // Tested before the reserve, so the sender's count never sets the size of the allocation.
    if (peaks->size() > media_info::N_PICS) {
      why = "plus de " + std::to_string(media_info::N_PICS) + " pics";
      return std::nullopt;
    }
    out.peaks.reserve(peaks->size());
    for (const Json& value : *peaks) {
      if (!value.is_number()) {
        why = "pic qui n'est pas un nombre";
        return std::nullopt;
      }
      out.peaks.push_back(static_cast<float>(value.get<double>()));
    }
  }
  // Absent, null and empty peaks all end here, with no reason given.
  if (out.peaks.empty()) return std::nullopt;
  const auto duration = asset.find("duration");
  if (duration != asset.end() && !duration->is_null()) {
    if (!duration->is_number()) {
      why = "durée qui n'est pas un nombre";
      return std::nullopt;
    }
    out.duration = duration->get<double>();
  }
  // Runs last, on the values already narrowed to float, and also covers a duration left at its
  // default because the field was absent or null.
  if (!media_info::well_formed(out.peaks, out.duration)) {
    why = "pics hors de 0..1 ou durée invalide";
    return std::nullopt;
  }
  return out;
}

bool read_thumbnail_asset(const Json& asset, QImage& picture, std::string& why) {
  why.clear();
  if (!asset.is_object() || text_field(asset, "path").empty()) return false;
  const std::string b64 = text_field(asset, "jpeg_b64");
  if (b64.size() > MAX_THUMB_B64) {
    why = "vignette de plus de " + std::to_string(MAX_THUMB_B64) + " caractères";
    return false;
  }
  if (!strict_base64(b64)) {
    why = BAD_BASE64_TEXT;
    return false;
  }
  // Empty Base64 gives zero bytes, which the length test below refuses before any byte is indexed.
  // The buffer reads from this array, so it must outlive the reader.
  QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(b64));
  // A JPEG ends with its end-of-image marker; the reader would fill a cut picture with grey.
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xD8 ||
      static_cast<unsigned char>(bytes[bytes.size() - 2]) != 0xFF ||
      static_cast<unsigned char>(bytes[bytes.size() - 1]) != 0xD9) {
    why = "vignette qui n'est pas un JPEG entier";
    return false;
  }
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "jpeg");
  reader.setAllocationLimit(4);  // MiB: a 2048 × 120 picture takes under 1
  // Comes from the header, before the pixels are decoded; a size that cannot be read is invalid
  // and refused too.
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > THUMB_MAX_WIDTH || size.height() > THUMB_HEIGHT) {
    why = "vignette de taille invalide";
    return false;
  }
  QImage image = reader.read();
  if (image.isNull()) {
    why = "vignette illisible : " + reader.errorString().toStdString();
    return false;
  }
  // Assigned only once everything has passed: after a refusal the caller's picture is unchanged.
  picture = std::move(image);
  return true;
}

}  // namespace tvx
