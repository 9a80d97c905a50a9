// SPDX-License-Identifier: GPL-3.0-or-later
// hideshape: preloaded into a program (LD_PRELOAD) so that the X server seems to
// lack the SHAPE extension, which Xvfb cannot be started without. Every other
// extension is answered as usual.

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <dlfcn.h>

#include <cstring>

extern "C" const xcb_query_extension_reply_t *xcb_get_extension_data(xcb_connection_t *connection,
                                                                     xcb_extension_t *extension)
{
    using Function = const xcb_query_extension_reply_t *(*)(xcb_connection_t *, xcb_extension_t *);
    static const auto real = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "xcb_get_extension_data"));
    if (extension && extension->name && std::strcmp(extension->name, "SHAPE") == 0) {
        static const xcb_query_extension_reply_t absent = {};
        return &absent;
    }
    return real ? real(connection, extension) : nullptr;
}
