/* Key to pixels: what a user waits for, from a real key press or click to
 * the moment the screen shows the window's answer.
 *
 * Starts the program on a private Xvfb, finds its controls through the
 * geometry it reports (DORVANTA_GEOMETRY), sends input with XTest and polls
 * the screen with XGetImage until the rectangles of the controls an action
 * changes show their final pixels, learned in warm-up. Every input changes
 * the window's state (actions alternate between two states, or are undone
 * outside the timing), so each one recounts for real. Alongside, a key the
 * program has no use for measures what the harness itself costs: the XTest
 * round trip and one poll of the screen.
 *
 *   keytopixels PROGRAM [RUNS [ACTION...]]
 *
 * ACTION is one of the names printed by the runs (weekday, holiday, load,
 * next, digit, swap, today); all of them by default. POLL_US sets the pause
 * between polls (100 microseconds by default).
 */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxControls = 160, kMaxRects = 4, kWarmRuns = 4 };

static const double kRunTimeoutMs = 3000.0;
static const double kSettleMs = 150.0; /* unchanged this long: settled */
static const double kSettleTimeoutMs = 5000.0;

struct rect {
    int x, y, w, h; /* root coordinates */
};

struct control {
    char cls[32];
    char name[128];
    struct rect r;
};

static Display* dpy;
static Window root;
static struct control controls[kMaxControls];
static int ncontrols;
static char workdir[64];
static pid_t xvfb_pid, program_pid;
static int poll_us = 100;

static void cleanup(void);

static void die(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    fputs("keytopixels: ", stderr);
    vfprintf(stderr, fmt, ap);
    fputc('\n', stderr);
    va_end(ap);
    cleanup();
    exit(1);
}

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void sleep_ms(double ms) { usleep((useconds_t)(ms * 1000)); }

/* ---- what the processes spend ---------------------------------------------- */

/* CPU time of all threads of a process so far, in milliseconds. */
static double cpu_ms(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* dir = opendir(path);
    if (!dir) return 0;
    double total = 0;
    struct dirent* e;
    while ((e = readdir(dir))) {
        if (e->d_name[0] == '.') continue;
        char stat[384];
        snprintf(stat, sizeof stat, "%s/%s/schedstat", path, e->d_name);
        FILE* f = fopen(stat, "r");
        unsigned long long ns;
        if (f && fscanf(f, "%llu", &ns) == 1) total += ns / 1e6;
        if (f) fclose(f);
    }
    closedir(dir);
    return total;
}

/* How often the main thread of a process has waited, for a reply from the X
 * server among other things. */
static long waits(pid_t pid) {
    char path[64], line[128];
    snprintf(path, sizeof path, "/proc/%d/task/%d/status", (int)pid, (int)pid);
    FILE* f = fopen(path, "r");
    long n = 0;
    while (f && fgets(line, sizeof line, f))
        if (sscanf(line, "voluntary_ctxt_switches: %ld", &n) == 1) break;
    if (f) fclose(f);
    return n;
}

/* ---- the saved-dates files the loads read -------------------------------- */

