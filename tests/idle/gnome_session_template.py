# A python3-dbusmock template: gnome-session with one idle inhibitor held. Its method is
# there before the mock answers any call, so that a client that asks as soon as the
# name has an owner gets the answer.
import dbus  # noqa: F401 (the mock's code strings run with it)

BUS_NAME = "org.gnome.SessionManager"
MAIN_OBJ = "/org/gnome/SessionManager"
MAIN_IFACE = "org.gnome.SessionManager"
SYSTEM_BUS = False


def load(mock, _parameters):
    mock.AddMethod(MAIN_IFACE, "IsInhibited", "u", "b", "ret = args[0] == 8")
