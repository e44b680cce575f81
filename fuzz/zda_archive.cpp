// Archive bytes from outside: the header must be read and every entry looked up and
// unpacked without reading outside a buffer, whatever the table claims.
#include "data/gp_zdaindex.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    if (size == 0) return 0;
    FILE *archive = fmemopen(const_cast<unsigned char *>(data), size, "rb");
    if (!archive) return 0;
    unsigned char *header = gp_zda_readheader(archive);
    int count = gp_zda_count(header);
    for (int i = 0; i < count && i < 64; i++) {
        const char *name = gp_zda_entryname(gp_zda_entry(header, i));
        if (!name) continue;
        int length = -1;
        unsigned char *content = gp_zda_readentry(archive, header, name, &length);
        if (content ? length < 0 : length != 0) __builtin_trap();
        std::free(content);
    }
    std::free(gp_zda_readentry(archive, header, "font.bmp", nullptr));
    std::free(header);
    std::fclose(archive);
    return 0;
}
