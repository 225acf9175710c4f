// The gallery window: the eighteen components of the package at work on one
// page, grouped as an application would use them.
#pragma once

#include <QSqlDatabase>
#include <QWidget>

class QGroupBox;
class QLabel;
class TDataSource;
class TKWXQrDbBarCode;

class Galeria : public QWidget {
  Q_OBJECT
 public:
  // `banco`: an SQLite file holding the sample table; empty for a sample
  // built in memory.
  explicit Galeria(const QString& banco = QString(), QWidget* parent = nullptr);
  ~Galeria() override;

  TDataSource* dados() const { return dados_; }

 private:
  QGroupBox* documentos();
  QGroupBox* boleto();
  QGroupBox* arrecadacao();
  QGroupBox* codigosDeBarras();
  QGroupBox* extenso();
  QGroupBox* cifra();
  QGroupBox* edicao();
  QGroupBox* rotulos();
  QGroupBox* indicadores();
  QGroupBox* bancoDeDados();
  QGroupBox* boletoHibrido();
  void imprime();

  QSqlDatabase db_;
  TDataSource* dados_ = nullptr;
  TKWXQrDbBarCode* previa_ = nullptr;
  QLabel* situacao_ = nullptr;
};
