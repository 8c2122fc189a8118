#pragma once
// The benchmarks' expressions over the first n variables: a short chain of
// every operator, and one close to the field's 1000 characters.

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

// Close to the field's 1000 characters, with groups and negations.
inline std::string LongExpression(int n) {
    std::string text;
    for (int i = 0; text.size() < 960; ++i) {
        if (!text.empty()) text += "|^&>"[i % 4];
        text += "(!" + std::string(1, BenchLetters[i % n]) + "&" + BenchLetters[(i * 7 + 3) % n] + ")";
    }
    return text;
}
