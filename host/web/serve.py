# SPDX-License-Identifier: MIT
"""Serves one folder on the loopback address and prints its address: the web page's server for
scripts/serve-web.sh and the browser tests. Python's http.server, with WebAssembly's own media
type, so the browser compiles the module while it loads, and the text files and the module
gzipped for a browser that accepts it, as any production static server sends them."""

import argparse
import functools
import gzip
import http.server
import io
import os
import sys

# What is sent gzipped; images (WebP) and archives are compressed already.
COMPRESSED = {".wasm", ".js", ".css", ".html", ".json", ".txt", ".svg"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".json": "application/json", ".txt": "text/plain; charset=utf-8",
                      # A compressed SVG goes as the gzip file it is: as image/svg+xml without
                      # a Content-Encoding, no browser could read it.
                      ".svgz": "application/gzip"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts or os.path.splitext(path)[1] not in COMPRESSED or not os.path.isfile(path):
            return super().send_head()
        with open(path, "rb") as file:
            body = gzip.compress(file.read(), compresslevel=9, mtime=0)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def end_headers(self):
        # Every load sees the files of the latest build.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080, help="0 takes any free port")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        server.verbose = not args.quiet
        host, port = server.server_address[:2]
        print(f"http://{host}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
