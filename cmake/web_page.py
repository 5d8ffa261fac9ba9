"""Writes the browser build's index.html from its template, with the page's own texts
(ids "web.*") taken from the strings table.

  web_page.py TEMPLATE OUT STRINGS_JSON
"""
import json
import pathlib
import sys


def main():
    template, out, strings_json = sys.argv[1:]
    table = json.loads(pathlib.Path(strings_json).read_text(encoding="utf-8"))
    texts = {e["id"]: {"ja": e["ja"], "en": e["en"]}
             for e in table.get("strings", []) if e.get("id", "").startswith("web.")}
    # Inside a script element: no "</" may appear, so every "<" is written escaped.
    literal = json.dumps(texts, ensure_ascii=True, sort_keys=True).replace("<", "\\u003c")
    page = pathlib.Path(template).read_text(encoding="utf-8").replace("@TEXTS@", literal)
    pathlib.Path(out).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
