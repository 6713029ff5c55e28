#!/usr/bin/env python3
"""Turns the message catalogue (data/app_<language>.json) into C++.

English (app_en.json) defines the keys and their kinds:
  - a text: a plain message, or a placeholder message when "@<key>" lists its arguments in order;
  - an object with the forms "one" and "other": a count message.
Placeholders are written {name}; a count message knows only {count}.
Every other language must give every key, with the same kind. Anything else stops the build.

Output: app_localizations.h/.cpp (the abstract catalogue and the lookup by language) and one
app_localizations_<language>.h/.cpp per language.
"""

import argparse
import json
import re
import sys
from pathlib import Path

ENGLISH = "en"
PLACEHOLDER = re.compile(r"\{([A-Za-z][A-Za-z0-9]*)\}")
KEY = re.compile(r"[A-Za-z][A-Za-z0-9_]*")


class CatalogueError(Exception):
    pass


class Message:
    def __init__(self, key, kind, arguments):
        self.key = key
        self.kind = kind  # "plain", "count" or "placeholder"
        self.arguments = arguments


def unique_keys(pairs):
    keys = [k for k, _ in pairs]
    twice = sorted({k for k in keys if keys.count(k) > 1})
    if twice:
        raise CatalogueError(f"keys given twice: {', '.join(twice)}")
    return dict(pairs)


def read_language(path):
    with open(path, encoding="utf-8") as f:
        try:
            return json.load(f, object_pairs_hook=unique_keys)
        except CatalogueError as error:
            raise CatalogueError(f"{path.name}: {error}")


def english_messages(data):
    messages = []
    for key, value in data.items():
        if key.startswith("@"):
            continue
        if not KEY.fullmatch(key):
            raise CatalogueError(f"{key}: not a usable key")
        declared = data.get("@" + key, {}).get("placeholders")
        if isinstance(value, dict):
            messages.append(Message(key, "count", ["count"]))
        elif declared:
            messages.append(Message(key, "placeholder", declared))
        else:
            messages.append(Message(key, "plain", []))
    return messages


def split_text(text, allowed, where):
    """The text as a list of ("text", part) and ("arg", name) pieces."""
    pieces = []
    position = 0
    for match in PLACEHOLDER.finditer(text):
        name = match.group(1)
        if name not in allowed:
            raise CatalogueError(f"{where}: unknown placeholder {{{name}}}")
        if match.start() > position:
            pieces.append(("text", text[position:match.start()]))
        pieces.append(("arg", name))
        position = match.end()
    if position < len(text):
        pieces.append(("text", text[position:]))
    for kind, part in pieces:
        if kind == "text" and ("{" in part or "}" in part):
            raise CatalogueError(f"{where}: stray brace")
    return pieces


def check_language(language, data, messages):
    keys = {m.key for m in messages}
    extra = sorted(k for k in data if not k.startswith("@") and k not in keys)
    if extra:
        raise CatalogueError(f"{language}: keys not in English: {', '.join(extra)}")
    for message in messages:
        if message.key not in data:
            raise CatalogueError(f"{language}: missing {message.key}")
        value = data[message.key]
        if (message.kind == "count") != isinstance(value, dict):
            raise CatalogueError(f"{language}: {message.key} is of another kind than in English")
        if isinstance(value, dict) and sorted(value) != ["one", "other"]:
            raise CatalogueError(f"{language}: {message.key} needs exactly the forms one and other")


