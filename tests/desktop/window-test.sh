# Sourced by the window tests: skips (exit 77) without Xvfb, quiets LeakSanitizer for the X11 and
# D-Bus libraries, and gives a scratch folder in $work that goes when the test ends.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIP: xvfb-run is not installed (scripts/setup installs xvfb)"
  exit 77
fi

# Under AddressSanitizer: the X11 and D-Bus libraries keep a few allocations until exit, which
# LeakSanitizer would report as ours. Our own code's leaks are checked by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
