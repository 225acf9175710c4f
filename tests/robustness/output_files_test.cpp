// Every file kwx writes is whole or absent: a write that fails (a full
// device, simulated with a file-size limit) leaves the earlier file as it
// was; a batch names every file before drawing and refuses a name two lines
// share; a batch cut short leaves only whole files, and what a killed batch
// left hidden goes when its files are written again; threads change nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run.h"

namespace {

namespace fs = std::filesystem;
using kwx::test::readFile;
using kwx::test::RunResult;
using kwx::test::tempPath;
using Args = std::vector<std::string>;

// A fresh, empty folder of the test's own.
fs::path folder(const std::string& name) {
  const fs::path dir = tempPath(name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// kwx under bash, "$@" being kwx and `args`.
RunResult bash(const std::string& script, const Args& args, const std::string& input = {}) {
  Args argv = {"/bin/bash", "-c", script, "bash", KWX_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  return kwx::test::run(argv, input);
}

// As on a device with `kib` KiB left: a larger file fails to write. kwx
// ignores the SIGXFSZ the limit raises, so its write fails with EFBIG.
RunResult onAlmostFullDevice(const Args& args, const std::string& input = {}, int kib = 8) {
  return bash("ulimit -f " + std::to_string(kib) + "; exec \"$@\"", args, input);
}

void writeText(const fs::path& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

std::string makeDatabase(const fs::path& dir) {
  const std::string path = (dir / "dados.sqlite").string();
  const RunResult r = kwx::test::run(
      {kwx::test::findProgram("python3"), "-c",
       "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute('CREATE TABLE t (codigo TEXT)');"
       "c.executemany('INSERT INTO t VALUES (?)', [('KWX%d' % i,) for i in range(40)]); c.commit()",
       path});
  EXPECT_EQ(r.status, 0) << r.err;
  return path;
}

TEST(OutputFiles, AFailedWriteKeepsTheEarlierFile) {
  if (kwx::test::findProgram("python3").empty()) GTEST_SKIP() << "needs python3";
  const fs::path dir = folder("cheio");
  const std::string db = makeDatabase(dir);
  const std::string longText(300, 'A');
  const struct {
    std::string file;
    Args args;
    int kibLeft = 8;
  } cases[] = {
      {"b.png", {"barras", "--tipo", "code128b", longText, "--legenda"}, 1},  // bilevel: 3 KiB
      {"b.svg", {"barras", "--tipo", "code128b", longText}},
      {"b.pdf", {"barras", "--tipo", "code128b", longText}},
      {"r.pdf", {"relatorio", "--db", db, "--tabela", "t", "--campo", "codigo"}},
      {"a.png", {"arrecadacao", "--layout", "4", "--valor", "1.234,56"}, 0},  // a small PNG, a full device
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path target = dir / c.file;
    writeText(target, "old");
    Args args = c.args;
    args.insert(args.end(), {"-o", target.string()});
    const RunResult r = onAlmostFullDevice(args, {}, c.kibLeft);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("cannot write " + target.string() + ": File too large"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(target), "old");
    // And with room, the file is replaced.
    ASSERT_EQ(kwx::test::kwx(args).status, 0);
    EXPECT_NE(readFile(target), "old");
  }
  EXPECT_EQ(namesIn(dir),
            (std::vector<std::string>{"a.png", "b.pdf", "b.png", "b.svg", "dados.sqlite", "r.pdf"}));
}

// A batch stops at the first line it cannot write, on any number of threads:
// the files of the lines before it are written and listed, the file of that
// line and of every later line is as it was.
TEST(OutputFiles, ABatchOnManyThreadsStopsAtTheLineItCannotWrite) {
  std::string input;
  for (int i = 1; i <= 300; ++i) input += (i == 17 ? std::string(300, 'A') : "K" + std::to_string(i)) + "\n";
  const struct {
    std::string ext;
    Args extra;
    std::string ends;  // how a whole file of the type ends
  } types[] = {
      {"svg", {}, "</svg>\n"},
      {"png", {"--legenda", "--largura", "4"}, std::string("IEND\xae\x42\x60\x82", 8)},  // line 17: 15 KiB
  };
  for (const auto& t : types)
    for (const char* threads : {"1", "4"}) {
      SCOPED_TRACE(t.ext + " threads " + threads);
      setenv("KWX_THREADS", threads, 1);
      const fs::path dir = folder("lote-cheio-" + t.ext + threads);
      const std::string at17 = "17." + t.ext, at200 = "200." + t.ext;
      for (const std::string& kept : {at17, at200}) writeText(dir / kept, "old");
      Args args = {"barras", "--tipo", "code128b", "-", "-o", (dir / ("{n}." + t.ext)).string()};
      args.insert(args.end(), t.extra.begin(), t.extra.end());
      const RunResult r = onAlmostFullDevice(args, input);
      EXPECT_EQ(r.status, 2);
      std::string listed;
      for (int i = 1; i <= 16; ++i) listed += (dir / (std::to_string(i) + "." + t.ext)).string() + "\n";
      EXPECT_EQ(r.out, listed);
      EXPECT_EQ(r.err, "kwx barras: line 17: cannot write " + (dir / at17).string() + ": File too large\n");
      EXPECT_EQ(namesIn(dir).size(), 16u + 2u);
      EXPECT_EQ(readFile(dir / at17), "old");
      EXPECT_EQ(readFile(dir / at200), "old");
      const std::string last = readFile(dir / ("16." + t.ext));
      EXPECT_TRUE(last.size() > t.ends.size() && last.substr(last.size() - t.ends.size()) == t.ends);
    }
  unsetenv("KWX_THREADS");
}

TEST(OutputFiles, NamesTwoLinesShareAreRefusedBeforeDrawing) {
  const struct {
    std::string input;
    std::string message;
  } cases[] = {
      {"1\n.\n\n2\n", "lines 2 and 3 would write the same file {dir}/_.png\n"},
      {"a/b\na\\b\n", "lines 1 and 2 would write the same file {dir}/a_b.png\n"},
      {"x.y\nx_y\nx y\n", "lines 1, 2 and 3 would write the same file {dir}/x_y.png\n"},
      {std::string(100, '7') + "1\n" + std::string(100, '7') + "2\n",
       "lines 1 and 2 would write the same file {dir}/" + std::string(100, '7') + ".png\n"},
  };
  for (const char* threads : {"1", "4"}) {
    setenv("KWX_THREADS", threads, 1);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.input.substr(0, 20) + " threads " + threads);
      const fs::path dir = folder("nomes");
      const RunResult r = kwx::test::kwx(
          {"barras", "--tipo", "code128b", "-", "-o", (dir / "{texto}.png").string()}, c.input);
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.out, "");
      std::string message = c.message;
      message.replace(message.find("{dir}"), 5, dir.string());
      EXPECT_NE(r.err.find("kwx barras: " + message), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("nothing drawn"), std::string::npos) << r.err;
      EXPECT_TRUE(namesIn(dir).empty());
    }
  }
  unsetenv("KWX_THREADS");
}

// Whether files in `dir` can be made without a name, so that a killed
// process leaves none behind (without, kill -9 may leave a hidden temporary).
bool unnamedFiles(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// A reader that goes away, or kill -9, at any moment: every file there is
// whole, and no temporary file is left.
TEST(OutputFiles, ABatchCutShortLeavesOnlyWholeFiles) {
  std::string input;
  for (int i = 1; i <= 20000; ++i) input += std::to_string(i) + "\n";
  const std::string ends = std::string("IEND\xae\x42\x60\x82", 8);
  for (const char* how :
       {"\"$@\" | head -1 > /dev/null", "\"$@\" > /dev/null & sleep 0.3; kill -9 $!; wait"}) {
    SCOPED_TRACE(how);
    const fs::path dir = folder("cortado");
    const bool killed = std::string(how).find("kill") != std::string::npos;
    bash(how, {"barras", "--tipo", "code128b", "--largura", "2", "-", "-o", (dir / "{n}.png").string()},
         input);
    for (const std::string& name : namesIn(dir)) {
      if (name[0] == '.' && killed && !unnamedFiles(dir)) continue;
      ASSERT_NE(name[0], '.') << name;
      const std::string bytes = readFile(dir / name);
      ASSERT_TRUE(bytes.size() > ends.size() && bytes.substr(bytes.size() - ends.size()) == ends) << name;
    }
  }
}

// kill -9 while a batch replaces files that exist, once file K is written
// again, K different each time: every file is whole, and the hidden copy a
// killed run can leave (for the instant between a file's hidden name and its
// rename over the old one) is gone once that file is written again.
TEST(OutputFiles, WhatAKilledBatchLeftHiddenGoesWhenItsFilesAreWrittenAgain) {
  const fs::path dir = folder("substituidos");
  const fs::path work = folder("substituidos-entrada");
  std::string input;
  for (int i = 1; i <= 1000; ++i) input += std::to_string(i) + "\n";
  writeText(work / "entrada", input);
  const Args args = {"barras", "--tipo", "code128b", "--largura", "2", "-", "-o", (dir / "{n}.png").string()};
  ASSERT_EQ(kwx::test::kwx(args, input).status, 0);
  const std::string entrada = "'" + (work / "entrada").string() + "'";
  for (int run = 0; run < 10; ++run) {
    const std::string k = "'" + (dir / (std::to_string(50 + run * 97) + ".png")).string() + "'";
    bash("touch " + entrada + "; \"$@\" < " + entrada + " > /dev/null & until [ " + k + " -nt " + entrada +
             " ] || ! kill -0 $! 2> /dev/null; do :; done; kill -9 $!; wait",
         args);
  }
  ASSERT_EQ(kwx::test::kwx(args, input).status, 0);
  const std::string ends = std::string("IEND\xae\x42\x60\x82", 8);
  const std::vector<std::string> names = namesIn(dir);
  EXPECT_EQ(names.size(), 1000u);
  for (const std::string& name : names) {
    ASSERT_NE(name[0], '.') << name;
    const std::string bytes = readFile(dir / name);
    ASSERT_TRUE(bytes.size() > ends.size() && bytes.substr(bytes.size() - ends.size()) == ends) << name;
  }
}

}  // namespace
