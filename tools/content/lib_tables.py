"""The table files of content/Jsons and what every generator needs around them: typed rows in
declared column order, stable JSON output, single-precision arithmetic, weight checks, reading
the tables other generators wrote and checking references into them.

The same input always gives the same bytes: rows keep the order the generator lists them in,
members follow the declared column order and every file ends with one newline. A generator
collects all its tables first and checks them; only then is anything written, so a failed check
never leaves half-written content behind.

Two layouts of table file are written, each by the generators that have always written it: the
shared and growth tables as indented JSON with float columns rounded to six places
(`TableSet`), the battle, live-operations and mining tables with one row per line and floats as
given (`write_tables`).
"""

import json
import math
import struct
import sys
from pathlib import Path

from lib_schemas import SCHEMAS, TEXT_COLUMNS

REPO = Path(__file__).resolve().parents[2]
CONTENT = REPO / "content"
JSONS = CONTENT / "Jsons"

DEFAULTS = {"int": 0, "float": 0.0, "bool": False, "str": "", "int[]": [], "float[]": []}


class ContentError(Exception):
    """Rows that do not fit their schema or name ids that do not exist; nothing is written then."""


def f32(value):
    """The value rounded to single precision, the way the game reads float columns."""
    return struct.unpack("<f", struct.pack("<f", float(value)))[0]


def fl(value):
    """A float column value: rounded to six places so that 0.1 + 0.2 is written as 0.3."""
    rounded = round(float(value), 6)
    return 0.0 if rounded == 0 else rounded


def f32_round(value, digits):
    """A decimal value rounded to `digits` places, written so that it reads back exactly."""
    return float(round(float(value), digits))


# Output.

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


def write_bytes(path, data):
    """Writes the bytes; an unchanged file is left untouched. True when the file changed."""
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists() and path.read_bytes() == data:
        return False
    path.write_bytes(data)
    return True


def write_text(path, text):
    """Writes UTF-8 without a byte-order mark; an unchanged file is left untouched."""
    return write_bytes(path, text.encode("utf-8"))


def write_json(path, obj):
    return write_text(path, dumps(obj))


# Rows.

def _is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool) and -2**31 <= value < 2**31


def _is_float(value):
    return _is_number(value) and math.isfinite(value)


_CHECKS = {
    "int": _is_int,
    "float": _is_float,
    "bool": lambda v: isinstance(v, bool),
    "str": lambda v: isinstance(v, str),
    "int[]": lambda v: isinstance(v, list) and all(_is_int(x) for x in v),
    "float[]": lambda v: isinstance(v, list) and all(_is_float(x) for x in v),
}


def _check_value(where, kind, value):
    if kind not in _CHECKS:
        raise ContentError(f"{where}: unknown column type {kind}")
    if not _CHECKS[kind](value):
        raise ContentError(f"{where}: {value!r} is not a {kind}")


def shape_rows(table, rows, rounded=True):
    """Rows in file shape: `Id` first, then every declared column in order, defaults filled in.
    Float values are rounded to six places when `rounded`, else written as the float they are;
    a value that is no number is refused, whatever the layout."""
    if table not in SCHEMAS:
        raise ContentError(f"{table}: no schema")
    as_float = fl if rounded else float
    schema = SCHEMAS[table]
    known = {name for name, _ in schema}
    seen = set()
    out = []
    for row in rows:
        if "Id" not in row:
            raise ContentError(f"{table}: a row has no Id: {row!r}")
        row_id = row["Id"]
        _check_value(f"{table} row {row_id} column Id", "int", row_id)
        if row_id in seen:
            raise ContentError(f"{table}: duplicate Id {row_id}")
        seen.add(row_id)
        unknown = set(row) - known - {"Id"}
        if unknown:
            raise ContentError(f"{table} row {row_id}: unknown columns {sorted(unknown)}")
        shaped = {"Id": row_id}
        for name, kind in schema:
            value = row.get(name, DEFAULTS[kind])
            if kind == "float" and _is_number(value):
                value = as_float(value)
            elif kind == "float[]" and isinstance(value, list):
                value = [as_float(v) if _is_number(v) else v for v in value]
            _check_value(f"{table} row {row_id} column {name}", kind, value)
            shaped[name] = list(value) if isinstance(value, list) else value
        out.append(shaped)
    return out


