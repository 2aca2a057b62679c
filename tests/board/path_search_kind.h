#pragma once
#include <string>

#include "board/path_finding_system_on_grid_tamrik.h"

namespace board_testing {

// The component's three ways of searching: the enumeration one branch object at a time, the whole
// enumeration on compact memory, and the compact search that stops at the chosen walk.
enum class SearchKind { Plain, Full, Compact };

inline void UseSearch(PathFindingSystemOnGridTamrik& search, SearchKind kind) {
    search.usePlainEnumeration = kind == SearchKind::Plain;
    search.useReferenceSearch = kind == SearchKind::Full;
}

inline std::string NameOf(SearchKind kind) {
    switch (kind) {
        case SearchKind::Plain: return "Plain";
        case SearchKind::Full: return "Full";
        case SearchKind::Compact: return "Compact";
    }
    return "?";
}

}  // namespace board_testing
