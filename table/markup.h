#pragma once
// Text set into a markup so that it reads as itself: the names, expressions,
// step texts and forms that the tables and the maps write into HTML (and
// SVG), LaTeX and GitHub-flavoured markdown.

#include <string>
#include <string_view>

#include "table/text_out.h"

enum class Markup {
    Html,      // & < > " as entities: text and attribute values alike
    Latex,     // text mode: [ ] _ & | < > ^ \ written so the default fonts have them
    Markdown,  // \ _ * ` | < > & after a backslash: no emphasis, code, raw HTML, entity or cell's end
};

// What c is written as: empty when it stands as it is.
std::string_view EscapeOf(char c, Markup markup);

std::string Escaped(std::string_view text, Markup markup);
void PutEscaped(TextOut& out, std::string_view text, Markup markup);
