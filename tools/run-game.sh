#!/usr/bin/env bash
# Starts the game in a window; without a display it says how to play headless instead.
bin=$1; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. To run without a window:"
  echo "  $bin --headless --frames 600 --log-stdout"
  echo "or under a virtual display:  xvfb-run -s '-screen 0 1080x1920x24' $bin"
  exit 0
fi
exec "$bin" "$@"
