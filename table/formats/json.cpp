// One JSON document: {"expression": TEXT, "variables": ["A", ...],
// "rows": [[false, true, ..., RESULT], ...]}, values as booleans. " true"
// carries a space so that both values have the width of "false".

#include "table/formats/formats.h"

namespace {
void PutString(TextOut& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out.Put("\"");
    for (const char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.Put("\\") && out.Put({&c, 1});
        } else if (byte < 0x20) {
            const char escape[] = {'\\', 'u', '0', '0', Hex[byte >> 4], Hex[byte & 15]};
            out.Put({escape, sizeof escape});
        } else {
            out.Put({&c, 1});
        }
    }
    out.Put("\"");
}

void Header(TextOut& out, const TableInfo& table) {
    out.Put("{\"expression\": ");
    PutString(out, table.expression);
    out.Put(", \"variables\": [");
    for (std::size_t k = 0; k < table.variables.size(); ++k) {
        if (k > 0) out.Put(", ");
        PutString(out, table.variables.substr(k, 1));
    }
    out.Put("], \"rows\": [");
}

RowLayout Rows(const TableInfo&) {
    return {.separator = ",", .start = "\n[", .cellAfter = ",", .resultAfter = "]",
            .falseText = "false", .trueText = " true"};
}

void Footer(TextOut& out, const TableInfo&) { out.Put("\n]}\n"); }
}  // namespace

const TableFormat JsonFormat{"json", false, Header, Rows, Footer};
