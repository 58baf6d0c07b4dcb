"""Lighthouse (pinned from npm, tests/web/checkers/) run on a served page in Debian's Chromium,
as the checker tests and the page's benchmark both run it: headless, in a profile of its own,
without the background traffic that this machine's closed network refuses."""

import json
import os
import subprocess
import tempfile

from browsers import CHROMIUM


def run_lighthouse(checkers, url, form_factor, options=()):
    """Lighthouse's report on the page at `url` for a "mobile" or "desktop" visitor, read from
    its JSON; `options` are Lighthouse's own further flags."""
    folder = tempfile.mkdtemp(prefix="vantrelle-lighthouse-")
    report = os.path.join(folder, "report.json")
    flags = ["--headless=new", "--disable-gpu", "--no-first-run",
             "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--disable-dev-shm-usage",
             "--user-data-dir=" + os.path.join(folder, "profile")]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")
    command = ["node", os.path.join(checkers, "lighthouse", "cli", "index.js"), url,
               "--quiet", "--output=json", "--output-path=" + report, *options,
               "--chrome-flags=" + " ".join(flags)]
    if form_factor == "desktop":
        command.append("--preset=desktop")
    subprocess.run(command, check=True, env={**os.environ, "CHROME_PATH": CHROMIUM})
    with open(report, encoding="utf-8") as file:
        return json.load(file)
