#!/usr/bin/python3
"""A host for the client link's tests, written apart from the program's code.

Reads a JSON script (the file argv[1] names): the certificate and key to show, the port (0: any),
and the steps of each connection in the order they come. Serves wss on loopback and
prints each event as one JSON line on stdout: "listening" (the port), "connection"
(its number), "recv" (a message the client sent, with the host's time), "sending" (before a large
message), "closed" (the code the connection ended with). Connections past the
scripted ones are counted and closed at once.

Like the program's host, it answers the client's pings while it works through its
script: what a step sends is made before the host listens, so that no step holds the
event loop (and the pongs) for the seconds a whole show's serialisation takes.
"""
import asyncio
import json
import ssl
import sys

import websockets


def emit(event, **fields):
    fields["event"] = event
    print(json.dumps(fields), flush=True)


async def run_steps(ws, number, steps):
    for step in steps:
        if "recv" in step:
            for _ in range(step["recv"]):
                try:
                    text = await asyncio.wait_for(ws.recv(), step.get("timeout", 10))
                except asyncio.TimeoutError:
                    emit("timeout", conn=number)
                    break
                emit("recv", conn=number, msg=json.loads(text), t=asyncio.get_running_loop().time())
        elif "recv_until" in step:
            # Messages until one of that type came: the client has handled all before it.
            while True:
                try:
                    text = await asyncio.wait_for(ws.recv(), step.get("timeout", 20))
                except asyncio.TimeoutError:
                    emit("timeout", conn=number)
                    break
                message = json.loads(text)
                emit("recv", conn=number, msg=message, t=asyncio.get_running_loop().time())
                if message.get("type") == step["recv_until"]:
                    break
        elif "send" in step:
            await ws.send(step["text"])
        elif "raw" in step:
            await ws.send(step["raw"])
        elif "send_file" in step:
            with open(step["send_file"], encoding="utf-8") as f:
                text = f.read()
            emit("sending", conn=number, bytes=len(text))
            await ws.send(text)
        elif "big" in step:
            emit("sending", conn=number, bytes=step["big"])
            # As one message in pieces: a single frame is encrypted in one go, which holds
            # the loop (and the pongs) for seconds on a loaded machine.
            try:
                await ws.send(pieces(step["big"]))
            except websockets.exceptions.InvalidState:
                # The client closed it mid-message: its code comes with the closing handshake.
                await asyncio.wait_for(ws.wait_closed(), 30)
                return
        elif "sleep" in step:
            await asyncio.sleep(step["sleep"])
        elif "close" in step:
            await ws.close(code=step["close"])
        elif "quit" in step:
            # The whole host goes: its port closes.
            emit("quit")
            asyncio.get_running_loop().stop()
            return
    # Then the client decides: the connection stays until it leaves, or the time is up.
    try:
        await asyncio.wait_for(ws.wait_closed(), 30)
    except asyncio.TimeoutError:
        pass


PIECE = "x" * (4 << 20)


def pieces(size):
    while size > 0:
        yield PIECE[:size]
        size -= len(PIECE)


def prepare(steps):
    for step in steps:
        if "send" in step:
            step["text"] = json.dumps(step["send"])


async def main(script):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(script["cert"], script["key"])
    scripted = script.get("connections", [])
    for steps in scripted:
        prepare(steps)
    count = 0

    async def handler(ws, path=None):
        nonlocal count
        number = count
        count += 1
        emit("connection", conn=number)
        try:
            if number < len(scripted):
                await run_steps(ws, number, scripted[number])
            else:
                await ws.close()
        except websockets.exceptions.ConnectionClosed:
            pass
        emit("closed", conn=number, code=ws.close_code)

    server = await websockets.serve(handler, "127.0.0.1", script.get("port", 0), ssl=context,
                                    ping_interval=None, max_size=None)
    emit("listening", port=server.sockets[0].getsockname()[1])
    await asyncio.Future()


if __name__ == "__main__":
    try:
        with open(sys.argv[1], encoding="utf-8") as f:
            asyncio.run(main(json.load(f)))
    except RuntimeError:
        pass  # the loop was stopped by a "quit" step
