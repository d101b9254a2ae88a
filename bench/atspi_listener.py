"""Listens to the accessibility bus as a screen reader does: registers for the state changes of
every object (the events a tick box sends) and, while the benchmark runs, asks the program for the
number of its windows every 100 ms, as a screen reader asks a program it reads. At SIGTERM it
prints how many state changes it heard and how long the program took at most to answer one
question (a screen reader takes a program that answers nothing for seconds for hung)."""
import signal
import sys
import threading
import time

import pyatspi

program = sys.argv[1] if len(sys.argv) > 1 else "bench_batch_rename"
heard = 0
slowest = 0.0
asked = 0


def on_state_changed(event):
    global heard
    heard += 1


def ask():
    global slowest, asked
    while True:
        time.sleep(0.1)
        desktop = pyatspi.Registry.getDesktop(0)
        try:
            for app in desktop:
                if app is not None and app.name == program:
                    start = time.monotonic()
                    _ = app.childCount
                    slowest = max(slowest, time.monotonic() - start)
                    asked += 1
        except Exception:
            pass


def stop(*_):
    print(f"listener: {heard} state changes heard; the program answered {asked} questions, "
          f"the slowest in {slowest * 1000:.0f} ms", flush=True)
    pyatspi.Registry.stop()


signal.signal(signal.SIGTERM, stop)
pyatspi.Registry.registerEventListener(on_state_changed, "object:state-changed")
threading.Thread(target=ask, daemon=True).start()
print("listener: ready", flush=True)
pyatspi.Registry.start()
