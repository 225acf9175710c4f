// The JSON kwx writes: strings and numbers, and the objects of the results
// that both the command line's --json and the SQL functions give, so that the
// two always carry the same keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "package/convert.h"

namespace kwx {

struct TipoDV;
struct ResultadoDV;
struct Pagamento;
struct PixLido;
struct ChaveAcesso;

// `s` as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view s);
// ,"name":"value" — a field after the first of a JSON object.
inline void AppendJsonField(std::string& out, std::string_view name, std::string_view value) {
  out.append(",\"").append(name).append("\":");
  AppendJsonString(out, value);
}

// v in decimal, left-filled with "0" to `width` digits.
void AppendInt(std::string& out, long long v, int width = 0);
// An amount in cents as a decimal string with a point and two places: 123.45.
void AppendCents(std::string& out, std::int64_t cents);
// AAAA-MM-DD.
void AppendIsoDate(std::string& out, Date d);

// {"Tipo","Dados","Dv1".."Dv4","Tamanho","Valido"}, and for the kinds read
// whole "Motivo" and "Formatado".
void AppendJsonDV(std::string& out, const TipoDV& tipo, const ResultadoDV& r);
// {"Tipo","Valido","Motivo","CodigoBarra","Linha", then a bank slip's or a
// collection code's fields}.
void AppendJsonPagamento(std::string& out, const Pagamento& p);
// {"Payload","Valido","Motivo","Chave","TipoChave","URL","Nome","Cidade",
// "Valor","TxId","Descricao","CRC"}.
void AppendJsonPix(std::string& out, std::string_view payload, const PixLido& l);
// {"Chave","Valido","Motivo","UF","SiglaUF","AnoMes","Emitente",
// "TipoEmitente","Modelo","NomeModelo","Serie","Numero","TipoEmissao",
// "Codigo","DV"}.
void AppendJsonChave(std::string& out, const ChaveAcesso& c);

}  // namespace kwx
