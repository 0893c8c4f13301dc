#!/usr/bin/python3
"""The mail server of the mail tests, on a free loopback port.

    mail_peer.py FOLDER open              takes every message
    mail_peer.py FOLDER login USER PASS   takes messages only after a login with USER and PASS
    mail_peer.py FOLDER refuse            refuses every login

It prints "port N" once it listens, writes message n as FOLDER/n.eml (the bytes as received) and FOLDER/n.txt
(the login, the sender and the recipients, one a line), and stops when its standard input closes.
"""
import logging
import os
import socket
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml", "wb") as eml:
            eml.write(envelope.original_content)
        login = session.auth_data.decode() if isinstance(session.auth_data, bytes) else ""
        with open(base + ".txt", "w") as notes:
            notes.write("\n".join([login, envelope.mail_from] + envelope.rcpt_tos) + "\n")
        return "250 OK"


def main():
    folder, mode = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    user = password = None
    if mode == "login":
        user, password = sys.argv[3].encode(), sys.argv[4].encode()

    def authenticate(server, session, envelope, mechanism, data):
        ok = mode == "login" and isinstance(data, LoginPassword) and data.login == user and data.password == password
        return AuthResult(success=ok, handled=False, auth_data=data.login if ok else None)

    port = free_port()
    warnings.simplefilter("ignore")
    logging.disable(logging.WARNING)
    controller = Controller(Keeper(folder), hostname="127.0.0.1", port=port, authenticator=authenticate,
                            auth_require_tls=False, auth_required=mode != "open", decode_data=False)
    controller.start()
    print("port", port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
