#!/usr/bin/env bash
# Sets up, builds (release) the editor and its bundled data, nothing else, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target editor_and_data
exec build/release/editor/zel-editor "$@"
