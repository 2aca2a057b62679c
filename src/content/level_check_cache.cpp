/*
 * Keeps check verdicts in a map keyed by a 64-bit hash and mirrors it to a text file. The
 * constructor loads the kept and the shipped verdicts, Find searches them in that order, Remember
 * changes only memory, and Save writes the kept ones out. Without a folder path_ stays empty:
 * Remember and Save then do nothing, while shipped verdicts can still be found.
 */
#include "content/level_check_cache.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "puzzle/level_file_writer.h"

namespace content {

namespace {

// Raised when what the check decides changes, so verdicts of an older check are not trusted.
constexpr const char* kHeader = "bear-rescue level checks 1";

// Takes the running hash, so chained calls hash their pieces as if they were one string.
std::uint64_t Fnv1a(std::uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace

LevelCheckCache::LevelCheckCache(std::string folder, int branchBudget, const std::string& shippedFolder)
    : branchBudget_(branchBudget) {
    if (!shippedFolder.empty()) shipped_ = Read((std::filesystem::path(shippedFolder) / kFileName).string());
    if (folder.empty()) return;
    path_ = (std::filesystem::path(folder) / kFileName).string();
    verdicts_ = Read(path_);
}

LevelCheckCache::Verdicts LevelCheckCache::Read(const std::string& path) {
    Verdicts verdicts;
    std::ifstream in(path);
    std::string line;
    // A missing file fails the first read and a different header fails the comparison; both give
    // an empty map.
    if (!std::getline(in, line) || line != kHeader) return verdicts;
    // One verdict a line: key, then "ok", or line, column and the reason to the end.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key, kind;
        // A malformed line is skipped, so it costs only its own verdict and that level is checked
        // again.
        if (!(fields >> key >> kind)) continue;
        Verdict v;
        if (kind == "ok") {
            v.ok = true;
        } else if (kind == "refused" && fields >> v.line >> v.column) {
            // Drops the single space written after the column, so the reason reads back exactly as
            // it was saved.
            fields.get();
            std::getline(fields, v.reason);
        } else {
            continue;
        }
        char* end = nullptr;
        const std::uint64_t k = std::strtoull(key.c_str(), &end, 16);
        // The whole key must be hexadecimal: for "12g4" parsing stops at the g and the line is
        // ignored. A repeated key keeps its last verdict.
        if (end && *end == '\0' && !key.empty()) verdicts[k] = std::move(v);
    }
    return verdicts;
}

std::uint64_t LevelCheckCache::Key(const puzzle::LevelData& level) const {
    // The header is part of the key too, so raising its number changes the hashed text for every
    // level.
    std::uint64_t hash = Fnv1a(0xcbf29ce484222325ULL, kHeader);
    hash = Fnv1a(hash, std::to_string(branchBudget_));
    return Fnv1a(hash, puzzle::LevelFileWriter::Write(level));
}

std::optional<LevelCheckCache::Verdict> LevelCheckCache::Find(const puzzle::LevelData& level) const {
    const std::uint64_t key = Key(level);
    // A verdict remembered in this data folder wins over a shipped one for the same key.
    for (const Verdicts* source : {&verdicts_, &shipped_})
        if (auto it = source->find(key); it != source->end()) return it->second;
    return std::nullopt;
}

void LevelCheckCache::Remember(const puzzle::LevelData& level, Verdict verdict) {
    // With no file to keep it in, the verdict is dropped and a later Find will not see it.
    if (path_.empty()) return;
    // A reason is one line of the file.
    for (char& c : verdict.reason)
        if (c == '\n' || c == '\r') c = ' ';
    verdicts_[Key(level)] = std::move(verdict);
    changed_ = true;
}

void LevelCheckCache::Forget() {
    verdicts_.clear();
    // Makes the next Save rewrite the file even if nothing is remembered in between. The shipped
    // verdicts are untouched and still answer Find.
    changed_ = true;
}

bool LevelCheckCache::Save() {
    if (path_.empty() || !changed_) return true;
    std::error_code ec;
    // The error is not tested here: if the folder is missing, the stream below fails to open and
    // Save returns false.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    const std::string partial = path_ + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << kHeader << '\n';
        for (const auto& [key, v] : verdicts_) {
            // 16 hexadecimal digits and the terminating null.
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
            out << hex;
            if (v.ok) out << " ok\n";
            else out << " refused " << v.line << ' ' << v.column << ' ' << v.reason << '\n';
        }
        if (!out) return false;
    }
    // Must come after the block above, whose end flushes and closes the stream.
    std::filesystem::rename(partial, path_, ec);
    if (ec) return false;
    // Cleared only after the rename, so a failed Save is tried again by the next one.
    changed_ = false;
    return true;
}

}  // namespace content
