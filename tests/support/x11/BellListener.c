/* Writes one line to FILE for every bell rung on the X display ($DISPLAY):
 * "ready" once it listens, then "bell" per bell, each line flushed. Ends
 * when killed, when the display goes, or after SECONDS (a bound for a test
 * that never stops it). A native program: under Wine, MessageBeep rings
 * the X bell, and XKB tells every client that asks.
 *
 *   bell-listener FILE SECONDS
 */
#include <X11/XKBlib.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s FILE SECONDS\n", argv[0]);
        return 2;
    }
    FILE* out = fopen(argv[1], "a");
    int event_base = 0, error_base = 0, reason = 0;
    int major = XkbMajorVersion, minor = XkbMinorVersion;
    Display* display = XkbOpenDisplay(NULL, &event_base, &error_base, &major, &minor, &reason);
    if (!out || !display) {
        fprintf(stderr, "bell-listener: cannot open %s\n", out ? "the display" : argv[1]);
        return 1;
    }
    XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(display, False);
    fputs("ready\n", out);
    fflush(out);
    const time_t end = time(NULL) + atoi(argv[2]);
    struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
    while (time(NULL) < end) {
        if (!XPending(display) && poll(&connection, 1, 500) <= 0) continue;
        XEvent event;
        XNextEvent(display, &event);
        const XkbEvent* xkb = (const XkbEvent*)&event;
        if (event.type == event_base && xkb->any.xkb_type == XkbBellNotify) {
            fputs("bell\n", out);
            fflush(out);
        }
    }
    return 0;
}
