#pragma once
// The forms of all a function's outputs as one cover: its distinct terms,
// and for each output the terms its form holds. A term held by several
// outputs is one product (one sum, for a product of sums) of the circuit,
// counted once: a cover's cost is its number of terms, then their literals.
//
// Up to MaxTabulatedColumns inputs, a function of several outputs has its
// outputs minimised together, exactly for each group of up to
// MaxTabulatedOutputs of them (analysis/multi_output_cover.h): the fewest
// distinct terms, then the fewest literals. One output has its form as
// FormCubes gives it. Above, each output's form as FormCubes gives it,
// identical terms merged, is then improved with the outputs together
// (analysis/shared_expand.h). The outputs' own forms are found on the
// core's threads (table/threads.h), each alone, so that the cover is the
// same on any number of threads; a watch given is called from one of them
// at a time.

#include <cstdint>
#include <vector>

#include "analysis/cube.h"
#include "analysis/minimal_forms.h"
#include "table/function.h"

struct SharedCover {
    std::vector<Cube> terms;                              // distinct, as FormCubes gives them (a POS's negated)
    std::vector<std::vector<std::uint32_t>> outputTerms;  // per output, indices into terms, ascending

    std::size_t Literals() const;
};

// Throws std::bad_alloc when a block is refused.
SharedCover FunctionCover(const Function& function, FormKind kind, CoverWatch* watch = nullptr);
