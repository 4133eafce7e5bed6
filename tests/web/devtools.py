"""A small client of Chromium's DevTools protocol for the browser checks: starts a headless
Chromium of its own (a fresh profile in a scratch folder), opens one page and sends commands
to it over the page's WebSocket, collecting the console lines and events as they come.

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


class Browser:
    """One headless Chromium with one page. Use as a context manager."""

    def __init__(self, width=1080, height=608, scale=1.0):
        self.width, self.height, self.scale = width, height, scale
        self.profile = tempfile.mkdtemp(prefix="vmq-chromium-")
        self.console = []          # console lines, in order
        self.exceptions = []       # uncaught page errors
        self._lock = threading.Lock()
        self._next_id = 0
        self._replies = {}
        self._proc = None
        self._ws = None
        self._reader = None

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
        port = re.search(r":(\d+)/", endpoint).group(1)
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as r:
            pages = [t for t in json.load(r) if t.get("type") == "page"]
        if not pages:
            raise DevToolsError("Chromium has no page to drive")
        self._ws = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=None,
                                               suppress_origin=True)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Emulation.setDeviceMetricsOverride", width=self.width, height=self.height,
                  deviceScaleFactor=self.scale, mobile=False)
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def _drain_stderr(self):
        for _ in self._proc.stderr:
            pass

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
            if method == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", "")))
                                for a in params.get("args", []))
                with self._lock:
                    self.console.append(text)
            elif method == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                with self._lock:
                    self.exceptions.append(details.get("exception", {}).get("description")
                                           or details.get("text", "?"))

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

    def lines(self):
        with self._lock:
            return list(self.console)

    def close(self):
        if self._ws:
            try:
                self._ws.close()
            except Exception:
                pass
        if self._proc:
            self._proc.terminate()
            try:
                self._proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._proc.kill()
                self._proc.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
