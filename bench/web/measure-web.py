"""The page's own costs in headless Chromium: the load to ready (from the navigation to the
program's first sleep in its main loop, with the browser's cache off, so each run fetches the
site as a first visit does), the click to the finished picture (from the click's event to
the animation frame after the program's last drawing step, which shows the picture), and the
sizes of the site's files, as they are and gzipped, against the goal of 400 KB gzipped for
the whole site. Prints every run and the medians.

Usage: /usr/bin/python3 bench/web/measure-web.py [BUILD_DIR] [--runs N]   (default build-web, 11)
"""

import argparse
import gzip
import os
import statistics
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from page_driver import PageDriver, Server  # noqa: E402

SIZE_GOAL = 400 * 1000


def sizes(build):
    site = os.path.join(build, "site")
    rows = []
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as file:
            data = file.read()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    with open(os.path.join(build, "vantrelle.html"), "rb") as file:
        single = file.read()
    return rows, (len(single), len(gzip.compress(single, 9)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build-web")
    parser.add_argument("--runs", type=int, default=11)
    arguments = parser.parse_args()

    rows, single = sizes(arguments.build)
    print("%-32s %10s %10s" % ("file", "bytes", "gzipped"))
    for name, raw, packed in rows:
        print("%-32s %10d %10d" % (name, raw, packed))
    total = sum(packed for _, _, packed in rows)
    print("%-32s %10d %10d  goal <= %d gzipped: %s" % (
        "site in all", sum(raw for _, raw, _ in rows), total, SIZE_GOAL,
        "met" if total <= SIZE_GOAL else "NOT met"))
    print("%-32s %10d %10d" % ("vantrelle.html (one file)", single[0], single[1]))

    server = Server(os.path.join(arguments.build, "site"))
    page = PageDriver()
    try:
        page.cdp("Network.enable")
        page.cdp("Network.setCacheDisabled", cacheDisabled=True)
        page.open(server.url + "index.html")  # the warm-up, not counted
        loads = []
        for run in range(arguments.runs):
            page.open(server.url + "index.html")
            loads.append(page.status()["readyAt"])
            print("run %2d: load to ready %.1f ms" % (run + 1, loads[-1]))
        clicks = []
        for run in range(arguments.runs + 1):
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
    print("median of %d runs: load to ready %.1f ms, click to finished picture %.1f ms" % (
        arguments.runs, statistics.median(loads), statistics.median(clicks)))


if __name__ == "__main__":
    main()