/* Days from 1 January 1970 of a proleptic Gregorian date. */
static long days_from_civil(int y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

static void put_le(unsigned char* p, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = (unsigned char)(v >> (8 * i));
}

/* tarih.dat's 24 bytes: per calendar a 32-bit status (0, valid) and the day
 * as a little-endian binary64 count of days since 30 December 1899. */
static void write_dates(const char* name, int y1, int m1, int d1, int y2, int m2, int d2) {
    unsigned char bytes[24] = {0};
    const int ymd[2][3] = {{y1, m1, d1}, {y2, m2, d2}};
    for (int i = 0; i < 2; ++i) {
        const double serial = (double)(days_from_civil(ymd[i][0], ymd[i][1], ymd[i][2]) -
                                       days_from_civil(1899, 12, 30));
        uint64_t bits;
        memcpy(&bits, &serial, sizeof bits);
        put_le(bytes + 12 * i, 0, 4);
        put_le(bytes + 12 * i + 4, bits, 8);
    }
    char path[128], tmp[136];
    snprintf(path, sizeof path, "%s/%s", workdir, name);
    snprintf(tmp, sizeof tmp, "%s.new", path);
    FILE* f = fopen(tmp, "wb");
    if (!f || fwrite(bytes, 1, sizeof bytes, f) != sizeof bytes || fclose(f) != 0)
        die("cannot write %s", tmp);
    if (rename(tmp, path) != 0) die("cannot rename %s: %s", tmp, strerror(errno));
}

/* The file Ctrl+L reads: a.dat, b.dat or c.dat put in place as tarih.dat. */
static void use_dates(char which) {
    switch (which) {
        case 'a': /* the whole range */
            write_dates("tarih.dat", 1752, 10, 1, 9999, 12, 31);
            break;
        case 'b': /* a day less at each end */
            write_dates("tarih.dat", 1752, 10, 2, 9999, 12, 30);
            break;
        default: /* room for 2,000,000 working days forward */
            write_dates("tarih.dat", 2000, 1, 3, 2001, 6, 15);
            break;
    }
}

/* ---- processes ----------------------------------------------------------- */

static int start_xvfb(void) {
    int fds[2];
    if (pipe(fds) != 0) die("pipe: %s", strerror(errno));
    xvfb_pid = fork();
    if (xvfb_pid < 0) die("fork: %s", strerror(errno));
    if (xvfb_pid == 0) {
        close(fds[0]);
        char fd[16];
        snprintf(fd, sizeof fd, "%d", fds[1]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               (char*)NULL);
        _exit(127);
    }
    close(fds[1]);
    char line[32] = {0};
    size_t got = 0;
    while (got < sizeof line - 1) {
        const ssize_t n = read(fds[0], line + got, sizeof line - 1 - got);
        if (n <= 0) break;
        got += (size_t)n;
        if (memchr(line, '\n', got)) break;
    }
    close(fds[0]);
    if (got == 0) die("Xvfb did not start (is the xvfb package installed?)");
    return atoi(line);
}

static FILE* start_program(const char* program, int display) {
    int fds[2];
    if (pipe(fds) != 0) die("pipe: %s", strerror(errno));
    program_pid = fork();
    if (program_pid < 0) die("fork: %s", strerror(errno));
    if (program_pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        close(fds[1]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        char value[96];
        snprintf(value, sizeof value, ":%d", display);
        setenv("DISPLAY", value, 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("DORVANTA_GEOMETRY", "1", 1);
        /* No holiday list of whoever runs this. */
        snprintf(value, sizeof value, "%s/config", workdir);
        setenv("XDG_CONFIG_HOME", value, 1);
        if (chdir(workdir) != 0) _exit(127);
        execl(program, program, (char*)NULL);
        _exit(127);
    }
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    if (!out) die("fdopen: %s", strerror(errno));
    return out;
}

static void stop(pid_t* pid) {
    if (*pid <= 0) return;
    kill(*pid, SIGTERM);
    waitpid(*pid, NULL, 0);
    *pid = 0;
}

static void cleanup(void) {
    if (dpy) XCloseDisplay(dpy);
    dpy = NULL;
    stop(&program_pid);
    stop(&xvfb_pid);
    if (workdir[0]) {
        const char* files[] = {"tarih.dat", "tarih.dat.new"};
        char path[128];
        for (size_t i = 0; i < sizeof files / sizeof *files; ++i) {
            snprintf(path, sizeof path, "%s/%s", workdir, files[i]);
            unlink(path);
        }
        snprintf(path, sizeof path, "%s/config", workdir);
        rmdir(path);
        rmdir(workdir);
        workdir[0] = 0;
    }
}

/* ---- where the controls are ---------------------------------------------- */

/* Reads the program's report up to "end": the window, then its controls. */
static struct rect window_rect;

static Window read_geometry(FILE* report) {
    char line[512];
    Window window = 0;
    while (fgets(line, sizeof line, report)) {
        line[strcspn(line, "\n")] = 0;
        if (!strcmp(line, "end")) break;
        unsigned long id;
        if (sscanf(line, "dialog %lx %d %d", &id, &window_rect.w, &window_rect.h) == 3) {
            window = (Window)id;
            continue;
        }
        struct control c;
        int number, used = 0;
        if (ncontrols < kMaxControls &&
            sscanf(line, "control %d %31s %d %d %d %d %n", &number, c.cls, &c.r.x, &c.r.y, &c.r.w,
                   &c.r.h, &used) == 6 &&
            used > 0) {
            snprintf(c.name, sizeof c.name, "%s", line + used);
            controls[ncontrols++] = c;
        }
    }
    if (!window || ncontrols == 0) die("the program reported no window");
    int x, y;
    Window child;
    XTranslateCoordinates(dpy, window, root, 0, 0, &x, &y, &child);
    for (int i = 0; i < ncontrols; ++i) {
        controls[i].r.x += x;
        controls[i].r.y += y;
    }
    window_rect.x = x;
    window_rect.y = y;
    return window;
}

static struct rect find(const char* cls, const char* name) {
    for (int i = 0; i < ncontrols; ++i)
        if (!strcmp(controls[i].cls, cls) && !strcmp(controls[i].name, name)) return controls[i].r;
    die("no %s \"%s\" in the program's report", cls, name);
    return (struct rect){0, 0, 0, 0};
}

/* ---- input ---------------------------------------------------------------- */

/* A key as "F3", "ctrl+l" or "shift+Right", pressed and released. */
static void key(const char* keyName) {
    KeyCode mods[2];
    int nmods = 0;
    for (;;) {
        if (!strncmp(keyName, "ctrl+", 5)) {
            mods[nmods++] = XKeysymToKeycode(dpy, XK_Control_L);
            keyName += 5;
        } else if (!strncmp(keyName, "shift+", 6)) {
            mods[nmods++] = XKeysymToKeycode(dpy, XK_Shift_L);
            keyName += 6;
        } else {
            break;
        }
    }
    const KeySym sym = XStringToKeysym(keyName);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
    if (!code) die("no key for \"%s\"", keyName);
    for (int i = 0; i < nmods; ++i) XTestFakeKeyEvent(dpy, mods[i], True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    for (int i = nmods - 1; i >= 0; --i) XTestFakeKeyEvent(dpy, mods[i], False, CurrentTime);
    XFlush(dpy);
}

static void keys(const char* text) {
    for (const char* p = text; *p; ++p) {
        const char one[2] = {*p, 0};
        key(one);
    }
}

static void point_at(int x, int y) {
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    XFlush(dpy);
}

static void point_into(struct rect r) { point_at(r.x + r.w / 2, r.y + r.h / 2); }

static void click(void) {
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
}

/* Out of the window, where the pointer lights up nothing. */
static void point_away(void) { point_at(2, 2); }

/* ---- the screen ------------------------------------------------------------ */

struct image {
    size_t size;
    unsigned char* data;
};

/* The pixels of some rectangles, one image each. */
struct shot {
    int n;
    struct image im[kMaxRects];
};

static void grab_rect(struct rect r, struct image* into) {
    XImage* im = XGetImage(dpy, root, r.x, r.y, (unsigned)r.w, (unsigned)r.h, AllPlanes, ZPixmap);
    if (!im) die("XGetImage failed");
    const size_t size = (size_t)im->bytes_per_line * (size_t)im->height;
    if (into->size != size) {
        free(into->data);
        into->data = malloc(size);
        if (!into->data) die("out of memory");
        into->size = size;
    }
    memcpy(into->data, im->data, size);
    XDestroyImage(im);
}

static void grab(const struct rect* rs, int n, struct shot* into) {
    into->n = n;
    for (int i = 0; i < n; ++i) grab_rect(rs[i], &into->im[i]);
}

static int same(const struct shot* a, const struct shot* b) {
    if (a->n != b->n) return 0;
    for (int i = 0; i < a->n; ++i)
        if (a->im[i].size != b->im[i].size || memcmp(a->im[i].data, b->im[i].data, a->im[i].size))
            return 0;
    return 1;
}

static void copy_shot(struct shot* to, const struct shot* from) {
    to->n = from->n;
    for (int i = 0; i < from->n; ++i) {
        if (to->im[i].size != from->im[i].size) {
            free(to->im[i].data);
            to->im[i].data = malloc(from->im[i].size);
            if (!to->im[i].data) die("out of memory");
            to->im[i].size = from->im[i].size;
        }
        memcpy(to->im[i].data, from->im[i].data, from->im[i].size);
    }
}

static void free_shot(struct shot* s) {
    for (int i = 0; i < kMaxRects; ++i) free(s->im[i].data);
    memset(s, 0, sizeof *s);
}

/* Waits until the rectangles stop changing and returns what they show. */
static void settle(const struct rect* rs, int n, struct shot* out) {
    struct shot now = {0};
    grab(rs, n, out);
    const double start = now_ms();
    double still = start;
    for (;;) {
        sleep_ms(5);
        grab(rs, n, &now);
        const double t = now_ms();
        if (!same(&now, out)) {
            copy_shot(out, &now);
            still = t;
        } else if (t - still >= kSettleMs) {
            break;
        }
        if (t - start > kSettleTimeoutMs) die("the window never settled");
    }
    free_shot(&now);
}

/* Waits until the rectangles no longer show `was`; false if they never
 * change. */
static int wait_change(const struct rect* rs, int n, const struct shot* was) {
    struct shot now = {0};
    const double start = now_ms();
    int changed = 0;
    while (now_ms() - start < kSettleTimeoutMs) {
        grab(rs, n, &now);
        if ((changed = !same(&now, was))) break;
        sleep_ms(2);
    }
    free_shot(&now);
    return changed;
}

/* Waits until the rectangles show want; false if they never do. */
static int wait_for(const struct rect* rs, int n, const struct shot* want) {
    struct shot now = {0};
    const double start = now_ms();
    int ok = 0;
    while (now_ms() - start < kSettleTimeoutMs) {
        grab(rs, n, &now);
        if ((ok = same(&now, want))) break;
        sleep_ms(2);
    }
    free_shot(&now);
    return ok;
}

/* ---- the actions ----------------------------------------------------------- */

struct action {
    const char* name;
    const char* title;
    /* Controls whose pixels are timed: class and reported name. */
    const char* rects[kMaxRects][2];
    void (*setup)(void);    /* once, untimed */
    void (*prepare)(int);   /* before each input, untimed */
    void (*act)(int);       /* the timed input */
    void (*undo)(int);      /* after each input, untimed */
    void (*teardown)(void); /* once, untimed */
    /* 2: the inputs alternate between two states; 1: each input starts
     * from the same state, which prepare or undo restores. */
    int states;
};

static struct rect weekday_box, holiday_box, picker1;

static void weekday_setup(void) { point_into(weekday_box); }
static void holiday_setup(void) { point_into(holiday_box); }
static void click_act(int k) {
    (void)k;
    click();
}

static void load_prepare(int k) { use_dates(k % 2 ? 'a' : 'b'); }
static void ctrl_l(int k) {
    (void)k;
    key("ctrl+l");
}

static void next_setup(void) {
    use_dates('c');
    key("ctrl+l");
    key("ctrl+3"); /* both calendars */
    key("ctrl+g"); /* by days */
    key("F9");     /* the amount field */
    keys("2000000");
}
static void next_act(int k) {
    (void)k;
    key("F7");
}
static void next_undo(int k) {
    (void)k;
    key("F6");
}
static void next_teardown(void) {
    key("ctrl+1");
    use_dates('a');
    key("ctrl+l");
}

/* The first date field at 1 October 1752, the other at 31 December 9999:
 * the day alternates between 3 and 2 October, both working days. */
static void digit_setup(void) {
    use_dates('a');
    key("ctrl+l");
    point_at(picker1.x + 8, picker1.y + picker1.h / 2);
    click();
    point_away();
}
static void digit_prepare(int k) {
    (void)k;
    key("Home"); /* the day, selected */
    key("shift+Right");
}
static void digit_act(int k) { key(k % 2 ? "2" : "3"); }

static void swap_act(int k) {
    (void)k;
    key("F3");
}

/* Today into the first calendar, the second at 31 December 9999; before each
 * press the first goes back to 1 October 1752. */
static void today_prepare(int k) {
    (void)k;
    use_dates('a');
    key("ctrl+l");
    /* F8 moves the focus to its button. Every input starts from the first
     * calendar chosen and the focus just come into its date field, wherever
     * the action before this one left the focus: the amount field first,
     * since a field that keeps the focus keeps its selection too. */
    key("F9");
    key("ctrl+1");
}
static void today_act(int k) {
    (void)k;
    key("F8");
}

static void away(void) { point_away(); }

#define TOTAL_DAYS \
    { "QLineEdit", "Gün Farkı" }
#define PICKER_1 \
    { "DatePicker", "1. Takvim tarihi" }
#define PICKER_2 \
    { "DatePicker", "2. Takvim tarihi" }
#define MONTH_1 \
    { "MonthView", "1. Takvim" }

static const struct action actions[] = {
    {.name = "weekday",
     .title = "click on a weekday box",
     .rects = {{"CheckBox", "Pazartesi"}, TOTAL_DAYS},
     .setup = weekday_setup,
     .act = click_act,
     .states = 2},
    {.name = "holiday",
     .title = "click on \"Resmî Tatiller\"",
     .rects = {{"CheckBox", "Resmî Tatiller"}, TOTAL_DAYS, {"StatusLine", "Durum"}},
     .setup = holiday_setup,
     .act = click_act,
     .states = 2},
    {.name = "load",
     .title = "Ctrl+L, two files in turn",
     .rects = {PICKER_1, PICKER_2, TOTAL_DAYS},
     .setup = away,
     .prepare = load_prepare,
     .act = ctrl_l,
     .states = 2},
    {.name = "next",
     .title = "F7 by 2,000,000 working days, both calendars",
     .rects = {PICKER_1, PICKER_2, MONTH_1},
     .setup = next_setup,
     .act = next_act,
     .undo = next_undo,
     .teardown = next_teardown,
     .states = 1},
    {.name = "swap",
     .title = "F3",
     .rects = {PICKER_1, PICKER_2, TOTAL_DAYS},
     .setup = away,
     .act = swap_act,
     .states = 2},
    {.name = "today",
     .title = "F8",
     .rects = {PICKER_1, TOTAL_DAYS},
     .setup = away,
     .prepare = today_prepare,
     .act = today_act,
     .states = 1},
    {.name = "digit",
     .title = "a digit typed in a date field",
     .rects = {MONTH_1, {"ValueLabel", "1. Takvim: Senenin Günü"}, TOTAL_DAYS},
     .setup = digit_setup,
     .prepare = digit_prepare,
     .act = digit_act,
     .states = 2},
};

static int cmp_double(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

struct stats {
    double min, median, p90;
};

static struct stats summarize(double* v, int n) {
    qsort(v, (size_t)n, sizeof *v, cmp_double);
    const int p90 = (int)(0.9 * n + 0.999999) - 1;
    return (struct stats){v[0], n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2,
                          v[p90 < 0 ? 0 : p90]};
}

static void print_row(const char* title, struct stats s, const char* note) {
    printf("  %-46s %7.3f %7.3f %7.3f  %s\n", title, s.min, s.median, s.p90, note);
}

/* Times one action: RUNS inputs after the warm-up, each from the real input
 * to the poll that first finds every rectangle at its final pixels. */
static void run(const struct action* a, int runs, struct rect bar) {
    struct rect rs[kMaxRects];
    int n = 0;
    for (; n < kMaxRects && a->rects[n][0]; ++n) rs[n] = find(a->rects[n][0], a->rects[n][1]);

    if (a->setup) a->setup();
    struct shot before = {0}, target[2] = {{0}}, now = {0}, bar_before = {0}, bar_now = {0};
    settle(rs, n, &before);

    /* Warm-up: the final pixels of each state, and with one state the
     * pixels each input starts from. */
    for (int k = 0; k < a->states; ++k) {
        if (a->prepare) {
            a->prepare(k);
            settle(rs, n, &before);
        }
        if (k > 0 && !a->prepare) copy_shot(&before, &target[k - 1]);
        a->act(k);
        if (!wait_change(rs, n, &before)) die("%s: the input changes nothing on screen", a->name);
        settle(rs, n, &target[k]);
        if (a->undo) {
            a->undo(k);
            if (!wait_change(rs, n, &target[k])) die("%s: the input is not undone", a->name);
            settle(rs, n, &before);
        }
    }
    if (same(&target[0], a->states == 1 ? &before : &target[1]))
        die("%s: the input changes nothing on screen", a->name);

    double* times = calloc((size_t)runs, sizeof *times);
    int timeouts = 0, bar_shown = 0;
    double cpu = 0, xcpu = 0;
    long nwaits = 0;
    /* Alternating inputs end on an even count, as they began. */
    for (int k = a->states, i = 0; i < runs + kWarmRuns || k % a->states; ++k, ++i) {
        const struct shot* want = &target[k % a->states];
        const struct shot* from = a->states == 1 ? &before : &target[(k + 1) % 2];
        if (a->prepare) a->prepare(k);
        if (!wait_for(rs, n, from)) die("%s: not back at the state before the input", a->name);
        sleep_ms(20); /* the program idle */
        grab(&bar, 1, &bar_before);

        const double cpu0 = cpu_ms(program_pid), xcpu0 = cpu_ms(xvfb_pid);
        const long waits0 = waits(program_pid);
        const double t0 = now_ms();
        a->act(k);
        double t1;
        int bar_moved = 0;
        for (;;) {
            grab(rs, n, &now);
            t1 = now_ms();
            if (same(&now, want)) break;
            grab(&bar, 1, &bar_now);
            bar_moved |= !same(&bar_now, &bar_before);
            if (t1 - t0 > kRunTimeoutMs) {
                ++timeouts;
                break;
            }
            usleep((useconds_t)poll_us);
        }
        /* A progress bar painted and gone again between two polls of the
         * rectangles would be missed above; look once more after the end. */
        grab(&bar, 1, &bar_now);
        bar_moved |= !same(&bar_now, &bar_before);
        const int timed = i - kWarmRuns;
        if (timed >= 0 && timed < runs) {
            times[timed] = t1 - t0;
            bar_shown += bar_moved;
            cpu += cpu_ms(program_pid) - cpu0;
            xcpu += cpu_ms(xvfb_pid) - xcpu0;
            nwaits += waits(program_pid) - waits0;
        }
        if (a->undo) a->undo(k);
    }
    if (a->teardown) a->teardown();

    char note[160];
    int used = snprintf(note, sizeof note, "%5.2f %5.2f %5.1f", cpu / runs, xcpu / runs,
                        (double)nwaits / runs);
    if (timeouts || bar_shown)
        snprintf(note + used, sizeof note - (size_t)used, "  %d timed out, progress bar seen in %d",
                 timeouts, bar_shown);
    print_row(a->title, summarize(times, runs), note);
    fflush(stdout);
    free(times);
    free_shot(&before);
    free_shot(&target[0]);
    free_shot(&target[1]);
    free_shot(&now);
    free_shot(&bar_before);
    free_shot(&bar_now);
}

/* The harness alone: a key nothing is bound to, sent and flushed through to
 * the server (XSync), and one poll of three rectangles. */
static void run_noop(int runs) {
    const struct rect rs[3] = {find("DatePicker", "1. Takvim tarihi"),
                               find("DatePicker", "2. Takvim tarihi"),
                               find("QLineEdit", "Gün Farkı")};
    const KeyCode code = XKeysymToKeycode(dpy, XK_F12);
    double* trip = calloc((size_t)runs, sizeof *trip);
    double* poll = calloc((size_t)runs, sizeof *poll);
    double* both = calloc((size_t)runs, sizeof *both);
    struct shot s = {0};
    for (int i = 0; i < runs + kWarmRuns; ++i) {
        sleep_ms(20);
        const double t0 = now_ms();
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, False, CurrentTime);
        XSync(dpy, False);
        const double t1 = now_ms();
        grab(rs, 3, &s);
        const double t2 = now_ms();
        if (i >= kWarmRuns) {
            trip[i - kWarmRuns] = t1 - t0;
            poll[i - kWarmRuns] = t2 - t1;
            both[i - kWarmRuns] = t2 - t0;
        }
    }
    print_row("no-op key (F12), XTest and XSync", summarize(trip, runs), "");
    print_row("one poll of three rectangles", summarize(poll, runs), "");
    print_row("no-op key round trip and one poll", summarize(both, runs), "");
    free_shot(&s);
    free(trip);
    free(poll);
    free(both);
}

static void print_load(const char* when) {
    char line[128] = "?";
    FILE* f = fopen("/proc/loadavg", "r");
    if (f) {
        if (fgets(line, sizeof line, f)) line[strcspn(line, "\n")] = 0;
        fclose(f);
    }
    printf("load average %s: %s\n", when, line);
}

static void on_signal(int sig) {
    cleanup();
    signal(sig, SIG_DFL);
    raise(sig);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s PROGRAM [RUNS [ACTION...]]\n", argv[0]);
        return 2;
    }
    /* The program starts in a folder of its own. */
    char program[4096];
    if (!realpath(argv[1], program)) die("%s: %s", argv[1], strerror(errno));
    const int runs = argc > 2 ? atoi(argv[2]) : 30;
    if (runs < 1) die("RUNS must be at least 1");
    if (getenv("POLL_US")) poll_us = atoi(getenv("POLL_US"));
    signal(SIGINT, on_signal);
    signal(SIGTERM, on_signal);

    snprintf(workdir, sizeof workdir, "/tmp/keytopixels.XXXXXX");
    if (!mkdtemp(workdir)) die("mkdtemp: %s", strerror(errno));
    char config[96];
    snprintf(config, sizeof config, "%s/config", workdir);
    mkdir(config, 0700);
    use_dates('a');

    const int display = start_xvfb();
    char name[32];
    snprintf(name, sizeof name, ":%d", display);
    dpy = XOpenDisplay(name);
    if (!dpy) die("cannot open display %s", name);
    root = DefaultRootWindow(dpy);
    int ev, err, major, minor;
    if (!XTestQueryExtension(dpy, &ev, &err, &major, &minor)) die("no XTest on %s", name);

    FILE* report = start_program(program, display);
    const Window window = read_geometry(report);
    XSetInputFocus(dpy, window, RevertToPointerRoot, CurrentTime);
    weekday_box = find("CheckBox", "Pazartesi");
    holiday_box = find("CheckBox", "Resmî Tatiller");
    picker1 = find("DatePicker", "1. Takvim tarihi");
    const struct rect bar = find("QProgressBar", "Hesaplıyor");

    /* The whole range with Saturday and Sunday left out, by real clicks. */
    struct shot s = {0};
    settle(&window_rect, 1, &s);
    point_into(find("CheckBox", "Cumartesi"));
    click();
    point_into(find("CheckBox", "Pazar"));
    click();
    point_away();
    const struct rect total = find("QLineEdit", "Gün Farkı");
    settle(&total, 1, &s);
    free_shot(&s);

    printf("key to final pixels on Xvfb, %d runs each, polls every %d us\n", runs, poll_us);
    print_load("before");
    printf("  %-46s %7s %7s %7s  %5s %5s %5s\n", "(ms; CPU per input; waits per input)", "min",
           "median", "p90", "CPU", "Xvfb", "waits");
    for (size_t i = 0; i < sizeof actions / sizeof *actions; ++i) {
        int wanted = argc <= 3;
        for (int j = 3; j < argc; ++j) wanted |= !strcmp(argv[j], actions[i].name);
        if (wanted) run(&actions[i], runs, bar);
    }
    run_noop(runs);
    print_load("after");
    fclose(report);
    cleanup();
    return 0;
}
