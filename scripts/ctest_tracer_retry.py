#!/usr/bin/env python3
"""Names the failed tests of a ctest JUnit report whose only fault was LeakSanitizer's own crash.

LeakSanitizer stops every thread at exit to scan for leaks, and its tracer now and then crashes
while doing so ("Tracer caught signal 11 ... LeakSanitizer has encountered a fatal error"), after
the test itself passed. Such a run says nothing about the code, so the test script runs those
tests once more. Prints their names, one per line; exits 1 when any failure is of another kind
(a real failure is never retried), 0 otherwise.
"""
import sys
import xml.etree.ElementTree as ET

TRACER = "LeakSanitizer has encountered a fatal error"
PASSED = "[  PASSED  ]"


def main(path: str) -> int:
    root = ET.parse(path).getroot()
    retry, other = [], []
    for case in root.iter("testcase"):
        if case.get("status") != "fail":
            continue
        out = "".join(e.text or "" for e in case.iter("system-out"))
        out += "".join(e.text or "" for e in case.iter("failure"))
        name = case.get("name", "")
        if TRACER in out and PASSED in out and "ERROR: LeakSanitizer: detected memory leaks" not in out:
            retry.append(name)
        else:
            other.append(name)
    for name in retry:
        print(name)
    if other:
        print("failed for other reasons: " + ", ".join(other), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
