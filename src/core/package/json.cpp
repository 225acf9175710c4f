// The JSON kwx writes, for the command line and the SQL functions alike.
#include "package/json.h"

#include <charconv>

#include "checkdigit/chave.h"
#include "checkdigit/documents.h"
#include "checkdigit/pagamento.h"
#include "pix/pix.h"

namespace kwx {

// JSON text is UTF-8: a byte that does not start a well-formed sequence is
// written as U+FFFD, so the output always parses. Every control character,
// DEL and C1 too, is escaped, so none reaches a terminal raw.
void AppendJsonString(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  // Printable ASCII other than the quote and the backslash needs no escape, so such bytes go out
  // unchanged, a whole run at a time.
  const auto plain = [](unsigned char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; };
  // Each branch advances i itself: by the plain run, by the UTF-8 sequence length, or by one byte.
  for (size_t i = 0; i < s.size();) {
    // A run of printable ASCII is copied whole.
    size_t fim = i;
    while (fim < s.size() && plain(static_cast<unsigned char>(s[fim]))) ++fim;
    if (fim > i) {
      out.append(s.substr(i, fim - i));
      i = fim;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const size_t n = Utf8Length(s, i);
      if (n == 2 && IsControl(s, i, n)) {
        out += "\\u00";
        out += hex[(static_cast<unsigned char>(s[i + 1]) >> 4)];
        out += hex[s[i + 1] & 15];
      } else {
        // A well-formed sequence that is no control is copied whole; a byte Utf8Length rejects
        // becomes the three bytes of U+FFFD.
        out.append(n ? s.substr(i, n) : std::string_view("\ufffd"));
      }
      // Utf8Length gives 0 for a bad byte, so exactly one byte is skipped and the next one is
      // examined on its own.
      i += n ? n : 1;
      continue;
    }
    // Only ASCII bytes the plain run stopped at reach here: the quote, the backslash, or a C0
    // control or DEL.
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += char(c);
        }
    }
    ++i;
  }
  out += '"';
}

void AppendInt(std::string& out, long long v, int width) {
  char buf[24];
  // A long long takes at most 20 characters, which fit in the 24-byte buffer.
  const char* end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  // Zeros go in front of the whole text, and width counts any sign: 7 with width 2 gives 07, and
  // 2024 with width 4 stays 2024.
  for (auto n = end - buf; n < width; ++n) out += '0';
  out.append(buf, size_t(end - buf));
}

void AppendCents(std::string& out, std::int64_t cents) {
  // Whole units, a point, then the remainder padded to two digits: 12345 gives 123.45 and 5 gives
  // 0.05.
  AppendInt(out, cents / 100);
  out += '.';
  AppendInt(out, cents % 100, 2);
}

void AppendIsoDate(std::string& out, Date d) {
  // Widths 4, 2 and 2 keep the fixed AAAA-MM-DD shape, so month 3 is written 03.
  AppendInt(out, int(d.year()), 4);
  out += '-';
  AppendInt(out, unsigned(d.month()), 2);
  out += '-';
  AppendInt(out, unsigned(d.day()), 2);
}

void AppendJsonDV(std::string& out, const TipoDV& tipo, const ResultadoDV& r) {
  // The object opens with its first key written directly; every later field comes through
  // AppendJsonField, which begins with a comma.
  out += "{\"Tipo\":";
  AppendJsonString(out, tipo.chave);
  AppendJsonField(out, "Dados", r.Dados);
  // Each check digit goes out as a one-character string under Dv1 to Dv4, the key built from 'D',
  // 'v' and the digit.
  const char dv[4] = {r.Dv1, r.Dv2, r.Dv3, r.Dv4};
  for (int k = 0; k < 4; ++k) {
    const char nome[] = {'D', 'v', char('1' + k)};
    AppendJsonField(out, std::string_view(nome, 3), std::string_view(&dv[k], 1));
  }
  out += ",\"Tamanho\":";
  AppendInt(out, r.Tamanho);
  // Booleans are written as JSON literals, not as strings.
  out += r.Valido ? ",\"Valido\":true" : ",\"Valido\":false";
  // Motivo and Formatado are added only when LidoInteiro accepts the type's filtro, so the other
  // kinds give objects without those two keys.
  if (LidoInteiro(tipo.filtro)) {
    AppendJsonField(out, "Motivo", MotivoDV(tipo.tipo, r));
    AppendJsonField(out, "Formatado", FormataDV(tipo.tipo, r.Dados));
  }
  out += '}';
}

