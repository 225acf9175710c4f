#!/usr/bin/env python3
"""Runs every `$ kwx ...` line of the README's code blocks, as written, and
compares what it prints (stdout, then stderr) with the lines shown under it.
A shown line ending in "..." need only begin the same; "# status N" after a
command is the exit status it must give (0 otherwise).
Usage: readme_transcripts.py README BINDIR"""
import os, re, shlex, subprocess, sys, tempfile

readme, bindir = sys.argv[1], os.path.abspath(sys.argv[2])
lines = open(readme, encoding="utf-8").read().split("\n")
transcripts, in_block, current = [], False, None
for line in lines:
    if line.startswith("```"):
        in_block, current = not in_block, None
    elif in_block and line.startswith("$ kwx "):
        current = [line[2:], []]
        transcripts.append(current)
    elif in_block and current is not None:
        if line == "":
            current = None
        else:
            current[1].append(line)

env = dict(os.environ, PATH=bindir + os.pathsep + os.environ["PATH"])
failures = 0
with tempfile.TemporaryDirectory() as work:
    for command, shown in transcripts:
        status = 0
        m = re.search(r"\s+#\s*status (\d+)$", command)
        if m:
            status, command = int(m.group(1)), command[: m.start()]
        r = subprocess.run(shlex.split(command), cwd=work, env=env, capture_output=True, text=True)
        got = (r.stdout + r.stderr).rstrip("\n").split("\n")
        ok = r.returncode == status and len(got) == len(shown)
        for g, s in zip(got, shown):
            ok = ok and (g.startswith(s[:-3]) if s.endswith("...") else g == s)
        if not ok:
            failures += 1
            print(f"FAIL: {command}\n  status {r.returncode}, expected {status}\n  got:\n    "
                  + "\n    ".join(got) + "\n  README shows:\n    " + "\n    ".join(shown))
print(f"{len(transcripts)} README commands run, {failures} differ")
sys.exit(1 if failures or not transcripts else 0)
