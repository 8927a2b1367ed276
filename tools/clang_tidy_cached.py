#!/usr/bin/env python3
"""clang-tidy over the given sources of a compile database, skipping a source whose clean result
is already known.

A clean result is remembered under a key made of everything the result can depend on: the
source's preprocessed input, its compile command, every .clang-tidy from the source's folder up
to /, clang-tidy's version and binary, and the header filter. The checkout's own folder is
written as a placeholder, so checkouts of the same tree share results. Only clean results are
remembered: a source with findings is checked again every time. Any finding, a missing tool, a
failed preprocessing or a crash fails the run.

The preprocessed input is a function of the compile command and of every file the preprocessor
reads, so where the build is up to date the key takes the names and bytes of the files that
ninja's dependency log lists for the source's object (the compiler writes them with -MD, system
headers included): that costs a read of each header once, where preprocessing every source again
cost minutes. Where the object is missing or out of date, or the build is not ninja's, the key
takes the preprocessed text itself (the compile command with -E, keeping comments, where NOLINT
lives, and macro definitions, which checks read). The two kinds of key never meet.

The cache lives outside the clone, in $XDG_CACHE_HOME/rotationskurve/tidy (~/.cache by default);
entries unused for 30 days are removed.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time

KEY_FORMAT = b"rotationskurve clang-tidy cache 2\n"
ROOT_PLACEHOLDER = b"@SOURCE_ROOT@"
UNUSED_DAYS = 30
FINDING = re.compile(r": (warning|error):")
# What clang-tidy prints besides its findings.
NOISE = re.compile(r"^(clang-tidy|\d+ warnings? generated|Suppressed |Use -header-filter)")
# Compiler options that name an output or a dependency file, with the argument they take.
OUTPUT_OPTIONS_WITH_ARGUMENT = {"-o", "-MF", "-MT", "-MQ"}
OUTPUT_OPTIONS = {"-c", "-MD", "-MMD"}


def cache_dir():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "rotationskurve", "tidy")


def source_root(build_dir):
    with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_HOME_DIRECTORY:INTERNAL="):
                return line.split("=", 1)[1].strip()
    raise SystemExit(f"clang-tidy: {build_dir}/CMakeCache.txt names no source folder")


def escape_posix_regex(text):
    return re.sub(r"([][\\.*^$+?(){}|])", r"\\\1", text)


def preprocess_command(entry):
    """The entry's compile command turned into one that writes the preprocessed input."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    result = []
    skip = False
    for arg in args:
        if skip:
            skip = False
        elif arg in OUTPUT_OPTIONS_WITH_ARGUMENT:
            skip = True
        elif arg in OUTPUT_OPTIONS or arg.startswith("-o"):
            pass
        else:
            result.append(arg)
    return result + ["-E", "-C", "-dD", "-o", "-"]


def configs_above(path):
    """Every .clang-tidy from the source's folder up to /, with its name: clang-tidy reads the
    nearest, and its parents when it inherits."""
    found = []
    folder = os.path.dirname(os.path.abspath(path))
    while True:
        config = os.path.join(folder, ".clang-tidy")
        if os.path.isfile(config):
            with open(config, "rb") as f:
                found.append((config, f.read()))
        parent = os.path.dirname(folder)
        if parent == folder:
            return found
        folder = parent


def tool_identity(tidy):
    version = subprocess.run([tidy, "--version"], capture_output=True, check=True).stdout
    binary = os.path.realpath(shutil.which(tidy))
    stat = os.stat(binary)
    return version + f"{binary} {stat.st_size} {stat.st_mtime_ns}\n".encode()


def object_of(entry):
    """The object file an entry's compile command writes, as the build names it."""
    if "output" in entry:
        return entry["output"]
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    for option, value in zip(args, args[1:]):
        if option == "-o":
            return value
    return None


def object_dependencies(build_dir, objects):
    """{object: [file, ...]} for those of the objects that ninja would not build again, read from
    its dependency log; empty where the build is not ninja's."""
    ninja = shutil.which("ninja")
    if ninja is None or not objects or not os.path.isfile(os.path.join(build_dir, "build.ninja")):
        return {}
    # A dry run names every object whose inputs or command changed since it was built, and why.
    dry = subprocess.run([ninja, "-C", build_dir, "-n", "-d", "explain", *objects],
                         capture_output=True, text=True)
    if dry.returncode != 0:
        return {}
    said = dry.stdout + dry.stderr
    stale = {o for o in objects if o in said}
    log = subprocess.run([ninja, "-C", build_dir, "-t", "deps", *objects], capture_output=True,
                         text=True)
    if log.returncode != 0:
        return {}
    found = {}
    current = None
    for line in log.stdout.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            name, _, state = line.partition(": ")
            current = None if name in stale or "(VALID)" not in state else name
            if current is not None:
                found[current] = []
        elif current is not None:
            found[current].append(line.strip())
    return found


