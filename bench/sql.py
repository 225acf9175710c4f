#!/usr/bin/env python3
"""Times SELECT count(*) ... WHERE <CPF check> over a table of CPFs, in
PostgreSQL and in SQLite: kwx_valido('cpf', cpf) against the same check
written from the rule in PL/pgSQL and in plain SQL, and against the scan alone
(WHERE length(cpf) = 11). bench/sql.sh builds the extensions and runs this.

sql.py --pg-modulo KWX.SO --sqlite-extensao KWX_SEM_SO --privado PG-PRIVADO.SH
       --data DIR [--linhas N] [--runs R]

The queries run in turn, R times after one warm-up round; the table gives
each one's median.
Serial plans in PostgreSQL (max_parallel_workers_per_gather = 0), so the
figures are per-row costs. Before timing, every check must give the same count.
"""
import argparse
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile

# The CPF check from the rule: 11 digits, not all the same; the first check
# digit over the first nine (weights 10 to 2), the second over the first ten
# (weights 11 to 2); each is 11 - (sum mod 11), or 0 when that is 10 or 11,
# which is (sum * 10 mod 11) mod 10.
PLPGSQL = r"""
CREATE FUNCTION cpf_plpgsql(cpf text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  s1 int := 0;
  s2 int := 0;
  d int;
BEGIN
  IF cpf !~ '^[0-9]{11}$' OR replace(cpf, left(cpf, 1), '') = '' THEN
    RETURN false;
  END IF;
  FOR i IN 1..10 LOOP
    d := ascii(substr(cpf, i, 1)) - 48;
    IF i <= 9 THEN
      s1 := s1 + d * (11 - i);
    END IF;
    s2 := s2 + d * (12 - i);
  END LOOP;
  RETURN (s1 * 10 % 11) % 10 = ascii(substr(cpf, 10, 1)) - 48
     AND (s2 * 10 % 11) % 10 = ascii(substr(cpf, 11, 1)) - 48;
END $$;
"""


def soma(pesos, digito):
    return " + ".join(f"{p} * {digito(i + 1)}" for i, p in enumerate(pesos))


def sql_check(digito, eh_digitos, repetido):
    """The rule as one SQL expression over the column cpf."""
    s1 = soma(range(10, 1, -1), digito)
    s2 = soma(range(11, 1, -1), digito)
    return (f"(CASE WHEN {eh_digitos} AND NOT {repetido} THEN "
            f"(({s1}) * 10 % 11) % 10 = {digito(10)} AND (({s2}) * 10 % 11) % 10 = {digito(11)} "
            f"ELSE false END)")


PG_SQL = ("CREATE FUNCTION cpf_sql(cpf text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT "
          + sql_check(lambda i: f"(ascii(substr(cpf, {i}, 1)) - 48)", "cpf ~ '^[0-9]{11}$'",
                      "replace(cpf, left(cpf, 1), '') = ''") + " $$;")
SQLITE_SQL = sql_check(lambda i: f"(unicode(substr(cpf, {i}, 1)) - 48)",
                       "(length(cpf) = 11 AND cpf NOT GLOB '*[^0-9]*')", "replace(cpf, substr(cpf, 1, 1), '') = ''")


def cpf(rng, valido):
    corpo = "".join(rng.choice("0123456789") for _ in range(9))
    for pesos in (range(10, 1, -1), range(11, 1, -1)):
        s = sum(int(c) * p for c, p in zip(corpo, pesos))
        corpo += str(s * 10 % 11 % 10)
    return corpo if valido else corpo[:10] + str((int(corpo[10]) + 1 + rng.randrange(9)) % 10)


def dados(pasta, linhas):
    """One CPF a line, half of them valid, none of equal digits (fixed seed)."""
    caminho = os.path.join(pasta, f"cpf-{linhas}.txt")
    if not os.path.exists(caminho):
        rng = random.Random(11)
        with open(caminho, "w") as f:
            for i in range(linhas):
                c = cpf(rng, i % 2 == 0)
                while len(set(c)) == 1:
                    c = cpf(rng, i % 2 == 0)
                f.write(c + "\n")
    return caminho


def executa(argv, entrada=None):
    r = subprocess.run(argv, input=entrada, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"{' '.join(argv[:3])} ...: {r.stderr}")
    return r.stdout


