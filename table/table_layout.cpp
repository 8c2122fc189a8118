#include "table/table_layout.h"

#include <cstring>

std::size_t CollectVariables(const char* text, char (&variables)[MaxVariables + 1]) {
    std::size_t count = 0;
    variables[0] = '\0';
    for (const char* c = text; *c; ++c) {
        if (OperandChar::IsVariable(*c) && !std::strchr(variables, *c)) {
            variables[count++] = *c;
            variables[count] = '\0';
        }
    }
    return count;
}

std::uint64_t BlockCount(std::size_t variables) {
    return variables > 6 ? std::uint64_t{1} << (variables - 6) : 1;
}
