#!/usr/bin/python3
"""Lighthouse's mobile audit of the browser game, as scripts/web-serve serves it, with Debian's
Chromium: Accessibility must score at least 0.9 and Best Practices 1.0; Performance and its
figures (time to interactive, total blocking time, bytes) are printed. Lighthouse simulates a
mid-range phone on a slow 4G link.

Lighthouse is the npm package `lighthouse`, installed outside the repository:

    npm install --prefix ~/.cache/vmq-lighthouse lighthouse@12

(VMQ_LIGHTHOUSE names another folder.) Without it the check is skipped.

    lighthouse_check.py PAGE_DIR REPO WORK_DIR
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from browser_check import SKIP, Served, skip_reason  # noqa: E402

AT_LEAST = {"accessibility": 0.9, "best-practices": 1.0}
FIGURES = ["interactive", "total-blocking-time", "total-byte-weight", "first-contentful-paint",
           "largest-contentful-paint", "speed-index"]


def lighthouse():
    folder = os.environ.get("VMQ_LIGHTHOUSE", os.path.expanduser("~/.cache/vmq-lighthouse"))
    tool = os.path.join(folder, "node_modules", ".bin", "lighthouse")
    return tool if os.access(tool, os.X_OK) else None


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    page, repo, work = argv[1:]
    reason = skip_reason(page)
    if reason:
        print(f"lighthouse check: {reason}")
        return SKIP if reason.startswith("skipped") else 1
    tool = lighthouse()
    if not tool:
        print("lighthouse check: skipped, no Lighthouse here (npm install --prefix "
              "~/.cache/vmq-lighthouse lighthouse@12)")
        return SKIP
    os.makedirs(work, exist_ok=True)
    report = os.path.join(work, "lighthouse.json")
    flags = "--headless=new --enable-unsafe-swiftshader --use-angle=swiftshader"
    if os.geteuid() == 0:
        flags += " --no-sandbox"  # Chromium's sandbox does not run as root
    served = Served(repo, page)
    try:
        run = subprocess.run([tool, served.url, "--quiet", f"--chrome-flags={flags}",
                              "--only-categories=performance,accessibility,best-practices",
                              "--output=json", f"--output-path={report}"],
                             env={**os.environ, "CHROME_PATH": "/usr/bin/chromium"},
                             capture_output=True, text=True, timeout=240)
    finally:
        served.stop()
    if run.returncode != 0 or not os.path.exists(report):
        print(f"lighthouse check: FAILED: Lighthouse ended with {run.returncode}: "
              f"{run.stderr[-2000:]}")
        return 1
    with open(report) as f:
        result = json.load(f)
    scores = {k: c["score"] for k, c in result["categories"].items()}
    print("lighthouse check: scores " + ", ".join(f"{k} {v}" for k, v in scores.items()))
    print("lighthouse check: " + "; ".join(
        f"{a} {result['audits'][a].get('displayValue', '?')}" for a in FIGURES))
    low = [f"{k} {scores.get(k)} (at least {v})" for k, v in AT_LEAST.items()
           if scores.get(k) is None or scores[k] < v]
    if low:
        for k in AT_LEAST:
            for audit in result["categories"][k]["auditRefs"]:
                a = result["audits"][audit["id"]]
                if a.get("score") is not None and a["score"] < 1 and audit.get("weight", 0) > 0:
                    print(f"  {k}: {audit['id']}: {a.get('title')}")
        print(f"lighthouse check: FAILED: {', '.join(low)}")
        return 1
    print("lighthouse check: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
