#!/usr/bin/env python3
"""A local HTTPS stand-in for the maker's telemetry endpoint and website, for tests.

It listens on 127.0.0.1 on a free port with a certificate made at test time by openssl, answers
POST /api/v1/brindlemoor/telemetria as the real endpoint does ({"aceitos": [ids]}) and serves
GET /brindlemoor/downloads/versao.json from the file versao.json in its folder. Its mode makes
it misbehave on purpose:

  accept      accept every event of every batch
  accept-some accept the events at even places of the first two batches, nothing afterwards
  accept-none answer with an empty "aceitos" list
  slow        wait --delay seconds, then answer as accept
  error       answer 500
  huge        announce and start sending a 100 MiB body
  malformed   answer 200 with a body that is not JSON
  drop        close the connection without answering

Used two ways: imported (Receiver, make_certs) by the end-to-end driver, or run as a program
by the C++ tests:
  receiver.py --make-certs DIR                  writes DIR/ca.pem, DIR/server.pem, DIR/server.key
  receiver.py --dir DIR --mode MODE [--delay S] [--certs CERTDIR]
      prints "PORT n", logs to DIR/requests.jsonl (the key header shown only as "(given)"),
      serves DIR/versao.json, and runs until its standard input closes. The certificate is
      read from CERTDIR (default DIR).
"""

import argparse
import http.server
import json
import os
import socket
import ssl
import subprocess
import sys
import threading
import time

TELEMETRY_PATH = "/api/v1/brindlemoor/telemetria"
VERSION_PATH = "/brindlemoor/downloads/versao.json"
MODES = ("accept", "accept-some", "accept-none", "slow", "error", "huge", "malformed", "drop")
HUGE = 100 * 1024 * 1024


def make_certs(folder):
    """A certificate authority and a server certificate for 127.0.0.1 and localhost."""
    def run(*args):
        subprocess.run(["openssl", *args], check=True, cwd=folder,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    with open(os.path.join(folder, "server.ext"), "w") as f:
        f.write("basicConstraints=CA:FALSE\n"
                "keyUsage=digitalSignature,keyEncipherment\n"
                "extendedKeyUsage=serverAuth\n"
                "subjectAltName=IP:127.0.0.1,DNS:localhost\n")
    run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Brindlemoor test CA",
        "-keyout", "ca.key", "-out", "ca.pem")
    run("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", "server.key",
        "-out", "server.csr")
    run("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
        "-days", "2", "-extfile", "server.ext", "-out", "server.pem")
    return os.path.join(folder, "ca.pem")


class Receiver:
    """The HTTPS server on its own thread; `requests` lists what it was sent."""

    def __init__(self, folder, mode="accept", delay=0.0, certs=None):
        if mode not in MODES:
            raise ValueError("unknown mode " + mode)
        self.folder = folder
        self.mode = mode
        self.delay = delay
        self.requests = []
        self._lock = threading.Lock()
        self._posts = 0
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        certs = certs or folder
        context.load_cert_chain(os.path.join(certs, "server.pem"), os.path.join(certs, "server.key"))
        receiver = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def setup(self):
                super().setup()
                try:
                    self.request.do_handshake()
                except (ssl.SSLError, OSError):
                    self.close_connection = True

            def do_GET(self):
                receiver._note(self, b"")
                if not self.path.split("?")[0] == VERSION_PATH:
                    return self._answer(404, b"")
                try:
                    with open(os.path.join(receiver.folder, "versao.json"), "rb") as f:
                        body = f.read()
                except OSError:
                    return self._answer(404, b"")
                self._misbehave_or(200, body)

            def do_POST(self):
                length = int(self.headers.get("Content-Length", "0") or 0)
                body = self.rfile.read(length) if length > 0 else b""
                ids = receiver._note(self, body)
                if self.path != TELEMETRY_PATH:
                    return self._answer(404, b"")
                with receiver._lock:
                    receiver._posts += 1
                    post = receiver._posts
                mode = receiver.mode
                if mode == "accept-none":
                    accepted = []
                elif mode == "accept-some":
                    accepted = ids[0::2] if post <= 2 else []
                else:
                    accepted = ids
                self._misbehave_or(200, json.dumps({"aceitos": accepted}).encode())

            def _misbehave_or(self, status, body):
                mode = receiver.mode
                if mode == "slow":
                    time.sleep(receiver.delay)
                if mode == "error":
                    return self._answer(500, b"erro interno")
                if mode == "malformed":
                    return self._answer(200, b'{"aceitos": [')
                if mode == "drop":
                    self.close_connection = True
                    try:
                        self.connection.shutdown(socket.SHUT_RDWR)
                    except OSError:
                        pass
                    return
                if mode == "huge":
                    self.close_connection = True
                    try:
                        self.send_response(200)
                        self.send_header("Content-Type", "application/json")
                        self.send_header("Content-Length", str(HUGE))
                        self.end_headers()
                        chunk = b" " * 65536
                        for _ in range(HUGE // len(chunk)):
                            self.wfile.write(chunk)
                    except (OSError, ssl.SSLError):
                        pass  # the client hung up, as it should
                    return
                self._answer(status, body)

            def _answer(self, status, body):
                try:
                    self.send_response(status)
                    self.send_header("Content-Type", "application/json")
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                except (OSError, ssl.SSLError):
                    pass

        class Server(http.server.ThreadingHTTPServer):
            daemon_threads = True

            def handle_error(self, request, client_address):
                pass  # a client that hangs up mid-answer is part of the tests

        self._server = Server(("127.0.0.1", 0), Handler)
        self._server.socket = context.wrap_socket(self._server.socket, server_side=True,
                                                  do_handshake_on_connect=False)
        self.port = self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever, kwargs={"poll_interval": 0.05},
                                        daemon=True)
        self._thread.start()

    def _note(self, handler, body):
        ids, batch = [], None
        if body:
            try:
                events = json.loads(body.decode("utf-8")).get("eventos", [])
                ids = [e.get("id") for e in events]
                batch = len(events)
            except (ValueError, AttributeError):
                batch = -1
        entry = {"method": handler.command, "path": handler.path,
                 "headers": {k.lower(): v for k, v in handler.headers.items()},
                 "ids": ids, "batch": batch, "body": body.decode("utf-8", "replace")}
        with self._lock:
            self.requests.append(entry)
            logged = {k: entry[k] for k in ("method", "path", "batch")}
            logged["headers"] = {k: ("(given)" if k == "x-jogo-chave" else v) for k, v in entry["headers"].items()}
            with open(os.path.join(self.folder, "requests.jsonl"), "a") as f:
                f.write(json.dumps(logged) + "\n")
        return ids

    def url(self, path=TELEMETRY_PATH, scheme="https", host="127.0.0.1"):
        return "%s://%s:%d%s" % (scheme, host, self.port, path)

    def close(self):
        self._server.shutdown()
        self._server.server_close()


def free_port():
    """A port on which nothing listens (bound, then closed again)."""
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--make-certs", metavar="DIR")
    p.add_argument("--dir")
    p.add_argument("--mode", default="accept", choices=MODES)
    p.add_argument("--delay", type=float, default=0.0)
    p.add_argument("--certs")
    a = p.parse_args()
    if a.make_certs:
        make_certs(a.make_certs)
        return 0
    if not a.dir:
        p.error("--dir or --make-certs is needed")
    r = Receiver(a.dir, a.mode, a.delay, a.certs)
    print("PORT %d" % r.port, flush=True)
    sys.stdin.read()  # until the test closes the pipe or ends
    r.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
