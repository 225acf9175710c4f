#!/usr/bin/env python3
"""Times kwx's batch commands as whole processes against the peers, the
minimal C program and `wc -l` on the generated inputs, and prints the table.

compare.py --kwx BIN_DIR --data DIR --tools DIR [--peers DIR] [--runs N]
  BIN_DIR  holds kwx (and kwx-qt);  DIR  the output of gendata.py;
  tools    holds the compiled baseline and hello;  peers  an npm folder.
A peer that is missing is left out of its row.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run_once(cmd, stdin_path=None, env=None):
    with open(stdin_path or os.devnull, "rb") as inp, open(os.devnull, "wb") as out:
        t = time.perf_counter()
        r = subprocess.run(cmd, stdin=inp, stdout=out, stderr=subprocess.DEVNULL, env=env)
        elapsed = time.perf_counter() - t
    if r.returncode not in (0, 1):
        raise RuntimeError(f"{' '.join(cmd)} exited {r.returncode}")
    return elapsed


def median(cmd, stdin_path=None, runs=5, env=None, before=None):
    times = []
    for _ in range(runs):
        if before:
            before()
        times.append(run_once(cmd, stdin_path, env))
    return statistics.median(times)


def lines_of(path):
    with open(path, "rb") as f:
        return sum(1 for _ in f)


def output_lines(cmd, stdin_path):
    with open(stdin_path, "rb") as inp:
        out = subprocess.run(cmd, stdin=inp, capture_output=True).stdout
    return out.count(b"\n")


def peak_rss_kb(cmd, stdin_path):
    with open(stdin_path, "rb") as inp, open(os.devnull, "wb") as out:
        r = subprocess.run(["/usr/bin/time", "-f", "%M"] + cmd, stdin=inp, stdout=out, stderr=subprocess.PIPE)
    return int(r.stderr.decode().strip().splitlines()[-1])


def fmt(t):
    return "—" if t is None else f"{t:.3f} s"


def ratio(a, b):
    return "—" if a is None or b is None else f"{a / b:.1f}×"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kwx", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--tools", required=True)
    ap.add_argument("--peers")
    ap.add_argument("--runs", type=int, default=5)
    a = ap.parse_args()
    kwx = os.path.join(a.kwx, "kwx")
    data = lambda name: os.path.join(a.data, name)
    node = shutil.which("node")
    env = dict(os.environ)
    peers_ok = a.peers and node and os.path.isdir(os.path.join(a.peers, "node_modules"))
    if peers_ok:
        env["NODE_PATH"] = os.path.join(a.peers, "node_modules")

    def peer(kind, pkg):
        if not peers_ok or not os.path.isdir(os.path.join(a.peers, "node_modules", pkg)):
            return None
        return (pkg, [node, os.path.join(HERE, "peers", "peer.js"), kind, pkg])

    rows = [
        ("1 000 000 CPFs", "cpf.txt", [kwx, "dv", "cpf", "-"], "cpf",
         [peer("cpf", "cpf-cnpj-validator"), peer("cpf", "@fnando/cpf")]),
        ("1 000 000 PE state registrations", "ie-pe.txt", [kwx, "dv", "ie-pe", "-"], None, []),
        ("1 000 000 CNPJs", "cnpj.txt", [kwx, "dv", "cnpj", "-"], "cnpj",
         [peer("cnpj", "cpf-cnpj-validator"), peer("cnpj", "@fnando/cnpj")]),
        ("200 000 bank-slip lines", "boleto.txt", [kwx, "boleto", "-", "--hoje", "2026-12-12"], "boleto",
         [peer("boleto", "@mrmgomes/boleto-utils"), peer("boleto", "boleto-brasileiro-validator")]),
        ("200 000 mixed payment codes", "pagamento.txt", [kwx, "pagamento", "-", "--hoje", "2026-12-12"], None,
         []),
        ("1 000 000 amounts in words", "extenso.txt", [kwx, "extenso", "-"], None,
         [peer("extenso", "extenso"), peer("extenso", "numero-por-extenso")]),
    ]

    table = []
    for work, name, cmd, base, peers in rows:
        path = data(name)
        n = lines_of(path)
        if output_lines(cmd, path) != n:
            sys.exit(f"{' '.join(cmd)}: not one result line per input line")
        t_kwx = median(cmd, path, a.runs)
        best = None
        for p in filter(None, peers):
            t = median(p[1], path, max(1, a.runs // 2), env)
            if best is None or t < best[1]:
                best = (p[0], t)
        t_c = median([os.path.join(a.tools, "baseline"), base], path, a.runs) if base else None
        t_wc = median(["wc", "-l"], path, a.runs)
        table.append((work, t_kwx, best, t_c, t_wc))

    # Batch drawing: kwx barras (when it has batch output) against zint --batch.
    ean = data("ean13.txt")
    zint = shutil.which("zint")
    for ext in ("png", "svg"):
        # On tmpfs where there is one: the tools are timed, not the disk.
        out = tempfile.mkdtemp(prefix="kwx-bench-", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
        clear = lambda: (shutil.rmtree(out, ignore_errors=True), os.makedirs(out))
        t_kwx = t_zint = None
        try:
            clear()
            run_once([kwx, "barras", "--tipo", "ean13", "-", "-o", f"{out}/{{n}}.{ext}"], ean)
            if len(os.listdir(out)) == lines_of(ean):
                t_kwx = median([kwx, "barras", "--tipo", "ean13", "-", "-o", f"{out}/{{n}}.{ext}"], ean,
                               max(1, a.runs // 2), before=clear)
        except RuntimeError:
            pass
        if zint:
            t_zint = median([zint, "--batch", "-b", "13", "-i", ean, "-o", f"{out}/~~~~~.{ext}"], None,
                            max(1, a.runs // 2), before=clear)
        shutil.rmtree(out, ignore_errors=True)
        table.append((f"10 000 EAN-13 symbols to {ext.upper()} files", t_kwx,
                      ("zint --batch", t_zint) if t_zint else None, None, None))

    print("\n| work | kwx | fastest peer | its time | peer ÷ kwx (goal ≥ 10×; drawing ≥ 2×) "
          "| minimal C | kwx ÷ C (goal ≤ 2×) | `wc -l` |")
    print("|---|---|---|---|---|---|---|---|")
    for work, t_kwx, best, t_c, t_wc in table:
        print(f"| {work} | {fmt(t_kwx)} | {best[0] if best else '—'} | {fmt(best[1] if best else None)} "
              f"| {ratio(best[1] if best else None, t_kwx)} | {fmt(t_c)} | {ratio(t_kwx, t_c)} | {fmt(t_wc)} |")

    # Reading any payment code against reading bank-slip lines, per code.
    times = {work: t for work, t, *_ in table}
    boleto, pag = times.get("200 000 bank-slip lines"), times.get("200 000 mixed payment codes")
    if boleto and pag:
        print(f"\n`kwx pagamento -` per code ÷ `kwx boleto -` per code: {ratio(pag, boleto)} (goal ≤ 2×)")

    # Start-up: one text invocation against a C hello world (same spawn cost).
    starts = max(50, a.runs * 20)
    hello = median([os.path.join(a.tools, "hello")], None, starts)
    dv = median([kwx, "dv", "cpf", "12345678909"], None, starts)
    print(f"\nStart-up (median of {starts}): C hello {hello * 1e3:.2f} ms, `kwx dv cpf 12345678909` "
          f"{dv * 1e3:.2f} ms, difference {(dv - hello) * 1e3:+.2f} ms (goal ≤ 2 ms)")
    if os.path.exists(os.path.join(a.kwx, "kwx-qt")):
        qt = median([kwx, "palette"], None, max(10, a.runs * 2))
        print(f"For reference, `kwx palette` (starts Qt): {qt * 1e3:.2f} ms")

    big = data("big.txt")
    if os.path.exists(big):
        mb = os.path.getsize(big) / (1 << 20)
        for cmd in ([kwx, "dv", "cpf", "-"], [kwx, "extenso", "-"]):
            print(f"Peak RSS of `{' '.join(['kwx'] + cmd[1:])}` on {mb:.0f} MB: "
                  f"{peak_rss_kb(cmd, big) / 1024:.1f} MB (goal < 20 MB)")


if __name__ == "__main__":
    main()
