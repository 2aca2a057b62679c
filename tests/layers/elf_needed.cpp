/*
 * Reads the names of the libraries an ELF file needs straight from its bytes, without loading it.
 * The file header leads to the section headers, a dynamic section among those leads to its string
 * table, and each needed entry gives an offset into that table. The first failure sets the error
 * and returns an empty list, dropping names already found.
 */
#include "elf_needed.h"

#include <elf.h>

#include <cstring>
#include <fstream>

namespace layer_testing {

namespace {

// Fills the object with raw file bytes, so T must be a plain struct laid out as in the file. A
// read cut short by the end of the file returns false.
template <typename T>
bool ReadAt(std::ifstream& in, std::uint64_t offset, T& out) {
    in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&out), sizeof out));
}

}  // namespace

std::vector<std::string> NeededLibraries(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    Elf64_Ehdr header{};
    if (!in || !ReadAt(in, 0, header)) {
        error = path + " cannot be read";
        return {};
    }
    // The entry size is checked too, because the section headers are read below at steps of
    // sizeof(Elf64_Shdr).
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr)) {
        error = path + " is not a 64-bit little-endian ELF file";
        return {};
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (size_t i = 0; i < sections.size(); ++i)
        if (!ReadAt(in, header.e_shoff + i * sizeof(Elf64_Shdr), sections[i])) {
            error = path + ": section header " + std::to_string(i) + " cannot be read";
            return {};
        }
    std::vector<std::string> needed;
    for (const Elf64_Shdr& dynamic : sections) {
        if (dynamic.sh_type != SHT_DYNAMIC) continue;
        // sh_link is the index of the section holding the strings, so it must be checked before it
        // is used.
        if (dynamic.sh_link >= sections.size()) {
            error = path + ": the dynamic section names no string table";
            return {};
        }
        const Elf64_Shdr& strings = sections[dynamic.sh_link];
        std::string table(strings.sh_size, '\0');
        in.seekg(static_cast<std::streamoff>(strings.sh_offset));
        if (!in.read(table.data(), static_cast<std::streamsize>(table.size()))) {
            error = path + ": the dynamic string table cannot be read";
            return {};
        }
        // Only whole entries are read: with entries of 16 bytes, a size of 40 gives those at 0 and
        // 16 and leaves the last 8 bytes.
        for (std::uint64_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size; at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry{};
            if (!ReadAt(in, dynamic.sh_offset + at, entry)) {
                error = path + ": the dynamic section cannot be read";
                return {};
            }
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag != DT_NEEDED) continue;
            // The value is an offset into the string table. The name runs from there to the next
            // zero byte, and the string's own terminator ends it at the latest.
            if (entry.d_un.d_val >= table.size()) {
                error = path + ": a needed library's name lies outside the string table";
                return {};
            }
            needed.emplace_back(table.c_str() + entry.d_un.d_val);
        }
    }
    return needed;
}

}  // namespace layer_testing
