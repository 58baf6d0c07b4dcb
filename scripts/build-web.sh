#!/usr/bin/env bash
# Builds the program for the browser with emscripten, installing what is missing first. Writes
# the site to build-web/site/ (index.html with its script, its WebAssembly, the fonts, the
# font's licence, the icon, manifest and service worker, and compressed copies: serve the
# folder with scripts/serve_web.py or any web server) and the same page as one file,
# build-web/vantrelle.html, which opens from a folder on disk as well.
#
# Usage: build-web.sh [BUILD_DIR]   (default build-web)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps-web.sh
buildDir=${1:-build-web}

# Debian's emscripten runs its JavaScript tools with the system's Node, which finds the
# packaged modules (acorn and the like) only on this path.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B "$buildDir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRELLE_WERROR=ON
cmake --build "$buildDir" -j "$(nproc)"
echo "The site: $buildDir/site/ (python3 scripts/serve_web.py $buildDir/site, then" \
  "http://127.0.0.1:8000/); one file: $buildDir/vantrelle.html"
