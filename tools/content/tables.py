"""Reading the committed tables and writing the data files, for every part of the generator
that makes the game's data: tab-separated tables, name=value pairs, the XML reader's escapes,
files written once, and the string table (which the diner pictures read their names from).
"""
import csv
import os
import shlex

from catalogue import CONTENT_DIR

STRING_COUNT = 1830


class ContentError(Exception):
    pass


def read_table(path):
    """Rows of a tab-separated table as dictionaries, with the line each came from. Lines
    starting with '#' are comments; quotes have no special meaning."""
    with open(path, encoding="utf-8", newline="") as f:
        numbered = [(n, line) for n, line in enumerate(f, 1) if not line.startswith("#")]
    reader = csv.reader((line for _, line in numbered), delimiter="\t", quoting=csv.QUOTE_NONE)
    rows = list(reader)
    if not rows:
        raise ContentError("%s: no header row" % path)
    header = rows[0]
    table = []
    for (line, _), cells in zip(numbered[1:], rows[1:]):
        if len(cells) != len(header):
            raise ContentError("%s:%d: %d cells, the header has %d" % (path, line, len(cells), len(header)))
        row = dict(zip(header, cells))
        row["_line"] = line
        table.append(row)
    return table


def parse_pairs(text, where):
    """name=value pairs separated by blanks; a value may be quoted to hold blanks."""
    pairs = []
    try:
        words = shlex.split(text)
    except ValueError as e:
        raise ContentError("%s: %s" % (where, e))
    for word in words:
        name, eq, value = word.partition("=")
        if not eq or not name:
            raise ContentError("%s: %r is not name=value" % (where, word))
        pairs.append((name, value))
    return pairs


def escape_text(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def escape_attr(value, where):
    # The reader would take a value ending in "/" for the end of a self-closing tag.
    if value.endswith("/"):
        raise ContentError("%s: attribute value %r ends in '/'" % (where, value))
    return escape_text(value).replace('"', "&quot;")


def attr_list(pairs, where):
    return "".join(' %s="%s"' % (k, escape_attr(v, where)) for k, v in pairs)


def unescape_cell(text, where):
    """A table cell's text: \\n is a line break (the reader's &cr;), \\\\ a backslash."""
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\":
            nxt = text[i + 1:i + 2]
            if nxt == "n":
                out.append("\n")
            elif nxt == "\\":
                out.append("\\")
            else:
                raise ContentError("%s: unknown escape \\%s" % (where, nxt))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def load_strings(path=None):
    path = path or os.path.join(CONTENT_DIR, "strings.tsv")
    rows = read_table(path)
    if len(rows) != STRING_COUNT:
        raise ContentError("%s: %d rows, the game looks up ids 0-%d" % (path, len(rows), STRING_COUNT - 1))
    strings = []
    for index, row in enumerate(rows):
        where = "%s:%d" % (path, row["_line"])
        if row["id"] != str(index):
            raise ContentError("%s: id %s stands where id %d belongs" % (where, row["id"], index))
        name = row["name"] or "UNUSED_%d" % index
        # "!" and a leading "@" mean something else to the reader and would move every
        # later string to another id.
        if name == "!" or name.startswith("@"):
            raise ContentError("%s: the name %r is not a plain name" % (where, name))
        text = unescape_cell(row["text"], where) or "[%d]" % index
        if text != text.strip(" "):
            raise ContentError("%s: the reader trims spaces at the ends of a text" % where)
        params = parse_pairs(row["parameters"], where)
        if any(k.lower() == "id" for k, _ in params):
            raise ContentError("%s: 'id' is the string's name, not a parameter" % where)
        strings.append((name, params, text, row["needs"].split()))
    return strings


def write_bytes(path, data):
    if os.path.exists(path):
        raise ContentError("%s is written twice (a hand-written file and a generated one?)" % path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
