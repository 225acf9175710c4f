// kwx-galeria's options as a user gives them, with no display: help and version, and the database
// options, which create or replace a file only when asked to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "package/version.h"
#include "support/run.h"

namespace {

using kwx::test::readFile;
using kwx::test::tempPath;

kwx::test::RunResult galeria(std::vector<std::string> args) {
  args.insert(args.begin(), KWX_GALERIA_EXE);
  return kwx::test::run(args);
}

// No display of any kind: whatever needs one aborts.
class Galeria : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
  }
};

TEST_F(Galeria, HelpAndVersionNeedNoDisplay) {
  const auto help = galeria({"--help"});
  EXPECT_EQ(help.status, 0) << help.err;
  for (const char* text :
       {"Usage: kwx-galeria [options]", "--banco", "--cria-banco", "--substitui", "--version"})
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  const auto version = galeria({"--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, std::string("kwx-galeria ") + kwx::kProductVersion + "\n");
}

TEST_F(Galeria, DatabaseIsCreatedOrReplacedOnlyWhenAsked) {
  const std::string faltando = tempPath("galeria-faltando.sqlite");
  std::filesystem::remove(faltando);
  const auto aberto = galeria({"--banco", faltando});
  EXPECT_EQ(aberto.status, 1);
  EXPECT_EQ(aberto.err, "kwx-galeria: no database file " + faltando + "\n");
  EXPECT_FALSE(std::filesystem::exists(faltando));

  const std::string banco = tempPath("galeria-banco.sqlite");
  std::filesystem::remove(banco);
  ASSERT_EQ(galeria({"--cria-banco", banco}).status, 0);
  const std::string antes = readFile(banco);
  const auto recriado = galeria({"--cria-banco", banco});
  EXPECT_EQ(recriado.status, 1);
  EXPECT_EQ(recriado.err, "kwx-galeria: " + banco + " exists; --substitui replaces its table produtos\n");
  EXPECT_EQ(readFile(banco), antes);
  const auto substituido = galeria({"--cria-banco", banco, "--substitui"});
  EXPECT_EQ(substituido.status, 0) << substituido.err;
}

// As on a device with 8 KiB left: the capture and the report fail to write,
// and the files they would replace stay as they were.
TEST_F(Galeria, AFailedWriteKeepsTheEarlierFile) {
  const std::string banco = tempPath("galeria-cheio.sqlite");
  std::filesystem::remove(banco);
  ASSERT_EQ(galeria({"--cria-banco", banco}).status, 0);
  for (const std::vector<std::string>& opcao :
       {std::vector<std::string>{"--captura", "galeria-cheio.png"},
        std::vector<std::string>{"--relatorio", "galeria-cheio.pdf"}}) {
    const std::string arquivo = tempPath(opcao[1]);
    { std::ofstream(arquivo) << "old"; }
    const auto r = kwx::test::run({"/bin/bash", "-c", "trap '' XFSZ; ulimit -f 8; exec \"$@\"", "bash",
                                   KWX_GALERIA_EXE, "--banco", banco, opcao[0], arquivo});
    EXPECT_EQ(r.status, 1) << opcao[0];
    EXPECT_NE(r.err.find("cannot write " + arquivo + ": File too large"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(arquivo), "old");
  }
}

}  // namespace
