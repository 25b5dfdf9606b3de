#!/usr/bin/env python3
"""The page export of every kind of tree node, read by an HTML parser.

Exports a log whose player names and chat are markup through aerotally-cli and
checks each page: every element closed in order, no script or other active or
outside content, no event handler attributes, links only within the page, and
the hostile names arriving as the text they were.

Usage: html_page_check.py AEROTALLY_CLI
"""

import subprocess
import sys
import tempfile
from html.parser import HTMLParser
from pathlib import Path

VOID = {"meta", "br", "hr", "img", "input", "link", "area", "base", "col", "embed", "source", "track", "wbr"}
# Inside SVG these stand alone when written with "/>".
SVG_EMPTY = {"line", "polyline", "circle", "path", "rect"}
FORBIDDEN = {"script", "iframe", "object", "embed", "link", "img", "base", "form", "frame", "audio", "video"}
NAMES = ["<script>alert(1)</script>", '"&amp;\'', "B\xe4r", "</td></tr></table><b>"]
CHAT = "<img src=x onerror=alert(2)>"
SEPARATOR = "-" * 55


def stat_block(stamp, name, score):
    lines = [SEPARATOR, "Name: \t" + name, "Score: \t%d" % score, "State: \tIn Flight"]
    for side in ("Enemy", "Friend"):
        for kind in ("Aircraft", "Static Aircraft", "Tank", "Car", "Artillery", "AAA", "Wagon", "Ship"):
            lines.append("%s %s Kill: \t%d" % (side, kind, 1 if kind == "Aircraft" and side == "Enemy" else 0))
    for label in ("Fire Bullets: \t\t", "Hit Bullets: \t\t", "Hit Air Bullets: \t", "Fire Roskets: \t\t",
                  "Hit Roskets: \t\t", "Fire Bombs: \t\t", "Hit Bombs: \t\t"):
        lines.append(label + "10")
    return ["[%s] %s" % (stamp, line) for line in lines]


def write_log(path):
    lines = ["[Sep 25, 2003 8:00:00 PM] ------------ BEGIN log session -------------",
             "[8:00:30 PM] Chat: " + NAMES[0] + ": " + CHAT,
             "[8:00:40 PM] Chat: --- " + NAMES[2] + " joins the game."]
    for minute, score in ((2, 3), (4, 8)):
        for name in NAMES:
            lines += stat_block("8:0%d:00 PM" % minute, name, score)
    lines.append("[Sep 25, 2003 8:10:00 PM] -------------- END log session -------------")
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("cp1252"))


class PageChecker(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.problems = []
        self.text = []

    def handle_starttag(self, tag, attrs):
        self.check(tag, attrs)
        if tag not in VOID:
            self.open.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.check(tag, attrs)
        if tag not in VOID and tag not in SVG_EMPTY:
            self.problems.append("<%s/> is no empty element" % tag)

    def handle_endtag(self, tag):
        if not self.open or self.open[-1] != tag:
            self.problems.append("</%s> closes %s" % (tag, self.open[-1] if self.open else "nothing"))
            return
        self.open.pop()

    def handle_data(self, data):
        self.text.append(data)

    def check(self, tag, attrs):
        if tag in FORBIDDEN:
            self.problems.append("element <%s>" % tag)
        for name, value in attrs:
            if name.startswith("on"):
                self.problems.append("handler %s on <%s>" % (name, tag))
            if name in ("src", "srcset", "action", "formaction", "xlink:href"):
                self.problems.append("attribute %s on <%s>" % (name, tag))
            if name == "href" and not (value or "").startswith("#"):
                self.problems.append("link out of the page: %s" % value)
            if name == "style" and "url(" in (value or ""):
                self.problems.append("style fetches: %s" % value)


def check_page(path, expected_texts):
    page = path.read_bytes().decode("utf-8")  # fails on anything but UTF-8
    checker = PageChecker()
    checker.feed(page)
    checker.close()
    problems = list(checker.problems)
    if not page.startswith("<!DOCTYPE html>"):
        problems.append("no doctype")
    if checker.open:
        problems.append("never closed: %s" % checker.open)
    if "url(" in page or "@import" in page:
        problems.append("CSS fetches something")
    text = "".join(checker.text)
    for expected in expected_texts:
        if expected not in text:
            problems.append("text missing: %r" % expected)
    return problems


def main():
    cli = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        log = tmp / "evening.log"
        write_log(log)
        nodes = {
            "root": (["--root"], NAMES + [CHAT]),
            "overall": (["--overall"], NAMES),
            "session": (["--session", "0"], NAMES + [CHAT]),
            "session-player": (["--session", "0", "--player", NAMES[0]], [NAMES[0]]),
            "session-chat": (["--session", "0", "--chat"], [NAMES[0] + ": " + CHAT]),
            "player": (["--player", NAMES[3]], [NAMES[3]]),
        }
        for node, (options, expected) in nodes.items():
            target = tmp / (node + ".html")
            subprocess.run([cli, "export", str(log), "--to", str(target)] + options, check=True,
                           stdout=subprocess.DEVNULL)
            problems = check_page(target, expected)
            for problem in problems:
                print("%s: %s" % (node, problem))
            failures += len(problems)
    print("%d problems" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
