#!/usr/bin/env python3
"""End-to-end telemetry: the real game in --telemetry-e2e mode against the local HTTPS receiver.

Each case runs the game (headless) once or more on a data folder of its own, inside one
temporary folder that holds the certificates and is removed afterwards.
  python3 telemetry_e2e.py --game build/brindlemoor [--only CASE]
"""

import argparse
import json
import os
import re
import secrets
import shutil
import subprocess
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import receiver as rx  # noqa: E402

EVENTS = 25  # what one run of the mode records
BATCH = 20
TIMEOUT = 1.0  # the game's network limit in these runs
# A frame that waited on the network would take the whole time limit.
LONGEST_FRAME_MS = 250.0
SUMMARY = re.compile(r"^TELEMETRY-E2E (.*)$", re.M)


class Run:
    def __init__(self, code, out, err, fields, queue_text):
        self.code, self.out, self.err, self.fields = code, out, err, fields
        self.queue_text = queue_text
        self.queue = json.loads(queue_text) if queue_text else None

    def queued_ids(self):
        return [e["id"] for e in self.queue["eventos"]]

    def __repr__(self):
        return "exit %d, %s\n--- stdout\n%s--- stderr\n%s" % (self.code, self.fields, self.out, self.err)


class Env:
    def __init__(self, game, root):
        self.game, self.root = game, root
        self.ca = rx.make_certs(root)
        self.key = secrets.token_hex(24)  # a fresh key of the deployment's form
        self._n = 0

    def receiver(self, mode="accept", delay=0.0):
        self._n += 1
        folder = os.path.join(self.root, "receiver%d" % self._n)
        os.makedirs(folder)
        return rx.Receiver(folder, mode, delay, certs=self.root)

    def data(self, name):
        path = os.path.join(self.root, name)
        os.makedirs(path, exist_ok=True)
        return path

    def play(self, data, url):
        env = dict(os.environ)
        env.update({"BRINDLEMOOR_DATA_DIR": data, "BRINDLEMOOR_TEST_CA_FILE": self.ca,
                    "BRINDLEMOOR_TELEMETRY_KEY": self.key, "BRINDLEMOOR_TEST_TIMEOUT": str(TIMEOUT),
                    "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"})
        env.pop("BRINDLEMOOR_TELEMETRY_HOST", None)
        p = subprocess.run([self.game, "--telemetry-e2e", "--telemetry-url=" + url], env=env,
                           capture_output=True, text=True, timeout=60)
        m = SUMMARY.search(p.stdout)
        fields = {}
        if m:
            # The error text comes last and may hold spaces.
            head, _, error = m.group(1).partition(" error=")
            fields = dict(kv.split("=", 1) for kv in head.split(" "))
            fields["error"] = error
        queue_file = os.path.join(data, "test_saves", "telemetry_queue.json")
        text = open(queue_file, encoding="utf-8").read() if os.path.exists(queue_file) else ""
        run = Run(p.returncode, p.stdout, p.stderr, fields, text)
        # The key travels in the request header and nowhere else.
        for where, text in (("standard output", p.stdout), ("standard error", p.stderr),
                            ("the queue file", run.queue_text)):
            check(self.key not in text, "the access key appears in " + where, run)
        for root, _, files in os.walk(data):
            for f in files:
                with open(os.path.join(root, f), "rb") as fh:
                    check(self.key.encode() not in fh.read(), "the access key is stored in " + f, run)
        return run


class Failed(Exception):
    pass


def check(ok, what, run=None):
    if not ok:
        raise Failed(what + ("\n" + repr(run) if run is not None else ""))


def posts(r):
    return [q for q in r.requests if q["method"] == "POST"]


def check_delivered(env, r, run, expected):
    check(run.code == 0, "the mode did not report success", run)
    check(run.queue is not None and run.queue["eventos"] == [], "the queue is not empty", run)
    ids = [i for q in posts(r) for i in q["ids"]]
    check(len(ids) == expected, "%d events reached the receiver, %d expected" % (len(ids), expected), run)
    check(len(set(ids)) == len(ids), "an event was delivered twice", run)
    for q in posts(r):
        check(1 <= q["batch"] <= BATCH, "a batch of %s events" % q["batch"], run)
        h = q["headers"]
        check(h.get("x-jogo-chave") == env.key, "a post without the access key header", run)
        check(h.get("content-type") == "application/json", "a post that is not JSON", run)
        check(h.get("accept") == "application/json", "a post that does not ask for JSON", run)
    check(float(run.fields["longest_frame_ms"]) < LONGEST_FRAME_MS, "a frame waited on the network", run)


def case_delivered(env):
    """Every queued event arrives exactly once, in batches of at most 20, with the key."""
    r = env.receiver("accept")
    try:
        run = env.play(env.data("delivered"), r.url())
        check_delivered(env, r, run, EVENTS)
        event = json.loads(posts(r)[0]["body"])["eventos"][0]
        for key in ("id", "jogo", "versao", "instalacao_id", "evento", "momento", "sistema", "desempenho", "heroi"):
            check(key in event, "an event without " + key, run)
        check(event["evento"] == "heroi_criado" and event["jogo"] == "brindlemoor", "the first event", run)
        check(event["heroi"]["fase"]["ouro_ganho"] == 0, "a level that has just started shows gold won", run)
        last = json.loads(posts(r)[-1]["body"])["eventos"][-1]
        check(last["evento"] == "morte" and last["heroi"]["causa_morte"] == "Esqueleto", "the death event", run)
    finally:
        r.close()


# A receiver that misbehaves leaves every event queued, and the game keeps its frame rate.
FAILURES = [
    # name, mode, error the game reports
    ("down", None, "sem conexão (7)"),
    ("slow", "slow", "tempo esgotado"),
    ("error", "error", "HTTP 500"),
    ("huge", "huge", "sem resposta"),
    ("malformed", "malformed", "resposta inválida"),
    ("drop", "drop", "sem resposta"),
]


