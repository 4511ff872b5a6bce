/* Key press to last drawing, end to end, for windows on one X server.
 *
 *   typing_probe [-n KEYS] [-b BLOCKS] [-w WARMUP] [-q QUIET_MS] [-g GAP_MS] WINDOW...
 *
 * Each window is given as "NAME=ID" (ID in decimal or 0x hex), already mapped and showing a
 * text field with its cursor at the end of the text. The probe gives the windows the input focus
 * in turn, BLOCKS times round; in each turn it types WARMUP uncounted keystrokes and then KEYS
 * counted ones, alternately a digit ("5") and BackSpace, so the text is the same after every
 * pair. A keystroke is an XTEST key press and release; its latency runs from just before the
 * press to the last drawing into the window that the DAMAGE extension reports, once the window
 * has drawn nothing for QUIET_MS milliseconds. After that a pause of GAP_MS, then the next key.
 *
 * Printed: one line per counted keystroke ("NAME key microseconds") on standard output when -v
 * is given, and per window the count, median and 90th percentile, the median's ratio to the
 * first window's, and per keystroke the drawing operations reported and the pixels they cover.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct {
    const char* name;
    Window window;
    Damage damage;
    double* latencies; /* microseconds */
    int count;
    int missed;                  /* keystrokes after which nothing was drawn */
    long drawings, drawn_pixels; /* over the counted keystrokes */
} Target;

static int damage_event_base;
static long drawings;     /* drawing operations reported since the counter was last cleared */
static long drawn_pixels; /* their area */

