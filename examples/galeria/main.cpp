// kwx-galeria: every component of the package at work in one window.
//   kwx-galeria [--banco FILE.sqlite]       the window (sample data in memory without --banco)
//   kwx-galeria --captura FILE.png          draws the window offscreen into a PNG and exits
//   kwx-galeria --cria-banco FILE.sqlite    writes the sample database and exits
//   kwx-galeria --relatorio FILE.pdf        prints the sample report to a PDF and exits
#include <QApplication>
#include <QCommandLineParser>
#include <QImageWriter>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>
#include <cstring>

#include "Galeria.h"
#include "amostra.h"

namespace {

bool pede(int argc, char** argv, const char* option) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], option) == 0) return true;
  return false;
}

int falha(const QString& what) {
  std::fprintf(stderr, "kwx-galeria: %s\n", qPrintable(what));
  return 1;
}

int criaBanco(const QString& path) {
  QString error;
  {
    QSqlDatabase db = galeria::abreBanco(path, QStringLiteral("amostra"));
    error = db.isOpen() ? galeria::criaProdutos(db) : db.lastError().text();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("amostra"));
  if (!error.isEmpty()) return falha(QStringLiteral("cannot write %1: %2").arg(path, error));
  std::printf("%s: table %s\n", qPrintable(path), galeria::kTabela);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Capturing and printing need no screen: the same pixels with or without one.
  const bool semTela = pede(argc, argv, "--captura") || pede(argc, argv, "--cria-banco") ||
                       pede(argc, argv, "--relatorio");
  if (semTela) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("kwx-galeria");

  QCommandLineParser cli;
  cli.setApplicationDescription("The components of the Pacote KWX at work in one window.");
  cli.addHelpOption();
  const QCommandLineOption banco("banco", "Shows the table produtos of this SQLite file.", "FILE.sqlite");
  const QCommandLineOption captura("captura", "Draws the window into a PNG and exits.", "FILE.png");
  const QCommandLineOption criaBancoOpt("cria-banco", "Writes the sample database and exits.", "FILE.sqlite");
  const QCommandLineOption relatorio("relatorio", "Prints the sample report to a PDF and exits.", "FILE.pdf");
  cli.addOptions({banco, captura, criaBancoOpt, relatorio});
  cli.process(app);

  if (cli.isSet(criaBancoOpt)) return criaBanco(cli.value(criaBancoOpt));

  Galeria janela(cli.value(banco));
  if (cli.isSet(relatorio)) {
    const QString error = galeria::imprimeRelatorio(janela.dados(), cli.value(relatorio));
    return error.isEmpty() ? 0 : falha(error);
  }
  if (cli.isSet(captura)) {
    janela.show();
    QApplication::processEvents();
    QImageWriter writer(cli.value(captura), "png");
    if (!writer.write(janela.grab().toImage()))
      return falha(QStringLiteral("cannot write %1: %2").arg(cli.value(captura), writer.errorString()));
    return 0;
  }
  janela.show();
  return QApplication::exec();
}
