// The byte scrambler: vectors worked out by hand from the state recurrence,
// then the properties every key must have.
#include "text/cipher.h"

#include <gtest/gtest.h>

#include <string>

namespace kwx {
namespace {

using namespace std::string_literals;

// Each row: mask = high byte of k, out = in XOR mask, k' = ((k + in) * 33493 + 80373) mod 65536.
TEST(Cipher, MatchesHandWorkedVectors) {
  struct Row {
    std::string plain;
    std::uint16_t key;
    std::string scrambled;
    const char* working;
  };
  const Row rows[] = {
      {"a\0b"s, 4660, "\x73\x59\x8a"s, "k 4660 mask 0x12; k 23022 mask 0x59; k 59643 mask 0xE8"},
      {"ABC", 0, "\x41\x30\xa8"s, "k 0 mask 0 (passes); k 29194 mask 0x72; k 60209 mask 0xEB"},
      {"\0\0\0\0"s, 65535, "\xff\xb7\xd7\x42"s,
       "k 65535 mask 0xFF; k 46880 0xB7; k 55189 0xD7; k 17134 0x42"},
      {"KWX", 255, "\x4b\xb7\x56"s, "key below 256: first byte unchanged; k 57479 0xE0; k 3755 0x0E"},
      {"KWX", 256, "\x4a\x34\x4b"s, "k 256 mask 0x01; k 25436 0x63; k 5092 0x13"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.working);
    EXPECT_EQ(Encrypt(r.plain, r.key), r.scrambled);
    EXPECT_EQ(Decrypt(r.scrambled, r.key), r.plain);
  }
}

TEST(Cipher, RoundTripsForEveryKey) {
  std::string text = "Pague R$ 1.234,56\0a ordem de\xff\x80\r\n"s;
  for (int c = 0; c < 256; ++c) text += char(c);
  for (unsigned key = 0; key <= 0xFFFF; ++key) {
    const std::string scrambled = Encrypt(text, std::uint16_t(key));
    ASSERT_EQ(scrambled.size(), text.size()) << key;
    ASSERT_EQ(Decrypt(scrambled, std::uint16_t(key)), text) << key;
    ASSERT_EQ(scrambled[0], char(text[0] ^ (key >> 8))) << key;
  }
}

TEST(Cipher, EmptyStaysEmpty) {
  for (std::uint16_t key : {0, 1, 4660, 65535}) {
    EXPECT_EQ(Encrypt("", key), "");
    EXPECT_EQ(Decrypt("", key), "");
  }
}

// The state depends only on the key and the earlier plain bytes.
TEST(Cipher, SharedPrefixGivesSharedPrefix) {
  const std::string a = "CPF 123.456.789-09", b = "CPF 123.456.000-00";
  const std::string ea = Encrypt(a, 4660), eb = Encrypt(b, 4660);
  EXPECT_EQ(ea.substr(0, 12), eb.substr(0, 12));
  EXPECT_NE(ea.substr(12), eb.substr(12));
}

TEST(Cipher, DecipheringWithAnotherKeyGivesAnotherText) {
  const std::string text = "segredo";
  EXPECT_NE(Decrypt(Encrypt(text, 1000), 1001), text);
}

// A text split into blocks at any point scrambles as the whole does.
TEST(Cipher, InPlaceBlocksCarryTheState) {
  const std::string text = "bloco\0um|bloco dois|tres"s;
  for (std::uint16_t key : {0, 4660, 65535}) {
    const std::string whole = Encrypt(text, key);
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      std::string parts = text;
      std::span<char> bytes(parts);
      std::uint16_t state = EncryptInPlace(bytes.first(cut), key);
      EncryptInPlace(bytes.subspan(cut), state);
      ASSERT_EQ(parts, whole) << "key " << key << " cut " << cut;
      state = DecryptInPlace(bytes.first(cut), key);
      DecryptInPlace(bytes.subspan(cut), state);
      ASSERT_EQ(parts, text) << "key " << key << " cut " << cut;
    }
  }
}

}  // namespace
}  // namespace kwx
