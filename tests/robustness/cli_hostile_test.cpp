// The kwx command line under hostile input: huge lines, invalid UTF-8, bytes
// 0 and 255, empty stdin, a reader that goes away, unknown options, numbers
// of thousands of digits and a 100 MB batch. Each case ends with a defined
// result or a one-line message and the documented exit status.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/run.h"

extern char** environ;

namespace {

using kwx::test::kwx;
using kwx::test::RunResult;
using Args = std::vector<std::string>;

// Every subcommand that reads one value per line from stdin.
const std::vector<Args> kBatches = {
    {"dv", "cpf", "-"},
    {"dv", "boleto", "-", "--json"},
    {"boleto", "-", "--json", "--hoje", "2026-12-12"},
    {"boleto", "-", "--hoje", "2026-12-12"},
    {"pagamento", "-", "--json", "--hoje", "2026-12-12"},
    {"pagamento", "-", "--hoje", "2026-12-12"},
    {"extenso", "-"},
    {"data", "-", "--hoje", "2026-12-12"},
    {"barras", "--tipo", "code128b", "-", "--modulos"},
    {"barras", "--tipo", "ean13", "-", "--modulos"},
};

std::string name(const Args& a) {
  std::string s = "kwx";
  for (const std::string& x : a) s += " " + x;
  return s;
}

bool isJson(const Args& a) { return std::find(a.begin(), a.end(), "--json") != a.end(); }

size_t lines(const std::string& s) { return size_t(std::count(s.begin(), s.end(), '\n')); }

// Well-formed UTF-8 with no raw control character: what a JSON line must be.
bool cleanUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size() || (n == 1 && c < 0x20)) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

bool oneLine(const std::string& err) { return !err.empty() && err.find('\n') == err.size() - 1; }

