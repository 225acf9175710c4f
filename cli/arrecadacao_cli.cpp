/*
 * Turns the arrecadacao command line into a Pedido whose component holds either an Arrecada4 or an
 * Arrecada3, and writes its code as text or JSON. le first takes --json, -o and --layout, then
 * hands off to the layout's reader. Each reader takes all of its options, rejects leftovers
 * through sobras, and only then builds the component, calling its setters in a fixed order. le
 * must succeed before escreve runs, since escreve reads the code from the component that le
 * stored. escreve writes the output first and then decides the status.
 */
#include "arrecadacao_cli.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "checkdigit/digits.h"
#include "cli.h"

namespace kwx::cli::arrecadacao {

// Describes the exit statuses that le and escreve return: done, an invalid --cnpj, and usage
// errors.
const char* const kUsageText =
    "Usage: kwx arrecadacao --layout 4 [--produto D] [--segmento D] [--moeda D] [--valor V]\n"
    "                       [--empresa E] [--livre L] [--vencto AAAA-MM-DD] [--com-vencto]\n"
    "                       [--com-cnpj] [--cnpj C] [--json] [-o FILE.png|FILE.svg|FILE.pdf]\n"
    "       kwx arrecadacao --layout 3 [--produto D] [--segmento D] [--moeda D] [--valor V]\n"
    "                       [--convenio C] [--categoria D] [--entidade E] [--anomes AAAAMM]\n"
    "                       [--livre L] [--json] [-o FILE.png|FILE.svg|FILE.pdf]\n"
    "\n"
    "Builds the 44-digit collection (arrecadacao) code of a utility or tax slip and\n"
    "the four 12-digit fields of its digitable line. Prints the code on one line\n"
    "and the fields, separated by blanks, on the next.\n"
    "\n"
    "Each value keeps its digits, as the components TKWXArrecada4 and TKWXArrecada3\n"
    "do: the first one for --produto, --segmento, --moeda and --categoria; all of\n"
    "--valor (amount in cents), left-filled to 11; the first 4 of --empresa and\n"
    "--convenio, 5 of --entidade, 6 of --anomes; for --livre 25 (layout 4) or 13\n"
    "(layout 3). Layout 4 fills --empresa and --livre with zeros on the left;\n"
    "layout 3 fills nothing, so a short value gives a shorter code. --moeda 8 or 9\n"
    "makes every check digit modulus 11, any other digit modulus 10.\n"
    "\n"
    "--valor V is the component's digit string in cents, not an amount read as\n"
    "kwx extenso reads one: --valor 123456 and --valor 1.234,56 are R$ 1.234,56,\n"
    "but --valor 10.000 keeps 10000, that is R$ 100,00.\n"
    "\n"
    "Layout 4:\n"
    "  --com-vencto          Livre starts with the due date (yyyymmdd)\n"
    "  --vencto AAAA-MM-DD   the due date (default: today)\n"
    "  --com-cnpj            the company identifier is the first 8 digits of --cnpj\n"
    "                        and Livre keeps 21 digits\n"
    "  --cnpj C              the company's CNPJ (14 digits) or CPF (11 digits)\n"
    "  Options are applied in the component's order, the flags, --vencto and --cnpj\n"
    "  before --empresa and --livre, which are always formed last (zeros when absent).\n"
    "Layout 3:\n"
    "  --anomes AAAAMM       reference year and month (default: this month)\n"
    "\n"
    "  --json                every property by name, as one JSON object\n"
    "  -o FILE               also draw the code as interleaved 2 of 5 bars (1 : 3,\n"
    "                        80 pixels tall) with a quiet zone, to PNG, SVG or PDF\n"
    "\n"
    "Exit status: 0 done; 1 --cnpj has wrong check digits (CNPJ is then\n"
    "\"DIGITOS INVALIDOS !\"); 2 usage error.\n";

namespace {

// Once every option of the layout is taken: a missing value, an unknown
// option or a stray argument is a usage error.
std::optional<int> sobras(const Args& args, const char* layout) {
  // The checks run in order: a missing value, then an unknown option, then a leftover argument.
  // The first one found gives the status.
  if (args.missingValue()) return usageError(kName, args.missingName() + " needs a value");
  if (auto unknown = args.unknownOption())
    return usageError(kName, "unknown option '" + *unknown + "' for --layout " + layout + " (see --help)");
  const std::vector<std::string> rest = args.rest();
  if (!rest.empty())
    return usageError(kName, "unexpected argument '" + rest.front() + "': every value follows its option");
  return std::nullopt;
}

// Calls the setter only when the option was given, so an absent option keeps the component's own
// value. The setter is a member of B, such as Arrecadacao, and is called on the derived A.
template <class A, class B>
void aplica(A& a, void (B::*set)(std::string_view), const std::optional<std::string>& valor) {
  if (valor) (a.*set)(*valor);
}

// The head and amount both layouts share.
struct Cabeca {
  std::optional<std::string> produto, segmento, moeda, valor;

