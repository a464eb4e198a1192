"""Tests of scripts/format-content.py: layout, comments kept, values unchanged, check mode."""

import glob
import importlib.util
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "format-content.py")

spec = importlib.util.spec_from_file_location("format_content", SCRIPT)
fmt = importlib.util.module_from_spec(spec)
spec.loader.exec_module(fmt)


def strip_comments(text):
    """Removes // and /* */ comments outside strings (independent of the formatter's reader)."""
    out, i, n, in_string = [], 0, len(text), False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
            continue
        elif text.startswith("/*", i):
            i = text.index("*/", i) + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def values(text):
    """The JSON value with objects as pair lists: key order and repeated keys both count."""
    return json.loads(strip_comments(text), object_pairs_hook=list)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class FormatContent(unittest.TestCase):
    def test_fixture_is_laid_out_as_expected(self):
        self.assertEqual(fmt.format_text(read(os.path.join(HERE, "input.json"))),
                         read(os.path.join(HERE, "expected.json")))

    def test_fixture_keeps_values_and_every_comment(self):
        source = read(os.path.join(HERE, "input.json"))
        formatted = fmt.format_text(source)
        self.assertEqual(values(formatted), values(source))
        for comment in ["// the name", "// between key and value", "/* a block comment */",
                        "// closing comment", "// after the end", "// on the bracket's line"]:
            self.assertIn(comment, formatted)
        self.assertEqual(fmt.format_text(formatted), formatted)

    def test_shipped_content_keeps_its_values(self):
        files = glob.glob(os.path.join(ROOT, "content", "**", "*.json"), recursive=True)
        self.assertTrue(files)
        for path in files:
            with self.subTest(path=os.path.relpath(path, ROOT)):
                source = read(path)
                formatted = fmt.format_text(source)
                self.assertEqual(values(formatted), values(source))
                self.assertEqual(fmt.format_text(formatted), formatted)

    def test_layout_rules(self):
        cases = [
            # (source, formatted)
            ('{"v": [\n1,\n2,\n3\n]}', '{\n  "v": [1, 2, 3]\n}\n'),
            ('{"o": {"a": 1, "b": 2, "c": 3, "d": 4, "e": 5}}',
             '{\n  "o": {\n    "a": 1,\n    "b": 2,\n    "c": 3,\n    "d": 4,\n    "e": 5\n  }\n}\n'),
            ('{"s": ["' + "a" * 50 + '", "' + "b" * 50 + '"]}',
             '{\n  "s": [\n    "' + "a" * 50 + '",\n    "' + "b" * 50 + '"\n  ]\n}\n'),
            ('{"c": [1, // one\n2]}', '{\n  "c": [\n    1, // one\n    2\n  ]\n}\n'),
            ('[]', '[]\n'),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(fmt.format_text(source), expected)

    def test_errors_name_the_line(self):
        cases = [('{\n"a": 1\n"b": 2}', "line 3"), ('{"a": [1, 2}', "line 1"),
                 ('{"a": "open}', "unterminated string"), ('{"a": tru}', "not a JSON value"),
                 ('{"a": [1, 2, // c\n]}', "line 1: a comma before ']'"),
                 ('{"a": "tab\there"}', "not a JSON string")]
        for source, message in cases:
            with self.subTest(source=source):
                with self.assertRaises(fmt.FormatError) as caught:
                    fmt.format_text(source)
                self.assertIn(message, str(caught.exception))

    def test_check_mode_names_the_unformatted_file_and_leaves_it(self):
        with tempfile.TemporaryDirectory() as folder:
            good = os.path.join(folder, "good.json")
            bad = os.path.join(folder, "sub", "bad.json")
            os.makedirs(os.path.dirname(bad))
            with open(good, "w", encoding="utf-8") as f:
                f.write('{\n  "a": [1, 2]\n}\n')
            with open(bad, "w", encoding="utf-8") as f:
                f.write('{"a": [\n1,\n2]}')
            run = subprocess.run([sys.executable, SCRIPT, "--check", folder],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn("bad.json: not formatted", run.stderr)
            self.assertNotIn("good.json", run.stderr)
            self.assertEqual(read(bad), '{"a": [\n1,\n2]}')
            run = subprocess.run([sys.executable, SCRIPT, folder], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0)
            run = subprocess.run([sys.executable, SCRIPT, "--check", folder],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    unittest.main()
