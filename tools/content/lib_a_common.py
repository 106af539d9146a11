"""Shared helpers of the content-a generators: stable JSON output, typed table files, single-
precision arithmetic and reference checks.

The same input always gives the same bytes: rows keep the order the generator lists them in,
members follow the declared column order, floats are rounded to six places and every file ends
with one newline. A generator collects all its tables first and checks them; only then is
anything written, so a failed check never leaves half-written content behind.
"""

import json
import math
import struct
import sys
from pathlib import Path

from lib_a_schema import SCHEMAS, TEXT_COLUMNS

REPO = Path(__file__).resolve().parents[2]
CONTENT = REPO / "content"
JSONS = CONTENT / "Jsons"

DEFAULTS = {"int": 0, "float": 0.0, "bool": False, "str": "", "int[]": [], "float[]": []}


class ContentError(Exception):
    """Rows that do not fit their schema or name ids that do not exist."""


def f32(value):
    """The value rounded to single precision, the way the game reads float columns."""
    return struct.unpack("<f", struct.pack("<f", float(value)))[0]


def fl(value):
    """A float column value: rounded to six places so that 0.1 + 0.2 is written as 0.3."""
    rounded = round(float(value), 6)
    return 0.0 if rounded == 0 else rounded


def _check_value(where, kind, value):
    def is_int(v):
        return isinstance(v, int) and not isinstance(v, bool) and -2**31 <= v < 2**31

    def is_float(v):
        return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)

    checks = {
        "int": lambda v: is_int(v),
        "float": lambda v: is_float(v),
        "bool": lambda v: isinstance(v, bool),
        "str": lambda v: isinstance(v, str),
        "int[]": lambda v: isinstance(v, list) and all(is_int(x) for x in v),
        "float[]": lambda v: isinstance(v, list) and all(is_float(x) for x in v),
    }
    if kind not in checks:
        raise ContentError(f"{where}: unknown column type {kind}")
    if not checks[kind](value):
        raise ContentError(f"{where}: {value!r} is not a {kind}")


def shape_rows(table, rows):
    """Rows in file shape: `Id` first, then every declared column in order, defaults filled in."""
    if table not in SCHEMAS:
        raise ContentError(f"{table}: no schema")
    schema = SCHEMAS[table]
    known = {name for name, _ in schema}
    seen = set()
    out = []
    for row in rows:
        if "Id" not in row:
            raise ContentError(f"{table}: a row has no Id: {row!r}")
        row_id = row["Id"]
        _check_value(f"{table} Id", "int", row_id)
        if row_id in seen:
            raise ContentError(f"{table}: duplicate Id {row_id}")
        seen.add(row_id)
        unknown = set(row) - known - {"Id"}
        if unknown:
            raise ContentError(f"{table} row {row_id}: unknown columns {sorted(unknown)}")
        shaped = {"Id": row_id}
        for name, kind in schema:
            value = row.get(name, DEFAULTS[kind])
            if kind == "float" and not isinstance(value, bool):
                value = fl(value) if isinstance(value, (int, float)) else value
            elif kind == "float[]" and isinstance(value, list):
                value = [fl(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v
                         for v in value]
            _check_value(f"{table} row {row_id} column {name}", kind, value)
            shaped[name] = list(value) if isinstance(value, list) else value
        out.append(shaped)
    return out


def dumps(obj):
    return json.dumps(obj, ensure_ascii=False, indent=1) + "\n"


def table_text(table, rows):
    array = table[: -len("Table")] + "Array"
    return dumps({array: shape_rows(table, rows)})


def write_text(path, text):
    """Writes UTF-8 without a byte-order mark; an unchanged file is left untouched."""
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    data = text.encode("utf-8")
    if path.exists() and path.read_bytes() == data:
        return False
    path.write_bytes(data)
    return True


def read_table(table):
    """Rows of a table file under content/Jsons, or None when the file is not there."""
    path = JSONS / f"{table}.json"
    if not path.exists():
        return None
    data = json.loads(path.read_text(encoding="utf-8"))
    array = table[: -len("Table")] + "Array"
    rows = data.get(array) if isinstance(data, dict) else None
    if not isinstance(rows, list):
        raise ContentError(f"{path}: no {array} array")
    return rows


class TableSet:
    """The tables of one generator run: filled, cross-checked, then written together."""

    def __init__(self):
        self.tables = {}
        self.refs = []  # (target table, id, where)

    def add(self, table, rows):
        if table in self.tables:
            raise ContentError(f"{table} added twice")
        self.tables[table] = shape_rows(table, rows)
        return self.tables[table]

    def ref(self, target, ref_id, where):
        self.refs.append((target, ref_id, where))

    def ids(self, table):
        if table in self.tables:
            return {row["Id"] for row in self.tables[table]}
        rows = read_table(table)
        if rows is None:
            return None
        return {row.get("Id") for row in rows if isinstance(row, dict)}

    def check(self, strict_tables=()):
        problems = []
        cache = {}
        for target, ref_id, where in self.refs:
            if target not in cache:
                cache[target] = self.ids(target)
            ids = cache[target]
            if ids is None:
                if target in strict_tables:
                    problems.append(f"{where}: {target}.json does not exist")
                else:
                    print(f"warning: {where}: {target}.json is not there yet", file=sys.stderr)
                continue
            if ref_id not in ids:
                problems.append(f"{where}: {target} has no row {ref_id}")
        if problems:
            raise ContentError("\n".join(problems))

    def write(self):
        changed = []
        for table, rows in self.tables.items():
            array = table[: -len("Table")] + "Array"
            if write_text(JSONS / f"{table}.json", dumps({array: rows})):
                changed.append(table)
        return changed


def text_ids_of(table, rows):
    """(text id, column) pairs that the rows of a table name; 0 and negative ids name nothing."""
    out = []
    for row in rows:
        for column in TEXT_COLUMNS.get(table, []):
            value = row.get(column)
            if isinstance(value, int) and not isinstance(value, bool) and value > 0:
                out.append((value, f"{table} row {row.get('Id')} column {column}"))
    return out


def weights_resolve(weights, resolution):
    """The integer weights `Tools.GetRandomIndex` builds from float weights at a resolution."""
    scale = round(1 / resolution)
    digits = round(math.log10(scale))
    return [int(round(float(w), digits) * scale + 1e-9) for w in weights]


def check_weights(where, weights, resolution, truncating=False):
    """The game's weighted picks turn float weights into whole steps of `resolution` and need
    them to add up to exactly one. A `truncating` reader cuts (float weight × steps) without
    rounding first, so there every weight must read back as a float32 at or above its decimal
    value (0.1 is safe, 0.01 is not: as a float it is 0.00999999977)."""
    scale = round(1 / resolution)
    total = sum(weights_resolve(weights, resolution))
    if total != scale:
        raise ContentError(f"{where}: weights {weights} add up to {total} steps, not {scale}")
    for w in weights:
        steps = round(w * scale)
        if abs(w * scale - steps) > 1e-9:
            raise ContentError(f"{where}: weight {w} is not a whole number of {resolution} steps")
        if truncating and math.trunc(f32(w) * scale) != steps:
            raise ContentError(f"{where}: weight {w} truncates below {steps} steps as a float")


def run(main):
    try:
        main()
    except ContentError as error:
        print(f"error: {error}", file=sys.stderr)
        sys.exit(1)
