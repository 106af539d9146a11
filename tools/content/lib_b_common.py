"""Shared helpers of the content-b generators: stable JSON output, table files, float32 maths,
reading the tables the other generators write, and reference checks.

Every writer produces the same bytes for the same input: members keep the order given, rows are
written in the order the generator lists them, and files end with one newline.
"""

import json
import math
import struct
import sys
from pathlib import Path

from lib_b_schema import SCHEMAS

REPO = Path(__file__).resolve().parents[2]
CONTENT = REPO / "content"
JSONS = CONTENT / "Jsons"

DEFAULTS = {"int": 0, "float": 0.0, "bool": False, "str": "", "int[]": [], "float[]": []}


class ContentError(Exception):
    """Raised when generated rows are inconsistent; nothing is written then."""


def f32(value):
    """The value rounded to single precision, as the game reads float columns."""
    return struct.unpack("<f", struct.pack("<f", float(value)))[0]


def f32_round(value, digits):
    """A decimal value rounded to `digits` places, written so that it reads back exactly."""
    return float(round(float(value), digits))


def dumps(obj):
    return json.dumps(obj, ensure_ascii=False, indent=1) + "\n"


def dumps_rows(obj):
    """An object with its members one per line; an array member holds one element per line."""
    def one(value):
        return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    parts = []
    for key, value in obj.items():
        if isinstance(value, list) and value:
            parts.append(one(key) + ": [\n  " + ",\n  ".join(one(v) for v in value) + "\n ]")
        else:
            parts.append(one(key) + ": " + one(value))
    return "{\n " + ",\n ".join(parts) + "\n}\n"


def write_text(path, text):
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    data = text.encode("utf-8")
    if path.exists() and path.read_bytes() == data:
        return False
    path.write_bytes(data)
    return True


def write_bytes(path, data):
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists() and path.read_bytes() == data:
        return False
    path.write_bytes(data)
    return True


def write_json(path, obj):
    return write_text(path, dumps(obj))


def _check_value(table, row_id, column, kind, value):
    where = f"{table} row {row_id} column {column}"
    if kind == "int":
        ok = isinstance(value, int) and not isinstance(value, bool) and -2**31 <= value < 2**31
    elif kind == "float":
        ok = isinstance(value, (int, float)) and not isinstance(value, bool) and math.isfinite(value)
    elif kind == "bool":
        ok = isinstance(value, bool)
    elif kind == "str":
        ok = isinstance(value, str)
    elif kind == "int[]":
        ok = isinstance(value, list) and all(
            isinstance(v, int) and not isinstance(v, bool) and -2**31 <= v < 2**31 for v in value)
    elif kind == "float[]":
        ok = isinstance(value, list) and all(
            isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v) for v in value)
    else:
        raise ContentError(f"{where}: unknown column type {kind}")
    if not ok:
        raise ContentError(f"{where}: {value!r} is not a {kind}")


def build_rows(table, rows):
    """Rows in file shape: `Id` first, then every column in declared order, defaults filled in."""
    schema = SCHEMAS[table]
    known = {name for name, _ in schema}
    seen = set()
    out = []
    for row in rows:
        if "Id" not in row:
            raise ContentError(f"{table}: a row has no Id: {row!r}")
        row_id = row["Id"]
        _check_value(table, row_id, "Id", "int", row_id)
        if row_id in seen:
            raise ContentError(f"{table}: duplicate Id {row_id}")
        seen.add(row_id)
        unknown = set(row) - known - {"Id"}
        if unknown:
            raise ContentError(f"{table} row {row_id}: unknown columns {sorted(unknown)}")
        shaped = {"Id": row_id}
        for name, kind in schema:
            value = row.get(name, DEFAULTS[kind])
            if kind == "float":
                value = float(value)
            elif kind == "float[]":
                value = [float(v) for v in value]
            _check_value(table, row_id, name, kind, value)
            shaped[name] = list(value) if isinstance(value, list) else value
        out.append(shaped)
    return out


def table_text(table, rows):
    """One row per line, so the files stay short and diff well."""
    array = table[: -len("Table")] + "Array"
    shaped = build_rows(table, rows)
    if not shaped:
        return "{\n " + json.dumps(array) + ": []\n}\n"
    lines = [json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in shaped]
    return "{\n " + json.dumps(array) + ": [\n  " + ",\n  ".join(lines) + "\n ]\n}\n"


def write_table(table, rows):
    return write_text(JSONS / f"{table}.json", table_text(table, rows))


def write_tables(tables):
    """Validates every table first, then writes them: a fault leaves all files as they were."""
    texts = {name: table_text(name, rows) for name, rows in tables.items()}
    for name, text in texts.items():
        write_text(JSONS / f"{name}.json", text)


def read_table(table):
    """Rows of a table file under content/Jsons, or None when the file is not there."""
    path = JSONS / f"{table}.json"
    if not path.exists():
        return None
    data = json.loads(path.read_text(encoding="utf-8"))
    array = table[: -len("Table")] + "Array"
    rows = data.get(array)
    if not isinstance(rows, list):
        raise ContentError(f"{path}: no {array} array")
    return rows


def ids_of(table):
    rows = read_table(table)
    if rows is None:
        return None
    return {row["Id"] for row in rows if isinstance(row, dict) and "Id" in row}


class RefChecker:
    """Collects references from generated rows into other tables and checks them at the end.

    References into tables this generator does not write are checked when those files exist;
    with `strict` a missing file is an error too.
    """

    def __init__(self, strict=False):
        self.strict = strict
        self.refs = []  # (target table, id, where)
        self.local = {}  # table -> ids generated in this run

    def add_local(self, table, rows):
        self.local[table] = {row["Id"] for row in rows}

    def ref(self, target, ref_id, where):
        self.refs.append((target, ref_id, where))

    def check(self):
        problems = []
        missing_files = set()
        cache = {}
        for target, ref_id, where in self.refs:
            if target in self.local:
                ids = self.local[target]
            else:
                if target not in cache:
                    cache[target] = ids_of(target)
                ids = cache[target]
            if ids is None:
                missing_files.add(target)
                continue
            if ref_id not in ids:
                problems.append(f"{where}: {target} has no row {ref_id}")
        for target in sorted(missing_files):
            message = f"{target}.json is not there yet; its references were not checked"
            if self.strict:
                problems.append(message)
            else:
                print(f"warning: {message}", file=sys.stderr)
        if problems:
            raise ContentError("\n".join(problems))


def int_weights_sum(weights):
    """Sum of trunc(w * 100) in single precision: the integer weights the game builds."""
    return sum(int(f32(f32(w) * f32(100.0))) for w in weights)


def cumulative_reaches(weights, target=100.0):
    """True when the running single-precision sum of w * 100 reaches `target`."""
    total = f32(0.0)
    for w in weights:
        total = f32(total + f32(f32(w) * f32(100.0)))
    return total >= f32(target)


def main_guard(fn):
    try:
        fn()
    except ContentError as error:
        print(f"error: {error}", file=sys.stderr)
        sys.exit(1)
