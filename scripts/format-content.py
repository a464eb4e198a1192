#!/usr/bin/env python3
"""Formats the game's content files: JSON with // comments.

    format-content.py [--check] [PATH...]      (default PATH: content/)

Rewrites each .json file under PATH in place, or with --check lists the files that are not
formatted and exits 1. The layout:
  - two spaces per level, keys in their written order, one blank line kept where there was one;
  - comments stay where they were written (own line before an entry, or after it on its line);
  - an array or object goes on one line when it holds no comment, nests at most two deep, fits
    in 100 columns, and (for an object) has at most four members: vectors, colours, curve
    keys, references, small records;
  - a longer array of numbers fills its lines up to the width instead of one number per line.
Numbers and strings are written exactly as they were read, so the values never change; every
file is parsed again after formatting and compared with the original before it is written.
"""

import json
import os
import sys

WIDTH = 100
INDENT = "  "
MAX_INLINE_DEPTH = 2
MAX_INLINE_MEMBERS = 4


class FormatError(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# Reading


class Comment:
    def __init__(self, text, blank_before):
        self.text = text
        self.blank_before = blank_before


class Scalar:
    def __init__(self, raw):
        self.raw = raw


class Entry:
    """One member of an object (key set) or item of an array (key None)."""

    def __init__(self, key, value, comments, blank_before):
        self.key = key
        self.value = value
        self.comments = comments  # own-line comments written before the entry
        self.blank_before = blank_before
        self.trailing = None  # a comment after the entry on the same line


class Container:
    def __init__(self, is_object):
        self.is_object = is_object
        self.entries = []
        self.closing = []  # comments after the last entry, before the closing bracket


class Document:
    def __init__(self, leading, blank, value, trailing):
        self.leading = leading
        self.blank = blank  # a blank line between the leading comments and the value
        self.value = value
        self.trailing = trailing


class Token:
    def __init__(self, kind, text, line, newlines, offset):
        self.kind = kind  # one of "{}[]:," or "string", "scalar", "comment", "end"
        self.text = text
        self.line = line
        self.newlines = newlines  # line breaks between the previous token and this one
        self.offset = offset


def tokenize(text):
    tokens = []
    i, line, newlines, n = 0, 1, 0, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            newlines += 1
            line += 1
            i += 1
        elif c in " \t\r":
            i += 1
        elif c in "{}[]:,":
            tokens.append(Token(c, c, line, newlines, i))
            newlines = 0
            i += 1
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                if text[j] == "\n":
                    raise FormatError(f"line {line}: line break inside a string")
                j += 2 if text[j] == "\\" else 1
            if j >= n:
                raise FormatError(f"line {line}: unterminated string")
            try:
                json.loads(text[i : j + 1])
            except ValueError:
                raise FormatError(f"line {line}: not a JSON string: {text[i : j + 1]}") from None
            tokens.append(Token("string", text[i : j + 1], line, newlines, i))
            newlines = 0
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            tokens.append(Token("comment", text[i:j].rstrip(), line, newlines, i))
            newlines = 0
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            if j < 0:
                raise FormatError(f"line {line}: unterminated comment")
            body = text[i : j + 2]
            tokens.append(Token("comment", body, line, newlines, i))
            newlines = 0
            line += body.count("\n")
            i = j + 2
        else:
            j = i
            while j < n and (text[j].isalnum() or text[j] in "+-._"):
                j += 1
            if j == i:
                raise FormatError(f"line {line}: unexpected character {c!r}")
            raw = text[i:j]
            try:
                json.loads(raw)
            except ValueError:
                raise FormatError(f"line {line}: not a JSON value: {raw}") from None
            tokens.append(Token("scalar", raw, line, newlines, i))
            newlines = 0
            i = j
    tokens.append(Token("end", "", line, newlines, n))
    return tokens


class Parser:
    def __init__(self, text):
        self.tokens = tokenize(text)
        self.pos = 0

    def peek(self):
        return self.tokens[self.pos]

    def take(self, kind=None):
        tok = self.tokens[self.pos]
        if kind and tok.kind != kind:
            raise FormatError(f"line {tok.line}: expected '{kind}', found '{tok.text or 'end'}'")
        self.pos += 1
        return tok

    def comments(self):
        """Own-line comments ahead; a comment on the line of the token before is left alone."""
        out = []
        while self.peek().kind == "comment":
            tok = self.take()
            out.append(Comment(tok.text, tok.newlines > 1))
        return out

    def trailing(self):
        tok = self.peek()
        if tok.kind == "comment" and tok.newlines == 0:
            self.take()
            return tok.text
        return None

    def document(self):
        leading = self.comments()
        blank = self.peek().newlines > 1 and bool(leading)
        value = self.value()
        trailing = []
        tail = self.trailing()
        if tail:
            trailing.append(Comment(tail, False))
        trailing += self.comments()
        self.take("end")
        return Document(leading, blank, value, trailing)

    def value(self):
        tok = self.peek()
        if tok.kind in ("{", "["):
            return self.container()
        if tok.kind in ("string", "scalar"):
            return Scalar(self.take().text)
        raise FormatError(f"line {tok.line}: expected a value, found '{tok.text or 'end'}'")

    def container(self):
        open_tok = self.take()
        is_object = open_tok.kind == "{"
        close = "}" if is_object else "]"
        node = Container(is_object)
        # A comment on the opening bracket's line goes before the first entry.
        pending = []
        tail = self.trailing()
        if tail:
            pending.append(Comment(tail, False))
        while True:
            pending += self.comments()
            if self.peek().kind == close:
                node.closing = pending
                self.take()
                return node
            blank = pending[0].blank_before if pending else self.peek().newlines > 1
            key = None
            if is_object:
                key = self.take("string").text
                self.take(":")
                pending += self.comments()
            entry = Entry(key, self.value(), pending, blank)
            pending = []
            node.entries.append(entry)
            entry.trailing = self.trailing()
            if self.peek().kind == ",":
                comma = self.take()
                entry.trailing = entry.trailing or self.trailing()
                ahead = self.pos
                while self.tokens[ahead].kind == "comment":
                    ahead += 1
                if self.tokens[ahead].kind == close:
                    raise FormatError(f"line {comma.line}: a comma before '{close}'")
                continue
            after = self.comments()
            if self.peek().kind != close:
                tok = self.peek()
                raise FormatError(f"line {tok.line}: expected ',' or '{close}', found "
                                  f"'{tok.text or 'end'}'")
            pending = after


def parse(text):
    return Parser(text).document()


def comment_texts(doc):
    """Every comment's words in file order."""
    out = [c.text for c in doc.leading]

    def walk(node):
        if isinstance(node, Scalar):
            return
        for e in node.entries:
            out.extend(c.text for c in e.comments)
            walk(e.value)
            if e.trailing:
                out.append(e.trailing)
        out.extend(c.text for c in node.closing)

    walk(doc.value)
    out.extend(c.text for c in doc.trailing)
    return [" ".join(t.split()) for t in out]


def to_python(node):
    """The value as JSON sees it: objects as lists of pairs, so order and repeats count."""
    if isinstance(node, Scalar):
        return json.loads(node.raw)
    if node.is_object:
        return [(json.loads(e.key), to_python(e.value)) for e in node.entries]
    return [to_python(e.value) for e in node.entries]


# ---------------------------------------------------------------------------------------------
# Writing


def has_comments(node):
    if isinstance(node, Scalar):
        return False
    if node.closing:
        return True
    return any(e.comments or e.trailing or has_comments(e.value) for e in node.entries)


def depth(node):
    if isinstance(node, Scalar):
        return 0
    return 1 + max((depth(e.value) for e in node.entries), default=0)


def one_line(node):
    if isinstance(node, Scalar):
        return node.raw
    if node.is_object:
        if not node.entries:
            return "{}"
        return "{" + ", ".join(f"{e.key}: {one_line(e.value)}" for e in node.entries) + "}"
    return "[" + ", ".join(one_line(e.value) for e in node.entries) + "]"


def inline_form(node, room):
    """The one-line form if the node may go on one line in `room` columns, else None."""
    if isinstance(node, Scalar):
        return node.raw
    if has_comments(node) or depth(node) > MAX_INLINE_DEPTH:
        return None
    if node.is_object and len(node.entries) > MAX_INLINE_MEMBERS:
        return None
    text = one_line(node)
    return text if len(text) <= room else None


def is_number(node):
    return isinstance(node, Scalar) and not node.raw.startswith('"') and node.raw not in (
        "true", "false", "null")


def write_comments(out, comments, pad, first):
    for i, c in enumerate(comments):
        if c.blank_before and not (first and i == 0):
            out.append("")
        for part in c.text.split("\n"):
            out.append(pad + part.strip() if part.strip() else "")


def write_value(out, node, level, prefix, suffix, may_inline=True):
    """Appends the lines of `prefix + node + suffix` at `level`."""
    pad = INDENT * level
    head = pad + prefix
    room = WIDTH - len(head) - len(suffix)
    text = inline_form(node, room)
    if text is not None and (may_inline or isinstance(node, Scalar) or not node.entries):
        out.append(head + text + suffix)
        return
    inner = INDENT * (level + 1)
    entries = node.entries
    if not node.is_object and entries and all(is_number(e.value) for e in entries) \
            and not has_comments(node):
        out.append(head + "[")
        line = ""
        for i, e in enumerate(entries):
            item = e.value.raw + ("," if i + 1 < len(entries) else "")
            if line and len(inner) + len(line) + 1 + len(item) > WIDTH:
                out.append(inner + line)
                line = ""
            line = item if not line else line + " " + item
        out.append(inner + line)
        out.append(pad + "]" + suffix)
        return
    out.append(head + ("{" if node.is_object else "["))
    for i, e in enumerate(entries):
        if e.blank_before and i > 0:
            out.append("")
        write_comments(out, e.comments, inner, True)
        comma = "," if i + 1 < len(entries) else ""
        tail = " " + e.trailing if e.trailing else ""
        key = e.key + ": " if node.is_object else ""
        write_value(out, e.value, level + 1, key, comma + tail)
    if node.closing:
        write_comments(out, node.closing, inner, not entries)
    out.append(pad + ("}" if node.is_object else "]") + suffix)


def format_text(text):
    doc = parse(text)
    out = []
    write_comments(out, doc.leading, "", True)
    if doc.blank:
        out.append("")
    # The file's own object is always laid out member by member.
    write_value(out, doc.value, 0, "", "", may_inline=False)
    write_comments(out, doc.trailing, "", False)
    result = "\n".join(out) + "\n"
    again = parse(result)
    if to_python(again.value) != to_python(doc.value) or comment_texts(again) != comment_texts(doc):
        raise FormatError("formatting would change the values or lose a comment "
                          "(a fault in the formatter)")
    return result


# ---------------------------------------------------------------------------------------------


def content_files(paths):
    for path in paths:
        if os.path.isfile(path):
            yield path
            continue
        for root, dirs, files in os.walk(path):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(".json"):
                    yield os.path.join(root, name)


def main(argv):
    check = "--check" in argv
    paths = [a for a in argv if a != "--check"]
    if not paths:
        paths = [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")]
    failed = unformatted = 0
    for path in content_files(paths):
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        try:
            formatted = format_text(text)
        except FormatError as e:
            print(f"{os.path.relpath(path)}: {e}", file=sys.stderr)
            failed += 1
            continue
        if formatted == text:
            continue
        unformatted += 1
        if check:
            print(f"{os.path.relpath(path)}: not formatted (run `make format-content`)",
                  file=sys.stderr)
        else:
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(formatted)
            print(f"formatted {os.path.relpath(path)}")
    if failed or (check and unformatted):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
