/* A program that watches a folder, as an indexer or a backup tool may, and locks each new
   "Level.data.*.tmp" in it the moment it appears, up to MOST of them, holding them until it ends
   SECONDS after its start. It says "watching" once its watch is set, then one line per new file:
   "locked NAME", "cannot open NAME (why)" or "cannot lock NAME (why)".
   Usage: lock_new_files FOLDER SECONDS MOST
   Build: gcc -O2 -o lock_new_files lock_new_files.c */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

static int saveName(const char* name) {
    const size_t n = strlen(name);
    return n > 15 && strncmp(name, "Level.data.", 11) == 0 && strcmp(name + n - 4, ".tmp") == 0;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: lock_new_files FOLDER SECONDS MOST\n");
        return 2;
    }
    alarm((unsigned)atoi(argv[2]));  /* its end, and its locks' end, whatever becomes of its starter */
    const int most = atoi(argv[3]);
    int locked = 0;
    setvbuf(stdout, NULL, _IOLBF, 0);
    const int in = inotify_init1(IN_CLOEXEC);
    const int dir = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (in < 0 || dir < 0 || inotify_add_watch(in, argv[1], IN_CREATE | IN_MOVED_TO) < 0) {
        printf("cannot watch %s (%s)\n", argv[1], strerror(errno));
        return 2;
    }
    printf("watching\n");
    char events[4096] __attribute__((aligned(__alignof__(struct inotify_event))));
    for (;;) {
        const ssize_t n = read(in, events, sizeof events);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 2;
        for (const char* p = events; p < events + n;) {
            const struct inotify_event* e = (const struct inotify_event*)p;
            p += sizeof *e + e->len;
            if (e->len == 0 || !saveName(e->name) || locked >= most) continue;
            const int fd = openat(dir, e->name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) {
                printf("cannot open %s (%s)\n", e->name, strerror(errno));
                continue;
            }
            if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
                printf("cannot lock %s (%s)\n", e->name, strerror(errno));
                close(fd);
                continue;
            }
            ++locked;  /* held open, and so locked, until the end */
            printf("locked %s\n", e->name);
        }
    }
}
