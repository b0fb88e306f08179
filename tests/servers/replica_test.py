#!/usr/bin/python3
"""Reading from a replica: `cuvexa show`, `cuvexa audit`, `cuvexa statement` and the service take it, and what they tell says how far
behind it is; what writes is refused there, and what prefers a replica does with the primary where there is none.

    replica_test.py CUVEXA     under with_postgresql, to whose server a replica is added
"""
import json
import os
import shlex
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

from users import Databases, Refused, User
from verify import Books


class Server_replica:
    """A copy of the server that with_postgresql started, on another port, which follows it."""

    def __init__(self):
        primary = urllib.parse.urlsplit(os.environ["CUVEXA_TEST_URI"])
        self.binaries = os.path.dirname(shlex.split(os.environ["CUVEXA_TEST_SERVER"])[0])
        self.owner = os.environ["CUVEXA_TEST_SERVER_USER"]
        self.folder = tempfile.mkdtemp(prefix="cuvexa-replica-")
        os.chmod(self.folder, 0o700)
        shutil.chown(self.folder, self.owner)
        with socket.create_server(("127.0.0.1", 0)) as listener:
            self.port = listener.getsockname()[1]
        self.run("pg_basebackup", "-R", "-c", "fast", "-D", f"{self.folder}/data", "-d", os.environ["CUVEXA_TEST_URI"])
        self.run("pg_ctl", "-D", f"{self.folder}/data", "-l", f"{self.folder}/log", "-w", "-o",
                 f"-c port={self.port} -c unix_socket_directories={self.folder}", "start")
        self.authority = f"{primary.username}:{primary.password}@127.0.0.1:{self.port}"

    def run(self, tool, *arguments):
        command = [os.path.join(self.binaries, tool), *arguments]
        if os.getuid() == 0:
            command = ["runuser", "-u", self.owner, "--", *command]
        subprocess.run(command, cwd="/", check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)

    def stop(self):
        self.run("pg_ctl", "-D", f"{self.folder}/data", "-m", "immediate", "-w", "stop")
        shutil.rmtree(self.folder)

    def ask(self, statement):
        done = subprocess.run([os.path.join(self.binaries, "psql"), "-XAt", "-d", f"postgresql://{self.authority}/postgres",
                               "-c", statement], capture_output=True, text=True, check=True)
        return done.stdout.strip()


def until(condition):
    end = time.monotonic() + 60
    while not condition():
        if time.monotonic() > end:
            raise SystemExit("the replica does not come that far")
        time.sleep(0.05)


def output(program, database, *arguments):
    done = subprocess.run([program, *arguments, "--db", database], capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"{arguments}: {done.stderr}")
    return done.stdout


def lag_told_by_service(program, database, tokens):
    """What a service on that database says with its rows of how far behind they are."""
    token = subprocess.run([program, "token", "add", f"reader {time.monotonic_ns()}", "--read", "--tokens", tokens],
                           capture_output=True, text=True, check=True).stdout.split()[-1]
    service = subprocess.Popen([program, "serve", "--db", database, "--tokens", tokens, "--listen", "127.0.0.1:0"],
                               stderr=subprocess.PIPE, text=True)
    try:
        address = json.loads(service.stderr.readline())["listening"]
        asked = urllib.request.Request(f"http://{address}/receipts", headers={"Authorization": f"Bearer {token}"})
        with urllib.request.urlopen(asked, timeout=60) as answer:
            json.load(answer)
            return answer.headers["Cuvexa-Replica-Lag"]
    finally:
        service.terminate()
        service.communicate()


def check(program, databases, database, replica):
    name = database.rsplit("/", 1)[1]
    primary = urllib.parse.urlsplit(database)
    following = f"postgresql://{replica.authority}/{name}"
    preferring = (f"postgresql://{primary.username}:{primary.password}@127.0.0.1:{primary.port},127.0.0.1:{replica.port}/{name}"
                  "?target_session_attrs=prefer-standby")

    def applied(what):
        written = databases.tool("psql", "-At", "-d", name, "-c", "SELECT pg_current_wal_lsn()").strip()
        until(lambda: replica.ask(f"SELECT pg_last_wal_{what}_lsn() >= '{written}'") == "t")

    user = User(program, database, databases.scratch("trace"))
    user.round(0)
    applied("replay")
    assert "Leído de una réplica" not in output(program, database, "show", "receipts"), "the primary is none"
    shown = output(program, preferring, "show", "receipts")
    assert "Leído de una réplica, a lo más " in shown and shown.endswith("bytes recibidos sin aplicar: 0\n"), shown
    told = json.loads(output(program, following, "show", "receipts", "--json"))
    assert [row["Rp_Folio"] for row in told["rows"]] == list(Books(program, database).receipts), told
    assert told["replica"]["receives"] and 0 <= told["replica"]["behind_at_most_s"] < 3600, told
    assert "Leído de una réplica" in output(program, following, "audit")
    assert json.loads(output(program, following, "audit", "--json"))["findings"] == []
    assert "Leído de una réplica" in output(program, following, "statement", "SRR-MXN")
    of_account = json.loads(output(program, following, "statement", "SRR-MXN", "--json"))
    assert of_account["replica"]["receives"] and of_account["statement"]["account"]["Bc_Cve_Banco_Cuenta"] == "SRR-MXN"
    assert "replica" not in json.loads(output(program, database, "statement", "SRR-MXN", "--json"))
    tokens = databases.scratch("tokens")
    assert 0 <= float(lag_told_by_service(program, following, tokens)) < 3600
    assert lag_told_by_service(program, database, tokens) is None, "the primary is none"

    replica.ask("SELECT pg_wal_replay_pause()")
    until(lambda: replica.ask("SELECT pg_get_wal_replay_pause_state()") == "paused")
    user.round(2)
    user.stop()
    applied("receive")
    behind = json.loads(output(program, following, "show", "receipts", "--json"))
    assert len(behind["rows"]) == 1 and behind["replica"]["unapplied_bytes"] > 0, behind
    assert behind["replica"]["behind_at_most_s"] >= told["replica"]["behind_at_most_s"], behind
    replica.ask("SELECT pg_wal_replay_resume()")
    applied("replay")
    assert len(json.loads(output(program, following, "show", "receipts", "--json"))["rows"]) == 2

    reader = User(program, following, databases.scratch("reader"))
    try:
        reader.receive(1000)
        raise SystemExit("a replica was written to")
    except Refused as refusal:
        assert "[25006]" in str(refusal), refusal
    reader.stop()

    # A replica that lost its primary goes on being read, and says so.
    replica.ask("ALTER SYSTEM SET primary_conninfo = ''")
    replica.ask("SELECT pg_reload_conf()")
    until(lambda: replica.ask("SELECT COUNT(*) FROM pg_stat_wal_receiver") == "0")
    assert output(program, following, "show", "receipts").endswith("; sin conexión con el primario\n")
    assert not json.loads(output(program, following, "show", "receipts", "--json"))["replica"]["receives"]
    replica.stop()
    assert "Leído de una réplica" not in output(program, preferring, "show", "receipts"), "the primary does where there is none"


def main():
    program = sys.argv[1]
    databases = Databases(program)
    database = databases.fresh()
    replica = Server_replica()
    try:
        check(program, databases, database, replica)
    finally:
        if os.path.exists(replica.folder):
            replica.stop()


if __name__ == "__main__":
    main()
