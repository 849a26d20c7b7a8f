/* Asks a shown window whose title starts with argv[1] (and that is not the
 * window argv[2]) to close, as a window manager's close button does
 * (WM_DELETE_WINDOW), and prints its id and width. Exit 0 when a request was
 * sent, 1 when no such window is shown. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static Window find(Display *d, Window w, const char *prefix, Window exclude)
{
    char *name = NULL;
    if (XFetchName(d, w, &name) && name) {
        int match = strncmp(name, prefix, strlen(prefix)) == 0;
        XFree(name);
        XWindowAttributes a;
        if (match && w != exclude && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable)
            return w;
    }
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i)
            found = find(d, children[i], prefix, exclude);
        if (children)
            XFree(children);
    }
    return found;
}

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3)
        return 2;
    Window exclude = argc == 3 ? (Window)strtoul(argv[2], NULL, 10) : 0;
    Display *d = XOpenDisplay(NULL);
    if (!d)
        return 2;
    Window w = find(d, DefaultRootWindow(d), argv[1], exclude);
    if (!w) {
        XCloseDisplay(d);
        return 1;
    }
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    XCloseDisplay(d);
    printf("%lu %d\n", (unsigned long)w, a.width);
    return 0;
}
