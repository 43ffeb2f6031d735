#!/usr/bin/env bash
# Installs the web audit's tools when they are missing: Lighthouse, pinned in
# tests/web/package-lock.json, with npm (Chromium is Debian's, from
# scripts/web_deps.sh). When everything is present it does nothing.
set -eu
cd "$(dirname "$0")/../tests/web"
if node -e 'const want = require("./package.json").devDependencies.lighthouse;
             process.exit(require("./node_modules/lighthouse/package.json").version === want ? 0 : 1)' 2>/dev/null; then
  exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
  echo "audit deps: npm is missing; installing Debian's" >&2
  if [ "$(id -u)" -ne 0 ]; then sudo apt-get install -y -q npm; else apt-get install -y -q npm; fi
fi
npm ci --no-audit --no-fund
