#!/usr/bin/env python3
"""A MySQL server on loopback that only greets, for the tests of how the program logs in to one. It prints its
port and then serves until its input closes.

  mysql_server.py LOG [--greet PLUGIN] [--tls CERT KEY]

It greets with PLUGIN (mysql_native_password when none is named) and, whatever the client answers, asks it to
switch to mysql_clear_password, the method that sends the password as typed; then it refuses the login. With
--tls it offers TLS under the certificate. Appended to LOG, one a line, for each connection: "ssl-request" when
the client asks for TLS before its login, "tls" once TLS is set up or "tls-failed" when the client gave up on
it, "login USER DATABASE" for the login packet, and "received HEX" with every byte that the client sent, in
clear or inside TLS.
"""
import os, socket, ssl, struct, sys, threading

log_path = sys.argv[1]
arguments = sys.argv[2:]
greeting_plugin = b"mysql_native_password"
context = None
while arguments:
    if arguments[0] == "--greet":
        greeting_plugin, arguments = arguments[1].encode(), arguments[2:]
    elif arguments[0] == "--tls":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(arguments[1], arguments[2])
        arguments = arguments[3:]
    else:
        sys.exit("unknown argument " + arguments[0])

CLIENT_CONNECT_WITH_DB = 0x8
CLIENT_PROTOCOL_41 = 0x200
CLIENT_SSL = 0x800
CLIENT_SECURE_CONNECTION = 0x8000
CLIENT_PLUGIN_AUTH = 0x80000
CLIENT_PLUGIN_AUTH_LENENC = 0x200000
lock = threading.Lock()


def note(line):
    with lock, open(log_path, "a", encoding="utf-8") as log:
        log.write(line + "\n")


class Peer:
    def __init__(self, connection):
        self.connection = connection

    def read_exactly(self, count):
        data = b""
        while len(data) < count:
            piece = self.connection.recv(count - len(data))
            if not piece:
                raise EOFError
            data += piece
        note("received " + data.hex())
        return data

    def read_packet(self):
        head = self.read_exactly(4)
        length = head[0] | head[1] << 8 | head[2] << 16
        return head[3], self.read_exactly(length)

    def send_packet(self, sequence, payload):
        self.connection.sendall(struct.pack("<I", len(payload))[:3] + bytes([sequence & 0xFF]) + payload)


def greeting():
    capabilities = (0x1 | 0x2 | 0x4 | CLIENT_CONNECT_WITH_DB | CLIENT_PROTOCOL_41 | 0x2000 | CLIENT_SECURE_CONNECTION
                    | 0x10000 | 0x20000 | CLIENT_PLUGIN_AUTH | CLIENT_PLUGIN_AUTH_LENENC | (CLIENT_SSL if context else 0))
    scramble = b"abcdefgh" + b"ijklmnopqrst"
    return (b"\x0a" + b"8.0.0-fake\x00" + struct.pack("<I", 7) + scramble[:8] + b"\x00"
            + struct.pack("<H", capabilities & 0xFFFF) + b"\x21" + struct.pack("<H", 2)
            + struct.pack("<H", capabilities >> 16) + bytes([21]) + b"\x00" * 10 + scramble[8:] + b"\x00"
            + greeting_plugin + b"\x00")


def login_of(payload):
    """The user and database names of a login packet."""
    capabilities = struct.unpack("<I", payload[:4])[0]
    rest = payload[32:]
    user, rest = rest.split(b"\x00", 1)
    length, rest = rest[0], rest[1:]  # shorter than 251 bytes, whether as a number of one byte or lenenc
    rest = rest[length:]
    database = rest.split(b"\x00", 1)[0] if capabilities & CLIENT_CONNECT_WITH_DB else b""
    return user.decode(errors="replace"), database.decode(errors="replace")


def serve(connection):
    peer = Peer(connection)
    try:
        peer.send_packet(0, greeting())
        sequence, payload = peer.read_packet()
        if len(payload) == 32 and struct.unpack("<I", payload[:4])[0] & CLIENT_SSL:
            note("ssl-request")
            if not context:
                return
            try:
                peer.connection = context.wrap_socket(connection, server_side=True)
            except (ssl.SSLError, OSError):
                note("tls-failed")
                return
            note("tls")
            sequence, payload = peer.read_packet()
        user, database = login_of(payload)
        note("login %s %s" % (user, database))
        peer.send_packet(sequence + 1, b"\xfe" + b"mysql_clear_password\x00")
        sequence, payload = peer.read_packet()
        peer.send_packet(sequence + 1, b"\xff" + struct.pack("<H", 1045) + b"#28000Access denied")
    except (EOFError, OSError, ssl.SSLError):
        pass
    finally:
        try:
            peer.connection.close()
        except OSError:
            pass


listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(16)
print(listener.getsockname()[1], flush=True)


def accept():
    while True:
        try:
            connection, _ = listener.accept()
        except OSError:
            return
        threading.Thread(target=serve, args=(connection,), daemon=True).start()


threading.Thread(target=accept, daemon=True).start()
sys.stdin.read()
listener.close()
