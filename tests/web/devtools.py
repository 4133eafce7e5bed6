"""A small client of Chromium's DevTools protocol for the browser checks: starts a headless
Chromium of its own (a fresh profile in a scratch folder), opens a page (and more tabs when
asked) and sends commands to each over its WebSocket, collecting the console lines and events
as they come.

Only loopback addresses are used: the browser's DevTools port and the page's server are both
on 127.0.0.1.
"""
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket


class DevToolsError(RuntimeError):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Tab:
    """One page of the browser, driven over its own WebSocket: the console lines, page errors,
    the browser's own error entries (a failed fetch, a 404) and the bytes each response took on
    the wire are collected as they come."""

    def __init__(self, ws_url, width, height, scale):
        self.width, self.height, self.scale = width, height, scale
        self.console = []          # console lines, in order
        self.errors = []           # console.error lines and the browser's error entries
        self.exceptions = []       # uncaught page errors
        self.wire = {}             # request id -> [url, bytes on the wire, finished]
        self.trace = []            # trace events collected since start_trace
        self._trace_done = threading.Event()
        self._lock = threading.Lock()
        self._next_id = 0
        self._replies = {}
        self._ws = websocket.create_connection(ws_url, timeout=None, suppress_origin=True)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Log.enable")
        self.send("Network.enable")
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=False)
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def _read(self):
        while True:
            try:
                message = json.loads(self._ws.recv())
            except Exception:
                return
            if "id" in message:
                with self._lock:
                    self._replies[message["id"]] = message
                continue
            method = message.get("method")
            params = message.get("params", {})
            with self._lock:
                if method == "Runtime.consoleAPICalled":
                    text = " ".join(str(a.get("value", a.get("description", "")))
                                    for a in params.get("args", []))
                    self.console.append(text)
                    if params.get("type") == "error":
                        self.errors.append(text)
                elif method == "Runtime.exceptionThrown":
                    details = params.get("exceptionDetails", {})
                    self.exceptions.append(details.get("exception", {}).get("description")
                                           or details.get("text", "?"))
                elif method == "Log.entryAdded":
                    entry = params.get("entry", {})
                    if entry.get("level") == "error":
                        self.errors.append(f"{entry.get('text')} {entry.get('url', '')}")
                elif method == "Tracing.dataCollected":
                    self.trace.extend(params.get("value", []))
                elif method == "Tracing.tracingComplete":
                    self._trace_done.set()
                elif method == "Network.responseReceived":
                    self.wire.setdefault(params["requestId"], [params["response"]["url"], 0, False])
                elif method == "Network.loadingFinished":
                    entry = self.wire.setdefault(params["requestId"], ["?", 0, False])
                    entry[1], entry[2] = params.get("encodedDataLength", 0), True

    def send(self, method, timeout=60, **params):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        self._ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with self._lock:
                reply = self._replies.pop(ident, None)
            if reply is not None:
                if "error" in reply:
                    raise DevToolsError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            time.sleep(0.005)
        raise DevToolsError(f"{method}: no answer in {timeout} s")

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page (promises are awaited)."""
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise DevToolsError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def add_init_script(self, source):
        """Runs `source` in every document the page loads from now on, before its own scripts."""
        self.send("Page.addScriptToEvaluateOnNewDocument", source=source)

    def navigate(self, url):
        self.send("Page.navigate", url=url)

    def reload(self):
        self.send("Page.reload", ignoreCache=True)

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        self.touch("touchEnd", x, y)

    def key(self, key, code, key_code):
        for kind in ("keyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                      windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)

    def screenshot(self, path, clip=None):
        """A PNG of the page (of `clip`, in CSS pixels, when given) at its device pixels."""
        import base64
        params = {"format": "png"}
        if clip:
            params["clip"] = clip
        data = self.send("Page.captureScreenshot", **params)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def start_trace(self, categories):
        """Starts Chromium's trace of the given categories (comma-separated)."""
        with self._lock:
            self.trace = []
        self._trace_done.clear()
        self.send("Tracing.start", traceConfig={
            "includedCategories": categories.split(","), "recordMode": "recordContinuously"})

    def stop_trace(self, timeout=60):
        """Ends the trace; returns its events."""
        self.send("Tracing.end")
        if not self._trace_done.wait(timeout):
            raise DevToolsError(f"the trace did not end within {timeout} s")
        with self._lock:
            return list(self.trace)

    def lines(self):
        with self._lock:
            return list(self.console)

    def wire_bytes(self):
        """Bytes on the wire of every finished response so far."""
        with self._lock:
            return sum(entry[1] for entry in self.wire.values() if entry[2])

    def close(self):
        try:
            self._ws.close()
        except Exception:
            pass


