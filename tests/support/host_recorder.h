// What the components asked of the host during a test.
#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>

namespace kwx::test {

struct HostRecorder {
  QStringList messages;
  int beeps = 0;
  QList<QUrl> opened;
};

// The recorder of this test binary.
HostRecorder& recorder();
// Pins the host (today 2026-12-12, separators "," and "/", recording
// services) and empties the recorder. Call it in a fixture's SetUp when a
// test changes the host.
void pinHost();

}  // namespace kwx::test
