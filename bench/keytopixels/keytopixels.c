/* Key to pixels: what a user waits for, from a real key press or click to
 * the moment the screen shows the window's answer.
 *
 * Starts the program on a private Xvfb, finds its controls through the
 * geometry it reports, sends input with XTest and polls the screen with
 * XGetImage. An input's time runs from the input to the first poll that
 * shows the pixels its controls then keep (unchanged for QUIET_MS, 150 ms
 * by default): whatever the program paints on the way, only its last
 * change counts.
 *
 * Each action runs twice over:
 *  - varied: before every input the two calendars load two dates drawn from
 *    a seeded random sequence (outside the timing), so that each input shows
 *    a month and year the views have not just shown. Ctrl+L loads them
 *    itself; F7 moves both calendars 2,000,000 working days on; F3 swaps
 *    them; F8 brings today; a digit typed over the last digit of the first
 *    date field's year moves it to another year.
 *  - alternating: inputs that take the window between two states (a file
 *    and another, a date and the next), as a user repeating an action meets
 *    them, every state already shown before.
 * Alongside, a key the program has no use for measures the harness itself.
 *
 *   keytopixels [-s SEED] [-v NAME=VAR=VALUE[ VAR=VALUE...]]... PROGRAM [RUNS [ACTION...]]
 *
 * With -v, each variant runs as a program of its own on a server of its
 * own, with those variables set, and they take every input in turn (the
 * first in a rotating order), so that a busy moment of the machine falls on
 * all of them alike; each row then names its variant and the median of the
 * input-by-input differences from the first variant. ACTION is one of
 * weekday, holiday, load, next, swap, today, digit; all by default. MODES
 * (varied,alternating) chooses the rows; POLL_US sets the pause between
 * polls (100 microseconds by default).
 */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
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
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxControls = 160, kMaxRects = 4, kWarmRuns = 4, kMaxSessions = 10, kMaxEnv = 8 };

static const double kRunTimeoutMs = 3000.0;
static const double kSettleTimeoutMs = 5000.0;
/* Final, or settled between inputs: unchanged this long. */
static double quiet_ms = 150.0;

struct rect {
    int x, y, w, h; /* root coordinates */
};

struct control {
    char cls[32];
    char name[128];
    struct rect r;
};

/* One program on its own server. */
struct session {
    char name[32];
    char* env[kMaxEnv]; /* "VAR=VALUE" */
    int nenv;
    Display* dpy;
    Window root;
    struct control controls[kMaxControls];
    int ncontrols;
    struct rect window_rect;
    char workdir[64];
    pid_t xvfb_pid, program_pid;
    FILE* report;
    int weekday_clicks, holiday_clicks; /* to leave each box as it was */
};

static struct session sessions[kMaxSessions];
static int nsessions;
static struct session* S; /* the session inputs go to */
static int poll_us = 100;

/* The server copies a rectangle's pixels into memory it shares with this
 * process (MIT-SHM): a poll costs it a copy, not a reply through the socket
 * that would hold it from the program's own requests for longer. */
struct shm_image {
    struct session* s;
    int w, h;
    XImage* im;
    XShmSegmentInfo info;
};
enum { kMaxShmImages = 16 * kMaxSessions };
static struct shm_image shm_images[kMaxShmImages];
static int nshm_images;

static void cleanup(void);

