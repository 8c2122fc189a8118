#pragma once
// A cover of one output from all its prime implicants, for functions a
// little too large for the exact forms: the exact cover's search
// (exact_cover.h) stopped after a number of nodes, so that its work, and
// so its answer, is the same on every machine. Only where that is cheap:
// up to MaxPrimeColumns inputs and a covering matrix of at most
// MaxSearchedEntries entries: the first cover, from a dive and a greedy
// choice weighed by the root's Lagrangian multipliers, takes work about as
// the square of the entries, and that many keeps it near a tenth of a
// second. The nodes after it are allowed as the inverse square, since the
// first node costs about as much as that cover and the later ones a tenth
// of it each, and on a large matrix a few nodes seldom find a better cover:
// none at the most entries, thousands on small matrices, where the search
// mostly ends within them.
//
// The cover holds every lower row and only upper rows, each cube a prime
// of the upper rows and none redundant. It is the least cover when the
// search ended within its nodes, but nothing says whether it did.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "analysis/cube.h"
#include "analysis/prime_covering.h"

// The most entries (a prime holding a row it must cover) of a matrix searched.
inline constexpr std::size_t MaxSearchedEntries = 8000;
// The nodes of a search times the square of its matrix's entries.
inline constexpr std::uint64_t SearchedNodeWork = std::uint64_t{1} << 25;

// None when the covering problem is too large for the search. At most
// MaxPrimeColumns inputs. Throws std::bad_alloc when memory is refused.
std::optional<CubeList> BoundedPrimeCover(const RowInterval& interval, std::size_t inputs);

// Whether each cube of a cover of interval is an essential prime: it holds
// a lower row that no other prime holds, a row none of whose neighbours
// across the cube's literals is an upper row. Every cover then holds all of
// them, so this one is the least and no search can gain.
bool EveryCubeEssential(const CubeList& cover, const RowInterval& interval, std::size_t inputs);
