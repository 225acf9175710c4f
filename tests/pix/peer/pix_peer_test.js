// kwx pix against an independent implementation (pix-utils, from the npm
// registry): on random charges of every key kind, kwx's payload equals the
// peer's where both write the same text (the peer writes name and city in
// capitals), each reads the other's payload back field for field, and both
// reject a payload with one character changed.
//
//   node pix_peer_test.js KWX_EXECUTABLE NODE_MODULES_DIR [COUNT]
//
// Exits 77 (skipped) when the peer is not installed (tests/pix/peer/install.sh).
'use strict';
const { execFileSync, spawnSync } = require('child_process');
const path = require('path');

const [kwx, modules, countArg] = process.argv.slice(2);
let pix;
try {
  pix = require(path.resolve(modules, 'pix-utils'));
} catch (e) {
  console.log(`pix-utils is not installed in ${modules}: skipped (tests/pix/peer/install.sh installs it)`);
  process.exit(77);
}
const count = Number(countArg || 300);

// A small seeded generator (mulberry32), so a failure can be run again.
let seed = 20261213;
const random = () => {
  seed = (seed + 0x6d2b79f5) | 0;
  let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
};
const int = (n) => Math.floor(random() * n);
const pick = (s) => s[int(s.length)];
const text = (alphabet, min, max) => {
  let s = '';
  for (let n = min + int(max - min + 1); s.length < n;) s += pick(alphabet);
  return s;
};
const digits = (n) => text('0123456789', n, n);

function checkDigits(base, weights) {
  const sum = [...base].reduce((acc, d, i) => acc + Number(d) * weights[i], 0);
  const r = sum % 11;
  return r < 2 ? '0' : String(11 - r);
}
function cpf() {
  let s = digits(9);
  s += checkDigits(s, [10, 9, 8, 7, 6, 5, 4, 3, 2]);
  return s + checkDigits(s, [11, 10, 9, 8, 7, 6, 5, 4, 3, 2]);
}
function cnpj() {
  let s = digits(8) + '0001';
  s += checkDigits(s, [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]);
  return s + checkDigits(s, [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]);
}
const hex = (n) => text('0123456789abcdef', n, n);
const keys = [
  cpf,
  cnpj,
  () => `${text('abcdefghijklmnopqrstuvwxyz0123456789._+', 1, 20)}@${text('abcdefghij', 2, 10)}.com.br`,
  () => `+55${digits(2)}9${digits(8)}`,
  () => `${hex(8)}-${hex(4)}-${hex(4)}-${hex(4)}-${hex(12)}`,
];

const upper = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789';
const mixed = upper + 'abcdefghijklmnopqrstuvwxyz .-*@+';
// No blank at either end: kwx trims the fields it normalises.
const field = (alphabet, min, max) => `${pick(upper)}${text(alphabet, min - 2, max - 2)}${pick(upper)}`;

function charge() {
  const capitals = random() < 0.5;
  const c = {
    pixKey: pick(keys)(),
    merchantName: field(capitals ? upper + ' ' : mixed, 2, 25),
    merchantCity: field(capitals ? upper + ' ' : mixed, 2, 15),
  };
  if (random() < 0.6) c.transactionAmount = (1 + int(99999999)) / 100;
  if (random() < 0.5) c.txid = text(upper + 'abcdefghijklmnopqrstuvwxyz', 1, 25);
  if (random() < 0.3) c.infoAdicional = field(mixed, 2, 30);
  if (random() < 0.2) c.oneTime = true;
  c.capitals = capitals;
  return c;
}

function kwxPayload(c) {
  const args = ['pix', '--chave', c.pixKey, '--nome', c.merchantName, '--cidade', c.merchantCity];
  if (c.transactionAmount) args.push('--valor', c.transactionAmount.toFixed(2));
  if (c.txid) args.push('--txid', c.txid);
  if (c.infoAdicional) args.push('--descricao', c.infoAdicional);
  if (c.oneTime) args.push('--unico');
  return execFileSync(kwx, args, { encoding: 'latin1' }).replace(/\n$/, '');
}

function kwxReads(payload) {
  const r = spawnSync(kwx, ['pix', '--ler', payload, '--json'], { encoding: 'latin1' });
  return { status: r.status, json: JSON.parse(r.stdout) };
}

let passed = 0;
let failed = 0;
const check = (ok, what, c) => {
  if (ok) return true;
  failed += 1;
  console.log(`FAILED: ${what}\n  charge ${JSON.stringify(c)}`);
  return false;
};

for (let i = 0; i < count; i++) {
  const c = charge();
  const ours = kwxPayload(c);
  const peer = pix.createStaticPix({ ...c }).throwIfError().toBRCode();
  const before = failed;
  if (c.capitals) check(ours === peer, `payloads differ:\n  kwx  ${ours}\n  peer ${peer}`, c);

  // The peer reads kwx's payload as kwx wrote the fields.
  const parsed = pix.parsePix(ours);
  if (check(!pix.hasError(parsed), `the peer refuses kwx's payload ${ours}: ${parsed.message}`, c)) {
    check(parsed.pixKey === c.pixKey, `key ${parsed.pixKey}`, c);
    check(parsed.merchantName === c.merchantName, `name ${parsed.merchantName}`, c);
    check(parsed.merchantCity === c.merchantCity, `city ${parsed.merchantCity}`, c);
    check(parsed.transactionAmount === (c.transactionAmount || 0), `amount ${parsed.transactionAmount}`, c);
    check(parsed.txid === (c.txid || '***'), `txid ${parsed.txid}`, c);
    check((parsed.infoAdicional || '') === (c.infoAdicional || ''), `description ${parsed.infoAdicional}`, c);
  }

  // kwx reads the peer's payload: valid, with the peer's fields.
  const r = kwxReads(peer);
  if (check(r.status === 0 && r.json.Valido, `kwx refuses the peer's payload ${peer}: ${r.json.Motivo}`, c)) {
    check(r.json.Chave === c.pixKey, `kwx reads key ${r.json.Chave}`, c);
    check(r.json.Nome === c.merchantName.toUpperCase(), `kwx reads name ${r.json.Nome}`, c);
    check(r.json.Cidade === c.merchantCity.toUpperCase(), `kwx reads city ${r.json.Cidade}`, c);
    check(r.json.Valor === (c.transactionAmount ? c.transactionAmount.toFixed(2) : ''), `kwx reads ${r.json.Valor}`, c);
    check(r.json.TxId === (c.txid || '***'), `kwx reads txid ${r.json.TxId}`, c);
  }

  // One character changed before the CRC: both refuse it.
  const at = 10 + int(ours.length - 18);
  const changed = ours.slice(0, at) + (ours[at] === 'A' ? 'B' : 'A') + ours.slice(at + 1);
  check(pix.hasError(pix.parsePix(changed)), `the peer accepts the changed ${changed}`, c);
  check(kwxReads(changed).status === 1, `kwx accepts the changed ${changed}`, c);
  if (failed === before) passed += 1;
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
