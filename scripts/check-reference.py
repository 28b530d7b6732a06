#!/usr/bin/env python3
"""Checks the HTML reference of a package folder (scripts/dist.sh, and the
package test on the unpacked zip), so that a reader without a network finds
everything it points to:

- every href and src of every page leads to a file inside the package, and a
  "#part" to an id on that page; no address with a scheme (https:, file:),
  no absolute path, no Markdown page left unconverted;
- no scripts, frames or objects, and the stylesheets load nothing from
  outside;
- every English page has its Japanese twin and the reverse, and each links
  to the other;
- every page names the version given, the one of the DLL beside it.

Usage: check-reference.py PACKAGE_DIR VERSION_TEXT
"""
import html.parser
import os
import re
import sys
import urllib.parse

URL_ATTRS = {"href", "src", "srcset", "poster", "data", "action", "formaction", "background", "cite"}
FORBIDDEN_TAGS = {"script", "iframe", "frame", "object", "embed", "applet", "base"}


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.refs = []  # (tag, attribute, value)
        self.ids = set()
        self.forbidden = []
        self.styles = []  # inline <style> texts and style attributes
        self.in_style = False

    def handle_starttag(self, tag, attrs):
        if tag in FORBIDDEN_TAGS:
            self.forbidden.append(tag)
        if tag == "style":
            self.in_style = True
        for name, value in attrs:
            if value is None:
                continue
            if name in ("id", "name") and tag != "meta":
                self.ids.add(value)
            elif name in URL_ATTRS:
                self.refs.append((tag, name, value))
            elif name == "style":
                self.styles.append(value)
            elif name.startswith("on"):
                self.forbidden.append(f"{tag} {name}=")

    def handle_endtag(self, tag):
        if tag == "style":
            self.in_style = False

    def handle_data(self, data):
        if self.in_style:
            self.styles.append(data)


def css_problems(text):
    """url(...) and @import in a stylesheet must stay inside the package."""
    found = []
    for m in re.finditer(r"@import|url\(\s*['\"]?([^'\")]*)", text):
        if m.group(0) == "@import":
            found.append("@import")
        elif not m.group(1).startswith("#") and re.match(r"^([a-zA-Z][\w+.-]*:|//|/)", m.group(1)):
            found.append(f"url({m.group(1)})")
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root = os.path.realpath(sys.argv[1])
    version = sys.argv[2]
    ref = os.path.join(root, "reference")
    problems = []
    pages = {}
    for folder, _, files in os.walk(root):
        for f in files:
            path = os.path.join(folder, f)
            if f.endswith(".html"):
                page = Page()
                with open(path, encoding="utf-8") as fh:
                    page.feed(fh.read())
                pages[path] = page
            elif f.endswith(".css"):
                with open(path, encoding="utf-8") as fh:
                    for p in css_problems(fh.read()):
                        problems.append(f"{os.path.relpath(path, root)}: {p} loads from outside the package")
    if not pages:
        problems.append("no HTML page in the package")

    for path, page in sorted(pages.items()):
        rel = os.path.relpath(path, root)
        for tag in page.forbidden:
            problems.append(f"{rel}: <{tag}> has no place in an offline reference")
        for style in page.styles:
            for p in css_problems(style):
                problems.append(f"{rel}: {p} loads from outside the package")
        for tag, attr, value in page.refs:
            where = f"{rel}: <{tag} {attr}=\"{value}\">"
            if re.match(r"^([a-zA-Z][\w+.-]*:|//)", value):
                problems.append(f"{where} leads outside the package")
                continue
            if value.startswith("/"):
                problems.append(f"{where} is an absolute path")
                continue
            target, _, part = value.partition("#")
            target = urllib.parse.unquote(target)
            if target.endswith(".md"):
                problems.append(f"{where} is a Markdown link that was not converted")
                continue
            full = os.path.realpath(os.path.join(os.path.dirname(path), target)) if target else path
            if os.path.commonpath([full, root]) != root:
                problems.append(f"{where} leads out of the package folder")
            elif not os.path.isfile(full):
                problems.append(f"{where} names no file of the package")
            elif part and full.endswith(".html"):
                if urllib.parse.unquote(part) not in pages[full].ids:
                    problems.append(f"{where}: {os.path.relpath(full, root)} has no id \"{part}\"")
        if version not in open(path, encoding="utf-8").read():
            problems.append(f"{rel} does not name the version {version}")

    # Twins: reference/x.html and reference/ja/x.html, each linking to the other.
    english = {f for f in os.listdir(ref) if f.endswith(".html")} if os.path.isdir(ref) else set()
    ja_dir = os.path.join(ref, "ja")
    japanese = {f for f in os.listdir(ja_dir) if f.endswith(".html")} if os.path.isdir(ja_dir) else set()
    for f in sorted(english ^ japanese):
        side = "reference/ja/" if f in english else "reference/"
        problems.append(f"{side}{f} is missing: every page has an English and a Japanese twin")
    for f in sorted(english & japanese):
        for page, twin in (("reference/" + f, "ja/" + f), ("reference/ja/" + f, "../" + f)):
            hrefs = {v.partition("#")[0] for t, a, v in pages[os.path.join(root, page)].refs if t == "a"}
            if twin not in hrefs:
                problems.append(f"{page} does not link to its twin {twin}")

    for p in problems:
        print("check-reference:", p, file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"check-reference: {len(pages)} pages, every link resolves inside the package")


if __name__ == "__main__":
    main()
