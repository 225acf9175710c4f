// Reading drawn symbols back with independent decoders (zxing-cpp's
// ZXingReader, zbar's zbarimg), for the Pix and widget tests.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "support/run.h"

namespace kwx::test {

// The bytes ZXingReader reads from the symbol of `format` (its name for the
// symbology: "QRCode", "Code128", ...) in `image`; the decoder's complaint,
// prefixed with "!", when it reads none. The image file is named after the
// running test, which CTest may run beside the others.
inline std::string leSimbolo(const QImage& image, const std::string& format) {
  const std::string file =
      tempPath(format + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  if (!image.save(QString::fromStdString(file))) return "!cannot save " + file;
  const RunResult r = run({findProgram("ZXingReader"), "-format", format, "-bytes", file});
  return r.status == 0 ? r.out : "!" + r.err + r.out;
}

inline std::string leQr(const QImage& image) { return leSimbolo(image, "QRCode"); }

// The bytes zbarimg reads from the QR Code in `image` (-Sbinary: as they are,
// not read as Shift JIS); empty when it reads none.
inline std::string leQrZbar(const QImage& image) {
  const std::string file = tempPath(std::string("zbar-") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  if (!image.save(QString::fromStdString(file))) return "!cannot save " + file;
  return run({findProgram("zbarimg"), "-q", "--raw", "--nodbus", "-Sbinary", file}).out;
}

}  // namespace kwx::test
