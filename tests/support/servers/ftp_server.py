#!/usr/bin/env python3
"""An FTP server on loopback for the network tests. It prints its port and then serves until its input closes.

  ftp_server.py ROOT USER PASSWORD

Every command it receives is appended to ROOT/../commands.log, one a line.
"""
import logging, os, sys, threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, user, password = sys.argv[1:4]
log_path = os.path.join(os.path.dirname(os.path.abspath(root)), "commands.log")
logging.disable(logging.CRITICAL)


class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        if cmd != "PASS":
            with open(log_path, "a", encoding="utf-8") as log:
                log.write(line + "\n")
        return super().pre_process_command(line, cmd, arg)


authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
Handler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
threading.Thread(target=server.serve_forever, kwargs={"handle_exit": False}, daemon=True).start()
sys.stdin.read()
server.close_all()
