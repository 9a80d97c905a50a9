# SPDX-License-Identifier: GPL-3.0-or-later
"""Sets the title of an MSI package's summary.

usage: msi_summary.py PACKAGE.msi TITLE

Explorer's Properties show it, as do the tools of an administrator who
deploys the package; wixl writes "Installation Database" whatever its source
says, and msibuild takes no title. msitools' libmsi, which both are built
on, sets it here; the text is UTF-8, which libmsi writes in the summary's own
code page.
"""

import ctypes
import sys

# libmsi's LibmsiDbFlags and LibmsiProperty.
DB_FLAGS_TRANSACT = 1 << 2
PROPERTY_TITLE = 2
# As many changes as libmsi allows in one go (the summary's update count).
ANY_UPDATES = 0x7FFFFFFF


class GError(ctypes.Structure):
    _fields_ = [("domain", ctypes.c_uint32), ("code", ctypes.c_int), ("message", ctypes.c_char_p)]


def load_libmsi():
    # msitools' library took its version into its name after Debian 12's release.
    for name in ("libmsi-1.0.so.0", "libmsi.so.0"):
        try:
            return ctypes.CDLL(name)
        except OSError:
            pass
    sys.exit("msi_summary.py: msitools' library (libmsi) is missing")


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    path, title = argv[1:]
    libmsi = load_libmsi()
    libmsi.libmsi_database_new.restype = ctypes.c_void_p
    libmsi.libmsi_database_new.argtypes = [ctypes.c_char_p, ctypes.c_uint, ctypes.c_char_p,
                                           ctypes.POINTER(ctypes.POINTER(GError))]
    libmsi.libmsi_summary_info_new.restype = ctypes.c_void_p
    libmsi.libmsi_summary_info_new.argtypes = [ctypes.c_void_p, ctypes.c_uint,
                                               ctypes.POINTER(ctypes.POINTER(GError))]
    libmsi.libmsi_summary_info_set_string.restype = ctypes.c_int
    libmsi.libmsi_summary_info_set_string.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_char_p,
                                                      ctypes.POINTER(ctypes.POINTER(GError))]
    for function in (libmsi.libmsi_summary_info_persist, libmsi.libmsi_database_commit):
        function.restype = ctypes.c_int
        function.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.POINTER(GError))]

    error = ctypes.POINTER(GError)()

    def check(result, what):
        if not result:
            message = error.contents.message.decode() if error else "no reason given"
            sys.exit(f"msi_summary.py: cannot {what} {path}: {message}")
        return result

    database = check(libmsi.libmsi_database_new(path.encode(), DB_FLAGS_TRANSACT, None,
                                                ctypes.byref(error)), "open")
    summary = check(libmsi.libmsi_summary_info_new(database, ANY_UPDATES, ctypes.byref(error)),
                    "read the summary of")
    check(libmsi.libmsi_summary_info_set_string(summary, PROPERTY_TITLE, title.encode(),
                                                ctypes.byref(error)), "set the title of")
    check(libmsi.libmsi_summary_info_persist(summary, ctypes.byref(error)), "write the summary of")
    check(libmsi.libmsi_database_commit(database, ctypes.byref(error)), "write")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