CONSULTAS = [
    ("scan alone (length(cpf) = 11)", "length(cpf) = 11"),
    ("kwx_valido('cpf', cpf)", "kwx_valido('cpf', cpf)"),
]


def postgresql(args, arquivo):
    pasta = tempfile.mkdtemp(prefix="kwx-bench-pg-")
    env = dict(os.environ, KWX_PG_MODULO=args.pg_modulo)
    try:
        socket = subprocess.run(["/bin/sh", args.privado, "inicia", pasta, "bench"], env=env, capture_output=True,
                                text=True)
        if socket.returncode != 0:
            sys.exit(socket.stderr)
        psql = [os.path.join(os.environ.get("KWX_PG_BINDIR", "") or executa(["pg_config", "--bindir"]).strip(),
                             "psql"), "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", socket.stdout.strip(),
                "-U", "kwx", "-d", "postgres", "-f", "-"]
        executa(psql, "CREATE EXTENSION kwx; CREATE TABLE p (cpf text);"
                f"\\copy p FROM '{arquivo}'\nVACUUM ANALYZE p;" + PLPGSQL + PG_SQL)
        consultas = CONSULTAS + [("PL/pgSQL cpf_plpgsql(cpf)", "cpf_plpgsql(cpf)"), ("SQL cpf_sql(cpf)", "cpf_sql(cpf)")]
        return mede(consultas, args.runs, lambda sql: executa(psql, "SET max_parallel_workers_per_gather = 0;\n"
                                                              "\\timing on\n" + sql),
                    r"^Time: ([0-9.]+) ms", 1.0)
    finally:
        subprocess.run(["/bin/sh", args.privado, "para", pasta], env=env)


def sqlite(args, arquivo):
    db = os.path.join(args.data, f"cpf-{args.linhas}.sqlite")
    if not os.path.exists(db):
        executa(["sqlite3", db], f"CREATE TABLE p (cpf TEXT);\n.import {arquivo} p\n")
    consultas = CONSULTAS + [("SQL from the rule", SQLITE_SQL)]
    return mede(consultas, args.runs,
                lambda sql: executa(["sqlite3", "-bail", db], f".load {args.sqlite_extensao}\n.timer on\n" + sql),
                r"^Run Time: real ([0-9.]+)", 1000.0)


def mede(consultas, runs, roda, tempo, escala):
    """{name: (count, median ms)}: each query once for its count, then the
    queries in turn, so that a busy moment of the machine falls on all alike."""
    sqls = [f"SELECT count(*) FROM p WHERE {filtro};\n" for _, filtro in consultas]
    contas = {nome: roda(sql).splitlines()[0] for (nome, _), sql in zip(consultas, sqls)}
    verificadas = [contas[n] for n, _ in consultas[1:]]
    if len(set(verificadas)) != 1:
        sys.exit(f"the checks disagree: {contas}")
    tempos = [float(m.group(1)) * escala for m in re.finditer(tempo, roda("".join(sqls) * (runs + 1)), re.M)]
    n = len(consultas)
    return {nome: (contas[nome], statistics.median(tempos[n + i::n])) for i, (nome, _) in enumerate(consultas)}


def tabela(motor, r):
    scan = r[CONSULTAS[0][0]][1]
    kwx = r[CONSULTAS[1][0]][1]
    print(f"\n{motor}")
    print(f"  {'query':34} {'count':>9} {'ms':>9} {'x scan':>7} {'x kwx':>7}")
    for nome, (conta, ms) in r.items():
        print(f"  {nome:34} {conta:>9} {ms:9.1f} {ms / scan:7.2f} {ms / kwx:7.2f}")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--pg-modulo", required=True)
    p.add_argument("--sqlite-extensao", required=True)
    p.add_argument("--privado", required=True)
    p.add_argument("--data", required=True)
    p.add_argument("--linhas", type=int, default=1000000)
    p.add_argument("--runs", type=int, default=5)
    args = p.parse_args()
    os.makedirs(args.data, exist_ok=True)
    arquivo = dados(args.data, args.linhas)
    print(f"{args.linhas} rows, median of {args.runs} runs in turn after a warm-up round")
    tabela("PostgreSQL (serial scan)", postgresql(args, arquivo))
    tabela("SQLite", sqlite(args, arquivo))


if __name__ == "__main__":
    main()