def cpp_literal(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        elif code <= 0xFFFF:
            out.append(f"\\u{code:04x}")
        else:
            out.append(f"\\U{code:08x}")
    return 'QStringLiteral("' + "".join(out) + '")'


def cpp_expression(pieces):
    parts = []
    for kind, part in pieces:
        if kind == "text":
            parts.append(cpp_literal(part))
        elif part == "count":
            parts.append("QString::number(count)")
        else:
            parts.append(part)
    if not parts:
        return "QString()"
    if len(parts) == 1 and pieces[0][0] == "arg":
        return f"QString({parts[0]})"
    return " + ".join(parts)


def signature(message, qualifier=""):
    if message.kind == "count":
        params = "int count"
    else:
        params = ", ".join(f"const QString& {a}" for a in message.arguments)
    return f"QString {qualifier}{message.key}({params}) const"


def class_name(language):
    return "AppLocalizations" + language.capitalize()


def write_if_changed(path, text):
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


def base_header(messages):
    lines = [
        "// Generated from src/l10n/data by generate_catalogue.py. Do not edit.",
        "#pragma once",
        "",
        '#include "l10n/plural_rule.h"',
        "",
        "#include <QString>",
        "#include <QStringList>",
        "",
        "#include <memory>",
        "",
        "namespace l10n {",
        "",
        "// The texts of the user interface in one language: one member per message key.",
        "class AppLocalizations {",
        "public:",
        "    virtual ~AppLocalizations() = default;",
        "    AppLocalizations(const AppLocalizations&) = delete;",
        "    AppLocalizations& operator=(const AppLocalizations&) = delete;",
        "",
        "    // The language code: \"cs\", \"de\", \"en\", ...",
        "    const QString& localeName() const { return m_localeName; }",
        "",
    ]
    lines += [f"    virtual {signature(m)} = 0;" for m in messages]
    lines += [
        "",
        "protected:",
        "    explicit AppLocalizations(const QString& localeName);",
        "",
        "    // True when a count takes the form \"one\" in this language.",
        "    bool takesFormOne(int count) const { return m_plural.takesFormOne(count); }",
        "",
        "private:",
        "    QString m_localeName;",
        "    PluralRule m_plural;",
        "};",
        "",
        "// The language codes of the catalogue, English first.",
        "QStringList supportedLanguageCodes();",
        "",
        "// The catalogue of a supported language code; throws std::invalid_argument for any other.",
        "std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QString& languageCode);",
        "",
        "} // namespace l10n",
        "",
    ]
    return "\n".join(lines)


def base_source(languages):
    ordered = [ENGLISH] + [l for l in languages if l != ENGLISH]
    lines = [
        "// Generated from src/l10n/data by generate_catalogue.py. Do not edit.",
        '#include "l10n/app_localizations.h"',
        "",
    ]
    lines += [f'#include "l10n/app_localizations_{l}.h"' for l in languages]
    lines += [
        "",
        "#include <stdexcept>",
        "",
        "namespace l10n {",
        "",
        "AppLocalizations::AppLocalizations(const QString& localeName)",
        "    : m_localeName(localeName)",
        "    , m_plural(localeName)",
        "{",
        "}",
        "",
        "QStringList supportedLanguageCodes()",
        "{",
        "    return {" + ", ".join(f'QStringLiteral("{l}")' for l in ordered) + "};",
        "}",
        "",
        "std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QString& languageCode)",
        "{",
    ]
    for language in languages:
        lines += [
            f'    if (languageCode == QLatin1String("{language}"))',
            f"        return std::make_unique<{class_name(language)}>();",
        ]
    lines += [
        "    throw std::invalid_argument(\"no message catalogue for language \" + languageCode.toStdString());",
        "}",
        "",
        "} // namespace l10n",
        "",
    ]
    return "\n".join(lines)


def language_header(language, messages):
    name = class_name(language)
    lines = [
        "// Generated from src/l10n/data by generate_catalogue.py. Do not edit.",
        "#pragma once",
        "",
        '#include "l10n/app_localizations.h"',
        "",
        "namespace l10n {",
        "",
        f"class {name} final : public AppLocalizations {{",
        "public:",
        f'    {name}() : AppLocalizations(QStringLiteral("{language}")) {{}}',
        "",
    ]
    lines += [f"    {signature(m)} override;" for m in messages]
    lines += ["};", "", "} // namespace l10n", ""]
    return "\n".join(lines)


def language_source(language, data, messages):
    name = class_name(language)
    lines = [
        "// Generated from src/l10n/data by generate_catalogue.py. Do not edit.",
        f'#include "l10n/app_localizations_{language}.h"',
        "",
        "namespace l10n {",
        "",
    ]
    for message in messages:
        value = data[message.key]
        where = f"{language}: {message.key}"
        lines.append(signature(message, name + "::"))
        lines.append("{")
        if message.kind == "count":
            one = cpp_expression(split_text(value["one"], message.arguments, where))
            other = cpp_expression(split_text(value["other"], message.arguments, where))
            lines.append("    if (takesFormOne(count))")
            lines.append(f"        return {one};")
            lines.append(f"    return {other};")
        else:
            lines.append(f"    return {cpp_expression(split_text(value, message.arguments, where))};")
        lines.append("}")
        lines.append("")
    lines += ["} // namespace l10n", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("languages", nargs="+")
    args = parser.parse_args()

    catalogue = {l: read_language(args.data / f"app_{l}.json") for l in args.languages}
    messages = english_messages(catalogue[ENGLISH])
    for language, data in catalogue.items():
        check_language(language, data, messages)

    args.out.mkdir(parents=True, exist_ok=True)
    write_if_changed(args.out / "app_localizations.h", base_header(messages))
    write_if_changed(args.out / "app_localizations.cpp", base_source(args.languages))
    for language, data in catalogue.items():
        write_if_changed(args.out / f"app_localizations_{language}.h", language_header(language, messages))
        write_if_changed(args.out / f"app_localizations_{language}.cpp", language_source(language, data, messages))


if __name__ == "__main__":
    try:
        main()
    except CatalogueError as error:
        sys.exit(f"message catalogue: {error}")
