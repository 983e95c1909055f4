# Shared by the window smoke tests (sourced): how to reach a display, and the
# skip (exit 77) when no window can be had.
#   run: the command prefix for the game (empty, the private X server, or none
#        with SDL's offscreen driver, which still gives a GL context through
#        EGL on Mesa)
#   skip_without_display NAME STATUS LOG: exits 77 when the run failed for want
#        of a window
run=()
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  :
elif command -v Xvfb >/dev/null; then
  run=("$repo/tools/xvfb-run-safe")
else
  export SDL_VIDEODRIVER=offscreen
fi

skip_without_display() {
  local name=$1 status=$2 log=$3
  if ((status == 2)) && grep -q "cannot open a window\|cannot start SDL video\|OpenGL 3.3" "$log"; then
    echo "$name: no display for a window here; skipped"
    cat "$log"
    exit 77
  fi
}
