// Reading drawn symbols back with an independent decoder (zxing-cpp's
// ZXingReader), for the Pix and widget tests.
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

}  // namespace kwx::test
