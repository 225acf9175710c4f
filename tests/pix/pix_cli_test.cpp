// kwx pix, run as a user runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/run.h"

namespace {

using kwx::test::kwx;

// The same manual payload as the other tests; the literal is split only to keep the lines short.
constexpr const char* kManual =
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de "
    "Tal"
    "6008BRASILIA62070503***63041D3D";

// Three runs. Building from key, name and city prints the payload and a newline. Adding --json
// prints the normalised fields. --ler decodes a payload into a one-line summary.
TEST(PixCli, BuildsThePayloadAndReadsItBack) {
  const auto built = kwx({"pix", "--chave", "123e4567-e12b-12d1-a456-426655440000", "--nome", "Fulano de Tal",
                          "--cidade", "BRASILIA"});
  EXPECT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(built.out, std::string(kManual) + "\n");

  // A CPF key, an accented name and city, and a Brazilian-style amount with a thousands dot and a
  // decimal comma. The JSON shows the accents stripped and the amount as 1234.56.
  const auto json = kwx({"pix", "--chave", "12345678909", "--nome", "Açougue São João", "--cidade",
                         "São Paulo", "--valor", "1.234,56", "--txid", "PEDIDO1", "--unico", "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  for (const char* part : {"\"Valido\":true", "\"TipoChave\":\"cpf\"", "\"Nome\":\"Acougue Sao Joao\"",
                           "\"Cidade\":\"Sao Paulo\"", "\"Valor\":\"1234.56\"", "\"TxId\":\"PEDIDO1\""})
    EXPECT_NE(json.out.find(part), std::string::npos) << part << " in " << json.out;

  const auto read = kwx({"pix", "--ler", kManual});
  EXPECT_EQ(read.status, 0);
  EXPECT_EQ(
      read.out,
      "valid: Chave 123e4567-e12b-12d1-a456-426655440000 (aleatoria), Nome Fulano de Tal, Cidade BRASILIA, "
      "TxId ***\n");
}

TEST(PixCli, InvalidPayloadsAndFieldsThatDoNotFit) {
  // Changing the last hex digit from D to E leaves everything else intact, so the CRC is the only
  // failure: the stated 1D3E against the computed 1D3D.
  std::string wrong = kManual;
  wrong.back() = 'E';
  const auto one = kwx({"pix", "--ler", wrong});
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.out, "invalid (CRC 1D3E, expected 1D3D)\n");
  // A single --ler writes the verdict to stdout and the reason to stderr as well, with status 1.
  EXPECT_EQ(one.err, "kwx pix: the payload is not valid: CRC 1D3E, expected 1D3D\n");

  // With - the payloads come from stdin, one per line. An invalid line gets its own verdict line
  // but the status stays 0. The first output line, for the valid payload, is cut off before
  // comparing.
  const auto batch = kwx({"pix", "--ler", "-"}, std::string(kManual) + "\n" + wrong + "\n");
  EXPECT_EQ(batch.status, 0);
  EXPECT_EQ(batch.out.substr(batch.out.find('\n') + 1), "invalid (CRC 1D3E, expected 1D3D)\n");

  // Building with a CPF whose check digits fail prints nothing on stdout and exits 1, the status
  // for fields that do not fit.
  const auto key = kwx({"pix", "--chave", "12345678900", "--nome", "A", "--cidade", "B"});
  EXPECT_EQ(key.status, 1);
  EXPECT_EQ(key.out, "");
  EXPECT_NE(key.err.find("the key '12345678900' is no CPF"), std::string::npos) << key.err;

  // Status 2 is for misuse of the command: a key without name and city, --ler without a payload,
  // --ler mixed with build options, or an amount that is not a number.
  for (const std::vector<std::string>& usage :
       {std::vector<std::string>{"pix", "--chave", "12345678909"},
        {"pix", "--ler"},
        {"pix", "--ler", "x", "--nome", "a"},
        {"pix", "--chave", "12345678909", "--nome", "a", "--cidade", "b", "--valor", "doze"}}) {
    const auto r = kwx(usage);
    EXPECT_EQ(r.status, 2) << r.err;
  }
}

// Options whose bytes would be written as something else are refused with
// the reason: nothing on stdout, status 1.
TEST(PixCli, FieldsThatWouldBeWrittenAsSomethingElseAreRefused) {
  // The key is an 11-character CPF, so the description may have at most 62 characters. Byte
  // positions in the messages count from 1, so in Jo\xe3o the 0xE3 is at 3.
  const std::vector<std::string> base = {"pix",    "--chave",  "12345678909", "--nome",
                                         "Fulano", "--cidade", "Recife"};
  const struct {
    std::vector<std::string> extra;
    const char* says;
  } rows[] = {
      {{"--descricao", std::string(120, 'd')},
       "kwx pix: the description has 120 characters; with this key it may have at most 62"},
      {{"--descricao", std::string(80, 'd')}, "the description has 80 characters"},
      {{"--nome", "Jo\xe3o"}, "kwx pix: the name: byte 0xE3 at 3 is not UTF-8"},
      {{"--cidade", "S\xe3o Paulo"}, "kwx pix: the city: byte 0xE3 at 2 is not UTF-8"},
      {{"--txid",
        "PED\xcd"
        "DO"},
       "kwx pix: the txid: byte 0xCD at 4 is not UTF-8"},
      {{"--descricao", "P\xe3o"}, "kwx pix: the description: byte 0xE3 at 2 is not UTF-8"},
      {{"--cidade", "Recife\r"}, "kwx pix: the city: control character 0x0D at 7"},
      {{"--valor", "0,001"},
       "kwx pix: --valor '0,001' has 3 decimals: a Pix amount is in centavos, at most 2"},
      {{"--valor", "0.125"}, "has 3 decimals"},
      {{"--valor", "1.234,567"}, "has 3 decimals"},
  };
  // Each row is appended after the base, so its --nome or --cidade follows the base's own. The
  // refusal shows that the appended value is the one checked.
  for (const auto& r : rows) {
    std::vector<std::string> args = base;
    args.insert(args.end(), r.extra.begin(), r.extra.end());
    SCOPED_TRACE(r.says);
    const auto result = kwx(args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(r.says), std::string::npos) << result.err;
  }
  // At the limits: 62 characters of description, two decimals, grouped thousands.
  for (const std::vector<std::string>& extra : {std::vector<std::string>{"--descricao", std::string(62, 'd')},
                                                {"--valor", "0,01"},
                                                {"--valor", "1.234"}}) {
    // At the limits the same base succeeds: 62 characters, 0,01 with two decimals, and 1.234 taken
    // as grouped thousands, while 0.125 above is refused as three decimals.
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    const auto result = kwx(args);
    EXPECT_EQ(result.status, 0) << result.err;
  }
}

