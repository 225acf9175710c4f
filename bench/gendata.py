#!/usr/bin/env python3
"""Writes the batch inputs the CLI comparisons read, reproducibly (fixed seed).

gendata.py DIR [--big MB]   cpf.txt cnpj.txt ie-pe.txt boleto.txt pagamento.txt extenso.txt ean13.txt
                            (and big.txt, CPFs totalling MB megabytes, with --big)
"""
import os
import random
import sys


def mod11(body, max_weight):
    total, weight = 0, 2
    for c in reversed(body):
        total += (ord(c) - 48) * weight
        weight = 2 if max_weight and weight == max_weight else weight + 1
    r = total % 11
    return "0" if r < 2 else str(11 - r)


def cpf(rng, valid):
    body = "".join(rng.choice("0123456789") for _ in range(9))
    d1 = mod11(body, 0)
    d2 = mod11(body + d1, 0)
    digits = body + d1 + d2
    if not valid:
        digits = digits[:10] + str((int(digits[10]) + 1 + rng.randrange(9)) % 10)
    if rng.random() < 0.25:
        return f"{digits[:3]}.{digits[3:6]}.{digits[6:9]}-{digits[9:]}"
    return digits


def ie_pe(rng, valid):
    """Pernambuco, both forms: eFisco (9 digits, two DVs) and CACEPE (14 digits)."""
    def dv(body, weights, over9):
        r = sum(int(c) * w for c, w in zip(body, weights)) % 11
        return str((11 - r) - 10 if over9 and 11 - r >= 10 else (0 if r < 2 else 11 - r))
    if rng.random() < 0.5:
        body = "".join(rng.choice("0123456789") for _ in range(7))
        d1 = dv(body, [8, 7, 6, 5, 4, 3, 2], False)
        digits = body + d1 + dv(body + d1, [9, 8, 7, 6, 5, 4, 3, 2], False)
        masked = lambda d: f"{d[:7]}-{d[7:]}"
    else:
        body = "".join(rng.choice("0123456789") for _ in range(13))
        digits = body + dv(body, [5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2], True)
        masked = lambda d: f"{d[:2]}.{d[2]}.{d[3:6]}.{d[6:13]}-{d[13]}"
    if not valid:
        digits = digits[:-1] + str((int(digits[-1]) + 1 + rng.randrange(9)) % 10)
    return masked(digits) if rng.random() < 0.25 else digits


def cnpj(rng, valid):
    body = "".join(rng.choice("0123456789") for _ in range(8)) + "0001"
    d1 = mod11(body, 9)
    d2 = mod11(body + d1, 9)
    digits = body + d1 + d2
    if not valid:
        digits = digits[:13] + str((int(digits[13]) + 1 + rng.randrange(9)) % 10)
    if rng.random() < 0.25:
        return f"{digits[:2]}.{digits[2:5]}.{digits[5:8]}/{digits[8:12]}-{digits[12:]}"
    return digits


def mod10(s):
    total, weight = 0, 2
    for c in reversed(s):
        p = int(c) * weight
        total += p // 10 + p % 10
        weight = 3 - weight
    r = total % 10
    return "0" if r == 0 else str(10 - r)


def boleto(rng, valid):
    bank = rng.choice(["001", "237", "341", "104", "033"]) + "9"
    free = "".join(rng.choice("0123456789") for _ in range(25))
    factor = str(rng.randrange(1000, 10000))
    amount = f"{rng.randrange(1, 10**8):010d}"
    body = bank + factor + amount + free  # barcode without its general digit
    total, weight = 0, 2
    for c in reversed(body):
        total += int(c) * weight
        weight = 2 if weight == 9 else weight + 1
    r = 11 - total % 11
    general = "1" if r in (0, 10, 11) else str(r)
    f1 = bank + free[:5]
    f2 = free[5:15]
    f3 = free[15:25]
    line = f1 + mod10(f1) + f2 + mod10(f2) + f3 + mod10(f3) + general + factor + amount
    if not valid:
        line = line[:9] + str((int(line[9]) + 1) % 10) + line[10:]
    if rng.random() < 0.25:
        return f"{line[:5]}.{line[5:10]} {line[10:15]}.{line[15:21]} {line[21:26]}.{line[26:32]} {line[32]} {line[33:]}"
    return line


def to_barcode(line):
    """The 44-digit barcode of a 47-digit bank-slip line."""
    return line[:4] + line[32:47] + line[4:9] + line[10:20] + line[21:31]


def arrecadacao(rng, as_line):
    """A collection code with a valid general digit: barcode or 48-digit line."""
    ident = rng.choice("6789")
    head = "8" + rng.choice("12345679") + ident
    rest = "".join(rng.choice("0123456789") for _ in range(40))
    check = (lambda s: mod11(s, 9)) if ident in "89" else mod10
    code = head + check(head + rest) + rest
    if not as_line:
        return code
    blocks = [code[i:i + 11] for i in range(0, 44, 11)]
    if rng.random() < 0.25:
        return " ".join(b + "-" + check(b) for b in blocks)
    return "".join(b + check(b) for b in blocks)


def pagamento(rng, i):
    """Mixed codes: bank-slip lines and barcodes, collection barcodes and lines."""
    kind = i % 4
    if kind < 2:
        line = "".join(c for c in boleto(rng, True) if c.isdigit())
        return line if kind == 0 else to_barcode(line)
    return arrecadacao(rng, kind == 3)


def amount(rng):
    v = rng.randrange(1, 10**rng.randrange(1, 12))
    cents = rng.randrange(100)
    kind = rng.randrange(3)
    if kind == 0:
        return f"{v}.{cents:02d}"
    if kind == 1:
        return f"{v},{cents:02d}"
    return f"{v:,}".replace(",", ".") + f",{cents:02d}"


def write(path, n, make):
    with open(path, "w") as f:
        f.write("\n".join(make(i) for i in range(n)))
        f.write("\n")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    rng = random.Random(11)
    write(f"{out}/cpf.txt", 1_000_000, lambda i: cpf(rng, i % 2 == 0))
    write(f"{out}/cnpj.txt", 1_000_000, lambda i: cnpj(rng, i % 2 == 0))
    write(f"{out}/ie-pe.txt", 1_000_000, lambda i: ie_pe(rng, i % 2 == 0))
    write(f"{out}/boleto.txt", 200_000, lambda i: boleto(rng, i % 2 == 0))
    write(f"{out}/pagamento.txt", 200_000, lambda i: pagamento(rng, i))
    write(f"{out}/extenso.txt", 1_000_000, lambda i: amount(rng))
    write(f"{out}/ean13.txt", 10_000, lambda i: f"{789000000000 + i * 7919 % 1000000:012d}")
    if "--big" in sys.argv:
        mb = int(sys.argv[sys.argv.index("--big") + 1])
        with open(f"{out}/cpf.txt", "rb") as f:
            chunk = f.read()
        with open(f"{out}/big.txt", "wb") as f:
            for _ in range((mb << 20) // len(chunk) + 1):
                f.write(chunk)


if __name__ == "__main__":
    main()
