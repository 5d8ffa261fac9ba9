"""Cuts a font down to the characters the game can write, for the browser build: every
character of the strings table and of the game's sources (texts written in code), and
printable ASCII (numbers, names typed into stage files).

  web_font_subset.py FONT OUT STRINGS_JSON SOURCE_DIR...
"""
import json
import pathlib
import sys
import tempfile

from fontTools import subset


def characters(strings_json, source_dirs):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    table = json.loads(pathlib.Path(strings_json).read_text(encoding="utf-8"))
    for entry in table.get("strings", []):
        for key, value in entry.items():
            if key != "id" and isinstance(value, str):
                chars.update(value)
    for folder in source_dirs:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) >= 0x80)
    chars.discard("\n")
    return "".join(sorted(chars))


def main():
    font, out, strings_json, *source_dirs = sys.argv[1:]
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as text:
        text.write(characters(strings_json, source_dirs))
        text.flush()
        subset.main([font, "--text-file=" + text.name, "--output-file=" + out,
                     "--layout-features=*"])


if __name__ == "__main__":
    main()
