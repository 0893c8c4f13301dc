#!/usr/bin/python3
"""The mail server of the mail tests, on a free loopback port.

    mail_peer.py FOLDER open              takes every message
    mail_peer.py FOLDER login USER PASS   takes messages only after a login with USER and PASS
    mail_peer.py FOLDER refuse            refuses every login
    ... refusing ADDRESS,ADDRESS          after the arguments of open or login: refuses these recipients
    mail_peer.py FOLDER pop3 USER PASS    a POP3 mailbox of the files FOLDER/*.eml in the order of their names;
                                          a message deleted in a session that ends with QUIT loses its file

It prints "port N" once it listens, writes message n as FOLDER/n.eml (the bytes as received) and FOLDER/n.txt
(the login, the sender and the recipients, one a line), and stops when its standard input closes.
"""
import logging
import os
import socket
import socketserver
import sys
import threading
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Keeper:
    def __init__(self, folder, refused):
        self.folder = folder
        self.refused = refused
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refused:
            return "550 5.1.1 No such mailbox"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml", "wb") as eml:
            eml.write(envelope.original_content)
        login = session.auth_data.decode() if isinstance(session.auth_data, bytes) else ""
        with open(base + ".txt", "w") as notes:
            notes.write("\n".join([login, envelope.mail_from] + envelope.rcpt_tos) + "\n")
        return "250 OK"


class Mailbox(socketserver.StreamRequestHandler):
    def say(self, line):
        self.wfile.write(line.encode() + b"\r\n")

    def handle(self):
        folder, user, password = self.server.folder, self.server.user, self.server.password
        files = sorted(name for name in os.listdir(folder) if name.endswith(".eml"))
        contents = [open(os.path.join(folder, name), "rb").read() for name in files]
        deleted, given_user, logged_in = set(), None, False
        self.say("+OK ready")
        for raw in self.rfile:
            words = raw.decode().strip().split(" ")
            command, rest = words[0].upper(), words[1:]
            if command == "CAPA":
                self.say("+OK")
                self.say("USER")
                self.say(".")
            elif command == "USER":
                given_user = rest[0] if rest else ""
                self.say("+OK")
            elif command == "PASS":
                logged_in = given_user == user and " ".join(rest) == password
                self.say("+OK" if logged_in else "-ERR wrong login")
            elif command == "QUIT":
                for number in deleted:
                    os.remove(os.path.join(folder, files[number - 1]))
                self.say("+OK bye")
                return
            elif not logged_in:
                self.say("-ERR log in first")
            elif command == "LIST" and not rest:
                self.say("+OK")
                for number, content in enumerate(contents, 1):
                    if number not in deleted:
                        self.say(f"{number} {len(content)}")
                self.say(".")
            elif command == "RETR" and rest:
                content = contents[int(rest[0]) - 1]
                self.say("+OK")
                for line in content.split(b"\r\n"):
                    self.wfile.write((b"." + line if line.startswith(b".") else line) + b"\r\n")
                self.say(".")
            elif command == "DELE" and rest:
                deleted.add(int(rest[0]))
                self.say("+OK")
            else:
                self.say("-ERR unknown")


def serve_mailbox(folder, user, password):
    socketserver.ThreadingTCPServer.allow_reuse_address = True
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Mailbox)
    server.folder, server.user, server.password = folder, user, password
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("port", server.server_address[1], flush=True)
    try:
        sys.stdin.read()
    finally:
        server.shutdown()


def main():
    folder, mode = sys.argv[1], sys.argv[2]
    if mode == "pop3":
        os.makedirs(folder, exist_ok=True)
        serve_mailbox(folder, sys.argv[3], sys.argv[4])
        return
    os.makedirs(folder, exist_ok=True)
    user = password = None
    refused = set(sys.argv[sys.argv.index("refusing") + 1].split(",")) if "refusing" in sys.argv else set()
    if mode == "login":
        user, password = sys.argv[3].encode(), sys.argv[4].encode()

    def authenticate(server, session, envelope, mechanism, data):
        ok = mode == "login" and isinstance(data, LoginPassword) and data.login == user and data.password == password
        return AuthResult(success=ok, handled=False, auth_data=data.login if ok else None)

    port = free_port()
    warnings.simplefilter("ignore")
    logging.disable(logging.WARNING)
    controller = Controller(Keeper(folder, refused), hostname="127.0.0.1", port=port, authenticator=authenticate,
                            auth_require_tls=False, auth_required=mode != "open", decode_data=False)
    controller.start()
    print("port", port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