class Linter:
    def __init__(self, tidy, build_dir, header_dirs):
        self.tidy = tidy
        self.build_dir = build_dir
        self.root = source_root(build_dir)
        self.header_filter = f"^{escape_posix_regex(self.root)}/({header_dirs})/"
        self.cache = cache_dir()
        self.identity = tool_identity(tidy) + b"header filter " + header_dirs.encode() + b"\n"
        with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as db:
            self.entries = {
                os.path.normpath(os.path.join(e["directory"], e["file"])): e for e in json.load(db)
            }
        self.dependencies = {}
        self.file_digests = {}
        self.digest_lock = threading.Lock()

    def read_dependencies(self, paths):
        """Learns the files each source's object was built from, where the build is current."""
        objects = [object_of(self.entries[p]) for p in paths if p in self.entries]
        self.dependencies = object_dependencies(self.build_dir, [o for o in objects if o])

    def file_digest(self, name):
        with self.digest_lock:
            known = self.file_digests.get(name)
        if known is None:
            with open(name, "rb") as f:
                known = hashlib.sha256(self.placeheld(f.read())).digest()
            with self.digest_lock:
                self.file_digests[name] = known
        return known

    def inputs_digest(self, entry):
        """The names and bytes of every file the source's object was built from, or None where
        the build is not current or one of them is gone (the preprocessor then says what)."""
        inputs = self.dependencies.get(object_of(entry))
        if inputs is None:
            return None
        digest = hashlib.sha256()
        try:
            for name in inputs:
                full = os.path.abspath(os.path.join(self.build_dir, name))
                digest.update(self.placeheld(full.encode()) + b"\0" + self.file_digest(full))
        except OSError:
            return None
        return digest.digest()

    def placeheld(self, data):
        return data.replace(self.root.encode(), ROOT_PLACEHOLDER)

    def key(self, path, entry):
        """The cache key, or an error text when the source cannot be preprocessed."""
        command = preprocess_command(entry)
        digest = hashlib.sha256(KEY_FORMAT)
        digest.update(self.identity)
        for part in [path.encode(), entry["directory"].encode(), "\0".join(command).encode()]:
            digest.update(self.placeheld(part) + b"\0")
        for config, text in configs_above(path):
            digest.update(self.placeheld(config.encode()) + b"\0" + text + b"\0")
        inputs = self.inputs_digest(entry)
        if inputs is not None:
            digest.update(b"inputs\0" + inputs)
            return digest.hexdigest(), None
        run = subprocess.run(command, cwd=entry["directory"], capture_output=True)
        if run.returncode != 0:
            return None, "preprocessing failed:\n" + run.stderr.decode(errors="replace")
        digest.update(b"preprocessed\0")
        digest.update(self.placeheld(run.stdout))
        return digest.hexdigest(), None

    def entry_path(self, key):
        return os.path.join(self.cache, key[:2], key)

    def remember_clean(self, key, path):
        target = self.entry_path(key)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        fd, temporary = tempfile.mkstemp(dir=os.path.dirname(target))
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write(f"clean {os.path.relpath(path, self.root)}\n")
        os.replace(temporary, target)

    def check(self, path):
        """(from the cache, error text or None) for one source."""
        entry = self.entries.get(path)
        if entry is None:
            return False, f"{path}: not in the compile database"
        key, error = self.key(path, entry)
        if error:
            return False, f"{path}: {error}"
        cached = self.entry_path(key)
        if os.path.isfile(cached):
            os.utime(cached)
            return True, None
        run = subprocess.run(
            [self.tidy, "-quiet", "-p", self.build_dir, f"-header-filter={self.header_filter}",
             path],
            capture_output=True,
        )
        output = (run.stdout + run.stderr).decode(errors="replace")
        if run.returncode == 0 and not FINDING.search(output):
            self.remember_clean(key, path)
            return False, None
        shown = "\n".join(
            line
            for line in re.sub(r"\x1b\[[0-9;]*m", "", output).splitlines()
            if not NOISE.match(line)
        )
        return False, f"{path}: clang-tidy exited with {run.returncode}\n{shown}"

    def forget_unused(self):
        if not os.path.isdir(self.cache):
            return
        oldest = time.time() - UNUSED_DAYS * 86400
        for folder, _, names in os.walk(self.cache):
            for name in names:
                entry = os.path.join(folder, name)
                if os.path.getmtime(entry) < oldest:
                    os.remove(entry)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-p", dest="build_dir", required=True, help="folder of the database")
    parser.add_argument("--header-dirs", required=True,
                        help="alternatives of the top folders whose headers are checked, a|b|c")
    parser.add_argument("-j", dest="jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--clang-tidy", dest="tidy", default="clang-tidy")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    if shutil.which(args.tidy) is None:
        print(f"clang-tidy: {args.tidy} is missing", file=sys.stderr)
        return 1

    linter = Linter(args.tidy, args.build_dir, args.header_dirs)
    linter.read_dependencies(args.files)
    failures = []
    hits = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
        for cached, error in pool.map(linter.check, args.files):
            hits += cached
            if error:
                failures.append(error)
    linter.forget_unused()
    print(f"clang-tidy: {len(args.files)} files, {hits} of them clean from the cache")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