static double now_us(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

/* Handles the pending events; returns whether any was a drawing into `window`. */
static int drain(Display* dpy, Window window) {
    int drawn = 0;
    while (XPending(dpy) > 0) {
        XEvent event;
        XNextEvent(dpy, &event);
        if (event.type == damage_event_base + XDamageNotify) {
            const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&event;
            if (d->drawable == window) {
                drawn = 1;
                drawings++;
                drawn_pixels += (long)d->area.width * d->area.height;
            }
        }
    }
    return drawn;
}

/* Waits until the window has drawn nothing for quiet_us; returns the time of its last drawing
 * after `since`, or 0 when it drew nothing within `limit_us`. */
static double wait_for_quiet(Display* dpy, Window window, double since, double quiet_us,
                             double limit_us) {
    double last = 0;
    struct pollfd pfd = {.fd = ConnectionNumber(dpy), .events = POLLIN};
    for (;;) {
        if (drain(dpy, window)) last = now_us();
        const double now = now_us();
        const double deadline = last > 0 ? last + quiet_us : since + limit_us;
        if (now >= deadline) return last;
        int timeout_ms = (int)((deadline - now) / 1000.0) + 1;
        poll(&pfd, 1, timeout_ms);
        /* Damage events are read at once: the time of the read is the time of the drawing. */
        if (XEventsQueued(dpy, QueuedAfterReading) > 0 && drain(dpy, window)) last = now_us();
    }
}

static void sleep_us(double us) {
    struct timespec ts = {.tv_sec = (time_t)(us / 1e6),
                          .tv_nsec = (long)((long long)us % 1000000) * 1000};
    nanosleep(&ts, NULL);
}

static int compare_doubles(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

/* The p-th percentile (0..100) of sorted values, nearest rank. */
static double percentile(const double* sorted, int n, double p) {
    if (n == 0) return 0;
    int rank = (int)(p / 100.0 * n + 0.999999);
    if (rank < 1) rank = 1;
    if (rank > n) rank = n;
    return sorted[rank - 1];
}

static double median(const double* sorted, int n) {
    if (n == 0) return 0;
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

static int ignore_errors(Display* dpy, XErrorEvent* error) {
    (void)dpy;
    fprintf(stderr, "typing_probe: X error %d on request %d\n", error->error_code,
            error->request_code);
    return 0;
}

int main(int argc, char** argv) {
    int keys = 20, blocks = 6, warmup = 4, verbose = 0;
    double quiet_ms = 60, gap_ms = 40;
    int opt;
    while ((opt = getopt(argc, argv, "n:b:w:q:g:v")) != -1) {
        switch (opt) {
            case 'n':
                keys = atoi(optarg);
                break;
            case 'b':
                blocks = atoi(optarg);
                break;
            case 'w':
                warmup = atoi(optarg);
                break;
            case 'q':
                quiet_ms = atof(optarg);
                break;
            case 'g':
                gap_ms = atof(optarg);
                break;
            case 'v':
                verbose = 1;
                break;
            default:
                fprintf(stderr,
                        "usage: %s [-n keys] [-b blocks] [-w warmup] [-q quiet_ms] "
                        "[-g gap_ms] [-v] NAME=WINDOW...\n",
                        argv[0]);
                return 2;
        }
    }
    const int n_targets = argc - optind;
    if (n_targets < 1 || keys < 1 || blocks < 1) {
        fprintf(stderr, "typing_probe: no windows given\n");
        return 2;
    }

    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "typing_probe: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(dpy, &event_base, &error_base, &major, &minor)) {
        fprintf(stderr, "typing_probe: no XTEST extension\n");
        return 1;
    }
    if (!XDamageQueryExtension(dpy, &damage_event_base, &error_base)) {
        fprintf(stderr, "typing_probe: no DAMAGE extension\n");
        return 1;
    }

    Target* targets = calloc((size_t)n_targets, sizeof *targets);
    for (int i = 0; i < n_targets; ++i) {
        char* spec = argv[optind + i];
        char* eq = strchr(spec, '=');
        if (!eq) {
            fprintf(stderr, "typing_probe: expected NAME=WINDOW, got %s\n", spec);
            return 2;
        }
        *eq = '\0';
        targets[i].name = spec;
        targets[i].window = (Window)strtoul(eq + 1, NULL, 0);
        /* Every drawing operation is reported on its own, so the last one is seen. */
        targets[i].damage = XDamageCreate(dpy, targets[i].window, XDamageReportRawRectangles);
        targets[i].latencies = calloc((size_t)(keys * blocks), sizeof(double));
    }

    const KeyCode digit = XKeysymToKeycode(dpy, XK_5);
    const KeyCode backspace = XKeysymToKeycode(dpy, XK_BackSpace);
    const double quiet_us = quiet_ms * 1000, limit_us = 2e6;

    for (int block = 0; block < blocks; ++block) {
        for (int t = 0; t < n_targets; ++t) {
            Target* target = &targets[t];
            XRaiseWindow(dpy, target->window);
            XSetInputFocus(dpy, target->window, RevertToParent, CurrentTime);
            XSync(dpy, False);
            wait_for_quiet(dpy, target->window, now_us(), 200e3, 200e3);
            for (int k = 0; k < warmup + keys; ++k) {
                /* Pairs of digit and BackSpace; an odd warm-up would start the count on BackSpace.
                 */
                const int is_digit = (k % 2) == 0;
                const KeyCode code = is_digit ? digit : backspace;
                drain(dpy, target->window);
                drawings = drawn_pixels = 0;
                const double start = now_us();
                XTestFakeKeyEvent(dpy, code, True, CurrentTime);
                XTestFakeKeyEvent(dpy, code, False, CurrentTime);
                XFlush(dpy);
                const double last = wait_for_quiet(dpy, target->window, start, quiet_us, limit_us);
                if (k >= warmup) {
                    target->drawings += drawings;
                    target->drawn_pixels += drawn_pixels;
                    if (last == 0) {
                        target->missed++;
                    } else {
                        const double latency = last - start;
                        target->latencies[target->count++] = latency;
                        if (verbose)
                            printf("%s %s %.0f\n", target->name, is_digit ? "digit" : "backspace",
                                   latency);
                    }
                }
                sleep_us(gap_ms * 1000);
            }
        }
    }

    double first_median = 0;
    printf("%-24s %6s %6s %12s %12s %8s %9s %9s\n", "window", "keys", "missed", "median ms",
           "p90 ms", "ratio", "drawings", "pixels");
    for (int t = 0; t < n_targets; ++t) {
        Target* target = &targets[t];
        qsort(target->latencies, (size_t)target->count, sizeof(double), compare_doubles);
        const double m = median(target->latencies, target->count);
        if (t == 0) first_median = m;
        const int counted = target->count + target->missed;
        printf("%-24s %6d %6d %12.3f %12.3f %8.3f %9.1f %9.0f\n", target->name, target->count,
               target->missed, m / 1000, percentile(target->latencies, target->count, 90) / 1000,
               first_median > 0 ? m / first_median : 0,
               counted ? (double)target->drawings / counted : 0,
               counted ? (double)target->drawn_pixels / counted : 0);
    }
    XCloseDisplay(dpy);
    return 0;
}
