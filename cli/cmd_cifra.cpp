// kwx cifra: scrambles or unscrambles stdin under a 16-bit key, byte for byte.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "text/cipher.h"

namespace {

using namespace kwx::cli;

// Shown by --help; the key range here matches what parseKey accepts.
constexpr const char* kHelp =
    "Usage: kwx cifra --chave K (--cifrar|--decifrar)\n"
    "\n"
    "Reads all of stdin as bytes and writes the same number of bytes to stdout,\n"
    "scrambled (--cifrar) or unscrambled (--decifrar) under the key K, 0 to 65535.\n"
    "Any byte value, 0 included, passes through.\n";

// A key of decimal digits, 0 to 65535.
bool parseKey(const std::string& text, std::uint16_t& key) {
  // At most five characters keeps value at or below 99999, so value * 10 can never overflow
  // unsigned. An empty text is rejected outright.
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // Only decimal digits are taken: "+5", " 5" and "0x10" are all refused, while leading zeros
    // are kept, so "00042" gives 42.
    value = value * 10 + unsigned(c - '0');
  }
  // Five digits can still go past the 16-bit range: "65535" is accepted, "65536" is refused.
  if (value > 65535) return false;
  key = std::uint16_t(value);
  return true;
}

}  // namespace

int kwx::cli::runCifra(int argc, char** argv) {
  Args args(argc - 1, argv + 1);
  if (args.help()) {
    std::fputs(kHelp, stdout);
    return kOk;
  }
  const auto keyText = args.option("--chave");
  const bool encrypt = args.flag("--cifrar");
  const bool decrypt = args.flag("--decifrar");
  if (args.missingValue()) return usageError("cifra", args.missingName() + " needs a value");
  if (auto unknown = args.unknownOption())
    return usageError("cifra", "unknown option '" + *unknown + "' (see --help)");
  if (!args.rest().empty()) return usageError("cifra", "unexpected argument '" + args.rest()[0] + "'");
  if (!keyText) return usageError("cifra", "missing --chave K (a key from 0 to 65535)");
  std::uint16_t key = 0;
  if (!parseKey(*keyText, key))
    return usageError("cifra", "key '" + *keyText + "' is not a whole number from 0 to 65535");
  // The one test rejects both flags given together and neither flag given.
  if (encrypt == decrypt) return usageError("cifra", "give exactly one of --cifrar and --decifrar");

  // Stdin is processed in 1 MiB blocks, with the output buffer of the same size.
  std::vector<char> block(1 << 20);
  Output out(stdout, block.size());
  // The state returned by each call is fed into the next, so the key stream carries on across
  // block boundaries instead of restarting at K for every block.
  std::uint16_t state = key;
  for (;;) {
    const size_t n = std::fread(block.data(), 1, block.size(), stdin);
    // fread gives 0 at end of file and also on a read error; ferror, checked after the flush,
    // tells the two apart.
    if (n == 0) break;
    const std::span<char> bytes(block.data(), n);
    state = encrypt ? kwx::EncryptInPlace(bytes, state) : kwx::DecryptInPlace(bytes, state);
    out.put(std::string_view(block.data(), n));
  }
  out.flush();
  // A read error is reported only after the bytes already processed have been flushed.
  if (std::ferror(stdin)) return usageError("cifra", "cannot read stdin");
  if (out.failed()) return usageError("cifra", "cannot write to stdout");
  return kOk;
}
