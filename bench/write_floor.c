/* The floor for the terminal front end: fills and writes the same number of
 * bytes through a 64 KiB buffer, with nothing to compute.
 * Usage: write_floor BYTES > /dev/null */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    static char buffer[64 * 1024];
    unsigned long long left = argc > 1 ? strtoull(argv[1], NULL, 10) : 0;
    while (left > 0) {
        size_t n = left < sizeof buffer ? (size_t)left : sizeof buffer;
        memset(buffer, 'T', n);
        if (fwrite(buffer, 1, n, stdout) != n) return 1;
        left -= n;
    }
    return fflush(stdout) == 0 ? 0 : 1;
}
