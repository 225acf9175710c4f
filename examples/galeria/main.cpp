// kwx-galeria: every component of the package at work in one window.
//   kwx-galeria [--banco FILE.sqlite]       the window (sample data in memory without --banco)
//   kwx-galeria --captura FILE.png          draws the window offscreen into a PNG and exits
//   kwx-galeria --cria-banco FILE.sqlite    writes the sample database and exits (--substitui
//                                           replaces the table produtos of an existing file)
//   kwx-galeria --relatorio FILE.pdf        prints the sample report to a PDF and exits
#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>

#include "Galeria.h"
#include "amostra.h"
#include "package/SaveFile.h"
#include "package/version.h"

namespace {

QStringList argumentos(int argc, char** argv) {
  QStringList list;
  for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
  return list;
}

// Offscreen, Qt says there is no session (XDG_RUNTIME_DIR) and that the
// platform passes no size hints: neither says anything about the work done.
void semAvisosDeTela(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
      message.contains(QLatin1String("propagateSizeHints")))
    return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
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
  QCoreApplication::setApplicationName("kwx-galeria");
  QCoreApplication::setApplicationVersion(kwx::kProductVersion);
  QCommandLineParser cli;
  cli.setApplicationDescription("The components of the Pacote KWX at work in one window.");
  const QCommandLineOption ajuda = cli.addHelpOption();
  const QCommandLineOption versao = cli.addVersionOption();
  const QCommandLineOption banco("banco", "Shows the table produtos of this SQLite file.", "FILE.sqlite");
  const QCommandLineOption captura("captura", "Draws the window into a PNG and exits.", "FILE.png");
  const QCommandLineOption criaBancoOpt("cria-banco", "Writes the sample database and exits.", "FILE.sqlite");
  const QCommandLineOption substitui("substitui",
                                     "Lets --cria-banco replace the table produtos of an existing file.");
  const QCommandLineOption relatorio("relatorio", "Prints the sample report to a PDF and exits.", "FILE.pdf");
  cli.addOptions({banco, captura, criaBancoOpt, substitui, relatorio});

  // Read before the application exists, so that help, version and the database checks need no
  // display. Qt's own options (-platform, -style) are unknown here: the application takes them,
  // and process() below reports what is left.
  cli.parse(argumentos(argc, argv));
  if (cli.isSet(versao)) cli.showVersion();
  if (cli.isSet(ajuda)) {
    // Without an application Qt has no program name for the usage line.
    std::fputs(qPrintable(cli.helpText().replace("<executable_name>", "kwx-galeria")), stdout);
    return 0;
  }
  const QString novo = cli.value(criaBancoOpt);
  if (cli.isSet(criaBancoOpt) && QFileInfo::exists(novo) && !cli.isSet(substitui))
    return falha(QStringLiteral("%1 exists; --substitui replaces its table %2").arg(novo, galeria::kTabela));
  if (cli.isSet(banco) && !QFileInfo(cli.value(banco)).isFile())
    return falha(QStringLiteral("no database file %1").arg(cli.value(banco)));

  // Capturing and printing need no screen: the same pixels with or without one. Help with Qt's
  // options (--help-all) needs the application.
  const bool semTela = cli.isSet(captura) || cli.isSet(criaBancoOpt) || cli.isSet(relatorio) ||
                       cli.isSet(QStringLiteral("help-all"));
  if (semTela) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(semAvisosDeTela);
  }
  QApplication app(argc, argv);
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
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    janela.grab().toImage().save(&buffer, "png");
    const std::string error = kwx::writeWholeFile(QFile::encodeName(cli.value(captura)).toStdString(),
                                                  {png.constData(), std::size_t(png.size())});
    return error.empty() ? 0 : falha(QString::fromStdString(error));
  }
  janela.show();
  return QApplication::exec();
}
