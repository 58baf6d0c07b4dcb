"""Reads the form's layout file (the program's .dfm) far enough for the tests: each object's
integer and string properties and its string lists, so that the layout's values live in the
layout alone."""

import re

_STRING = re.compile(r"'((?:[^']|'')*)'")


def _strings(text):
    return [match.group(1).replace("''", "'") for match in _STRING.finditer(text)]


def read_layout(path):
    """{object name: {property: value}}, with "Class" for the object's class."""
    objects, stack = {}, []
    lines = iter(open(path, encoding="utf-8").read().splitlines())
    for line in lines:
        text = line.strip()
        opened = re.match(r"object (\w+): (\w+)$", text)
        if opened:
            stack.append(opened.group(1))
            objects[opened.group(1)] = {"Class": opened.group(2)}
            continue
        if text == "end":
            stack.pop()
            continue
        assignment = re.match(r"([\w.]+) = (.*)$", text)
        if not assignment or not stack:
            continue
        name, value = assignment.groups()
        if value == "(":
            items = []
            for item in lines:
                items.extend(_strings(item))
                if item.rstrip().endswith(")"):
                    break
            objects[stack[-1]][name] = items
        elif value.startswith("'"):
            objects[stack[-1]][name] = "".join(_strings(value))
        elif re.fullmatch(r"-?\d+", value):
            objects[stack[-1]][name] = int(value)
        else:
            objects[stack[-1]][name] = value
    return objects
