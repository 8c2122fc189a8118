#include "table/markup.h"

namespace {
std::string_view HtmlEscape(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        default: return {};
    }
}

// "[" would read as the optional argument of a \\ before it, and "]" may
// close one; "_" is a subscript outside mathematics, "&" a column's end, and
// the default fonts have no "|", "<", ">", "^" or "\" of their own in text.
std::string_view LatexEscape(char c) {
    switch (c) {
        case '[': return "{[}";
        case ']': return "{]}";
        case '_': return "\\_";
        case '&': return "\\&";
        case '|': return "\\textbar{}";
        case '<': return "\\textless{}";
        case '>': return "\\textgreater{}";
        case '^': return "\\textasciicircum{}";
        case '\\': return "\\textbackslash{}";
        default: return {};
    }
}

// Each is literal after a backslash.
std::string_view MarkdownEscape(char c) {
    static constexpr std::string_view Marked = R"(\_*`|<>&)";
    static constexpr char Escapes[][3] = {"\\\\", "\\_", "\\*", "\\`", "\\|", "\\<", "\\>", "\\&"};
    const std::size_t at = Marked.find(c);
    return at == std::string_view::npos ? std::string_view() : std::string_view(Escapes[at], 2);
}
}  // namespace

std::string_view EscapeOf(char c, Markup markup) {
    switch (markup) {
        case Markup::Html: return HtmlEscape(c);
        case Markup::Latex: return LatexEscape(c);
        case Markup::Markdown: break;
    }
    return MarkdownEscape(c);
}

std::string Escaped(std::string_view text, Markup markup) {
    std::string escaped;
    for (const char& c : text) {
        const std::string_view escape = EscapeOf(c, markup);
        escaped += escape.empty() ? std::string_view(&c, 1) : escape;
    }
    return escaped;
}

void PutEscaped(TextOut& out, std::string_view text, Markup markup) {
    for (const char& c : text) {
        const std::string_view escape = EscapeOf(c, markup);
        out.Put(escape.empty() ? std::string_view(&c, 1) : escape);
    }
}