class Browser:
    """One headless Chromium with one page (its first Tab, whose methods the browser offers
    itself) and any further tabs opened with new_tab. Use as a context manager."""

    def __init__(self, width=1080, height=608, scale=1.0):
        self.width, self.height, self.scale = width, height, scale
        self.profile = tempfile.mkdtemp(prefix="vmq-chromium-")
        self._proc = None
        self._port = None
        self.tab = None
        self.tabs = []

    def __getattr__(self, name):
        tab = self.__dict__.get("tab")
        if tab is None:
            raise AttributeError(name)
        return getattr(tab, name)

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self):
        chromium = find_chromium()
        if not chromium:
            raise DevToolsError("no Chromium found (Debian package: chromium)")
        args = [chromium, "--headless=new", "--remote-debugging-address=127.0.0.1",
                "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
                # Software WebGL: there is no GPU here, and Chromium refuses SwiftShader's
                # WebGL unless told that is wanted.
                "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                "--autoplay-policy=user-gesture-required", "--mute-audio",
                f"--window-size={self.width},{self.height}", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox does not run as root
        self._proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE, text=True)
        endpoint = None
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            line = self._proc.stderr.readline()
            if not line:
                break
            found = re.search(r"DevTools listening on (ws://[^\s]+)", line)
            if found:
                endpoint = found.group(1)
                break
        if not endpoint:
            raise DevToolsError("Chromium did not open its DevTools port")
        threading.Thread(target=self._drain_stderr, daemon=True).start()
        self._port = re.search(r":(\d+)/", endpoint).group(1)
        pages = self._targets()
        if not pages:
            raise DevToolsError("Chromium has no page to drive")
        self.tab = Tab(pages[0]["webSocketDebuggerUrl"], self.width, self.height, self.scale)
        self.tabs.append(self.tab)

    def _targets(self):
        with urllib.request.urlopen(f"http://127.0.0.1:{self._port}/json/list", timeout=10) as r:
            return [t for t in json.load(r) if t.get("type") == "page"]

    def new_tab(self, url="about:blank"):
        """Opens another tab of the same profile (the same site data) in front of the others."""
        target = self.tab.send("Target.createTarget", url=url)["targetId"]
        for t in self._targets():
            if t.get("id") == target:
                tab = Tab(t["webSocketDebuggerUrl"], self.width, self.height, self.scale)
                tab.target = target
                self.tabs.append(tab)
                return tab
        raise DevToolsError("the new tab did not show up")

    def close_tab(self, tab):
        tab.close()
        self.tab.send("Target.closeTarget", targetId=tab.target)
        self.tabs.remove(tab)

    def _drain_stderr(self):
        for _ in self._proc.stderr:
            pass

    def close(self):
        for tab in self.tabs:
            tab.close()
        if self._proc:
            self._proc.terminate()
            try:
                self._proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._proc.kill()
                self._proc.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


# The trace categories main_thread_tasks reads.
TASK_TRACE = "devtools.timeline,disabled-by-default-devtools.timeline,toplevel"


def main_thread_tasks(events, mark):
    """The tasks of the page's main thread in a trace of TASK_TRACE, as (start, wall, cpu) in ms
    from the page's `console.timeStamp(mark)`: wall is the task's length as the page felt it,
    cpu the time the thread itself ran in it (what a busy machine's other processes do not
    lengthen). None when the mark is not in the trace."""
    main = {(e["pid"], e["tid"]) for e in events if e.get("ph") == "M"
            and e.get("name") == "thread_name" and e["args"].get("name") == "CrRendererMain"}
    at = None
    for e in events:
        if e.get("name") == "TimeStamp" and mark in str(e.get("args", {}).get("data", {})
                                                         .get("message", "")):
            at = ((e["pid"], e["tid"]), e["ts"])
            break
    if at is None:
        return None
    return [((e["ts"] - at[1]) / 1000, e.get("dur", 0) / 1000, e.get("tdur", e.get("dur", 0)) / 1000)
            for e in events if (e.get("pid"), e.get("tid")) == at[0] and e.get("name") == "RunTask"
            and e.get("ph") == "X" and at[0] in main]