// No byte of a payload read reaches the terminal raw: text output and the
// message on stderr show control characters and broken UTF-8 as \xHH, JSON
// escapes them, DEL and C1 included.
TEST(PixCli, ReadingNeverEchoesControlBytes) {
  // True for any byte that would act on a terminal: C0 controls except the newline that ends each
  // line, DEL, and 0x80 to 0x9F, the C1 range read as single bytes.
  const auto raw = [](const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
      const auto u = static_cast<unsigned char>(c);
      return (u < 0x20 && c != '\n') || u == 0x7F || (u >= 0x80 && u < 0xA0);
    });
  };
  const std::string semNome = std::string(kManual).substr(0, 89);  // up to field 59
  // Terminal escape sequences, each opening with ESC.
  const std::string escape = "\x1b]0;titulo\x07\x1b[2J";
  // The payload rows keep the manual's CRC without recomputing it. The reasons expected show that
  // a field's characters are refused before any CRC comparison. A quoted field start shows each
  // non-printable byte as \xHH.
  const struct {
    std::string payload;
    const char* texto;
  } rows[] = {
      {escape + "0002",
       "invalid (a field must begin with a two-digit id and a two-digit length: '\\x1B]0;')\n"},
      {semNome + "5906A\x1b[2JB6008BRASILIA62070503***63041D3D",
       "invalid (field 59: in its value, control character 0x1B at 2)\n"},
      {semNome + "5905Jo\xe3o\r6008BRASILIA62070503***63041D3D",
       "invalid (field 59: in its value, byte 0xE3 at 3 is not UTF-8)\n"},
      {"00\x7f\xc2\x9b",
       "invalid (a field must begin with a two-digit id and a two-digit length: "
       "'00\\x7F\\xC2')\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.texto);
    // Text mode with the payload as an argument gives status 1, and neither stream may carry a raw
    // control byte.
    const auto texto = kwx({"pix", "--ler", r.payload});
    EXPECT_EQ(texto.status, 1);
    EXPECT_EQ(texto.out, r.texto);
    EXPECT_FALSE(raw(texto.out) || raw(texto.err)) << texto.err;
    // JSON mode reading stdin exits 0, like any batch, and reports the failure as Valido false
    // with every byte escaped.
    const auto json = kwx({"pix", "--ler", "--json", "-"}, r.payload + "\n");
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"Valido\":false"), std::string::npos);
    EXPECT_FALSE(raw(json.out)) << json.out;
  }
}

// A line longer than any payload is refused on its own line, read only so far,
// the lines after it answered as usual; line by line (--linha) too.
TEST(PixCli, ALineLongerThanAnyPayloadIsRefused) {
  // A 300000-character line sits between two valid payloads, and both modes must still answer the
  // line after it.
  const std::string input = std::string(kManual) + "\n" + std::string(300000, '0') + "\n" + kManual + "\n";
  const std::string valid =
      "valid: Chave 123e4567-e12b-12d1-a456-426655440000 (aleatoria), Nome Fulano de Tal, Cidade BRASILIA, "
      "TxId ***\n";
  for (const char* linha : {"--json", "--linha"}) {
    SCOPED_TRACE(linha);
    const bool json = std::string(linha) == "--json";
    const auto r = kwx({"pix", "--ler", "-", linha}, input);
    EXPECT_EQ(r.status, 0);
    // The second output line, newline included, runs from just past the first newline up to the
    // second.
    const std::string second =
        r.out.substr(r.out.find('\n') + 1, r.out.find('\n', r.out.find('\n') + 1) - r.out.find('\n'));
    // The refusal stays short, so the long input is not echoed back.
    EXPECT_LT(second.size(), 1200u);
    EXPECT_NE(second.find("the payload is longer than 512 characters, the most a BR Code holds"),
              std::string::npos)
        << second.substr(0, 200);
    // In --linha mode all three lines are compared exactly. In JSON mode only the reason in the
    // second line is checked.
    if (!json) {
      EXPECT_EQ(
          r.out,
          valid + "invalid (the payload is longer than 512 characters, the most a BR Code holds)\n" + valid);
    }
  }
}

}  // namespace