static void die(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    fputs("keytopixels: ", stderr);
    if (S && nsessions > 1) fprintf(stderr, "%s: ", S->name);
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

/* ---- the seeded sequence --------------------------------------------------- */

static uint64_t rng_state = 1;

static uint64_t next_random(void) { /* splitmix64 */
    uint64_t z = (rng_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

static int uniform(int lo, int hi) { return lo + (int)(next_random() % (uint64_t)(hi - lo + 1)); }

/* What one varied input starts from: the two dates loaded before it, and a
 * number for the input itself. Every variant gets the same. */
struct input {
    int y1, m1, d1, y2, m2, d2;
    int pick;
};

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

/* A line "Field: N kB" of a process's status, in KiB. */
static long status_kib(pid_t pid, const char* field) {
    char path[64], line[128];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    long n = -1;
    const size_t len = strlen(field);
    while (f && fgets(line, sizeof line, f))
        if (!strncmp(line, field, len) && line[len] == ':') {
            n = atol(line + len + 1);
            break;
        }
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
static void write_dates(int y1, int m1, int d1, int y2, int m2, int d2) {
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
    snprintf(path, sizeof path, "%s/tarih.dat", S->workdir);
    snprintf(tmp, sizeof tmp, "%s.new", path);
    FILE* f = fopen(tmp, "wb");
    if (!f || fwrite(bytes, 1, sizeof bytes, f) != sizeof bytes || fclose(f) != 0)
        die("cannot write %s", tmp);
    if (rename(tmp, path) != 0) die("cannot rename %s: %s", tmp, strerror(errno));
}

/* The alternating loads' files. */
static void use_dates(char which) {
    switch (which) {
        case 'a': /* the whole range */
            write_dates(1752, 10, 1, 9999, 12, 31);
            break;
        case 'b': /* a day less at each end */
            write_dates(1752, 10, 2, 9999, 12, 30);
            break;
        default: /* room for 2,000,000 working days forward */
            write_dates(2000, 1, 3, 2001, 6, 15);
            break;
    }
}

/* ---- processes ----------------------------------------------------------- */

static int start_xvfb(void) {
    int fds[2];
    if (pipe(fds) != 0) die("pipe: %s", strerror(errno));
    S->xvfb_pid = fork();
    if (S->xvfb_pid < 0) die("fork: %s", strerror(errno));
    if (S->xvfb_pid == 0) {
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

static void start_program(const char* program, int display) {
    int fds[2];
    if (pipe(fds) != 0) die("pipe: %s", strerror(errno));
    S->program_pid = fork();
    if (S->program_pid < 0) die("fork: %s", strerror(errno));
    if (S->program_pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        close(fds[1]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        char value[96];
        snprintf(value, sizeof value, ":%d", display);
        setenv("DISPLAY", value, 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        /* No holiday list of whoever runs this. */
        snprintf(value, sizeof value, "%s/config", S->workdir);
        setenv("XDG_CONFIG_HOME", value, 1);
        for (int i = 0; i < S->nenv; ++i) putenv(S->env[i]);
        if (chdir(S->workdir) != 0) _exit(127);
        execl(program, program, (char*)NULL);
        _exit(127);
    }
    close(fds[1]);
    S->report = fdopen(fds[0], "r");
    if (!S->report) die("fdopen: %s", strerror(errno));
}

static void stop(pid_t* pid) {
    if (*pid <= 0) return;
    kill(*pid, SIGTERM);
    waitpid(*pid, NULL, 0);
    *pid = 0;
}

static void cleanup(void) {
    for (int i = 0; i < nshm_images; ++i) {
        XShmDetach(shm_images[i].s->dpy, &shm_images[i].info);
        shmdt(shm_images[i].info.shmaddr);
        shm_images[i].im->data = NULL;
        XDestroyImage(shm_images[i].im);
    }
    nshm_images = 0;
    for (int i = 0; i < nsessions; ++i) {
        struct session* s = &sessions[i];
        if (s->dpy) XCloseDisplay(s->dpy);
        s->dpy = NULL;
        stop(&s->program_pid);
        stop(&s->xvfb_pid);
        if (s->report) fclose(s->report);
        s->report = NULL;
        if (s->workdir[0]) {
            const char* files[] = {"tarih.dat", "tarih.dat.new"};
            char path[128];
            for (size_t j = 0; j < sizeof files / sizeof *files; ++j) {
                snprintf(path, sizeof path, "%s/%s", s->workdir, files[j]);
                unlink(path);
            }
            snprintf(path, sizeof path, "%s/config", s->workdir);
            rmdir(path);
            rmdir(s->workdir);
            s->workdir[0] = 0;
        }
    }
}

/* ---- where the controls are ---------------------------------------------- */

/* Reads the program's report up to "end": the window, then its controls. */
static Window read_geometry(void) {
    char line[512];
    Window window = 0;
    while (fgets(line, sizeof line, S->report)) {
        line[strcspn(line, "\n")] = 0;
        if (!strcmp(line, "end")) break;
        unsigned long id;
        if (sscanf(line, "dialog %lx %d %d", &id, &S->window_rect.w, &S->window_rect.h) == 3) {
            window = (Window)id;
            continue;
        }
        struct control c;
        int number, used = 0;
        if (S->ncontrols < kMaxControls &&
            sscanf(line, "control %d %31s %d %d %d %d %n", &number, c.cls, &c.r.x, &c.r.y, &c.r.w,
                   &c.r.h, &used) == 6 &&
            used > 0) {
            snprintf(c.name, sizeof c.name, "%s", line + used);
            S->controls[S->ncontrols++] = c;
        }
    }
    if (!window || S->ncontrols == 0) die("the program reported no window");
    int x, y;
    Window child;
    XTranslateCoordinates(S->dpy, window, S->root, 0, 0, &x, &y, &child);
    for (int i = 0; i < S->ncontrols; ++i) {
        S->controls[i].r.x += x;
        S->controls[i].r.y += y;
    }
    S->window_rect.x = x;
    S->window_rect.y = y;
    return window;
}

static struct rect find(const char* cls, const char* name) {
    for (int i = 0; i < S->ncontrols; ++i)
        if (!strcmp(S->controls[i].cls, cls) && !strcmp(S->controls[i].name, name))
            return S->controls[i].r;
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
            mods[nmods++] = XKeysymToKeycode(S->dpy, XK_Control_L);
            keyName += 5;
        } else if (!strncmp(keyName, "shift+", 6)) {
            mods[nmods++] = XKeysymToKeycode(S->dpy, XK_Shift_L);
            keyName += 6;
        } else {
            break;
        }
    }
    const KeySym sym = XStringToKeysym(keyName);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(S->dpy, sym);
    if (!code) die("no key for \"%s\"", keyName);
    for (int i = 0; i < nmods; ++i) XTestFakeKeyEvent(S->dpy, mods[i], True, CurrentTime);
    XTestFakeKeyEvent(S->dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(S->dpy, code, False, CurrentTime);
    for (int i = nmods - 1; i >= 0; --i) XTestFakeKeyEvent(S->dpy, mods[i], False, CurrentTime);
    XFlush(S->dpy);
}

static void keys(const char* text) {
    for (const char* p = text; *p; ++p) {
        const char one[2] = {*p, 0};
        key(one);
    }
}

static void point_at(int x, int y) {
    XTestFakeMotionEvent(S->dpy, -1, x, y, CurrentTime);
    XFlush(S->dpy);
}

static void point_into(struct rect r) { point_at(r.x + r.w / 2, r.y + r.h / 2); }

static void click(void) {
    XTestFakeButtonEvent(S->dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(S->dpy, 1, False, CurrentTime);
    XFlush(S->dpy);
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

static XImage* shm_image_for(int w, int h) {
    for (int i = 0; i < nshm_images; ++i)
        if (shm_images[i].s == S && shm_images[i].w == w && shm_images[i].h == h)
            return shm_images[i].im;
    if (nshm_images >= kMaxShmImages) die("too many rectangle sizes");
    struct shm_image* m = &shm_images[nshm_images];
    const int screen = DefaultScreen(S->dpy);
    m->im = XShmCreateImage(S->dpy, DefaultVisual(S->dpy, screen),
                            (unsigned)DefaultDepth(S->dpy, screen), ZPixmap, NULL, &m->info,
                            (unsigned)w, (unsigned)h);
    if (!m->im) die("XShmCreateImage failed");
    m->info.shmid =
        shmget(IPC_PRIVATE, (size_t)m->im->bytes_per_line * (size_t)h, IPC_CREAT | 0600);
    if (m->info.shmid < 0) die("shmget: %s", strerror(errno));
    m->info.shmaddr = m->im->data = shmat(m->info.shmid, NULL, 0);
    m->info.readOnly = False;
    if (m->info.shmaddr == (void*)-1) die("shmat: %s", strerror(errno));
    if (!XShmAttach(S->dpy, &m->info)) die("XShmAttach failed");
    XSync(S->dpy, False);
    shmctl(m->info.shmid, IPC_RMID, NULL); /* gone once both sides detach */
    m->s = S;
    m->w = w;
    m->h = h;
    ++nshm_images;
    return m->im;
}

static void grab_rect(struct rect r, struct image* into) {
    XImage* im = shm_image_for(r.w, r.h);
    if (!XShmGetImage(S->dpy, S->root, im, r.x, r.y, AllPlanes)) die("XShmGetImage failed");
    const size_t size = (size_t)im->bytes_per_line * (size_t)im->height;
    if (into->size != size) {
        free(into->data);
        into->data = malloc(size);
        if (!into->data) die("out of memory");
        into->size = size;
    }
    memcpy(into->data, im->data, size);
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

/* Waits until the rectangles stop changing. */
static void settle(const struct rect* rs, int n) {
    struct shot was = {0}, now = {0};
    grab(rs, n, &was);
    const double start = now_ms();
    double still = start;
    for (;;) {
        sleep_ms(5);
        grab(rs, n, &now);
        const double t = now_ms();
        if (!same(&now, &was)) {
            copy_shot(&was, &now);
            still = t;
        } else if (t - still >= quiet_ms) {
            break;
        }
        if (t - start > kSettleTimeoutMs) die("the window never settled");
    }
    free_shot(&was);
    free_shot(&now);
}

static void settle_window(void) { settle(&S->window_rect, 1); }

/* With SNAP_DIR set, the window as a PPM picture after each varied input,
 * to see what the inputs did. */
static void snap(const char* action, int i, char when) {
    const char* dir = getenv("SNAP_DIR");
    if (!dir) return;
    const struct rect r = S->window_rect;
    XImage* im =
        XGetImage(S->dpy, S->root, r.x, r.y, (unsigned)r.w, (unsigned)r.h, AllPlanes, ZPixmap);
    if (!im) die("XGetImage failed");
    char path[512];
    snprintf(path, sizeof path, "%s/%s-%s-%02d%c.ppm", dir, action, S->name, i, when);
    FILE* f = fopen(path, "wb");
    if (!f) die("cannot write %s", path);
    fprintf(f, "P6\n%d %d\n255\n", r.w, r.h);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            const unsigned long p = XGetPixel(im, x, y);
            fputc((int)(p >> 16 & 0xff), f);
            fputc((int)(p >> 8 & 0xff), f);
            fputc((int)(p & 0xff), f);
        }
    fclose(f);
    XDestroyImage(im);
}

/* ---- the actions ----------------------------------------------------------- */

struct action {
    const char* name;
    const char* title;
    /* Controls whose pixels are timed: class and reported name. */
    const char* rects[kMaxRects][2];
    void (*setup)(void);    /* once, untimed */
    void (*prepare)(int);   /* alternating: before each input, untimed */
    void (*act)(int);       /* alternating: the timed input */
    void (*undo)(int);      /* alternating: after each input, untimed */
    void (*teardown)(void); /* once, untimed */
    /* Varied: before each input, untimed (two dates loaded at the least),
     * and the timed input. */
    void (*vary)(const struct input*);
    void (*vary_act)(const struct input*);
    /* The varied inputs' years. */
    int first_year, last_year;
};

static void load_now(void) {
    key("ctrl+l");
    settle_window();
}

static void load_input(const struct input* in) {
    write_dates(in->y1, in->m1, in->d1, in->y2, in->m2, in->d2);
    load_now();
}

/* Each mode of an action starts from the whole range loaded. */
static void whole_range(void) {
    use_dates('a');
    load_now();
}

static void weekday_setup(void) {
    whole_range();
    point_into(find("CheckBox", "Pazartesi"));
}
static void holiday_setup(void) {
    whole_range();
    point_into(find("CheckBox", "Resmî Tatiller"));
}
static void click_act(int k) {
    (void)k;
    click();
}
static void weekday_vary_act(const struct input* in) {
    (void)in;
    ++S->weekday_clicks;
    click();
}
static void holiday_vary_act(const struct input* in) {
    (void)in;
    ++S->holiday_clicks;
    click();
}
/* A box clicked an odd number of times is clicked once more. */
static void weekday_teardown(void) {
    if (S->weekday_clicks % 2) click();
    S->weekday_clicks = 0;
    settle_window();
    point_away();
}
static void holiday_teardown(void) {
    if (S->holiday_clicks % 2) click();
    S->holiday_clicks = 0;
    settle_window();
    point_away();
}

static void load_prepare(int k) { use_dates(k % 2 ? 'a' : 'b'); }
static void ctrl_l(int k) {
    (void)k;
    key("ctrl+l");
}
static void load_vary(const struct input* in) {
    write_dates(in->y1, in->m1, in->d1, in->y2, in->m2, in->d2);
}
static void load_vary_act(const struct input* in) {
    (void)in;
    key("ctrl+l");
}

static void next_setup(void) {
    use_dates('c');
    key("ctrl+l");
    key("ctrl+3"); /* both calendars */
    key("ctrl+g"); /* by days */
    key("F9");     /* the amount field */
    keys("2000000");
    settle_window();
}
static void next_act(int k) {
    (void)k;
    key("F7");
}
static void next_undo(int k) {
    (void)k;
    key("F6");
}
/* A load puts the amount the last command used back into its field. */
static void next_vary(const struct input* in) {
    load_input(in);
    key("F9");
    key("Home");
    key("shift+End");
    keys("2000000");
    settle_window();
}
static void next_vary_act(const struct input* in) {
    (void)in;
    key("F7");
}
static void next_teardown(void) {
    key("ctrl+1");
    use_dates('a');
    load_now();
}

static void swap_act(int k) {
    (void)k;
    key("F3");
}
static void swap_vary_act(const struct input* in) {
    (void)in;
    key("F3");
}

/* F8 moves the focus to its button. Every input starts from the first
 * calendar chosen and the focus just come into its date field, wherever the
 * action before this one left the focus: the amount field first, since a
 * field that keeps the focus keeps its selection too. */
static void today_focus(void) {
    key("F9");
    key("ctrl+1");
}
/* Today into the first calendar, the second at 31 December 9999; before each
 * press the first goes back to 1 October 1752. */
static void today_prepare(int k) {
    (void)k;
    use_dates('a');
    key("ctrl+l");
    today_focus();
}
static void today_act(int k) {
    (void)k;
    key("F8");
}
static void today_vary(const struct input* in) {
    load_input(in);
    today_focus();
}
static void today_vary_act(const struct input* in) {
    (void)in;
    key("F8");
}

/* The first date field at 1 October 1752, the other at 31 December 9999:
 * the day alternates between 3 and 2 October, both working days. */
static void digit_focus(void) {
    const struct rect picker1 = find("DatePicker", "1. Takvim tarihi");
    point_at(picker1.x + 8, picker1.y + picker1.h / 2);
    click();
    point_away();
}
static void digit_setup(void) {
    whole_range();
    digit_focus();
}
static void digit_prepare(int k) {
    (void)k;
    key("Home"); /* the day, selected */
    key("shift+Right");
}
static void digit_act(int k) { key(k % 2 ? "2" : "3"); }

/* The field shows "d MMMM yyyy dddd" in Turkish: the last digit of the year
 * follows the day, a space, the month's name and a space and three digits. */
static const int kMonthNameLength[12] = {4, 5, 4, 5, 5, 7, 6, 7, 5, 4, 5, 6};
static void digit_vary(const struct input* in) {
    load_input(in);
    digit_focus();
    key("Home");
    const int at = (in->d1 < 10 ? 1 : 2) + 1 + kMonthNameLength[in->m1 - 1] + 1 + 3;
    for (int i = 0; i < at; ++i) key("Right");
    key("shift+Right");
    settle_window();
}
/* Another last digit of the year: the view turns to another year. */
static void digit_vary_act(const struct input* in) {
    const char digit[2] = {(char)('0' + (in->y1 % 10 + 1 + in->pick % 9) % 10), 0};
    key(digit);
}

static void away(void) {
    whole_range();
    point_away();
}

#define TOTAL_DAYS \
    { "QLineEdit", "Gün Farkı" }
#define PICKER_1 \
    { "DatePicker", "1. Takvim tarihi" }
#define PICKER_2 \
    { "DatePicker", "2. Takvim tarihi" }
#define MONTH_1 \
    { "MonthView", "1. Takvim" }
#define MONTH_2 \
    { "MonthView", "2. Takvim" }

static const struct action actions[] = {
    {.name = "weekday",
     .title = "click on a weekday box",
     .rects = {{"CheckBox", "Pazartesi"}, TOTAL_DAYS},
     .setup = weekday_setup,
     .act = click_act,
     .teardown = weekday_teardown,
     .vary = load_input,
     .vary_act = weekday_vary_act,
     .first_year = 1753,
     .last_year = 9998},
    {.name = "holiday",
     .title = "click on \"Resmî Tatiller\"",
     .rects = {{"CheckBox", "Resmî Tatiller"}, TOTAL_DAYS, {"StatusLine", "Durum"}, MONTH_1},
     .setup = holiday_setup,
     .act = click_act,
     .teardown = holiday_teardown,
     .vary = load_input,
     .vary_act = holiday_vary_act,
     .first_year = 1936,
     .last_year = 2032},
    {.name = "load",
     .title = "Ctrl+L",
     .rects = {PICKER_1, MONTH_1, MONTH_2, TOTAL_DAYS},
     .setup = away,
     .prepare = load_prepare,
     .act = ctrl_l,
     .vary = load_vary,
     .vary_act = load_vary_act,
     .first_year = 1753,
     .last_year = 9998},
    {.name = "next",
     .title = "F7 by 2,000,000 working days, both",
     .rects = {PICKER_1, PICKER_2, MONTH_1, MONTH_2},
     .setup = next_setup,
     .act = next_act,
     .undo = next_undo,
     .teardown = next_teardown,
     .vary = next_vary,
     .vary_act = next_vary_act,
     .first_year = 1753,
     .last_year = 2300},
    {.name = "swap",
     .title = "F3 (swap)",
     .rects = {PICKER_1, PICKER_2, MONTH_1, MONTH_2},
     .setup = away,
     .act = swap_act,
     .vary = load_input,
     .vary_act = swap_vary_act,
     .first_year = 1753,
     .last_year = 9998},
    {.name = "today",
     .title = "F8 (today)",
     .rects = {PICKER_1, MONTH_1, TOTAL_DAYS},
     .setup = away,
     .prepare = today_prepare,
     .act = today_act,
     .vary = today_vary,
     .vary_act = today_vary_act,
     .first_year = 1753,
     .last_year = 9998},
    {.name = "digit",
     .title = "a digit typed in a date field",
     .rects = {MONTH_1, {"ValueLabel", "1. Takvim: Senenin Günü"}, TOTAL_DAYS},
     .setup = digit_setup,
     .prepare = digit_prepare,
     .act = digit_act,
     .vary = digit_vary,
     .vary_act = digit_vary_act,
     .first_year = 1760,
     .last_year = 9989},
};

static int cmp_double(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

struct stats {
    double min, median, p90;
};

static struct stats summarize(const double* values, int n) {
    double* v = malloc((size_t)n * sizeof *v);
    if (!v) die("out of memory");
    memcpy(v, values, (size_t)n * sizeof *v);
    qsort(v, (size_t)n, sizeof *v, cmp_double);
    const int p90 = (int)(0.9 * n + 0.999999) - 1;
    const struct stats s = {v[0], n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2,
                            v[p90 < 0 ? 0 : p90]};
    free(v);
    return s;
}

/* One variant's results for one action in one mode. */
struct result {
    double* times;
    double cpu, xcpu;
    int timeouts, unchanged, bar_shown;
};

/* Times one input: from the input to the first poll that shows what the
 * rectangles then keep. The CPU times are read at that poll too. */
static void time_input(const struct rect* rs, int n, struct rect bar, void (*act)(void* arg),
                       void* arg, struct result* r, int timed) {
    struct shot before = {0}, last = {0}, now = {0}, bar_before = {0}, bar_now = {0};
    sleep_ms(20); /* the program idle */
    grab(rs, n, &before);
    grab(&bar, 1, &bar_before);
    copy_shot(&last, &before);
    const double cpu0 = cpu_ms(S->program_pid), xcpu0 = cpu_ms(S->xvfb_pid);
    double cpu = cpu0, xcpu = xcpu0;
    const double t0 = now_ms();
    act(arg);
    double changed_at = -1, t;
    int bar_moved = 0, timeout = 0;
    for (;;) {
        grab(rs, n, &now);
        t = now_ms();
        if (!same(&now, &last)) {
            copy_shot(&last, &now);
            changed_at = t;
            cpu = cpu_ms(S->program_pid);
            xcpu = cpu_ms(S->xvfb_pid);
        } else if (changed_at >= 0 && t - changed_at >= quiet_ms) {
            break;
        }
        grab(&bar, 1, &bar_now);
        bar_moved |= !same(&bar_now, &bar_before);
        if (t - t0 > kRunTimeoutMs) {
            timeout = 1;
            break;
        }
        usleep((useconds_t)poll_us);
    }
    const int unchanged = changed_at < 0 || same(&last, &before);
    if (timed >= 0) {
        r->times[timed] = changed_at < 0 ? t - t0 : changed_at - t0;
        r->timeouts += timeout;
        r->unchanged += unchanged;
        r->bar_shown += bar_moved;
        r->cpu += cpu - cpu0;
        r->xcpu += xcpu - xcpu0;
    }
    free_shot(&before);
    free_shot(&last);
    free_shot(&now);
    free_shot(&bar_before);
    free_shot(&bar_now);
}

struct alternating_arg {
    const struct action* a;
    int k;
};
static void alternating_act(void* p) {
    const struct alternating_arg* arg = p;
    arg->a->act(arg->k);
}
struct varied_arg {
    const struct action* a;
    const struct input* in;
};
static void varied_act(void* p) {
    const struct varied_arg* arg = p;
    arg->a->vary_act(arg->in);
}

static void print_rows(const struct action* a, const char* mode, struct result* results, int runs) {
    for (int v = 0; v < nsessions; ++v) {
        const struct result* r = &results[v];
        const struct stats s = summarize(r->times, runs);
        char title[96];
        snprintf(title, sizeof title, "%s, %s", a->title, mode);
        printf("  %-46s", title);
        if (nsessions > 1) printf(" %-10s", sessions[v].name);
        printf(" %7.3f %7.3f %7.3f  %5.2f %5.2f", s.min, s.median, s.p90, r->cpu / runs,
               r->xcpu / runs);
        if (nsessions > 1 && v > 0) {
            double* d = malloc((size_t)runs * sizeof *d);
            if (!d) die("out of memory");
            for (int i = 0; i < runs; ++i) d[i] = r->times[i] - results[0].times[i];
            printf("  %+7.3f", summarize(d, runs).median);
            free(d);
        } else if (nsessions > 1) {
            printf("  %7s", "");
        }
        if (r->timeouts || r->unchanged || r->bar_shown)
            printf("  %d timed out, %d unchanged, progress bar seen in %d", r->timeouts,
                   r->unchanged, r->bar_shown);
        printf("\n");
    }
    fflush(stdout);
}

/* Brings every variant to where a mode of the action starts. */
static void set_up(const struct action* a) {
    for (int v = 0; v < nsessions; ++v) {
        S = &sessions[v];
        if (a->teardown) a->teardown();
        if (a->setup) a->setup();
        settle_window();
    }
}

/* Runs one action on every variant, in both modes. */
static void run(const struct action* a, int runs, int varied, int alternating) {
    struct rect rs[kMaxSessions][kMaxRects], bar[kMaxSessions];
    int n = 0;
    for (int v = 0; v < nsessions; ++v) {
        S = &sessions[v];
        for (n = 0; n < kMaxRects && a->rects[n][0]; ++n)
            rs[v][n] = find(a->rects[n][0], a->rects[n][1]);
        bar[v] = find("QProgressBar", "Hesaplıyor");
    }
    struct result results[kMaxSessions];

    if (varied) {
        set_up(a);
        memset(results, 0, sizeof results);
        for (int v = 0; v < nsessions; ++v) results[v].times = calloc((size_t)runs, sizeof(double));
        for (int i = 0; i < runs + kWarmRuns; ++i) {
            struct input in = {0};
            in.y1 = uniform(a->first_year, a->last_year);
            in.m1 = uniform(1, 12);
            in.d1 = uniform(1, 28);
            in.y2 = uniform(a->first_year, a->last_year);
            in.m2 = uniform(1, 12);
            in.d2 = uniform(1, 28);
            in.pick = uniform(0, 1 << 20);
            for (int j = 0; j < nsessions; ++j) {
                const int v = (i + j) % nsessions;
                S = &sessions[v];
                a->vary(&in);
                snap(a->name, i, 'a');
                struct varied_arg arg = {a, &in};
                time_input(rs[v], n, bar[v], varied_act, &arg, &results[v], i - kWarmRuns);
                snap(a->name, i, 'b');
            }
        }
        print_rows(a, "varied", results, runs);
        for (int v = 0; v < nsessions; ++v) free(results[v].times);
    }

    if (alternating) {
        set_up(a);
        memset(results, 0, sizeof results);
        for (int v = 0; v < nsessions; ++v) results[v].times = calloc((size_t)runs, sizeof(double));
        /* Each input from the state the one before left; with an undo, each
         * from the same state. An even count, so each box ends as it began. */
        const int total = (runs + kWarmRuns + 1) / 2 * 2;
        for (int i = 0; i < total; ++i) {
            for (int j = 0; j < nsessions; ++j) {
                const int v = (i + j) % nsessions;
                S = &sessions[v];
                if (a->prepare) {
                    a->prepare(i);
                    settle_window();
                }
                struct alternating_arg arg = {a, i};
                const int timed = i - kWarmRuns < runs ? i - kWarmRuns : -1;
                time_input(rs[v], n, bar[v], alternating_act, &arg, &results[v], timed);
                if (a->undo) {
                    a->undo(i);
                    settle_window();
                }
            }
        }
        /* The alternating clicks are even in number already. */
        for (int v = 0; v < nsessions; ++v) sessions[v].weekday_clicks = 0;
        print_rows(a, "alternating", results, runs);
        for (int v = 0; v < nsessions; ++v) free(results[v].times);
    }

    for (int v = 0; v < nsessions; ++v) {
        S = &sessions[v];
        if (a->teardown) a->teardown();
    }
}

/* The harness alone: a key nothing is bound to, sent and flushed through to
 * the server (XSync), and one poll of four rectangles. */
static void run_noop(int runs) {
    S = &sessions[0];
    const struct rect rs[4] = {find("DatePicker", "1. Takvim tarihi"),
                               find("MonthView", "1. Takvim"), find("MonthView", "2. Takvim"),
                               find("QLineEdit", "Gün Farkı")};
    const KeyCode code = XKeysymToKeycode(S->dpy, XK_F12);
    double* trip = calloc((size_t)runs, sizeof *trip);
    double* poll = calloc((size_t)runs, sizeof *poll);
    struct shot s = {0};
    for (int i = 0; i < runs + kWarmRuns; ++i) {
        sleep_ms(20);
        const double t0 = now_ms();
        XTestFakeKeyEvent(S->dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(S->dpy, code, False, CurrentTime);
        XSync(S->dpy, False);
        const double t1 = now_ms();
        grab(rs, 4, &s);
        const double t2 = now_ms();
        if (i >= kWarmRuns) {
            trip[i - kWarmRuns] = t1 - t0;
            poll[i - kWarmRuns] = t2 - t1;
        }
    }
    const struct stats a = summarize(trip, runs), b = summarize(poll, runs);
    printf("  %-46s %7.3f %7.3f %7.3f\n", "no-op key (F12), XTest and XSync", a.min, a.median,
           a.p90);
    printf("  %-46s %7.3f %7.3f %7.3f\n", "one poll of a field, both views and a result", b.min,
           b.median, b.p90);
    free_shot(&s);
    free(trip);
    free(poll);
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

/* Starts a variant's server and program, and brings its window to the
 * whole range with Saturday and Sunday left out, by real clicks. */
static void start_session(const char* program) {
    snprintf(S->workdir, sizeof S->workdir, "/tmp/keytopixels.XXXXXX");
    if (!mkdtemp(S->workdir)) die("mkdtemp: %s", strerror(errno));
    char config[96];
    snprintf(config, sizeof config, "%s/config", S->workdir);
    mkdir(config, 0700);
    use_dates('a');

    const int display = start_xvfb();
    char name[32];
    snprintf(name, sizeof name, ":%d", display);
    S->dpy = XOpenDisplay(name);
    if (!S->dpy) die("cannot open display %s", name);
    S->root = DefaultRootWindow(S->dpy);
    int ev, err, major, minor;
    if (!XTestQueryExtension(S->dpy, &ev, &err, &major, &minor)) die("no XTest on %s", name);
    if (!XShmQueryExtension(S->dpy)) die("no MIT-SHM on %s", name);

    start_program(program, display);
    const Window window = read_geometry();
    XSetInputFocus(S->dpy, window, RevertToPointerRoot, CurrentTime);
    settle_window();
    point_into(find("CheckBox", "Cumartesi"));
    click();
    point_into(find("CheckBox", "Pazar"));
    click();
    point_away();
    settle_window();
}

static void usage(const char* argv0) {
    fprintf(
        stderr,
        "usage: %s [-s SEED] [-v NAME=VAR=VALUE[ VAR=VALUE...]]... PROGRAM [RUNS [ACTION...]]\n",
        argv0);
    exit(2);
}

int main(int argc, char** argv) {
    int opt;
    while ((opt = getopt(argc, argv, "s:v:")) != -1) {
        if (opt == 's') {
            rng_state = strtoull(optarg, NULL, 0);
        } else if (opt == 'v') {
            if (nsessions >= kMaxSessions) die("at most %d variants", kMaxSessions);
            struct session* s = &sessions[nsessions++];
            char* variant = strdup(optarg);
            char* eq = strchr(variant, '=');
            if (!eq) usage(argv[0]);
            *eq = 0;
            snprintf(s->name, sizeof s->name, "%s", variant);
            for (char* e = strtok(eq + 1, " "); e; e = strtok(NULL, " ")) {
                if (s->nenv >= kMaxEnv || !strchr(e, '=')) usage(argv[0]);
                s->env[s->nenv++] = e;
            }
        } else {
            usage(argv[0]);
        }
    }
    if (optind >= argc) usage(argv[0]);
    if (nsessions == 0) snprintf(sessions[nsessions++].name, sizeof sessions[0].name, "program");
    const uint64_t seed = rng_state;
    char program[4096];
    if (!realpath(argv[optind], program)) die("%s: %s", argv[optind], strerror(errno));
    const int runs = argc > optind + 1 ? atoi(argv[optind + 1]) : 30;
    if (runs < 1) die("RUNS must be at least 1");
    if (getenv("POLL_US")) poll_us = atoi(getenv("POLL_US"));
    if (getenv("QUIET_MS")) quiet_ms = atof(getenv("QUIET_MS"));
    const char* modes = getenv("MODES") ? getenv("MODES") : "varied,alternating";
    const int varied = strstr(modes, "varied") != NULL;
    const int alternating = strstr(modes, "alternating") != NULL;
    signal(SIGINT, on_signal);
    signal(SIGTERM, on_signal);

    for (int v = 0; v < nsessions; ++v) {
        S = &sessions[v];
        start_session(program);
    }

    printf(
        "key to final pixels on Xvfb, %d inputs each, seed %llu, polls every %d us, "
        "final once unchanged %.0f ms\n",
        runs, (unsigned long long)seed, poll_us, quiet_ms);
    print_load("before");
    printf("  %-46s", "(ms; CPU ms to the final pixels, program and Xvfb)");
    if (nsessions > 1) printf(" %-10s", "variant");
    printf(" %7s %7s %7s  %5s %5s", "min", "median", "p90", "CPU", "Xvfb");
    if (nsessions > 1) printf("  %7s", "vs 1st");
    printf("\n");
    for (size_t i = 0; i < sizeof actions / sizeof *actions; ++i) {
        int wanted = argc <= optind + 2;
        for (int j = optind + 2; j < argc; ++j) wanted |= !strcmp(argv[j], actions[i].name);
        if (wanted) run(&actions[i], runs, varied, alternating);
    }
    run_noop(runs);
    for (int v = 0; v < nsessions; ++v)
        printf("memory %-10s peak %6.1f MiB, now %6.1f MiB\n", sessions[v].name,
               status_kib(sessions[v].program_pid, "VmHWM") / 1024.0,
               status_kib(sessions[v].program_pid, "VmRSS") / 1024.0);
    print_load("after");
    cleanup();
    return 0;
}
