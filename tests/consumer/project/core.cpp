// The core from an installed package: check digits and a bank-slip line.
#include <cstdio>

#include "checkdigit/boleto.h"
#include "checkdigit/documents.h"

int main() {
  const kwx::ResultadoDV cpf = kwx::CalculaDV(kwx::TdvTipo::dvCPF, "123.456.789-09");
  const kwx::ResultadoBoleto boleto = kwx::DecodificaBoleto(
      "23791.23454 67890.123457 67890.123457 9 16580000012345", kwx::Date{std::chrono::year{2026} / 12 / 12});
  std::printf("CPF %s valido=%d; boleto valido=%d valor=%lld\n", cpf.Dados.c_str(), cpf.Valido, boleto.Valido,
              static_cast<long long>(boleto.Valor));
  return cpf.Valido && boleto.Valido && boleto.Valor == 12345 ? 0 : 1;
}
