// Reading drawn QR Codes back with an independent decoder (zxing-cpp's
// ZXingReader), for the Pix tests.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "support/run.h"

namespace kwx::test {

// The bytes ZXingReader reads from the QR Code in `image`; the decoder's
// complaint, prefixed with "!", when it reads none. The image file is named
// after the running test, which CTest may run beside the others.
inline std::string leQr(const QImage& image) {
  const std::string file =
      tempPath(std::string("qr-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  if (!image.save(QString::fromStdString(file))) return "!cannot save " + file;
  const RunResult r = run({findProgram("ZXingReader"), "-format", "QRCode", "-bytes", file});
  return r.status == 0 ? r.out : "!" + r.err + r.out;
}

}  // namespace kwx::test
