#!/usr/bin/python3
"""Input into a GNOME (Mutter) session through its remote-desktop service.

Reads commands from stdin, one a line, and answers each with "done" on stdout once the compositor
has taken it:
  key CODE            press and release the evdev key CODE (30 is A)
  motion DX DY        move the pointer by DX, DY pixels
All calls go over the one connection this script holds: the compositor ends a remote-desktop
session when the connection that created it goes away. Prints "ready" once the session runs.
Needs the session bus (DBUS_SESSION_BUS_ADDRESS) of the compositor.
"""
import sys

from gi.repository import Gio, GLib

BUS_NAME = "org.gnome.Mutter.RemoteDesktop"


def call(bus, path, iface, method, args=None, reply="()"):
    return bus.call_sync(BUS_NAME, path, iface, method, args, GLib.VariantType(reply),
                         Gio.DBusCallFlags.NONE, 5000, None)


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    (session,) = call(bus, "/org/gnome/Mutter/RemoteDesktop", BUS_NAME, "CreateSession", None, "(o)").unpack()
    iface = BUS_NAME + ".Session"
    call(bus, session, iface, "Start")
    print("ready", flush=True)
    # readline, not iteration: iterating over stdin reads ahead and would wait for more lines.
    for line in iter(sys.stdin.readline, ""):
        words = line.split()
        if not words:
            continue
        if words[0] == "key":
            code = int(words[1])
            call(bus, session, iface, "NotifyKeyboardKeycode", GLib.Variant("(ub)", (code, True)))
            call(bus, session, iface, "NotifyKeyboardKeycode", GLib.Variant("(ub)", (code, False)))
        elif words[0] == "motion":
            call(bus, session, iface, "NotifyPointerMotionRelative",
                 GLib.Variant("(dd)", (float(words[1]), float(words[2]))))
        else:
            print("unknown command: " + line.strip(), file=sys.stderr, flush=True)
            return 2
        print("done", flush=True)
    call(bus, session, iface, "Stop")
    return 0


if __name__ == "__main__":
    sys.exit(main())
