#!/bin/sh
# Runs every benchmark of the default build and prints the figures.
set -eu
cd "$(dirname "$0")/.."
./build/default/bench/model_bench