TEST(HostileCli, EmptyStdinGivesNoOutputAndSuccess) {
  for (const Args& a : kBatches) {
    SCOPED_TRACE(name(a));
    const RunResult r = kwx(a, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
  const RunResult r = kwx({"cifra", "--chave", "7", "--cifrar"}, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

// One result line per input line, whatever the line holds; JSON stays valid
// UTF-8 with control bytes escaped.
TEST(HostileCli, HugeAndBrokenLinesGiveOneResultLineEach) {
  const std::string mega(1 << 20, '7');
  const std::vector<std::string> hostile = {
      mega,
      std::string(1 << 20, '\xff'),
      std::string("12\0"
                  "3",
                  4),
      std::string("\0\0\0", 3),
      "\xff\xfe\x80\xc3(",
      "\xed\xa0\x80 surrogate, \xf4\x90\x80\x80 past U+10FFFF",
      "",
      "\r",
      "123.456.789-09",
  };
  std::string input;
  for (const std::string& h : hostile) input += h + "\n";
  input += "no final newline";
  for (const Args& a : kBatches) {
    SCOPED_TRACE(name(a));
    const RunResult r = kwx(a, input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(lines(r.out), hostile.size() + 1);
    if (!isJson(a)) continue;
    size_t from = 0;
    for (size_t nl; (nl = r.out.find('\n', from)) != std::string::npos; from = nl + 1) {
      const std::string_view line(r.out.data() + from, nl - from);
      EXPECT_TRUE(cleanUtf8(line)) << "line at byte " << from;
      EXPECT_TRUE(line.front() == '{' && line.back() == '}');
    }
  }
}

TEST(HostileCli, CipherPassesEveryByteOfALargeInput) {
  std::string bytes(3 << 20, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 131 % 256);
  const RunResult enc = kwx({"cifra", "--chave", "65535", "--cifrar"}, bytes);
  ASSERT_EQ(enc.status, 0);
  ASSERT_EQ(enc.out.size(), bytes.size());
  const RunResult dec = kwx({"cifra", "--chave", "65535", "--decifrar"}, enc.out);
  EXPECT_EQ(dec.status, 0);
  EXPECT_TRUE(dec.out == bytes);
}

// Runs a shell script with $0 the kwx executable.
RunResult shell(const std::string& script, const Args& more = {}) {
  Args argv = {"/bin/bash", "-c", script, KWX_EXE};
  argv.insert(argv.end(), more.begin(), more.end());
  return kwx::test::run(argv);
}

std::string writeTemp(const std::string& name, const std::string& content) {
  const std::string path = kwx::test::tempPath(name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// `kwx ... - < big | head -1`: the reader leaves early; kwx ends quietly.
TEST(HostileCli, AReaderThatGoesAwayEndsTheRunQuietly) {
  std::string numbers;  // read by every batch command without a message
  for (int i = 0; i < 1000000; ++i) numbers += "1503\n";
  const std::string big = writeTemp("reader_gone.txt", numbers);
  std::vector<Args> commands = kBatches;
  commands.push_back({"cifra", "--chave", "9", "--cifrar"});
  for (const Args& a : commands) {
    SCOPED_TRACE(name(a));
    std::string call = "\"$0\"";
    for (const std::string& x : a) call += " '" + x + "'";
    const RunResult r = shell(call + " < \"$1\" 2>\"$2\" | head -c 10 > /dev/null; echo ${PIPESTATUS[0]}",
                              {big, kwx::test::tempPath("reader_gone.err")});
    EXPECT_EQ(r.out, "0\n");
    EXPECT_EQ(kwx::test::readFile(kwx::test::tempPath("reader_gone.err")), "");
  }
}

// A stdout that cannot be written (closed, or a full device) is an error: status 2, one line.
TEST(HostileCli, AnUnwritableStdoutIsAUsageError) {
  for (const std::string redirect : {">&-", ">/dev/full"}) {
    for (const Args& a : std::vector<Args>{{"dv", "cpf", "12345678909"},
                                           {"dv", "cpf", "-"},
                                           {"extenso", "-"},
                                           {"data", "1503", "--hoje", "2026-12-12"},
                                           {"palette"},
                                           {"barras", "--tipo", "ean8", "-", "--modulos"},
                                           {"arrecadacao", "--layout", "3"}}) {
      SCOPED_TRACE(name(a) + " " + redirect);
      std::string call = "printf '1\\n' | \"$0\"";
      for (const std::string& x : a) call += " '" + x + "'";
      const RunResult r = shell(call + " " + redirect + "; echo $? >&2");
      EXPECT_NE(r.err.find("cannot write to stdout"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.substr(r.err.size() - 2), "2\n");
    }
  }
}

TEST(HostileCli, UnknownOptionsAreNamedWithStatus2) {
  const std::vector<Args> calls = {
      {"dv", "cpf", "12345678909", "--nope"},
      {"boleto", "1", "--nope"},
      {"pagamento", "1", "--nope"},
      {"boleto", "--gerar", "--banco", "1", "--nope"},
      {"extenso", "1", "--nope"},
      {"cifra", "--chave", "1", "--cifrar", "--nope"},
      {"data", "1", "--nope"},
      {"barras", "--tipo", "ean13", "1", "--modulos", "--nope"},
      {"arrecadacao", "--layout", "4", "--nope"},
      {"arrecadacao", "--layout", "3", "--nope"},
      {"dv", "cpf", "1", "-x"},
      {"dv", "cpf", "1", "--\xff\xfe"},
  };
  for (const Args& a : calls) {
    SCOPED_TRACE(name(a));
    const RunResult r = kwx(a);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(oneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(a.back()), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  const RunResult r = kwx({"nope"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(oneLine(r.err));
}

// Every command kwx --help lists: -h and --help print its usage, an unknown
// option is named before anything else is asked for, and "--" ends the options.
TEST(HostileCli, EveryCommandTakesHelpNamesUnknownOptionsAndEndsOptionsAtDoubleDash) {
  const RunResult listing = kwx({"--help"});
  std::vector<std::string> commands;
  const std::string heading = "Commands:\n";
  for (size_t at = listing.out.find(heading) + heading.size();
       at < listing.out.size() && listing.out[at] == ' '; at = listing.out.find('\n', at) + 1) {
    const size_t begin = listing.out.find_first_not_of(' ', at);
    commands.push_back(listing.out.substr(begin, listing.out.find(' ', begin) - begin));
  }
  ASSERT_GE(commands.size(), 9u) << listing.out;
  for (const std::string& c : commands) {
    SCOPED_TRACE(c);
    for (const char* help : {"-h", "--help"}) {
      const RunResult r = kwx({c, help});
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out.rfind("Usage: kwx " + c, 0), 0u) << r.out;
    }
    const RunResult r = kwx({c, "--bogus"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(oneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find("'--bogus'"), std::string::npos) << r.err;
  }
  const struct {
    Args args;
    const char* out;
  } afterDoubleDash[] = {
      {{"dv", "cpf", "--", "-123.456.789-09"}, "valid 12345678909\n"},
      {{"extenso", "--", "-1"}, ""},
      {{"data", "--hoje", "2026-12-12", "--", "1503"}, "15/03/2026\n"},
      {{"barras", "--tipo", "code128b", "--modulos", "--", "--json"}, nullptr},
  };
  for (const auto& row : afterDoubleDash) {
    SCOPED_TRACE(name(row.args));
    const RunResult r = kwx(row.args);
    EXPECT_EQ(r.err.find("unknown option"), std::string::npos) << r.err;
    if (row.out && *row.out) {
      EXPECT_EQ(r.out, row.out);
    }
  }
}

// A co-process asks one line at a time: with --linha each answer comes before
// stdin closes. (read -t only keeps a broken build from hanging the suite.)
TEST(HostileCli, WithLinhaEachLineIsAnsweredAtOnce) {
  const RunResult r = shell(
      "coproc K { \"$0\" dv cpf - --linha; }\n"
      "for n in 12345678909 1; do echo $n >&${K[1]}; read -t 20 line <&${K[0]} && echo \"$line\"; done\n"
      "eval \"exec ${K[1]}>&-\"; wait");
  EXPECT_EQ(r.out, "valid 12345678909\ninvalid 1 (1 digits, expected 11)\n");
}

TEST(HostileCli, NoCommandOrABadThreadCountIsAUsageError) {
  const RunResult none = kwx({});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_NE(none.err.find("Usage: kwx COMMAND"), std::string::npos);
  const RunResult threads = shell("KWX_THREADS=0 \"$0\" dv cpf 12345678909");
  EXPECT_EQ(threads.status, 2);
  EXPECT_EQ(threads.err, "kwx: KWX_THREADS='0' is not a whole number from 1 to 64\n");
}

TEST(HostileCli, NumbersOfThousandsOfDigits) {
  const std::string d(5000, '7');
  const struct {
    Args args;
    int status;
    const char* says;  // in stdout or stderr
  } rows[] = {
      {{"dv", "cpf", d}, 0, "valid 77777777777\n"},  // the first 11 digits are read
      {{"dv", "cnpj", d}, 1, "invalid 77777777777777"},
      {{"boleto", d}, 1, "5000 digits, expected 47"},
      {{"pagamento", d},
       1,
       "5000 digits, expected 44 (barcode), 47 (bank-slip line) or 48 (collection line)"},
      {{"boleto", "--gerar", "--banco", "104", "--valor", d, "--livre", d}, 1, "is out of range"},
      {{"extenso", d}, 1, "above 999.999.999.999,99"},
      {{"extenso", "0," + d}, 0, "SETENTA E OITO CENTAVOS\n"},  // decimals rounded to cents
      {{"data", d}, 1, "DATA INV"},
      {{"barras", "--tipo", "ean13", d, "--modulos"}, 0, "101"},
      {{"cifra", "--chave", d, "--cifrar"}, 2, "is not a whole number from 0 to 65535"},
      {{"barras", "--tipo", "ean13", "1", "-o", "x.png", "--largura", d},
       2,
       "is not a whole number from 1 to 100"},
      {{"data", "1", "--hoje", d}, 2, "is no date"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(name(row.args).substr(0, 60));
    const RunResult r = kwx(row.args);
    EXPECT_EQ(r.status, row.status) << r.err.substr(0, 200);
    EXPECT_NE((r.out + r.err).find(row.says), std::string::npos)
        << r.out.substr(0, 200) << r.err.substr(0, 200);
    if (row.status != 0) {
      EXPECT_TRUE(oneLine(r.err));
    }
  }
}

// Streams `total` bytes of `line` repeated into kwx and counts the output
// lines without keeping them; kwx runs under rss_probe, which reports its peak
// resident size.
struct Streamed {
  int status = -1;
  size_t outLines = 0;
  long maxRssKb = -1;
};

Streamed stream(const Args& args, const std::string& line, size_t total) {
  int in[2], out[2], err[2];
  Streamed s;
  if (pipe(in) || pipe(out) || pipe(err)) return s;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&fa, fd);
  Args argv = {KWX_RSS_PROBE, KWX_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> c;
  for (std::string& a : argv) c.push_back(a.data());
  c.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, c[0], &fa, nullptr, c.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (rc != 0) return s;
  std::thread writer([&] {
    std::string block;
    while (block.size() < (1 << 20)) block += line;
    for (size_t sent = 0; sent < total;) {
      const ssize_t n = write(in[1], block.data(), std::min(block.size(), total - sent));
      if (n <= 0) break;
      sent += size_t(n);
    }
    close(in[1]);
  });
  std::string errText;
  std::thread errReader([&] {
    char buf[4096];
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) errText.append(buf, size_t(n));
  });
  char buf[1 << 16];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
    s.outLines += size_t(std::count(buf, buf + n, '\n'));
  writer.join();
  errReader.join();
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  s.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (const size_t at = errText.rfind("maxrss_kb="); at != std::string::npos)
    s.maxRssKb = std::stol(errText.substr(at + 10));
  return s;
}

// A batch is shared among threads a block of lines at a time: any number of
// threads writes the same results, messages and line numbers as one, over
// blocks, empty lines, CR LF and a last line without a newline.
TEST(HostileCli, BatchesOnManyThreadsMatchOneThread) {
  const std::string kinds[] = {
      "111.444.777-35", "11144477736", "",     "abc",
      "1.234,56\r",     "7",           "3102", "99994.00006 12345.000009 00000.987651 5 10000000012345",
      "-0,01",          "x y z"};
  std::string input;
  for (size_t i = 0; input.size() < (5u << 19); ++i) input += kinds[i * 7 % std::size(kinds)] + "\n";
  input += "12";
  for (const Args& args : kBatches) {
    SCOPED_TRACE(name(args));
    setenv("KWX_THREADS", "1", 1);
    const RunResult one = kwx(args, input);
    setenv("KWX_THREADS", "5", 1);
    const RunResult many = kwx(args, input);
    unsetenv("KWX_THREADS");
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(many.status, one.status);
    EXPECT_EQ(lines(one.out), lines(input) + 1);
    EXPECT_TRUE(many.out == one.out);
    EXPECT_TRUE(many.err == one.err) << many.err.substr(0, 300);
  }
}

// Batch mode streams: 100 MB in, one line out per line in, and the process
// never holds more than a fraction of it.
TEST(HostileCli, AHundredMegabyteBatchRunsInBoundedMemory) {
  const std::string line = "111.444.777-35\n";  // a valid CPF
  const size_t total = 100u << 20;
  const Streamed s = stream({"dv", "cpf", "-"}, line, total - total % line.size());
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.outLines, total / line.size());
  // The input alone is 100 MB; a streaming run stays far below it.
  EXPECT_GT(s.maxRssKb, 0);
  EXPECT_LT(s.maxRssKb, 64 * 1024) << "peak RSS " << s.maxRssKb << " kB";
}

// A Pix payload has at most 512 characters: a 32 MB line is refused after
// its first bytes, in constant memory (it took 13 times the line).
TEST(HostileCli, APixLineOfThirtyTwoMegabytesIsRefusedInConstantMemory) {
  for (const char* linha : {"--json", "--linha"}) {
    SCOPED_TRACE(linha);
    const Streamed s = stream({"pix", "--ler", "-", linha}, "0", 32u << 20);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.outLines, 1u);
    EXPECT_GT(s.maxRssKb, 0);
    EXPECT_LT(s.maxRssKb, 16 * 1024) << "peak RSS " << s.maxRssKb << " kB";
  }
}

}  // namespace