  // The four options are read in the constructor, so a Cabeca must be built before sobras looks
  // for leftovers.
  explicit Cabeca(Args& args)
      : produto(args.option("--produto")),
        segmento(args.option("--segmento")),
        moeda(args.option("--moeda")),
        valor(args.option("--valor")) {}

  // In the components' order.
  void aplicaEm(Arrecadacao& a) const {
    aplica(a, &Arrecadacao::SetIDProduto, produto);
    aplica(a, &Arrecadacao::SetIDSegmento, segmento);
    aplica(a, &Arrecadacao::SetIDMoeda, moeda);
    aplica(a, &Arrecadacao::SetValor, valor);
  }
};

// Layout 4 in the component's published order, with the flags, the due date
// and the tax number ahead of the two inputs formed from them.
std::optional<int> leLayout4(Args& args, Pedido& p) {
  const Cabeca cabeca(args);
  const auto empresa = args.option("--empresa"), livre = args.option("--livre"),
             vencto = args.option("--vencto"), cnpj = args.option("--cnpj");
  const bool comVencto = args.flag("--com-vencto"), comCNPJ = args.flag("--com-cnpj");
  // Every option and flag has been read by this point, and nothing is built until the leftover
  // check passes.
  if (auto status = sobras(args, "4")) return status;
  std::optional<Date> data;
  // An unparsable --vencto stops with a usage error before the component exists.
  if (vencto && !(data = parseIsoDate(*vencto)))
    return usageError(kName, "--vencto '" + *vencto + "' is no date: expected AAAA-MM-DD");

  // Replaces whatever p.componente held with a fresh layout-4 component, seeded with today's date.
  Arrecada4& a = p.componente.emplace<Arrecada4>(localToday());
  cabeca.aplicaEm(a);
  // Flags, due date and CNPJ are set before the company identifier and Livre, as the usage text
  // requires.
  if (comVencto) a.SetComVencto(true);
  if (comCNPJ) a.SetComCNPJ(true);
  if (data) a.SetVencto(*data);
  if (cnpj) {
    a.SetCNPJ(*cnpj);
    // An invalid CNPJ does not stop the run. The reason is kept, and escreve returns kInvalid
    // after writing the code.
    if (a.CNPJ == kDigitosInvalidos) p.avisoCNPJ = MotivoCNPJ(*cnpj);
  }
  // These two are called even when absent, with an empty string, so both are formed on every run.
  a.SetIDEmpresa(empresa.value_or(""));
  a.SetLivre(livre.value_or(""));
  return std::nullopt;
}

std::optional<int> leLayout3(Args& args, Pedido& p) {
  const Cabeca cabeca(args);
  const auto convenio = args.option("--convenio"), categoria = args.option("--categoria"),
             entidade = args.option("--entidade"), anomes = args.option("--anomes"),
             livre = args.option("--livre");
  if (auto status = sobras(args, "3")) return status;

  Arrecada3& a = p.componente.emplace<Arrecada3>(localToday());
  cabeca.aplicaEm(a);
  aplica(a, &Arrecada3::SetIDConvenio, convenio);
  aplica(a, &Arrecada3::SetIDCategoria, categoria);
  aplica(a, &Arrecada3::SetIDEntidade, entidade);
  aplica(a, &Arrecada3::SetAnoMes, anomes);
  aplica(a, &Arrecada3::SetLivre, livre);
  // The code is generated only after every setter, from the final field values.
  a.Gerar44Numeros();
  return std::nullopt;
}

std::string json(const Pedido& p) {
  // arrecadacao() gives the shared head, whichever layout p holds.
  const Arrecadacao& cabeca = p.arrecadacao();
  // Only the first key is written by hand; every later field goes through appendJsonField.
  std::string out = "{\"IDProduto\":";
  appendJsonString(out, cabeca.IDProduto);
  appendJsonField(out, "IDSegmento", cabeca.IDSegmento);
  appendJsonField(out, "IDMoeda", cabeca.IDMoeda);
  appendJsonField(out, "Valor", cabeca.Valor);
  if (const auto* a = std::get_if<Arrecada4>(&p.componente)) {
    appendJsonField(out, "IDEmpresa", a->IDEmpresa);
    appendJsonField(out, "Livre", a->Livre);
    // The flags are written as JSON booleans, not strings.
    out += a->ComVencto ? ",\"ComVencto\":true" : ",\"ComVencto\":false";
    out += a->ComCNPJ ? ",\"ComCNPJ\":true" : ",\"ComCNPJ\":false";
    out += ",\"Vencto\":\"";
    appendIsoDate(out, a->Vencto);
    out += '"';
    appendJsonField(out, "CNPJ", a->CNPJ);
  } else {
    // le stores only Arrecada4 or Arrecada3, so a component that is not layout 4 is layout 3.
    const auto& b = std::get<Arrecada3>(p.componente);
    appendJsonField(out, "IDConvenio", b.IDConvenio);
    appendJsonField(out, "IDCategoria", b.IDCategoria);
    appendJsonField(out, "IDEntidade", b.IDEntidade);
    appendJsonField(out, "AnoMes", b.AnoMes);
    appendJsonField(out, "Livre", b.Livre);
  }
  // Check digit, barcode and the four fields come last, the same for both layouts.
  const CodigoArrecadacao& c = p.codigo();
  appendJsonField(out, "DvGeral", c.DvGeral);
  appendJsonField(out, "CodigoBarra", c.CodigoBarra);
  const char* campos[] = {"Campo1", "Campo2", "Campo3", "Campo4"};
  for (size_t n = 0; n < 4; ++n) appendJsonField(out, campos[n], c.Campos[n]);
  out += "}\n";
  return out;
}

std::string texto(const Pedido& p) {
  const CodigoArrecadacao& c = p.codigo();
  // Two lines: the barcode, then its four fields separated by single blanks.
  return c.CodigoBarra + '\n' + c.Campos[0] + ' ' + c.Campos[1] + ' ' + c.Campos[2] + ' ' + c.Campos[3] +
         '\n';
}

// The first argument that names no option of either layout, before the
// layout is known.
std::optional<std::string> opcaoDesconhecida(const std::vector<std::string>& argumentos) {
  static constexpr std::string_view kOpcoes[] = {
      "--produto",    "--segmento", "--moeda", "--valor",    "--empresa",   "--livre",    "--vencto",
      "--com-vencto", "--com-cnpj", "--cnpj",  "--convenio", "--categoria", "--entidade", "--anomes"};
  for (const std::string& a : argumentos) {
    // Skips values, a lone '-', and anything like "-5" whose second character is a digit. The name
    // is cut at '=', so "--cor=azul" is compared as "--cor".
    if (a.size() < 2 || a[0] != '-' || (a[1] >= '0' && a[1] <= '9')) continue;
    const std::string_view nome = std::string_view(a).substr(0, a.find('='));
    if (std::find(std::begin(kOpcoes), std::end(kOpcoes), nome) == std::end(kOpcoes)) return a;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> le(int argc, char** argv, Pedido& p) {
  // The first entry of argv is skipped.
  Args args(argc - 1, argv + 1);
  // --json and -o are taken before the layout, so they are accepted with either layout.
  p.json = args.flag("--json");
  p.saida = args.option("-o");
  const std::optional<std::string> layout = args.option("--layout");
  // A missing value is reported ahead of every other error.
  if (args.missingValue()) return usageError(kName, args.missingName() + " needs a value");
  if (!layout) {
    // Without --layout, an unrecognised option is reported instead of the missing-layout message.
    if (auto unknown = opcaoDesconhecida(args.rest()))
      return usageError(kName, "unknown option '" + *unknown + "' (see --help)");
    return usageError(kName, "--layout 4 or --layout 3 is required");
  }
  if (*layout == "4") return leLayout4(args, p);
  if (*layout == "3") return leLayout3(args, p);
  return usageError(kName, "--layout '" + *layout + "': expected 4 or 3");
}

int escreve(const Pedido& p) {
  Output out;
  // The code is written before any warning, so it reaches stdout even when the exit status is
  // kInvalid.
  out.put(p.json ? json(p) : texto(p));
  out.flush();
  if (out.failed()) return usageError(kName, "cannot write to stdout");
  // The status returned by usageError is discarded here. A code that is not 44 digits is reported,
  // but the exit status still comes from the CNPJ check below.
  if (const size_t digitos = p.codigo().CodigoBarra.size(); digitos != 44)
    usageError(kName, "CodigoBarra has " + std::to_string(digitos) +
                          " digits, not 44: a field has more or fewer digits than its place (see --help)");
  if (!p.avisoCNPJ.empty()) {
    // %.*s prints the marker with an explicit length, so the marker needs no null terminator.
    std::fprintf(stderr, "kwx %s: --cnpj is not valid: %s; CNPJ is \"%.*s\"\n", kName, p.avisoCNPJ.c_str(),
                 int(kDigitosInvalidos.size()), kDigitosInvalidos.data());
    return kInvalid;
  }
  return kOk;
}

}  // namespace kwx::cli::arrecadacao