def case_failures(env):
    for name, mode, error in FAILURES:
        r = env.receiver(mode, delay=3 * TIMEOUT) if mode else None
        try:
            url = r.url() if r else "https://127.0.0.1:%d%s" % (rx.free_port(), rx.TELEMETRY_PATH)
            data = env.data("fail-" + name)
            run = env.play(data, url)
            check(run.code != 0, name + ": the mode reported success", run)
            check(run.fields.get("error") == error, "%s: error %r, %r expected" % (name, run.fields.get("error"), error),
                  run)
            check(len(run.queued_ids()) == EVENTS, name + ": the events did not stay queued", run)
            check("Telemetria: envio falhou (%s); " % error in run.err, name + ": no failure line", run)
            check(float(run.fields["longest_frame_ms"]) < LONGEST_FRAME_MS, name + ": a frame waited on the network",
                  run)
        finally:
            if r:
                r.close()
        if name == "down":
            # What was recorded offline goes out at the next start, with that run's own events.
            r = env.receiver("accept")
            try:
                later = env.play(data, r.url())
                check(later.fields.get("loaded") == str(EVENTS), "the queue was not read back", later)
                check_delivered(env, r, later, 2 * EVENTS)
                sent = {i for q in posts(r) for i in q["ids"]}
                check(set(run.queued_ids()) <= sent, "an event queued offline was never sent", later)
            finally:
                r.close()


def case_refused(env):
    """The key never goes out in clear, nor, in this mode, to another machine."""
    r = env.receiver("accept")
    try:
        refused = [("plain http", r.url(scheme="http")),
                   ("not this machine", r.url(host="example.com")),
                   ("a port out of range", "https://127.0.0.1:70000" + rx.TELEMETRY_PATH),
                   ("a user in the host", "https://user@127.0.0.1:%d%s" % (r.port, rx.TELEMETRY_PATH))]
        for n, (name, url) in enumerate(refused):
            run = env.play(env.data("refused-%d" % n), url)
            check(run.code != 0, name + ": the mode reported success", run)
            check(run.fields.get("error") == "conexão", name + ": not refused before connecting", run)
            check(run.fields.get("posts") == "0" and not r.requests, name + ": something was sent", run)
            check(len(run.queued_ids()) == EVENTS, name + ": the events did not stay queued", run)
    finally:
        r.close()


def record_order(event):
    """Where an event came in the run that recorded it: the mode counts one kill per event."""
    rank = {"heroi_criado": 0, "dungeon_concluida": 1, "morte": 2}[event["evento"]]
    return rank, event["heroi"]["fase"]["abates"]


def case_partial(env):
    """Events a server leaves out stay queued in their order; after three answers they are given up."""
    r = env.receiver("accept-some")
    try:
        run = env.play(env.data("partial"), r.url())
        check(run.code != 0, "a partly accepted queue reported success", run)
        check(len(posts(r)) >= 3, "%d posts, at least 3 expected" % len(posts(r)), run)
        # The receiver took the even places of the first two batches, and nothing afterwards.
        accepted = set(posts(r)[0]["ids"][0::2]) | set(posts(r)[1]["ids"][0::2])
        queued = run.queued_ids()
        check(not accepted & set(queued), "an accepted event is still queued", run)
        check(len(queued) + len(accepted) == EVENTS, "events were lost", run)
        check(run.fields.get("accepted") == str(len(accepted)), "the accepted count", run)
        order = [record_order(e) for e in run.queue["eventos"]]
        check(order == sorted(order) and len(set(order)) == len(order), "the queue lost its order", run)
    finally:
        r.close()

    r = env.receiver("accept-none")
    try:
        data = env.data("refusing")
        runs = [env.play(data, r.url()) for _ in range(3)]
        answers = {}
        for q in posts(r):
            for i in q["ids"]:
                answers[i] = answers.get(i, 0) + 1
        given_up = {i for i, n in answers.items() if n >= 3}
        # The oldest event is in the first batch of every run.
        check(posts(r)[0]["ids"][0] in given_up, "the oldest event was not given up", runs[2])
        final = runs[2]
        check(not given_up & set(final.queued_ids()), "an event left out three times is still queued", final)
        check(sum(int(x.fields["given_up"]) for x in runs) == len(given_up), "the given-up count", final)
        check(len(final.queued_ids()) == 3 * EVENTS - len(given_up), "other events were lost", final)
        expected = {i: n for i, n in answers.items() if n < 3}
        check(final.queue.get("recusas", {}) == expected, "the refusal counts", final)
        for e in final.queue["eventos"]:
            check("recusas" not in e, "a refusal count inside an event record", final)
    finally:
        r.close()


CASES = {"delivered": case_delivered, "failures": case_failures, "refused": case_refused, "partial": case_partial}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--game", required=True)
    p.add_argument("--only", choices=sorted(CASES))
    a = p.parse_args()
    for tool in ("openssl",):
        if not shutil.which(tool):
            print("telemetry_e2e: %s is not installed (scripts/setup installs it)" % tool, file=sys.stderr)
            return 1
    root = tempfile.mkdtemp(prefix="brindlemoor-e2e-")
    failed = 0
    try:
        env = Env(os.path.abspath(a.game), root)
        for name, fn in CASES.items():
            if a.only and name != a.only:
                continue
            try:
                fn(env)
                print("ok   " + name)
            except Failed as e:
                failed += 1
                print("FAIL %s: %s" % (name, e))
            except Exception:
                failed += 1
                print("FAIL %s:\n%s" % (name, traceback.format_exc()))
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
