// The gallery's sample data: a small SQLite table of products with EAN-13
// codes, and the barcode report printed from it.
#pragma once

#include <QSqlDatabase>
#include <QString>

class TDataSource;

namespace galeria {

inline constexpr const char* kTabela = "produtos";
inline constexpr const char* kCampoCodigo = "codigo";

// Creates the table `produtos` (codigo, descricao, preco) with its sample rows
// in the database, replacing one that was there. Returns the reason on failure.
QString criaProdutos(QSqlDatabase db);

// Opens (creating it when needed) an SQLite file, or an in-memory database
// for an empty path, under its own connection name.
QSqlDatabase abreBanco(const QString& path, const QString& connection);

// One band per record: the code's EAN-13 (TKWXQrDbBarCode), the description
// (TQRDBText) and the batch's Code 128 (TKWXQRBarCode). Returns the reason on failure.
QString imprimeRelatorio(TDataSource* source, const QString& pdfPath);

}  // namespace galeria
