#pragma once
// The names that users and the page give a table's options by: one list for
// every front end, so that a name means the same choice everywhere.

#include <cstddef>
#include <string_view>

#include "engine/notation.h"
#include "table/row_order.h"
#include "table/table_format.h"

template <class T>
struct Named {
    std::string_view name;
    T value;
};

inline constexpr Named<ColumnOrder> ColumnOrderNames[] = {{"first-fastest", ColumnOrder::FirstFastest},
                                                          {"first-slowest", ColumnOrder::FirstSlowest}};
inline constexpr Named<Notation> NotationNames[] = {{"quorvane", Notation::Quorvane}, {"common", Notation::Common}};
inline constexpr Named<Symbols> SymbolNames[] = {{"TF", Symbols::TF}, {"10", Symbols::OneZero}};
// "all" is the default, which the terminal's --only does not take.
inline constexpr Named<Selection> SelectionNames[] = {
    {"all", Selection::All}, {"true", Selection::True}, {"false", Selection::False}};

// The value of that name among names, or null.
template <class T, std::size_t N>
const T* FindNamed(const Named<T> (&names)[N], std::string_view name) {
    for (const Named<T>& named : names) {
        if (named.name == name) return &named.value;
    }
    return nullptr;
}
