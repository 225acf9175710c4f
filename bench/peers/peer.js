// Drives one npm peer over stdin the way kwx's batch mode is driven: one value
// per line. It prints only a count (valid lines, or words written), so the
// peer is timed without the cost of writing one result per line.
//
//   NODE_PATH=PEERS/node_modules node peer.js KIND PACKAGE < FILE
'use strict';
const [kind, pkg] = process.argv.slice(2);
const m = require(pkg);
const lines = require('fs').readFileSync(0, 'latin1').split('\n');
if (lines.length && lines[lines.length - 1] === '') lines.pop();

// "1.234,56" and "1234.56" to a number, for converters that take one.
const amount = (s) => Number(s.includes(',') ? s.replace(/\./g, '').replace(',', '.') : s.replace(/,/g, ''));

const checks = {
  'cpf:cpf-cnpj-validator': (s) => m.cpf.isValid(s),
  'cnpj:cpf-cnpj-validator': (s) => m.cnpj.isValid(s),
  'cpf:@fnando/cpf': (s) => m.isValid(s),
  'cnpj:@fnando/cnpj': (s) => m.isValid(s),
  'boleto:@mrmgomes/boleto-utils': (s) => m.validarBoleto(s).sucesso,
  'boleto:boleto-brasileiro-validator': (s) => m.boletoBancarioLinhaDigitavel(s),
  'extenso:extenso': (s) => m(s, { mode: 'currency' }).length,
  'extenso:numero-por-extenso': (s) => m.porExtenso(amount(s), m.estilo.monetario).length,
};
const check = checks[`${kind}:${pkg}`];
if (!check) {
  console.error(`peer.js: no driver for ${kind} with ${pkg}`);
  process.exit(2);
}
let count = 0;
for (const line of lines) {
  try {
    const r = check(line);
    count += typeof r === 'number' ? r : r ? 1 : 0;
  } catch (e) {
    // A line the peer refuses counts as invalid.
  }
}
console.log(count);
