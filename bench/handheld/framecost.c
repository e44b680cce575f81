/* A qemu-user TCG plugin that counts the guest instructions of each frame of the game.
 *
 * The main thread's frames end at each entry of a frame=SYMBOL function (the frame
 * governor; the waits of the screens that poll without it): one line "F instructions marks
 * traces" each, where marks has bit k set when the frame entered the k-th mark=SYMBOL
 * function and traces counts the entries of the trace=SYMBOL function. An entry of the
 * restart=SYMBOL function (pacing restarted after loading) ends a span of loading instead,
 * "L instructions", whose marks and traces go to the next frame. Any other thread is the
 * audio thread, whose mixing periods end at its sleeps between buffers: "A instructions".
 *
 * Arguments: out=FILE, frame=, restart=, mark= and trace= as above. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <pthread.h>

/* The few declarations of QEMU's public plugin interface (version 1) used here. */
typedef uint64_t qemu_plugin_id_t;
typedef struct qemu_info_t qemu_info_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS };
void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id,
                                           void (*cb)(qemu_plugin_id_t, struct qemu_plugin_tb *));
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb *tb, void (*cb)(unsigned int, void *),
                                          enum qemu_plugin_cb_flags flags, void *userdata);
void qemu_plugin_register_vcpu_syscall_cb(qemu_plugin_id_t id,
                                          void (*cb)(qemu_plugin_id_t, unsigned int, int64_t, uint64_t,
                                                     uint64_t, uint64_t, uint64_t, uint64_t, uint64_t,
                                                     uint64_t, uint64_t));
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, void (*cb)(qemu_plugin_id_t, void *), void *userdata);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb *tb);
uint64_t qemu_plugin_tb_vaddr(const struct qemu_plugin_tb *tb);
struct qemu_plugin_insn *qemu_plugin_tb_get_insn(const struct qemu_plugin_tb *tb, size_t idx);
const char *qemu_plugin_insn_symbol(const struct qemu_plugin_insn *insn);
__attribute__((visibility("default"))) int qemu_plugin_version = 1;

enum { MAX_THREADS = 64, MAX_MARKS = 16 };
/* 32-bit ARM Linux: nanosleep, clock_nanosleep and its 64-bit time form. */
static const int64_t sleeps[] = {162, 265, 407};

enum Role { FRAME, RESTART, MARK, TRACE };
static FILE *out;
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static uint64_t count[MAX_THREADS], periodStart[MAX_THREADS];
static int nmarks, nbits;
static struct {
    const char *name;
    enum Role role;
    int bit;
    uint64_t entry; /* 0 until the function is first translated */
} marks[MAX_MARKS];
static unsigned frameMarks, frameTraces;
static uint64_t frameStart;

/* Executions of the translated blocks carry their instruction count, or a mark's entry. */
typedef struct {
    uint32_t insns;
    int mark; /* -1: none */
} Block;

static void onBlock(unsigned vcpu, void *data) {
    const Block *b = data;
    if (vcpu >= MAX_THREADS) return;
    if (b->mark >= 0 && vcpu == 0) {
        switch (marks[b->mark].role) {
        case FRAME:
        case RESTART:
            pthread_mutex_lock(&lock);
            if (marks[b->mark].role == FRAME) {
                fprintf(out, "F %llu %u %u\n", (unsigned long long)(count[0] - frameStart), frameMarks,
                        frameTraces);
                frameMarks = frameTraces = 0;
            } else {
                fprintf(out, "L %llu\n", (unsigned long long)(count[0] - frameStart));
            }
            pthread_mutex_unlock(&lock);
            frameStart = count[0];
            break;
        case MARK: frameMarks |= 1u << marks[b->mark].bit; break;
        case TRACE: frameTraces++; break;
        }
    }
    count[vcpu] += b->insns;
}

static void onTranslate(qemu_plugin_id_t id, struct qemu_plugin_tb *tb) {
    (void)id;
    Block *b = malloc(sizeof *b);
    b->insns = (uint32_t)qemu_plugin_tb_n_insns(tb);
    b->mark = -1;
    const uint64_t at = qemu_plugin_tb_vaddr(tb);
    const char *symbol = qemu_plugin_insn_symbol(qemu_plugin_tb_get_insn(tb, 0));
    for (int k = 0; k < nmarks; k++) {
        /* A function is first translated where it is first entered: its entry. */
        if (!marks[k].entry && symbol && strcmp(symbol, marks[k].name) == 0) marks[k].entry = at;
        if (marks[k].entry == at) b->mark = k;
    }
    qemu_plugin_register_vcpu_tb_exec_cb(tb, onBlock, QEMU_PLUGIN_CB_NO_REGS, b);
}

static void onSyscall(qemu_plugin_id_t id, unsigned vcpu, int64_t num, uint64_t a1, uint64_t a2, uint64_t a3,
                      uint64_t a4, uint64_t a5, uint64_t a6, uint64_t a7, uint64_t a8) {
    (void)id, (void)a1, (void)a2, (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8;
    if (vcpu == 0 || vcpu >= MAX_THREADS) return;
    for (size_t i = 0; i < sizeof sleeps / sizeof sleeps[0]; i++)
        if (num == sleeps[i]) {
            pthread_mutex_lock(&lock);
            fprintf(out, "A %llu\n", (unsigned long long)(count[vcpu] - periodStart[vcpu]));
            pthread_mutex_unlock(&lock);
            periodStart[vcpu] = count[vcpu];
        }
}

static void onExit(qemu_plugin_id_t id, void *data) {
    (void)id, (void)data;
    for (int k = 0; k < nmarks; k++)
        if (!marks[k].entry) fprintf(out, "X %s\n", marks[k].name); /* never entered */
    fclose(out);
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info,
                                                               int argc, char **argv) {
    (void)info;
    static const char *const roles[] = {"frame=", "restart=", "mark=", "trace="};
    const char *path = NULL;
    for (int i = 0; i < argc; i++) {
        if (strncmp(argv[i], "out=", 4) == 0) path = argv[i] + 4;
        for (int r = FRAME; r <= TRACE; r++) {
            const size_t n = strlen(roles[r]);
            if (strncmp(argv[i], roles[r], n) == 0 && nmarks < MAX_MARKS) {
                marks[nmarks].name = argv[i] + n;
                marks[nmarks].role = (enum Role)r;
                if (r == MARK) marks[nmarks].bit = nbits++;
                nmarks++;
            }
        }
    }
    if (!path || !(out = fopen(path, "w"))) {
        fprintf(stderr, "framecost: needs out=FILE\n");
        return -1;
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, onTranslate);
    qemu_plugin_register_vcpu_syscall_cb(id, onSyscall);
    qemu_plugin_register_atexit_cb(id, onExit, NULL);
    return 0;
}
