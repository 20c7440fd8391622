#!/usr/bin/python3
"""Sockets that prove nothing, for the host server's tests; written apart from the
program's code.

Reads a JSON script (argv[1]): "host", "port", "mode", "count", "sources" (the local
addresses the sockets leave from, in turn), "hold" (seconds) and "rounds" (0: until
the process is ended). Each round opens `count` sockets, holds them `hold` seconds and
closes them. Modes: "silent" (TCP, nothing sent), "stall" (half of a TLS ClientHello,
then nothing), "tls" (the TLS handshake completed, then nothing), "upgrade" (TLS and
the WebSocket upgrade, then no hello). Prints {"event": "ready", "open": n} once the
first round is up, and {"event": "round", ...} after each.
"""
import asyncio
import json
import socket
import ssl
import sys

import websockets


def emit(event, **fields):
    fields["event"] = event
    print(json.dumps(fields), flush=True)


def client_context():
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    return context


def client_hello():
    """The first flight of a TLS client, as a real one writes it."""
    incoming, outgoing = ssl.MemoryBIO(), ssl.MemoryBIO()
    tls = client_context().wrap_bio(incoming, outgoing, server_hostname="localhost")
    try:
        tls.do_handshake()
    except ssl.SSLWantReadError:
        pass
    return outgoing.read()


async def tcp(script, source):
    loop = asyncio.get_running_loop()
    sock = socket.socket()
    sock.setblocking(False)
    sock.bind((source, 0))
    await loop.sock_connect(sock, (script["host"], script["port"]))
    return sock


async def open_one(script, source, hello_bytes):
    mode = script["mode"]
    if mode == "silent":
        return await tcp(script, source)
    if mode == "stall":
        sock = await tcp(script, source)
        await asyncio.get_running_loop().sock_sendall(sock, hello_bytes[: len(hello_bytes) // 2])
        return sock
    if mode == "tls":
        _, writer = await asyncio.open_connection(script["host"], script["port"], ssl=client_context(),
                                                  server_hostname="localhost", local_addr=(source, 0),
                                                  ssl_handshake_timeout=10)
        return writer
    if mode == "upgrade":
        sock = await tcp(script, source)
        return await websockets.connect("wss://%s:%d" % (script["host"], script["port"]), ssl=client_context(),
                                        sock=sock, server_hostname="localhost", ping_interval=None,
                                        open_timeout=10, close_timeout=0.1)
    raise ValueError(mode)


def close_one(held):
    try:
        if isinstance(held, socket.socket):
            held.close()
        elif isinstance(held, asyncio.StreamWriter):
            held.transport.abort()
        else:
            held.transport.abort()
    except Exception:
        pass


async def run(script):
    hello_bytes = client_hello()
    sources = script.get("sources", ["127.0.0.1"])
    limit = asyncio.Semaphore(64)  # handshakes under way at once

    async def guarded(i):
        async with limit:
            try:
                return await open_one(script, sources[i % len(sources)], hello_bytes)
            except Exception:
                return None

    done = 0
    while script.get("rounds", 0) == 0 or done < script["rounds"]:
        held = await asyncio.gather(*(guarded(i) for i in range(script["count"])))
        opened = sum(1 for h in held if h is not None)
        if done == 0:
            emit("ready", open=opened)
        await asyncio.sleep(script.get("hold", 2.0))
        for h in held:
            if h is not None:
                close_one(h)
        done += 1
        emit("round", round=done, open=opened)


if __name__ == "__main__":
    asyncio.run(run(json.loads(sys.argv[1])))
