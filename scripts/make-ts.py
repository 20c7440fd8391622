#!/usr/bin/env python3
"""Writes the Qt Linguist files translations/torvaline_<lang>.ts from the catalogue.

Usage: scripts/make-ts.py FOLDER

FOLDER holds one <lang>.json per language (a JSON object from French key to
translation) and may hold keys.json (the French keys, a JSON list, in window order),
which then replaces translations/keys.json; else the keys come from that file.
When it holds typical_rows.json (key -> {lang: translation}), those official rows fill
whatever a language file lacks.
A key that a language lacks is written as an unfinished entry with no translation,
so that translators see what is left and the build leaves it in French.
The context is the one lupdate gives to i18n::tr calls made inside namespace tvx, so
`lupdate src -ts translations/torvaline_<lang>.ts` merges new texts into these files.
"""
import json
import pathlib
import sys
from xml.sax.saxutils import escape

LANGUAGES = ["en", "ko", "zh", "es", "de", "it", "pt"]
# The context lupdate gives to calls of i18n::tr made inside namespace tvx.
CONTEXT = "tvx::i18n"
ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "translations"


def text(value):
    # Element text keeps spaces and line breaks as written; only markup characters and
    # the characters XML cannot carry raw are escaped.
    value = escape(value, {'"': "&quot;", "'": "&apos;"})
    return "".join(c if c in "\n\t" or ord(c) >= 0x20 else f"&#x{ord(c):x};" for c in value)


def write_ts(lang, keys, translations):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             f'<TS version="2.1" language="{lang}" sourcelanguage="fr">', "<context>",
             f"    <name>{CONTEXT}</name>"]
    done = 0
    for key in keys:
        value = translations.get(key)
        lines.append("    <message>")
        lines.append(f"        <source>{text(key)}</source>")
        if isinstance(value, str) and value:
            lines.append(f"        <translation>{text(value)}</translation>")
            done += 1
        else:
            lines.append('        <translation type="unfinished"></translation>')
        lines.append("    </message>")
    lines += ["</context>", "</TS>", ""]
    (OUT / f"torvaline_{lang}.ts").write_text("\n".join(lines), encoding="utf-8")
    return done


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = pathlib.Path(sys.argv[1])
    OUT.mkdir(exist_ok=True)
    if (folder / "keys.json").exists():
        keys = json.loads((folder / "keys.json").read_text(encoding="utf-8"))
        (OUT / "keys.json").write_text(json.dumps(keys, ensure_ascii=False, indent=0) + "\n",
                                       encoding="utf-8")
    else:
        keys = json.loads((OUT / "keys.json").read_text(encoding="utf-8"))
    if len(set(keys)) != len(keys):
        sys.exit("make-ts: keys.json holds a key twice")
    given = {}
    if (folder / "typical_rows.json").exists():
        given = json.loads((folder / "typical_rows.json").read_text(encoding="utf-8"))
    for lang in LANGUAGES:
        source = folder / f"{lang}.json"
        translations = {key: row[lang] for key, row in given.items() if lang in row}
        if source.exists():
            translations.update(json.loads(source.read_text(encoding="utf-8")))
            extra = [k for k in translations if k not in set(keys)]
            if extra:
                print(f"make-ts: {lang}: {len(extra)} entries that are not keys, left out "
                      f"(first: {extra[0]!r})", file=sys.stderr)
        else:
            print(f"make-ts: {lang}: no {source.name}, every entry unfinished", file=sys.stderr)
        done = write_ts(lang, keys, translations)
        print(f"{lang}: {done} of {len(keys)} translated")


if __name__ == "__main__":
    main()
