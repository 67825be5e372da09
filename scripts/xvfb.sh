# Sourced by the screenshot scripts: start_xvfb NAME ARGS... starts Xvfb with ARGS (the screen and
# its dpi) on the first free display from :90, exports DISPLAY, sets xvfb_pid for the caller's
# clean-up and waits until the server answers. NAME goes into the message when none is free.
start_xvfb() {
  local name=$1 display= n
  shift
  for n in $(seq 90 130); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      display=":$n"
      break
    fi
  done
  [ -n "$display" ] || { echo "$name: no free X display number" >&2; exit 1; }
  Xvfb "$display" "$@" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
}
