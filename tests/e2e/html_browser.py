#!/usr/bin/env python3
"""The web pages of GXDATA EXPORT HTML in a real browser.

    html_browser.py DIR SHOTS [--text TEXT]... [--no-tag TAG]...

Every page of DIR is parsed with Python's html.parser (every element closed,
in order) and its links must name files of DIR. Then headless Chromium,
driven over the DevTools protocol on a pipe, loads every page at 390 px wide
(a phone) and the first pages again at 1280 px: no console message, no
exception, no request outside DIR, a document no wider than the window with
no box in it that scrolls sideways, every shown text in a colour of at
least 4.5 : 1 contrast against its background, and at 390 px no heading or
result phrase broken over two lines.
Screenshots of index.html, records.html and the longest wrestler page at both
widths go to SHOTS-index-390.png, SHOTS-records-390.png,
SHOTS-wrestler-390.png and so on. Each --text must be shown on some
page as it stands; no page may hold an element named by --no-tag.

Prints one line per problem and exits 1 when there is one; exits 77 when
no chromium can be found.
"""
import base64
import html.parser
import json
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}


class Checker(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open, self.problems, self.links, self.tags = [], [], [], set()

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        for name, value in attrs:
            if name in ("href", "src", "srcset", "action", "formaction", "poster", "data") and value is not None:
                self.links.append(value)
            if name.startswith("on"):
                self.problems.append("attribute %s on <%s>" % (name, tag))
        if tag not in VOID:
            self.open.append((tag, self.getpos()))

    def handle_startendtag(self, tag, attrs):
        self.tags.add(tag)
        for name, value in attrs:
            if name in ("href", "src") and value is not None:
                self.links.append(value)

    def handle_endtag(self, tag):
        if not self.open or self.open[-1][0] != tag:
            expected = self.open[-1][0] if self.open else "nothing"
            self.problems.append("</%s> at line %d where %s is open" % (tag, self.getpos()[0], expected))
            return
        self.open.pop()


def check_markup(directory, page, no_tags):
    problems = []
    with open(os.path.join(directory, page), encoding="utf-8") as f:
        text = f.read()
    checker = Checker()
    checker.feed(text)
    checker.close()
    problems += checker.problems
    problems += ["<%s> of line %d never closed" % (tag, pos[0]) for tag, pos in checker.open]
    if not text.startswith("<!DOCTYPE html>"):
        problems.append("no doctype")
    for tag in no_tags:
        if tag in checker.tags:
            problems.append("holds a <%s> element" % tag)
    if "script" in checker.tags:
        problems.append("holds a script")
    for link in checker.links:
        target = urllib.parse.urlsplit(link)
        if target.scheme or target.netloc or "/" in target.path or ".." in target.path:
            problems.append("links outside the directory: " + link)
        elif target.path and not os.path.isfile(os.path.join(directory, urllib.parse.unquote(target.path))):
            problems.append("links to a missing file: " + link)
    return ["%s: %s" % (page, p) for p in problems]


class Browser:
    """Chromium over --remote-debugging-pipe: messages of JSON ended by NUL."""

    def __init__(self, program, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()

        def wire():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        args = [program, "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--remote-debugging-pipe", "--user-data-dir=" + profile, "--no-first-run",
                "--no-default-browser-check", "--disable-extensions", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-default-apps", "--mute-audio",
                "--hide-scrollbars", "--force-device-scale-factor=1", "about:blank"]
        self.process = subprocess.Popen(args, preexec_fn=wire, pass_fds=(3, 4), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer, self.next_id, self.events, self.session = b"", 0, [], None

    def send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self.receive()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            self.events.append(reply)

    def receive(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def wait_for(self, method):
        """Wait for an event; the events before it stay in events."""
        for event in self.events:
            if event.get("method") == method:
                return event
        while True:
            event = self.receive()
            self.events.append(event)
            if event.get("method") == method:
                return event

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except (RuntimeError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)


def open_tab(browser):
    target = browser.send("Target.createTarget", {"url": "about:blank"}, session=False)
    attached = browser.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True}, session=False)
    browser.session = attached["sessionId"]
    for domain in ("Page", "Runtime", "Log", "Network"):
        browser.send(domain + ".enable")


def set_width(browser, width):
    browser.send("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": 844 if width < 600 else 900, "deviceScaleFactor": 1,
                  "mobile": width < 600})


def load(browser, directory, page):
    """Load a page; returns what went wrong while it loaded."""
    problems = []
    url = "file://" + urllib.parse.quote(os.path.join(directory, page))
    browser.events.clear()
    browser.send("Page.navigate", {"url": url})
    browser.wait_for("Page.loadEventFired")
    # Whatever the page still asks for after its load shows up by now.
    browser.send("Runtime.evaluate", {"expression": "document.readyState"})
    inside = "file://" + urllib.parse.quote(directory.rstrip("/")) + "/"
    for event in browser.events:
        method, params = event.get("method"), event.get("params", {})
        if method == "Network.requestWillBeSent":
            requested = params["request"]["url"]
            if not requested.startswith(inside):
                problems.append("request outside the directory: " + requested)
        elif method == "Network.loadingFailed":
            problems.append("failed to load: " + params.get("errorText", ""))
        elif method == "Runtime.consoleAPICalled":
            texts = [str(a.get("value", a.get("description", ""))) for a in params.get("args", [])]
            problems.append("console %s: %s" % (params.get("type"), " ".join(texts)))
        elif method == "Runtime.exceptionThrown":
            problems.append("exception: " + params["exceptionDetails"].get("text", ""))
        elif method == "Log.entryAdded":
            entry = params["entry"]
            problems.append("console %s: %s" % (entry.get("level"), entry.get("text")))
    return problems


# The boxes of a page whose content is wider than they are and that scroll
# (a table in a box of its own; a box of one pixel is hidden, kept for screen
# readers), each named by its tag and the start of its text.
SCROLLING_BOXES = """
[...document.querySelectorAll('body *')]
  .filter(e => e.clientWidth > 1 && e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflowX != 'visible')
  .map(e => e.tagName.toLowerCase() + ' (' + e.innerText.slice(0, 40).replace(/\\s+/g, ' ') + ')')
"""


# The shown texts whose colour stands against their background by less than
# 4.5 : 1 (the contrast ratio of the Web Content Accessibility Guidelines),
# each with its element, the start of its text and the ratio.
LOW_CONTRAST = """
(() => {
  const parts = c => c.match(/[\\d.]+/g).map(Number);
  const light = c => {
    const [r, g, b] = parts(c).slice(0, 3).map(v => {
      v /= 255;
      return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const opaque = c => { const p = parts(c); return p.length < 4 || p[3] > 0; };
  const behind = e => {
    for (; e; e = e.parentElement) {
      const b = getComputedStyle(e).backgroundColor;
      if (opaque(b)) return b;
    }
    return 'rgb(255, 255, 255)';
  };
  const hidden = e => {
    for (; e; e = e.parentElement) if (e.getBoundingClientRect().width <= 1) return true;
    return false;
  };
  const low = [];
  const walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let n; (n = walk.nextNode());) {
    const e = n.parentElement;
    if (!n.nodeValue.trim() || e.closest('title, desc') || hidden(e)) continue;
    const style = getComputedStyle(e);
    const a = light(e.closest('svg') ? style.fill : style.color), b = light(behind(e));
    const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    if (ratio < 4.5)
      low.push(e.tagName.toLowerCase() + ' (' + n.nodeValue.trim().slice(0, 30) + ') ' + ratio.toFixed(2));
  }
  return [...new Set(low)].slice(0, 10);
})()
"""


# The headings and result phrases (a result cell, a text of class nw) that
# the page breaks over more than one line, each named by its tag and text.
BROKEN_LINES = """
[...document.querySelectorAll('h1, h2, h3, .nw, td.rs, .lead strong')]
  .filter(e => {
    const range = document.createRange();
    range.selectNodeContents(e);
    const tops = [...range.getClientRects()].filter(r => r.width > 0).map(r => r.top).sort((a, b) => a - b);
    const half = parseFloat(getComputedStyle(e).fontSize) / 2;
    return tops.some((top, i) => i > 0 && top - tops[i - 1] > half);
  })
  .map(e => e.tagName.toLowerCase() + ' (' + e.innerText.slice(0, 40).replace(/\\s+/g, ' ') + ')')
"""


def evaluate(browser, expression):
    result = browser.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
    return result["result"].get("value")


def screenshot(browser, name):
    height = evaluate(browser, "document.documentElement.scrollHeight")
    shot = browser.send("Page.captureScreenshot",
                        {"format": "png", "captureBeyondViewport": True,
                         "clip": {"x": 0, "y": 0, "width": evaluate(browser, "window.innerWidth"),
                                  "height": min(height, 4000), "scale": 1}})
    with open(name, "wb") as f:
        f.write(base64.b64decode(shot["data"]))


def main():
    args = sys.argv[1:]
    directory, shots = os.path.abspath(args[0]), args[1]
    texts, no_tags = [], []
    for i in range(2, len(args) - 1, 2):
        (texts if args[i] == "--text" else no_tags).append(args[i + 1])
    program = shutil.which("chromium") or shutil.which("chromium-browser")
    if not program:
        print("no chromium on this machine")
        return 77

    pages = sorted(p for p in os.listdir(directory) if p.endswith(".html"))
    # The wrestler page with the most to show (the longest) is shot as well.
    wrestlers = sorted((p for p in pages if p.startswith("w-")),
                       key=lambda p: -os.path.getsize(os.path.join(directory, p)))
    firsts = [p for p in ["index.html", "records.html"] if p in pages] + wrestlers[:1]
    problems = []
    for page in pages:
        problems += check_markup(directory, page, no_tags)

    profile = tempfile.mkdtemp(prefix="grapplex-chromium-")
    browser = Browser(program, profile)
    shown = ""
    try:
        browser.send("Target.setDiscoverTargets", {"discover": False}, session=False)
        open_tab(browser)
        for width in (390, 1280):
            set_width(browser, width)
            for page in pages if width == 390 else firsts:
                problems += ["%s at %d px: %s" % (page, width, p) for p in load(browser, directory, page)]
                wide = evaluate(browser, "Math.max(document.documentElement.scrollWidth, document.body.scrollWidth)")
                if wide > width:
                    problems.append("%s at %d px: the page is %d px wide" % (page, width, wide))
                faint = evaluate(browser, LOW_CONTRAST)
                if faint:
                    problems.append("%s at %d px: low contrast: %s" % (page, width, ", ".join(faint)))
                scrolling = evaluate(browser, SCROLLING_BOXES)
                if scrolling:
                    problems.append("%s at %d px: these scroll sideways: %s" % (page, width, ", ".join(scrolling)))
                if width == 390:
                    shown += evaluate(browser, "document.body.innerText") + "\n"
                    broken = evaluate(browser, BROKEN_LINES)
                    if broken:
                        problems.append("%s at 390 px: broken over lines: %s" % (page, ", ".join(broken[:10])))
                if page in firsts:
                    kind = "wrestler" if page.startswith("w-") else page[:-5]
                    screenshot(browser, "%s-%s-%d.png" % (shots, kind, width))
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)
    for text in texts:
        if text not in shown:
            problems.append("no page shows " + text)
    for p in problems:
        print(p)
    print("%d pages loaded, %d problems" % (len(pages), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
