/*
 * Holds the checks that fuzz targets run on a level the parser has accepted. They go from the
 * whole level to its single chunks, and a failed one prints its reason and aborts. The order
 * matters: sizes and indices are proved in range before later checks use them to index the grid.
 */
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "puzzle/chunk_shape_table.h"
#include "puzzle/level_data.h"
#include "puzzle/level_file_parser.h"

namespace fuzz {

// A broken invariant is a finding: say which, and stop so that the fuzzer keeps the input.
[[noreturn]] inline void Finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}

// The message is an argument, so it is built even when the check holds.
inline void Expect(bool holds, const std::string& what) {
    if (!holds) Finding(what);
}

// What every level the parser accepts must satisfy, whatever the file held.
inline void CheckLevelInvariants(const puzzle::LevelData& level) {
    using puzzle::LevelFileParser;
    Expect(level.size >= puzzle::LevelFileParser::kMinSize && level.size <= puzzle::LevelFileParser::kMaxSize, "size in range");
    // Has to come before the first read of the flags, which are indexed by cell below.
    Expect(static_cast<int>(level.blocked.size()) == level.cellCount(), "one blocked flag per cell");
    const auto inGrid = [&](int i) { return i >= 0 && i < level.cellCount(); };
    Expect(inGrid(level.startIndex) && inGrid(level.destinationIndex), "start and destination in the grid");
    Expect(level.startIndex != level.destinationIndex, "start and destination apart");
    Expect(!level.blocked[level.startIndex] && !level.blocked[level.destinationIndex], "start and destination open");
    // A NaN fails both comparisons, so it is a finding too, here and for the run speed.
    Expect(level.fieldOfView >= 10.f && level.fieldOfView <= 150.f, "field of view in range");
    Expect(level.runSpeedMultiplier >= 0.1f && level.runSpeedMultiplier <= 10.f, "run speed in range");
    Expect(!level.name.empty() && level.name.find('\n') == std::string::npos, "a name of one line");
    std::vector<char> covered(level.cellCount(), 0);
    std::string letters;
    for (const puzzle::LevelChunk& chunk : level.chunks) {
        Expect(chunk.letter >= 'a' && chunk.letter <= 'z', "a chunk letter");
        Expect(letters.find(chunk.letter) == std::string::npos, "one chunk per letter");
        letters += chunk.letter;
        // The shape must be known before its extent is asked for.
        Expect(ChunkShapeTable::Find(chunk.chunkType) != nullptr, "a known shape");
        Expect(chunk.cellsX == ChunkShapeTable::CellsX(chunk.chunkType) &&
                   chunk.cellsZ == ChunkShapeTable::CellsZ(chunk.chunkType),
               "extent matches the shape");
        // In a grid of size 4, a chunk 2 cells long may start at row 2 (2 + 2 = 4) but not at row
        // 3. This keeps the cell indices computed below inside the grid.
        Expect(chunk.row >= 0 && chunk.collumn >= 0 && chunk.row + chunk.cellsX <= level.size &&
                   chunk.collumn + chunk.cellsZ <= level.size,
               "chunk inside the grid");
        for (int z = 0; z < chunk.cellsZ; ++z)
            for (int x = 0; x < chunk.cellsX; ++x) {
                const int cell = level.IndexOf(chunk.row + x, chunk.collumn + z);
                // Cells are marked as chunks are visited, so an overlap is found at the later
                // chunk of the pair.
                Expect(!covered[cell], "chunks do not overlap");
                covered[cell] = 1;
                Expect(!level.blocked[cell] && cell != level.startIndex && cell != level.destinationIndex,
                       "chunks lie on open water only");
            }
    }
}

}  // namespace fuzz
