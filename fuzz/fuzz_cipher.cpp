// The byte scrambler on any bytes and key: same length out, decrypting gives
// the text back, and the streaming forms split anywhere match one call.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_check.h"
#include "text/cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto key = in.ConsumeIntegral<std::uint16_t>();
  const auto split = in.ConsumeIntegral<std::uint32_t>();
  const std::string plain = in.ConsumeRemainingBytesAsString();

  const std::string scrambled = kwx::Encrypt(plain, key);
  KWX_FUZZ_CHECK(scrambled.size() == plain.size());
  KWX_FUZZ_CHECK(kwx::Decrypt(scrambled, key) == plain);

  // In two blocks, cut at any point.
  const size_t cut = plain.empty() ? 0 : split % (plain.size() + 1);
  std::string streamed = plain;
  std::span<char> all(streamed);
  const std::uint16_t state = kwx::EncryptInPlace(all.first(cut), key);
  kwx::EncryptInPlace(all.subspan(cut), state);
  KWX_FUZZ_CHECK(streamed == scrambled);
  const std::uint16_t back = kwx::DecryptInPlace(all.first(cut), key);
  kwx::DecryptInPlace(all.subspan(cut), back);
  KWX_FUZZ_CHECK(streamed == plain);
  return 0;
}
