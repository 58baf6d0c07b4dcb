"""The page's own costs in headless Chromium: the load to ready (from the navigation to the
program's first sleep in its main loop, with the browser's cache and the service worker out of
the way, so each run fetches the site as a first visit does), the click to the finished picture
(from the click's event to the animation frame after the program's last drawing step, which
shows the picture), the sizes of the site's files, as they are and in the gzip and brotli
copies the site serves, against the goal of 400 KB gzipped for the whole site, and Lighthouse's
scores on a phone and on a desktop (the median of its runs). The site is served as the README
serves it (scripts/serve_web.py). Prints every run and the medians; with --write, puts the
figures into bench/README.md (bench/figures.py).

Usage: /usr/bin/python3 bench/web/measure-web.py [BUILD_DIR] [--runs N] [--lighthouse-runs N]
       [--write]   (default build-web, 11, 3; Lighthouse from build-web/checkers, which
       scripts/test-web.sh installs, or VANTRELLE_WEB_CHECKERS)
"""

import argparse
import gzip
import os
import platform
import statistics
import subprocess
import sys

sys.dont_write_bytecode = True
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
sys.path.insert(0, os.path.join(ROOT, "bench"))
import figures  # noqa: E402
from browsers import CHROMIUM  # noqa: E402
from lighthouse import run_lighthouse  # noqa: E402
from page_driver import PageDriver  # noqa: E402
from serve_web import SiteServer  # noqa: E402

SIZE_GOAL = 400 * 1000
CATEGORIES = ("performance", "accessibility", "best-practices", "seo")


def served_size(path, suffix):
    """The size of the copy the site serves beside the file, or the file's own."""
    return os.path.getsize(path + suffix) if os.path.exists(path + suffix) else \
        os.path.getsize(path)


def sizes(build):
    site = os.path.join(build, "site")
    rows = []
    for name in sorted(os.listdir(site)):
        if name.endswith((".gz", ".br")):
            continue
        path = os.path.join(site, name)
        rows.append((name, os.path.getsize(path), served_size(path, ".gz"),
                     served_size(path, ".br")))
    with open(os.path.join(build, "vantrelle.html"), "rb") as file:
        single = file.read()
    return rows, (len(single), len(gzip.compress(single, 9)))


def timings(build, runs):
    server = SiteServer(os.path.join(build, "site"))
    page = PageDriver()
    loads, clicks = [], []
    try:
        page.cdp("Network.enable")
        page.cdp("Network.setCacheDisabled", cacheDisabled=True)
        page.cdp("Network.setBypassServiceWorker", bypass=True)
        page.open(server.url)  # the warm-up, not counted
        for run in range(runs):
            page.open(server.url)
            loads.append(page.status()["readyAt"])
            print("run %2d: load to ready %.1f ms" % (run + 1, loads[-1]))
        for run in range(runs + 1):
            before = page.status()
            page.mouse_click_now("DrawBtn")
            page.wait_idle(before["taken"] + 1)
            status = page.wait_for(lambda: (lambda s: s["frameAt"] > s["idleAt"] and s)(
                page.status()), "the frame after the drawing")
            if run == 0:
                continue  # the warm-up
            clicks.append(status["frameAt"] - status["queuedAt"])
            print("run %2d: click to finished picture %.1f ms" % (run, clicks[-1]))
    finally:
        page.close()
        server.close()
    return statistics.median(loads), statistics.median(clicks)


def lighthouse(build, checkers, form_factor, runs):
    """The median score of each category over the runs, with the runs' performance scores."""
    server = SiteServer(os.path.join(build, "site"))
    results = []
    try:
        for run in range(runs):
            categories = run_lighthouse(checkers, server.url, form_factor)["categories"]
            results.append({name: round(categories[name]["score"] * 100) for name in CATEGORIES})
            print("lighthouse %s run %d: %s" % (form_factor, run + 1, results[-1]))
    finally:
        server.close()
    return {name: statistics.median(r[name] for r in results) for name in CATEGORIES}, \
        [r["performance"] for r in results]


def chromium_version():
    return subprocess.run([CHROMIUM, "--version"], capture_output=True, text=True).stdout.strip()


def figures_text(rows, single, load, click, runs, scores, lighthouse_runs):
    total = [sum(row[i] for row in rows) for i in (1, 2, 3)]
    lines = ["Written by `bench/web/measure-web.py --write` with %s on %s (%d cores), "
             "%d runs each:" % (chromium_version(), platform.machine(), os.cpu_count(), runs),
             "", "```",
             "median of %d runs" % runs,
             "load to ready (ms)               %8.1f" % load,
             "click to finished picture (ms)   %8.1f" % click, "```", "",
             "| file | bytes | gzip | brotli |", "| --- | ---: | ---: | ---: |"]
    for name, raw, packed, brotli in rows:
        lines.append("| `%s` | %s | %s | %s |" % (name, format(raw, ","), format(packed, ","),
                                                   format(brotli, ",")))
    lines.append("| **the site in all** (goal ≤ 400 KB gzipped: %s) | %s | %s | %s |" % (
        "met" if total[1] <= SIZE_GOAL else "NOT met", *(format(t, ",") for t in total)))
    lines.append("| `vantrelle.html`, the one-file page (gzipped at level 9) | %s | %s | - |"
                 % (format(single[0], ","), format(single[1], ",")))
    lines += ["", "Lighthouse 12.2.3, the median of %d runs (performance in each run):" %
              lighthouse_runs, "", "| | performance | accessibility | best practices | SEO |",
              "| --- | ---: | ---: | ---: | ---: |"]
    for form_factor, (medians, performances) in scores.items():
        lines.append("| %s | %d (%s) | %d | %d | %d |" % (
            form_factor, medians["performance"], ", ".join(str(p) for p in performances),
            medians["accessibility"], medians["best-practices"], medians["seo"]))
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build-web")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--lighthouse-runs", type=int, default=3)
    parser.add_argument("--write", action="store_true")
    arguments = parser.parse_args()
    checkers = os.path.abspath(os.environ.get(
        "VANTRELLE_WEB_CHECKERS", os.path.join(arguments.build, "checkers", "node_modules")))

    rows, single = sizes(arguments.build)
    print("%-32s %10s %10s %10s" % ("file", "bytes", "gzip", "brotli"))
    for name, raw, packed, brotli in rows:
        print("%-32s %10d %10d %10d" % (name, raw, packed, brotli))
    total = sum(row[2] for row in rows)
    print("%-32s %10d %10d %10d  goal <= %d gzipped: %s" % (
        "site in all", sum(row[1] for row in rows), total, sum(row[3] for row in rows),
        SIZE_GOAL, "met" if total <= SIZE_GOAL else "NOT met"))
    print("%-32s %10d %10d" % ("vantrelle.html (one file)", single[0], single[1]))

    load, click = timings(arguments.build, arguments.runs)
    print("median of %d runs: load to ready %.1f ms, click to finished picture %.1f ms" % (
        arguments.runs, load, click))
    scores = {form_factor: lighthouse(arguments.build, checkers, form_factor,
                                      arguments.lighthouse_runs)
              for form_factor in ("mobile", "desktop")}
    for form_factor, (medians, _) in scores.items():
        print("lighthouse %s, median: %s" % (form_factor, medians))
    if arguments.write:
        figures.write("measure-web", figures_text(rows, single, load, click, arguments.runs,
                                                  scores, arguments.lighthouse_runs))
        print("Figures written to bench/README.md")


if __name__ == "__main__":
    main()
