#!/usr/bin/env python3
"""Times one drawing per process, as a web application, a shell script or a
print server calls a barcode tool, against zint in the same run, and the
batch drawings against `zint --batch`: EAN-13 with its legend, and the QR
Code of a Pix charge (level M, 4 pixels a module, quiet zone of 4 modules);
prints the table.

per_process.py --kwx BIN_DIR [--before BIN_DIR] --data DIR [--runs N]
  BIN_DIR  holds kwx (and kwx-qt); --before another build to compare with
  (e.g. one of the commit before kwx drew PNG itself);  DIR  the output of
  gendata.py (its ean13.txt).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TEXT = "789786260021"
PIX = ["--chave", "fulano+pix@exemplo.com.br", "--nome", "Padaria Sao Joao", "--cidade", "Recife", "--valor",
       "12,50", "--txid", "Pedido42"]
# zint's QR Code as kwx draws it: level M, 2 x 2 pixels a module at scale 1, the quiet zone.
ZINT_QR = ["zint", "-b", "QRCODE", "--secure=2", "--scale=2", "--quietzones"]


def run_once(cmd, stdin_path=None):
    """Wall time and CPU time (user + system, the process and its children)."""
    with open(stdin_path or os.devnull, "rb") as inp:
        t = time.perf_counter()
        p = subprocess.Popen(cmd, stdin=inp, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(p.pid, 0)
        elapsed = time.perf_counter() - t
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} exited {p.returncode}")
    return elapsed, usage.ru_utime + usage.ru_stime


def median(cmd, runs, stdin_path=None, before=None):
    """Medians of the wall and of the CPU times of `runs` runs."""
    wall, cpu = [], []
    for _ in range(runs):
        if before:
            before()
        w, c = run_once(cmd, stdin_path)
        wall.append(w)
        cpu.append(c)
    return statistics.median(wall), statistics.median(cpu)


def peak_rss_mb(cmd):
    r = subprocess.run(["/usr/bin/time", "-f", "%M"] + cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return int(r.stderr.decode().strip().splitlines()[-1]) / 1024


def one_symbol(tool, ext, out):
    """The command that draws the EAN-13 of TEXT with its legend to out.ext."""
    if tool == "zint":
        return ["zint", "-b", "EANX", "-d", TEXT, f"--filetype={ext}", "-o", f"{out}.{ext}"]
    return [tool, "barras", "--tipo", "ean13", TEXT, "--legenda", "-o", f"{out}.{ext}"]


def thousand(tool, ext, texts, out):
    """1 000 symbols, one process each, started by xargs."""
    if tool == "zint":
        cmd = ["xargs", "-a", texts, "-I{}", "zint", "-b", "EANX", "-d", "{}", f"--filetype={ext}", "-o",
               f"{out}/{{}}.{ext}"]
    else:
        cmd = ["xargs", "-a", texts, "-I{}", tool, "barras", "--tipo", "ean13", "{}", "--legenda", "-o",
               f"{out}/{{}}.{ext}"]
    return cmd


def batch(tool, ext, texts, out):
    if tool == "zint":
        return ["zint", "--batch", "-b", "EANX", "-i", texts, "-o", f"{out}/~~~~~.{ext}", f"--filetype={ext}"]
    return [tool, "barras", "--tipo", "ean13", "-", "--legenda", "-o", f"{out}/{{n}}.{ext}"]


def one_qr(tool, payload, out):
    """The command that draws the Pix charge's QR Code to out.png: kwx builds
    the payload too, zint is given it."""
    if tool == "zint":
        return ZINT_QR + [f"--data={payload}", "-o", f"{out}.png"]
    return [tool, "pix"] + PIX + ["-o", f"{out}.png"]


def qr_batch(tool, payloads, out):
    if tool == "zint":
        return ZINT_QR + ["--batch", "-i", payloads, "-o", f"{out}/~~~~~.png"]
    return [tool, "barras", "--tipo", "qrcode", "-", "-o", f"{out}/{{n}}.png"]


def crc16(data):
    """CRC-16/CCITT-FALSE, the payload's last field."""
    crc = 0xFFFF
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = (crc << 1 ^ 0x1021 if crc & 0x8000 else crc << 1) & 0xFFFF
    return crc