def array_name(table):
    return table[: -len("Table")] + "Array"


def table_text(table, rows):
    """A table file with one row per line, so the files stay short and diff well."""
    array = array_name(table)
    shaped = shape_rows(table, rows, rounded=False)
    if not shaped:
        return "{\n " + json.dumps(array) + ": []\n}\n"
    lines = [json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in shaped]
    return "{\n " + json.dumps(array) + ": [\n  " + ",\n  ".join(lines) + "\n ]\n}\n"


def write_tables(tables):
    """Shapes and checks every table first, then writes them one row per line: a fault leaves all
    files as they were."""
    texts = {name: table_text(name, rows) for name, rows in tables.items()}
    for name, text in texts.items():
        write_text(JSONS / f"{name}.json", text)


def read_table(table):
    """Rows of a table file under content/Jsons, or None when the file is not there."""
    path = JSONS / f"{table}.json"
    if not path.exists():
        return None
    data = json.loads(path.read_text(encoding="utf-8"))
    array = array_name(table)
    rows = data.get(array) if isinstance(data, dict) else None
    if not isinstance(rows, list):
        raise ContentError(f"{path}: no {array} array")
    return rows


def ids_of(table):
    """The ids of a table file's rows, or None when the file is not there."""
    rows = read_table(table)
    if rows is None:
        return None
    return {row["Id"] for row in rows if isinstance(row, dict) and "Id" in row}


def text_ids_of(table, rows):
    """(text id, column) pairs that the rows of a table name; 0 and negative ids name nothing."""
    out = []
    for row in rows:
        for column in TEXT_COLUMNS.get(table, []):
            value = row.get(column)
            if _is_int(value) and value > 0:
                out.append((value, f"{table} row {row.get('Id')} column {column}"))
    return out


# References.

class RefChecker:
    """Collects references from generated rows into other tables and checks them at the end.

    A reference into a table of this run is checked against its rows; one into a table another
    generator writes, against that file when it exists. A missing file is a warning, or an error
    where `strict` is True or names the table.
    """

    def __init__(self, strict=False):
        self.strict = strict
        self.refs = []  # (target table, id, where)
        self.local = {}  # table -> ids generated in this run

    def add_local(self, table, rows):
        self.local[table] = {row["Id"] for row in rows}

    def ref(self, target, ref_id, where):
        self.refs.append((target, ref_id, where))

    def _strict_for(self, table):
        return self.strict is True or (not isinstance(self.strict, bool) and table in self.strict)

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
            if self._strict_for(target):
                problems.append(message)
            else:
                print(f"warning: {message}", file=sys.stderr)
        if problems:
            raise ContentError("\n".join(problems))


class TableSet:
    """The tables of one generator run, in the indented layout: filled, cross-checked, then
    written together."""

    def __init__(self):
        self.tables = {}
        self._refs = RefChecker()

    def add(self, table, rows):
        if table in self.tables:
            raise ContentError(f"{table} added twice")
        self.tables[table] = shape_rows(table, rows)
        self._refs.add_local(table, self.tables[table])
        return self.tables[table]

    def ref(self, target, ref_id, where):
        self._refs.ref(target, ref_id, where)

    def check(self, strict_tables=()):
        self._refs.strict = set(strict_tables)
        self._refs.check()

    def write(self):
        changed = []
        for table, rows in self.tables.items():
            if write_text(JSONS / f"{table}.json", dumps({array_name(table): rows})):
                changed.append(table)
        return changed


# Weights.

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


def int_weights_sum(weights):
    """Sum of trunc(w * 100) in single precision: the integer weights the game builds."""
    return sum(int(f32(f32(w) * f32(100.0))) for w in weights)


def cumulative_reaches(weights, target=100.0):
    """True when the running single-precision sum of w * 100 reaches `target`."""
    total = f32(0.0)
    for w in weights:
        total = f32(total + f32(f32(w) * f32(100.0)))
    return total >= f32(target)


def run(main):
    """Runs a generator's main; a content error is one line on standard error and exit code 1."""
    try:
        main()
    except ContentError as error:
        print(f"error: {error}", file=sys.stderr)
        sys.exit(1)
