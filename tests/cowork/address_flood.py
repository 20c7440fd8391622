#!/usr/bin/python3
"""Connections that prove nothing, from many source addresses, each opened again as
soon as the host drops it; for the host server's tests; written apart from the
program's code.

Reads a JSON script (argv[1]): "host", "port", "mode", "sources" (the local addresses
the sockets leave from), "per_source" (sockets each keeps open) and "reopen" (false:
each socket is opened once). Modes: "silent" (TCP, nothing sent), "slow_upgrade" (TLS
completed, then a WebSocket upgrade request that never ends), "hello_replay" (one
captured TLS ClientHello, the same bytes each time, then nothing). Prints
{"event": "ready"} once every socket has been tried once, then every 0.2 s
{"event": "stats", "open": n, "opened": total}.
"""
import asyncio
import json
import socket
import ssl
import sys

from socket_flood import client_context, client_hello, emit


class Flood:
    def __init__(self, script):
        self.script = script
        self.open = 0
        self.opened = 0
        self.tried = 0
        self.hello = client_hello()
        self.context = client_context()

    async def raw(self, source):
        loop = asyncio.get_running_loop()
        sock = socket.socket()
        sock.setblocking(False)
        sock.bind((source, 0))
        try:
            await loop.sock_connect(sock, (self.script["host"], self.script["port"]))
        except OSError:
            sock.close()
            raise
        return sock

    async def hold_raw(self, source, payload):
        loop = asyncio.get_running_loop()
        sock = await self.raw(source)
        self.opened += 1
        self.open += 1
        self.tried += 1
        try:
            if payload:
                await loop.sock_sendall(sock, payload)
            while await loop.sock_recv(sock, 65536):
                pass
        except OSError:
            pass
        finally:
            self.open -= 1
            sock.close()

    async def hold_upgrade(self, source):
        reader, writer = await asyncio.open_connection(
            self.script["host"], self.script["port"], ssl=self.context, server_hostname="localhost",
            local_addr=(source, 0), ssl_handshake_timeout=30)
        self.opened += 1
        self.open += 1
        self.tried += 1
        try:
            writer.write(b"GET / HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\n")
            while await reader.read(65536):
                pass
        except (OSError, ssl.SSLError):
            pass
        finally:
            self.open -= 1
            writer.transport.abort()

    async def one(self, source):
        mode = self.script["mode"]
        while True:
            try:
                if mode == "silent":
                    await self.hold_raw(source, b"")
                elif mode == "hello_replay":
                    await self.hold_raw(source, self.hello)
                else:
                    await self.hold_upgrade(source)
            except (OSError, ssl.SSLError, asyncio.TimeoutError):
                self.tried += 1
                await asyncio.sleep(0.01)
            if not self.script.get("reopen", True):
                return

    async def run(self):
        tasks = [asyncio.create_task(self.one(source))
                 for source in self.script["sources"] for _ in range(self.script["per_source"])]
        wanted = len(tasks)
        while self.tried < wanted:
            await asyncio.sleep(0.05)
        emit("ready", open=self.open)
        while True:
            emit("stats", open=self.open, opened=self.opened)
            await asyncio.sleep(0.2)


if __name__ == "__main__":
    asyncio.run(Flood(json.loads(sys.argv[1])).run())
