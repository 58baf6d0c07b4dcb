#!/usr/bin/env python3
"""Serves the browser build's site on this machine alone (127.0.0.1), sending each file's
precompressed copy beside it (.br, else .gz) to a browser that accepts it, with the file's own
type. The browser tests and the benchmark serve the site through it too.

Usage: python3 scripts/serve_web.py [FOLDER] [--port PORT] [--bind ADDRESS]
       (default build-web/site, 8000, 127.0.0.1)
"""

import argparse
import functools
import http.server
import os
import threading

ENCODINGS = ((".br", "br"), (".gz", "gzip"))


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".woff2": "font/woff2",
                      ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".svg": "image/svg+xml"}
    quiet = True

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        accepted = [part.split(";")[0].strip()
                    for part in self.headers.get("Accept-Encoding", "").split(",")]
        for suffix, encoding in ENCODINGS:
            if encoding in accepted and os.path.isfile(path) and os.path.isfile(path + suffix):
                return self.send_encoded(path, path + suffix, encoding)
        return super().send_head()

    def send_encoded(self, path, encoded, encoding):
        source = open(encoded, "rb")
        size = os.fstat(source.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(size))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", self.date_time_string(os.stat(path).st_mtime))
        self.end_headers()
        return source

    def end_headers(self):
        # The site's files change with each build: a browser asks again each time, and the
        # service worker keeps what is needed offline.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


class SiteServer:
    """Serves a folder on 127.0.0.1 from a thread while it lives; port 0 takes a free one."""

    def __init__(self, folder, port=0, bind="127.0.0.1"):
        handler = functools.partial(SiteHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer((bind, port), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.url = "http://%s:%d/" % (bind, self.httpd.server_address[1])

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", nargs="?", default="build-web/site")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    arguments = parser.parse_args()
    SiteHandler.quiet = False
    handler = functools.partial(SiteHandler, directory=arguments.folder)
    with http.server.ThreadingHTTPServer((arguments.bind, arguments.port), handler) as httpd:
        print("Serving %s at http://%s:%d/ (Ctrl+C ends it)" % (
            arguments.folder, arguments.bind, httpd.server_address[1]), flush=True)
        try:
            httpd.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
