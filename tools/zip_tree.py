#!/usr/bin/env python3
"""Writes a reproducible zip of a folder: entries in sorted order, every time stamp the same fixed
date, fixed permissions (0755 for folders and .exe/.sh files, 0644 for the rest), deflated.
Usage: zip_tree.py FOLDER ARCHIVE   (the archive's entries start with FOLDER's own name)"""
import os
import sys
import zipfile

FIXED_TIME = (2026, 1, 1, 0, 0, 0)


def entries(root):
    base = os.path.dirname(os.path.abspath(root))
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        rel = os.path.relpath(folder, base)
        yield rel + "/", None
        for name in sorted(files):
            yield os.path.join(rel, name), os.path.join(folder, name)


def main(root, archive):
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, path in entries(root):
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.create_system = 3  # Unix, so the permissions below are kept
            if path is None:
                info.external_attr = (0o40755 << 16) | 0x10
                z.writestr(info, b"")
                continue
            mode = 0o755 if name.endswith((".exe", ".sh")) else 0o644
            info.external_attr = (0o100000 | mode) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
