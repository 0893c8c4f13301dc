#!/usr/bin/env python3
"""An FTP server on loopback for the network tests. It prints its port and then serves until its input closes.

  ftp_server.py ROOT USER PASSWORD [--open] [--passive-address ADDRESS] [--tls CERT KEY]

Every command it receives is appended to ROOT/../commands.log, one a line. With --tls it offers AUTH TLS
and encrypted data connections, but does not insist on them. With --open it logs the user in on USER
alone (230), as a server that needs no password does. With --passive-address its PASV replies name ADDRESS,
as a server behind a translating router does, while it still listens on loopback.
"""
import logging, os, sys, threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

root, user, password = sys.argv[1:4]
options = sys.argv[4:]
open_login = "--open" in options
if open_login:
    options.remove("--open")
passive_address = None
if "--passive-address" in options:
    at = options.index("--passive-address")
    passive_address = options[at + 1]
    del options[at : at + 2]
tls = len(options) == 3 and options[0] == "--tls"
log_path = os.path.join(os.path.dirname(os.path.abspath(root)), "commands.log")
logging.disable(logging.CRITICAL)


class DataHandler(TLS_DTPHandler):
    """A client may secure the data connection before it sends the command of the transfer; the library's
    own handler would take that for a client gone away and close the connection."""

    def readable(self):
        if self._ssl_accepting or self._ssl_want_read:
            return True
        if not self.receive and not self._initialized:
            return False
        return super().readable()


class Handler(TLS_FTPHandler if tls else FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        if cmd != "PASS":
            with open(log_path, "a", encoding="utf-8") as log:
                log.write(line + "\n")
        return super().pre_process_command(line, cmd, arg)

    def ftp_USER(self, line):
        if not open_login:
            return super().ftp_USER(line)
        self.username = line
        self.handle_auth_success(self.authorizer.get_home_dir(line), "", "Login successful.")


authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
Handler.authorizer = authorizer
if passive_address:
    Handler.masquerade_address = passive_address
if tls:
    Handler.certfile, Handler.keyfile = options[1], options[2]
    Handler.dtp_handler = DataHandler
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
threading.Thread(target=server.serve_forever, kwargs={"handle_exit": False}, daemon=True).start()
sys.stdin.read()
server.close_all()
