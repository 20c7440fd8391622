#include "video/render/yuv_conversion.h"

#include <cmath>

namespace tvx::yuv_gpu {

namespace {

struct LumaCoefficients {
  double kr;
  double kb;
};

// The coefficients published in ITU-R BT.601, BT.709 and BT.2020.
LumaCoefficients KR_KB(QVideoFrameFormat::ColorSpace space) {
  switch (space) {
    case QVideoFrameFormat::ColorSpace_BT709:
      return {0.2126, 0.0722};
    case QVideoFrameFormat::ColorSpace_BT2020:
      return {0.2627, 0.0593};
    default:
      return {0.299, 0.114};
  }
}

}  // namespace

QVideoFrameFormat::ColorSpace espace_effectif(const QVideoFrameFormat& fmt) {
  const QVideoFrameFormat::ColorSpace space = fmt.colorSpace();
  switch (space) {
    case QVideoFrameFormat::ColorSpace_BT601:
    case QVideoFrameFormat::ColorSpace_BT709:
    case QVideoFrameFormat::ColorSpace_BT2020:
      return space;
    case QVideoFrameFormat::ColorSpace_AdobeRgb:
      return QVideoFrameFormat::ColorSpace_BT601;
    default:
      // Qt's conversion guesses the same way for an unmarked frame.
      return fmt.frameHeight() > 576 ? QVideoFrameFormat::ColorSpace_BT709
                                     : QVideoFrameFormat::ColorSpace_BT601;
  }
}

std::optional<PlaneLayout> disposition(const QVideoFrameFormat& fmt) {
  const QVideoFrameFormat::PixelFormat pixel_format = fmt.pixelFormat();
  for (const FormatEntry& entry : FORMATS) {
    if (entry.pixel_format == pixel_format) return entry.layout;
  }
  return std::nullopt;
}

double echelle_echantillon(int bits_stockes, int bits) {
  if (bits_stockes == bits) return 1.0;
  // Powers of two and their neighbours are exact in doubles at these widths, so this
  // is the integer ratio divided once.
  const double stored_max = std::ldexp(1.0, bits_stockes) - 1.0;
  const double code_max = std::ldexp(1.0, bits) - 1.0;
  return stored_max / (std::ldexp(1.0, bits_stockes - bits) * code_max);
}

YuvParameters parametres(const QVideoFrameFormat& fmt) {
  const std::optional<PlaneLayout> layout = disposition(fmt);
  const int bits = layout ? layout->bits : 8;
  const LumaCoefficients c = KR_KB(espace_effectif(fmt));
  const double kg = 1.0 - c.kr - c.kb;
  const double code_max = std::ldexp(1.0, bits) - 1.0;
  const double k = std::ldexp(1.0, bits - 8);

  double oy = 0.0;
  double sy = 1.0;
  double sc = 1.0;
  if (fmt.colorRange() != QVideoFrameFormat::ColorRange_Full) {
    // Luma 16 to 235 and chroma 16 to 240 at 8 bits, scaled with the depth.
    oy = 16.0 * k / code_max;
    sy = code_max / (219.0 * k);
    sc = code_max / (224.0 * k);
  }
  const double oc = 128.0 * k / code_max;

  const Matrix3 ycc{{
      {1.0, 0.0, 2.0 * (1.0 - c.kr)},
      {1.0, -2.0 * c.kb * (1.0 - c.kb) / kg, -2.0 * c.kr * (1.0 - c.kr) / kg},
      {1.0, 2.0 * (1.0 - c.kb), 0.0},
  }};
  YuvParameters result;
  for (std::size_t i = 0; i < 3; ++i) {
    result.matrice[i][0] = ycc[i][0] * sy;
    result.matrice[i][1] = ycc[i][1] * sc;
    result.matrice[i][2] = ycc[i][2] * sc;
  }
  result.decalage = {oy, oc, oc};
  return result;
}

}  // namespace tvx::yuv_gpu