namespace {

void AppendValor(std::string& out, const Pagamento& p) {
  // With ValorEmCentavos the amount is formatted from cents as 123.45; otherwise its digits are
  // written as the payment holds them.
  if (p.ValorEmCentavos())
    AppendCents(out, p.Valor());
  else
    out += p.ValorDigitos();
}

}  // namespace

void AppendJsonPagamento(std::string& out, const Pagamento& p) {
  out += "{\"Tipo\":";
  AppendJsonString(out, NomeTipoPagamento(p.Tipo));
  out += p.Valido ? ",\"Valido\":true" : ",\"Valido\":false";
  AppendJsonField(out, "Motivo", p.Motivo);
  AppendJsonField(out, "CodigoBarra", p.CodigoBarra);
  AppendJsonField(out, "Linha", p.Linha);
  // Bank-slip and collection-code fields are exclusive branches; Vencto is written as a quoted
  // AAAA-MM-DD string.
  if (p.Boleto()) {
    AppendJsonField(out, "Banco", p.Banco());
    AppendJsonField(out, "Moeda", p.Moeda());
    AppendJsonField(out, "Fator", p.Fator());
    out += ",\"Vencto\":\"";
    AppendIsoDate(out, p.Vencto);
    out += '"';
  } else if (p.Arrecadacao()) {
    AppendJsonField(out, "Segmento", p.Segmento());
    // NomeSegmento takes the segment's first character, so Segmento() must not be empty for a
    // collection code.
    AppendJsonField(out, "NomeSegmento", NomeSegmento(p.Segmento().front()));
    AppendJsonField(out, "IDMoeda", p.IDMoeda());
  }
  if (p.Boleto() || p.Arrecadacao()) {
    // Valor is always a JSON string, never a number, so its digits reach the reader exactly as
    // formatted.
    out += ",\"Valor\":\"";
    AppendValor(out, p);
    out += '"';
    // Empresa is written only for collection codes; Livre is written for both kinds.
    if (p.Arrecadacao()) AppendJsonField(out, "Empresa", p.Empresa());
    AppendJsonField(out, "Livre", p.Livre());
  }
  out += '}';
}

void AppendJsonPix(std::string& out, std::string_view payload, const PixLido& l) {
  // Every key is written on every call, valid or not, in a fixed order.
  out += "{\"Payload\":";
  AppendJsonString(out, payload);
  out += l.valido ? ",\"Valido\":true" : ",\"Valido\":false";
  AppendJsonField(out, "Motivo", l.motivo);
  AppendJsonField(out, "Chave", l.campos.chave);
  AppendJsonField(out, "TipoChave", NomeTipoChavePix(l.tipoChave));
  AppendJsonField(out, "URL", l.campos.url);
  AppendJsonField(out, "Nome", l.campos.nome);
  AppendJsonField(out, "Cidade", l.campos.cidade);
  AppendJsonField(out, "Valor", l.valor);
  AppendJsonField(out, "TxId", l.campos.txid);
  AppendJsonField(out, "Descricao", l.campos.descricao);
  AppendJsonField(out, "CRC", l.crc);
  out += '}';
}

void AppendJsonChave(std::string& out, const ChaveAcesso& c) {
  // As with Pix, every key is written on every call, so readers can rely on the same set of keys.
  out += "{\"Chave\":";
  AppendJsonString(out, c.Chave);
  out += c.Valido ? ",\"Valido\":true" : ",\"Valido\":false";
  AppendJsonField(out, "Motivo", c.Motivo);
  AppendJsonField(out, "UF", c.UF);
  AppendJsonField(out, "SiglaUF", c.SiglaUF);
  AppendJsonField(out, "AnoMes", c.AnoMes);
  AppendJsonField(out, "Emitente", c.Emitente);
  AppendJsonField(out, "TipoEmitente", c.TipoEmitente);
  AppendJsonField(out, "Modelo", c.Modelo);
  AppendJsonField(out, "NomeModelo", c.NomeModelo);
  AppendJsonField(out, "Serie", c.Serie);
  AppendJsonField(out, "Numero", c.Numero);
  AppendJsonField(out, "TipoEmissao", c.TipoEmissao);
  AppendJsonField(out, "Codigo", c.Codigo);
  AppendJsonField(out, "DV", c.DV);
  out += '}';
}

}  // namespace kwx
