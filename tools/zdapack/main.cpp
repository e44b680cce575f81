// zdapack: builds, lists and extracts the game's data archives.
//
//   zdapack create OUT.zda FILE...      pack files; each entry is named after its file's base name
//   zdapack list ARCHIVE                one "name size" line per entry, in table order
//   zdapack extract ARCHIVE DIR [NAME...]  write the named entries (default: all) into DIR

#include "data/atomicwrite.h"
#include "data/binfile.h"
#include "data/gp_zdaindex.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

namespace {

// Turns a list of files into one archive held in memory and then writes it out, or reads an
// archive's header to list or unpack its entries. The first argument picks one of three commands,
// and the int that command returns becomes the exit status. Creating compresses the inputs first,
// because the header in front of them needs their sizes. Listing and extracting both start by
// loading the header, which then serves to find names and contents. Buffers allocated by the C
// helpers are released with free.
struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
using Bytes = std::unique_ptr<unsigned char[], FreeDeleter>;

// Returns 1 so that a command can print its error and end with a failing status in one statement.
int fail(const std::string &message) {
    std::fprintf(stderr, "zdapack: %s\n", message.c_str());
    return 1;
}

int usage() {
    std::fprintf(stderr, "usage: zdapack create OUT.zda FILE...\n"
                         "       zdapack list ARCHIVE\n"
                         "       zdapack extract ARCHIVE DIR [NAME...]\n");
    return 2;
}

// Gives "b.dat" for "a/b.dat" and an empty string for "a/", which create rejects.
std::string baseName(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Packed {
    std::string name;
    int plainSize;
    std::vector<unsigned char> stored;
};

// Builds the whole archive in memory before touching the output path, so a bad input leaves an
// existing file there as it was.
int create(const char *out, int count, char **paths) {
    std::vector<Packed> entries;
    std::set<std::string> names;
    for (int i = 0; i < count; i++) {
        const std::string path = paths[i];
        const std::string name = baseName(path);
        if (name.empty()) return fail(path + ": not a file name");
        // One byte of the name field is kept for the terminating zero, so a name of exactly
        // GP_ZDA_NAME_SIZE bytes is already too long.
        if (name.size() >= static_cast<size_t>(GP_ZDA_NAME_SIZE))
            return fail(path + ": entry name \"" + name + "\" is " + std::to_string(name.size()) +
                        " bytes; the archive holds at most " + std::to_string(GP_ZDA_NAME_SIZE - 1));
        // Folders are dropped from names, so "a/x.dat" and "b/x.dat" collide here.
        if (!names.insert(name).second) return fail(path + ": a second entry named \"" + name + "\"");
        struct stat info;
        // Only a regular file of 0 bytes is caught here; a path that stat cannot read goes on to
        // the load below, which reports it.
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0)
            return fail(path + ": empty file; the archive cannot hold an entry of 0 bytes");
        int size = 0;
        Bytes plain(loadBINFile(path.c_str(), &size));
        if (!plain) return fail(path + ": cannot read the file");

        // Scrambling works in place and comes before compression, so the stored bytes are the
        // compressed form of the scrambled data.
        gp_zda_scramble(plain.get(), size);
        // storedSize goes into compress2 as the buffer's capacity, the worst case for this input,
        // and comes out as the length really used, to which the buffer is then cut.
        uLongf storedSize = compressBound(size);
        std::vector<unsigned char> stored(storedSize);
        if (compress2(stored.data(), &storedSize, plain.get(), size, Z_BEST_COMPRESSION) != Z_OK)
            return fail(path + ": compression failed");
        stored.resize(storedSize);
        entries.push_back({name, size, std::move(stored)});
    }

    int64_t headerSize = GP_ZDA_PREAMBLE_SIZE + static_cast<int64_t>(GP_ZDA_ENTRY_SIZE) * entries.size();
    int64_t total = headerSize;
    for (const Packed &entry : entries)
        total += entry.stored.size();
    // This limit also keeps the sizes and offsets cast to 32 bits below within range.
    if (total > INT32_MAX) return fail("the archive would exceed 2 GB");

    std::vector<unsigned char> archive(headerSize);
    gp_zda_write32(archive.data(), static_cast<int32_t>(GP_ZDA_MAGIC));
    gp_zda_write32(archive.data() + 4, static_cast<int32_t>(entries.size()));
    gp_zda_write32(archive.data() + 8, static_cast<int32_t>(headerSize));
    for (size_t i = 0; i < entries.size(); i++) {
        // The record's address is worked out anew on each pass because appending contents at the
        // end of the loop may move the buffer.
        unsigned char *record = archive.data() + GP_ZDA_PREAMBLE_SIZE + GP_ZDA_ENTRY_SIZE * i;
        std::memcpy(record, entries[i].name.c_str(), entries[i].name.size() + 1);
        gp_zda_write32(record + GP_ZDA_ENTRY_USIZE, entries[i].plainSize);
        gp_zda_write32(record + GP_ZDA_ENTRY_CSIZE, static_cast<int32_t>(entries[i].stored.size()));
        // Offsets count from the end of the header and must be taken before the contents are
        // appended. If the first entry stores 100 bytes, it gets offset 0 and the second gets 100.
        gp_zda_write32(record + GP_ZDA_ENTRY_OFFSET, static_cast<int32_t>(archive.size() - headerSize));
        archive.insert(archive.end(), entries[i].stored.begin(), entries[i].stored.end());
    }
    if (!atomicWrite(out, archive.data(), archive.size())) return fail(std::string(out) + ": cannot write");
    return 0;
}

// The file stays open beside its header because extract reads contents through both.
struct Archive {
    std::unique_ptr<FILE, int (*)(FILE *)> file{nullptr, std::fclose};
    Bytes header;
    int count = 0;
};

// Prints its own error, so callers only return 1. A count of 0 is treated as failure, so an
// archive without entries is refused too.
bool openArchive(const char *path, Archive &archive) {
    archive.file.reset(std::fopen(path, "rb"));
    if (!archive.file) {
        fail(std::string(path) + ": cannot open");
        return false;
    }
    archive.header.reset(gp_zda_readheader(archive.file.get()));
    archive.count = gp_zda_count(archive.header.get());
    if (archive.count == 0) {
        fail(std::string(path) + ": not an archive, or its header is damaged");
        return false;
    }
    return true;
}

int list(const char *path) {
    Archive archive;
    if (!openArchive(path, archive)) return 1;
    for (int i = 0; i < archive.count; i++) {
        const unsigned char *entry = gp_zda_entry(archive.header.get(), i);
        const char *name = gp_zda_entryname(entry);
        // A damaged name doesn't stop the listing, whereas extracting everything gives up on one.
        std::printf("%s %d\n", name ? name : "(damaged name)", gp_zda_read32(entry + GP_ZDA_ENTRY_USIZE));
    }
    return 0;
}

// An entry name becomes a file name inside the target folder, so it must not lead out of it.
bool safeFileName(const std::string &name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

int extract(const char *path, const char *directory, int count, char **wanted) {
    Archive archive;
    if (!openArchive(path, archive)) return 1;
    std::vector<std::string> names(wanted, wanted + count);
    // With no names given, the full list is gathered before the folder is made, so a damaged name
    // ends the run with nothing written.
    if (names.empty()) {
        std::set<std::string> seen;
        for (int i = 0; i < archive.count; i++) {
            const char *name = gp_zda_entryname(gp_zda_entry(archive.header.get(), i));
            if (!name)
                return fail(std::string(path) + ": entry " + std::to_string(i) + " has a damaged name");
            // Only the first of two equal names can ever be read.
            if (seen.insert(name).second) names.push_back(name);
        }
    }
    // Creates one level only, so the parent must exist; a path that is already there is accepted.
    if (mkdir(directory, 0777) != 0 && errno != EEXIST)
        return fail(std::string(directory) + ": cannot create");

    for (const std::string &name : names) {
        // Names from the archive and from the command line both pass this check before a path is
        // built from them. A failure in this loop leaves the files already written in place.
        if (!safeFileName(name)) return fail("\"" + name + "\": not a plain file name; refusing to write it");
        int size = 0;
        Bytes content(gp_zda_readentry(archive.file.get(), archive.header.get(), name.c_str(), &size));
        if (!content) return fail(std::string(path) + ": no readable entry \"" + name + "\"");
        const std::string out = std::string(directory) + "/" + name;
        if (!atomicWrite(out.c_str(), content.get(), size)) return fail(out + ": cannot write");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "create" && argc >= 4) return create(argv[2], argc - 3, argv + 3);
    if (command == "list" && argc == 3) return list(argv[2]);
    // For "extract a.zda out x y" argc is 6, so two names are passed, starting at argv[4]. With
    // argc 4 the count is 0, which means all entries.
    if (command == "extract" && argc >= 4) return extract(argv[2], argv[3], argc - 4, argv + 4);
    return usage();
}
