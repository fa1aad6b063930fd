#!/usr/bin/python3
"""Prints what a screen reader sees of one application through AT-SPI: one line per accessible
object, "role<TAB>name<TAB>description", depth first. Usage: atspi_tree.py APP_NAME [SECONDS].
The role is named after its Atspi.Role value ("push-button", "label"): the role's readable name
changes between AT-SPI versions ("push button" in Debian 12, "button" in Debian 13) and so does the
value's nick (Debian 13 made BUTTON the first name of PUSH_BUTTON's value), the value does not. Of
the names a value has, the longest is taken (PUSH_BUTTON over BUTTON), which both versions have.
Waits up to SECONDS (default 10) for the application to show at least one window; exit status 1
when it does not."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find_app(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


def role_name(role):
    value = int(role)
    names = [n for n in dir(Atspi.Role) if n.isupper() and int(getattr(Atspi.Role, n)) == value]
    if not names:
        return role.value_nick
    return max(names, key=lambda n: (len(n), n)).lower().replace("_", "-")


def walk(acc, depth, out):
    if acc is None or depth > 30:
        return
    out.append("\t".join(
        (role_name(acc.get_role()), (acc.get_name() or "").replace("\n", " "),
         (acc.get_description() or "").replace("\n", " "))))
    for i in range(acc.get_child_count()):
        walk(acc.get_child_at_index(i), depth + 1, out)


def main():
    name = sys.argv[1]
    limit = time.monotonic() + (float(sys.argv[2]) if len(sys.argv) > 2 else 10.0)
    while True:
        app = find_app(name)
        if app is not None and app.get_child_count() > 0:
            break
        if time.monotonic() > limit:
            print("no window of %s through AT-SPI" % name, file=sys.stderr)
            return 1
        time.sleep(0.2)
    out = []
    walk(app, 0, out)
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
