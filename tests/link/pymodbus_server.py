#!/usr/bin/python3
"""An independent Modbus/TCP peer for the integration tests: serves holding registers with pymodbus on
one address and port for a bounded time, prints "ready" once it listens, and on exit (time up or
SIGTERM) writes every register, one signed value per line, to the dump file."""

import argparse
import asyncio
import signal
import sys

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.server.async_io import ModbusTcpServer


def signed(v):
    return v - 65536 if v >= 32768 else v


async def serve(args, values):
    block = ModbusSequentialDataBlock(0, values)
    slave = ModbusSlaveContext(hr=block, zero_mode=True)
    context = ModbusServerContext(slaves=slave, single=True)
    server = ModbusTcpServer(context, address=(args.address, args.port), allow_reuse_address=True)
    task = asyncio.create_task(server.serve_forever())
    await server.serving
    print("ready", flush=True)

    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    loop.add_signal_handler(signal.SIGTERM, stop.set)
    loop.add_signal_handler(signal.SIGINT, stop.set)
    try:
        await asyncio.wait_for(stop.wait(), args.seconds)
    except asyncio.TimeoutError:
        pass
    await server.server_close()
    task.cancel()
    if args.dump:
        registers = block.getValues(0, len(values))
        with open(args.dump, "w", encoding="ascii") as out:
            out.write("".join(f"{signed(v)}\n" for v in registers))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--address", default="127.0.0.2")
    parser.add_argument("--port", type=int, default=502)
    parser.add_argument("--seconds", type=float, default=10.0, help="serve at most this long")
    parser.add_argument("--values", help="file with one register value per line, register 0 first")
    parser.add_argument("--count", type=int, default=1200, help="number of registers (when no --values)")
    parser.add_argument("--dump", help="write the registers here on exit")
    args = parser.parse_args()

    if args.values:
        with open(args.values, encoding="ascii") as f:
            values = [int(line) & 0xFFFF for line in f if line.strip()]
    else:
        values = [0] * args.count
    try:
        asyncio.run(serve(args, values))
    except OSError as exc:
        print(f"cannot serve: {exc}", file=sys.stderr, flush=True)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
