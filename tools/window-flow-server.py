#!/usr/bin/env python3
"""The window flow's game server on 127.0.0.1: the update check answers that there is no newer build, and
/p/<n>.png serves a made-up duckling portrait per player. Writes its port to the file given, then serves
until it is stopped.   tools/window-flow-server.py PORT_FILE
With --png N FILE it only writes player N's portrait to FILE (for uploading to the real game server)."""
import http.server
import json
import struct
import sys
import zlib

COLOURS = [(255, 176, 92), (126, 196, 255), (170, 226, 140), (255, 150, 190), (196, 170, 255), (255, 214, 102)]


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def duckling(n):
    back = COLOURS[n % len(COLOURS)]
    def pixel(x, y):
        def inside(cx, cy, r):
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        if inside(47, 54, 6) or inside(73, 54, 6):
            return (34, 56, 74, 255)
        if 50 <= x <= 70 and 68 <= y <= 78 and abs(x - 60) <= 10 - (y - 68):
            return (255, 138, 61, 255)
        if inside(60, 64, 36):
            return (255, 216, 77, 255)
        return back + (255,)
    return png(120, 120, pixel)


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.rfile.read(min(length, 65536))
        if self.path == "/get_version":
            self.answer(200, json.dumps({"update": 0}).encode(), "application/json")
        else:
            self.answer(404, b'{"status": 404}', "application/json")

    def do_GET(self):
        if self.path.startswith("/p/") and self.path.endswith(".png") and self.path[3:-4].isdigit():
            self.answer(200, duckling(int(self.path[3:-4])), "image/png")
        else:
            self.answer(404, b'{"status": 404}', "application/json")


if len(sys.argv) == 4 and sys.argv[1] == "--png":
    # A portrait to upload: tools/window-flow-server.py --png N FILE
    with open(sys.argv[3], "wb") as f:
        f.write(duckling(int(sys.argv[2])))
    sys.exit(0)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[1], "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