def pix_payload(i):
    """A Pix charge of its own: key, amount and txid change with i."""
    def field(tag, value):
        return f"{tag}{len(value):02d}{value}"
    conta = field("00", "br.gov.bcb.pix") + field("01", f"cliente{i}@exemplo.com.br")
    text = (field("00", "01") + field("26", conta) + field("52", "0000") + field("53", "986") +
            field("54", f"{i % 997 + 1}.{i % 100:02d}") + field("58", "BR") + field("59", "Padaria Sao Joao") +
            field("60", "Recife") + field("62", field("05", f"PEDIDO{i:06d}")) + "6304")
    return text + f"{crc16(text.encode()):04X}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kwx", required=True)
    ap.add_argument("--before")
    ap.add_argument("--data", required=True)
    ap.add_argument("--runs", type=int, default=5)
    a = ap.parse_args()
    if not shutil.which("zint"):
        sys.exit("zint is not installed (Debian package zint)")
    tools = [("kwx", os.path.join(a.kwx, "kwx"))]
    if a.before:
        tools.insert(0, ("kwx before", os.path.join(a.before, "kwx")))
    tools.append(("zint", "zint"))
    ean = os.path.join(a.data, "ean13.txt")
    # Files go to memory (tmpfs) where there is one, so that the disk's
    # writeback, which changes from run to run, is not what is timed.
    work = tempfile.mkdtemp(prefix="kwx-per-process-", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    out = os.path.join(work, "out")
    clear = lambda: (shutil.rmtree(out, ignore_errors=True), os.makedirs(out))
    texts = os.path.join(work, "1000.txt")
    with open(ean) as f, open(texts, "w") as t:
        t.writelines(f.readlines()[:1000])

    rows = []  # (work, {tool name: seconds or MB})
    starts = max(100, a.runs * 40)
    for ext in ("png", "svg"):
        rows.append((f"one EAN-13 {ext.upper()} with legend, one process (median of {starts})",
                     {n: median(one_symbol(t, ext, os.path.join(work, "x")), starts) for n, t in tools}, "ms"))
        rows.append((f"peak memory of that process (median of 25)",
                     {n: statistics.median(peak_rss_mb(one_symbol(t, ext, os.path.join(work, "x")))
                                           for _ in range(25)) for n, t in tools}, "MB"))
        rows.append((f"1 000 {ext.upper()}s, one process each (xargs)",
                     {n: median(thousand(t, ext, texts, out), max(1, a.runs // 2), before=clear) for n, t in tools},
                     "s"))
        rows.append((f"10 000 {ext.upper()}s in one batch process",
                     {n: median(batch(t, ext, ean, out), max(1, a.runs // 2), ean, before=clear)
                      for n, t in tools}, "s"))
    payload = subprocess.run([dict(tools)["kwx"], "pix"] + PIX, capture_output=True, text=True, check=True).stdout.strip()
    payloads = os.path.join(work, "pix.txt")
    with open(payloads, "w") as f:
        f.writelines(pix_payload(i) + "\n" for i in range(1, 2001))
    x = os.path.join(work, "x")
    rows.append((f"one Pix QR Code PNG, one process (median of {starts})",
                 {n: median(one_qr(t, payload, x), starts) for n, t in tools}, "ms"))
    rows.append(("peak memory of that process (median of 25)",
                 {n: statistics.median(peak_rss_mb(one_qr(t, payload, x)) for _ in range(25)) for n, t in tools},
                 "MB"))
    # A build from before kwx barras drew QR Codes has no such batch.
    rows.append(("2 000 Pix QR Code PNGs in one batch process",
                 {n: median(qr_batch(t, payloads, out), max(1, a.runs // 2), payloads, before=clear)
                  for n, t in tools if n != "kwx before"}, "s"))
    shutil.rmtree(work, ignore_errors=True)

    # Times are shown as wall (CPU): on a busy machine the CPU time, user and
    # system, says more about the work than the wall time does.
    names = [n for n, _ in tools]

    def show(v, unit):
        if v is None:
            return "—"
        if unit == "MB":
            return f"{v:.1f} MB"
        scale, suffix, digits = (1e3, " ms", 1) if unit == "ms" else (1, " s", 2)
        return f"{v[0] * scale:.{digits}f}{suffix} ({v[1] * scale:.{digits}f}{suffix})"

    def ratio(a, b):
        return f"{a / b:.2f}" if isinstance(a, float) else f"{a[0] / b[0]:.2f} ({a[1] / b[1]:.2f})"

    print("\nwall time (CPU time, user + system), medians\n")
    print("| work | " + " | ".join(names) + " | kwx ÷ zint |")
    print("|---|" + "---|" * (len(names) + 1))
    for what, values, unit in rows:
        cells = " | ".join(show(values.get(n), unit) for n in names)
        print(f"| {what} | {cells} | {ratio(values['kwx'], values['zint'])} |")


if __name__ == "__main__":
    main()
