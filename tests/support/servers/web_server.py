#!/usr/bin/env python3
"""A web server on loopback for the network tests. It prints its port and then serves until its input closes.

  web_server.py FOLDER [--tls CERT KEY]

/NAME answers the file FOLDER/NAME whole (fixed length), or FOLDER/NAME@QUERY when the request has that query
and the file is there; /chunked/NAME the same in chunks; /closing/NAME the
same without a length, ended by closing the connection; /status/CODE an empty answer of that status; /raw/NAME the file as the whole answer, status line and all;
/cookie sets a cookie; /echo answers the request's head. Each request's head is appended to FOLDER/requests.log.
"""
import http.server, os, ssl, sys, threading

folder = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        head = self.requestline + "\r\n" + str(self.headers)
        with open(os.path.join(folder, "requests.log"), "a", encoding="utf-8") as log:
            log.write(head + "\n")
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            self.rfile.read(length)
        path = self.path.split("?")[0]
        if path.startswith("http://") or path.startswith("https://"):
            path = "/" + path.split("/", 3)[3] if path.count("/") >= 3 else "/"
        parts = path.strip("/").split("/")
        kind, name = (parts[0], "/".join(parts[1:])) if len(parts) > 1 else ("fixed", parts[0])
        if kind == "raw":
            with open(os.path.join(folder, os.path.basename(name)), "rb") as canned:
                self.wfile.write(canned.read())
            self.close_connection = True
            return
        if kind == "status":
            self.send_response(int(name))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if name == "echo":
            body = head.encode()
        elif name == "cookie":
            body = b"<STATUS>OK</STATUS>"
        else:
            try:
                canned_name = os.path.basename(name)
                query = self.path.split("?", 1)[1] if "?" in self.path else ""
                if query and os.path.exists(os.path.join(folder, canned_name + "@" + os.path.basename(query))):
                    canned_name += "@" + os.path.basename(query)
                with open(os.path.join(folder, canned_name), "rb") as canned:
                    body = canned.read()
            except OSError:
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
        self.send_response(200)
        if name == "cookie":
            self.send_header("Set-Cookie", "relace=abc123; Path=/")
        self.send_header("Content-Type", "text/plain")
        if kind == "chunked":
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for start in range(0, len(body), 7):
                piece = body[start:start + 7]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                self.wfile.flush()
            self.wfile.write(b"0\r\n\r\n")
        elif kind == "closing":
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body)
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    do_POST = do_GET

    def do_CONNECT(self):
        """As a proxy it tunnels nothing: it notes the request and refuses."""
        with open(os.path.join(folder, "requests.log"), "a", encoding="utf-8") as log:
            log.write(self.requestline + "\r\n" + str(self.headers) + "\n")
        self.send_response(502)
        self.send_header("Content-Length", "0")
        self.end_headers()


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
if len(sys.argv) == 5 and sys.argv[2] == "--tls":
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[3], sys.argv[4])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
server.shutdown()
