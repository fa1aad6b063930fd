#!/usr/bin/python3
# A stand-in for a panel's StatusNotifierItem host on the session bus, and the calls a panel makes
# on an item. Run with /usr/bin/python3 (it needs PyGObject).
#
#   sni_watcher.py watch FILE            own org.kde.StatusNotifierWatcher with a host registered;
#                                        append "SERVICE PATH" of every item that registers to FILE
#   sni_watcher.py activate SERVICE PATH a left click: Activate(0, 0) on the item
#   sni_watcher.py menu SERVICE PATH     the visible entries of the item's menu, "ID LABEL" a line
#   sni_watcher.py click SERVICE PATH ID a click on the menu entry ID
import sys

from gi.repository import Gio, GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
XML = """<node><interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
</interface></node>"""


def bus():
    return Gio.bus_get_sync(Gio.BusType.SESSION, None)


def call(conn, service, path, iface, method, args, reply_type=None):
    return conn.call_sync(service, path, iface, method, args,
                          GLib.VariantType(reply_type) if reply_type else None,
                          Gio.DBusCallFlags.NONE, 5000, None).unpack()


def watch(out):
    items = []
    conn = bus()

    def method_call(conn, sender, path, iface, method, params, invocation):
        if method == "RegisterStatusNotifierItem":
            arg = params.unpack()[0]
            # An item names either its bus name (object at /StatusNotifierItem) or its object path.
            service, obj = (sender, arg) if arg.startswith("/") else (arg, "/StatusNotifierItem")
            items.append(service + obj)
            with open(out, "a") as f:
                f.write(f"{service} {obj}\n")
            conn.emit_signal(None, path, WATCHER, "StatusNotifierItemRegistered",
                             GLib.Variant("(s)", (service + obj,)))
        invocation.return_value(None)

    def get_property(conn, sender, path, iface, name):
        return {"RegisteredStatusNotifierItems": GLib.Variant("as", items),
                "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
                "ProtocolVersion": GLib.Variant("i", 0)}[name]

    def acquired(conn, name):
        conn.emit_signal(None, "/StatusNotifierWatcher", WATCHER, "StatusNotifierHostRegistered", None)

    info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
    conn.register_object("/StatusNotifierWatcher", info, method_call, get_property, None)
    Gio.bus_own_name_on_connection(conn, WATCHER, Gio.BusNameOwnerFlags.NONE, acquired, None)
    GLib.MainLoop().run()


def menu_path(conn, service, path):
    return call(conn, service, path, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", (ITEM, "Menu")), "(v)")[0]


def main(argv):
    if len(argv) == 3 and argv[1] == "watch":
        watch(argv[2])
    elif len(argv) == 4 and argv[1] == "activate":
        call(bus(), argv[2], argv[3], ITEM, "Activate", GLib.Variant("(ii)", (0, 0)))
    elif len(argv) == 4 and argv[1] == "menu":
        conn = bus()
        _, (_, _, children) = call(conn, argv[2], menu_path(conn, argv[2], argv[3]), "com.canonical.dbusmenu",
                                   "GetLayout", GLib.Variant("(iias)", (0, -1, [])))
        for child_id, props, _ in children:
            if props.get("visible", True) and props.get("type", "standard") != "separator":
                print(child_id, props.get("label", ""))
    elif len(argv) == 5 and argv[1] == "click":
        conn = bus()
        call(conn, argv[2], menu_path(conn, argv[2], argv[3]), "com.canonical.dbusmenu", "Event",
             GLib.Variant("(isvu)", (int(argv[4]), "clicked", GLib.Variant("i", 0), 0)))
    else:
        sys.exit("usage: sni_watcher.py watch FILE | activate|menu SERVICE PATH | click SERVICE PATH ID")


if __name__ == "__main__":
    main(sys.argv)
