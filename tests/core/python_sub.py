#!/usr/bin/env python3
"""Reads a JSON list of [pattern, template, subject] and prints, for each, Python's re.sub result
as {"ok": text} or {"error": message}."""
import json
import re
import sys

out = []
for pattern, template, subject in json.load(sys.stdin):
    try:
        out.append({"ok": re.sub(pattern, template, subject)})
    except (re.error, IndexError, OverflowError) as e:
        out.append({"error": str(e)})
json.dump(out, sys.stdout, ensure_ascii=False)
