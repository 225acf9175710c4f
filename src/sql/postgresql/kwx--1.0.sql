-- The kwx_ functions: the same rules as the command line and the SQLite
-- extension. NULL in gives NULL out (STRICT); a bad argument is an error,
-- SQLSTATE 22023, with its reason. Each is PARALLEL SAFE, so a scan may run in
-- parallel workers, and IMMUTABLE where its value depends on its arguments
-- alone, so CHECK constraints, indexes and postgres_fdw may use it.
\echo Use "CREATE EXTENSION kwx" to load this file. \quit

CREATE FUNCTION kwx_valido(tipo text, numero text) RETURNS boolean
  AS 'MODULE_PATHNAME', 'kwx_valido' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION kwx_motivo(tipo text, numero text) RETURNS text
  AS 'MODULE_PATHNAME', 'kwx_motivo' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION kwx_formata(tipo text, numero text) RETURNS text
  AS 'MODULE_PATHNAME', 'kwx_formata' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- Without hoje the due-date factor is read as seen on CURRENT_DATE: STABLE.
CREATE FUNCTION kwx_pagamento(codigo text) RETURNS jsonb
  AS 'MODULE_PATHNAME', 'kwx_pagamento' LANGUAGE C STABLE STRICT PARALLEL SAFE;
CREATE FUNCTION kwx_pagamento(codigo text, hoje date) RETURNS jsonb
  AS 'MODULE_PATHNAME', 'kwx_pagamento_em' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION kwx_chave(chave text) RETURNS jsonb
  AS 'MODULE_PATHNAME', 'kwx_chave' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION kwx_pix(payload text) RETURNS jsonb
  AS 'MODULE_PATHNAME', 'kwx_pix' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- A number as it is; a text as a Brazilian writes it ('1.234,56', '10.000').
CREATE FUNCTION kwx_extenso(valor numeric) RETURNS text
  AS 'MODULE_PATHNAME', 'kwx_extenso' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION kwx_extenso(valor text) RETURNS text
  AS 'MODULE_PATHNAME', 'kwx_extenso_texto' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
