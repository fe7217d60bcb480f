#!/usr/bin/env python3
"""Builds the catalogue file (SQLite) from the sources beside this script.

Layout of the sources:
  schema/*.sql    table definitions, run in file-name order
  data/*.sql      data, and data/*.py generators with a function populate(conn, source_dir);
                  run together in file-name order
  queries/*.sql   stored queries; each one starts with a line "-- query: Name" and its body
                  (one statement, positional parameters ?1 ... ?n) runs until the next such line

Every stored query is stored in the table StoredQueries (Name, Sql) and must prepare against the
schema, or the build fails. The file is written next to its destination and renamed over it, so a
failed build never leaves a half-written catalogue behind.
"""
import argparse
import importlib.util
import os
import re
import sqlite3
import sys

QUERY_HEADER = re.compile(r"^--\s*query:\s*(\S+)\s*$")
PARAM = re.compile(r"\?(\d+)")


def read_queries(path):
    queries = []
    name, body = None, []
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            m = QUERY_HEADER.match(line.rstrip("\n"))
            if m:
                if name:
                    queries.append((name, "".join(body), path))
                name, body = m.group(1), []
            elif name:
                body.append(line)
            elif line.strip() and not line.lstrip().startswith("--"):
                sys.exit(f"{path}:{lineno}: SQL before the first '-- query:' line")
    if name:
        queries.append((name, "".join(body), path))
    return queries


def clean_body(sql):
    # Drop comment-only lines; keep the statement text as written.
    lines = [l for l in sql.splitlines() if not l.strip().startswith("--")]
    text = "\n".join(lines).strip()
    if text.endswith(";"):
        text = text[:-1].rstrip()
    return text


def run_sql_file(conn, path):
    with open(path, encoding="utf-8") as f:
        try:
            conn.executescript(f.read())
        except sqlite3.Error as e:
            sys.exit(f"{path}: {e}")


def run_generator(conn, path, source_dir):
    spec = importlib.util.spec_from_file_location(os.path.splitext(os.path.basename(path))[0], path)
    module = importlib.util.module_from_spec(spec)
    sys.path.insert(0, os.path.dirname(path))
    try:
        spec.loader.exec_module(module)
        module.populate(conn, source_dir)
    finally:
        sys.path.pop(0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    src = args.source
    tmp = args.out + ".building"
    if os.path.exists(tmp):
        os.remove(tmp)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    conn = sqlite3.connect(tmp)
    conn.execute("PRAGMA foreign_keys = OFF")

    conn.execute("CREATE TABLE StoredQueries (Name TEXT PRIMARY KEY, Sql TEXT NOT NULL)")
    for folder in ("schema",):
        d = os.path.join(src, folder)
        for fn in sorted(os.listdir(d)) if os.path.isdir(d) else []:
            if fn.endswith(".sql"):
                run_sql_file(conn, os.path.join(d, fn))

    d = os.path.join(src, "data")
    for fn in sorted(os.listdir(d)) if os.path.isdir(d) else []:
        p = os.path.join(d, fn)
        if fn.endswith(".sql"):
            run_sql_file(conn, p)
        elif fn.endswith(".py") and not fn.startswith("_"):
            run_generator(conn, p, src)
    conn.commit()

    seen = {}
    errors = []
    d = os.path.join(src, "queries")
    for fn in sorted(os.listdir(d)) if os.path.isdir(d) else []:
        if not fn.endswith(".sql"):
            continue
        for name, body, path in read_queries(os.path.join(d, fn)):
            sql = clean_body(body)
            if name in seen:
                errors.append(f"{path}: query {name} defined twice (also in {seen[name]})")
                continue
            seen[name] = path
            nums = [int(n) for n in PARAM.findall(sql)]
            count = max(nums) if nums else 0
            try:
                conn.execute("EXPLAIN " + sql, [None] * count)
            except sqlite3.Error as e:
                errors.append(f"{path}: query {name} does not prepare: {e}")
                continue
            conn.execute("INSERT INTO StoredQueries (Name, Sql) VALUES (?, ?)", (name, sql))
    if errors:
        conn.close()
        os.remove(tmp)
        sys.exit("\n".join(errors))
    conn.commit()
    conn.execute("VACUUM")
    conn.close()
    os.replace(tmp, args.out)
    print(f"catalogue: {len(seen)} stored queries -> {args.out}")


if __name__ == "__main__":
    main()
