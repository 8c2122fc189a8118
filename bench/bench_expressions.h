#pragma once
// The benchmarks' expressions over the first n variables: a short chain of
// every operator, and one close to the field's 1000 characters; and each
// written otherwise, for the equivalence.

#include <algorithm>
#include <string>

inline const char BenchLetters[] = "ABCDEGHIJKLMNOPQRSUVWXYZ[";

// About 40 characters over the first n variables.
inline std::string ShortExpression(int n) {
    static const char Ops[] = "&|^>=";
    std::string text;
    for (int i = 0; text.size() < 40 || i < n; ++i) {
        if (!text.empty()) text += Ops[i % 5];
        text += BenchLetters[i % n];
    }
    return text;
}

// ShortExpression written otherwise, for an equivalence that is not a copy:
// expanded on its first variable, A&(... A true ...) | !A&(... A false ...).
inline std::string ShortExpressionExpanded(int n) {
    const std::string text = ShortExpression(n);
    std::string high = text, low = text;
    std::replace(high.begin(), high.end(), 'A', 'T');
    std::replace(low.begin(), low.end(), 'A', 'F');
    return "A&(" + high + ")|!A&(" + low + ")";
}

// Close to the field's 1000 characters, with groups and negations; rewritten,
// each group (!X&Y) is written !(Y>X) instead, as long and equivalent.
inline std::string LongExpression(int n, bool rewritten = false) {
    std::string text;
    for (int i = 0; text.size() < 960; ++i) {
        if (!text.empty()) text += "|^&>"[i % 4];
        const char x = BenchLetters[i % n], y = BenchLetters[(i * 7 + 3) % n];
        text += rewritten ? std::string("!(") + y + ">" + x + ")" : std::string("(!") + x + "&" + y + ")";
    }
    return text;
}
