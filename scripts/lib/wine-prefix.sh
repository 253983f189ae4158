# The Wine prefix of a win64 build folder ($WINEPREFIX, build/win64/wineprefix), shared by
# the Win32 suite and the real-editor suite: created once inside a virtual display, reused
# afterwards. Source this file; WINEPREFIX must be set. Wine's own messages are off unless
# TAVREL_WINEDEBUG names channels (e.g. TAVREL_WINEDEBUG=+server lists every Wine server
# request of a run, to see where the time of a benchmark goes).

export WINEDEBUG=${TAVREL_WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" WINEARCH=win64
tavrel_prefix_version=2

# libX11 keeps a display's X resources once it has found some. The virtual display has none
# (a desktop session sets them, and Windows has no such thing), so each time Wine selects a
# font without a set quality, which Scintilla does for every run of one style it draws, libX11
# looks for ~/.Xdefaults and ~/.Xdefaults-HOST again, twice: four failed opens a style run,
# the larger part of what colouring costs a page-down here. An empty resource file is found
# once and kept. TAVREL_XRESOURCES=none leaves the display as it is.
if [ "${TAVREL_XRESOURCES:-}" != none ]; then
  export XENVIRONMENT="${TAVREL_XRESOURCES:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/empty.Xresources}"
fi

# Outside the display: a wineserver of this prefix started outside the display would leave
# every later Wine process without windows, so it is ended first; a prefix whose creation
# was interrupted (or made by an older version of these scripts) has no marker and starts
# afresh.
tavrel_wine_prefix_reset() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  if [ ! -f "$WINEPREFIX/system.reg" ] ||
    [ "$(cat "$WINEPREFIX/.tavrel-ready" 2>/dev/null)" != "$tavrel_prefix_version" ]; then
    rm -rf "$WINEPREFIX"
  fi
}

# Inside the display: creates the prefix when it has no marker. Fails when Wine could not.
tavrel_wine_prefix_create() {
  [ -f "$WINEPREFIX/.tavrel-ready" ] && return 0
  echo "== creating the Wine prefix $WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  # Without a window manager, Wine waits 2 s for every managed window that is hidden or
  # destroyed; unmanaged windows do not wait.
  wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Wine prefix creation failed" >&2
    return 2
  fi
  echo "$tavrel_prefix_version" >"$WINEPREFIX/.tavrel-ready"
}
